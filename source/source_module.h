// One source module of a run: a unit, program or package file with its include
// files. Loading reads the file and builds the module's expanded lines (its own
// lines with every include file's lines put in place), each knowing its file
// and real line, and the parse stream the parser reads: the same lines with
// directives and conditionally removed code blanked out. The module also keeps
// the data the parser fills for it (uses lists, bodies) and its form file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/auto_lists.h"
#include "options/report_kinds.h"
#include "source/code_location.h"
#include "source/directive_handler.h"
#include "source/source_file.h"

namespace source {

enum class TCodeLineStatus : uint8_t {
  stBlank,
  stPartInvalid,         // partly removed by conditional compilation
  stInvalid,             // wholly removed by conditional compilation
  stCode,
  stCodeSuppressed,      // code on a line whose findings are all suppressed
  stPartCodeSuppressed,  // code on a line suppressed for some report sections
  stComment,             // comments (and directives) only
  stPartComment,         // code with a comment
};

// Module file kinds as the driver gives them: 2 ".dpr", 3 ".dpk", 1 otherwise.
enum class TModuleFileKind { kUnit = 1, kProgram = 2, kPackage = 3 };

// Use status of a uses-clause entry (the ints of IntfUsesStatus and
// ImplUsesStatus). An interface use outranks an implementation use.
enum class TUsesStatus : int {
  kUnreferenced = 0,    // nothing of the unit is referenced
  kInterface = 1,       // referenced from the interface part; for a program, package
                        // or library file from anywhere
  kImplementation = 2,  // referenced only from the implementation, initialization or finalization
};
constexpr int Code(TUsesStatus s) { return static_cast<int>(s); }

// How far the driver has read a module.
enum class TModuleParseState : uint8_t {
  kNotStarted = 0,
  kInterfaceInProgress = 1,  // loaded, its interface (and the units it uses) being parsed
  kInterfaceDone = 2,        // interface complete; the implementation part is still to come
  kDone = 3,                 // parsed, or nothing to read
};

// What loading needs from the run.
struct TSourceLoadSettings {
  IIncludeFileCache include_cache;         // null: includes are read uncached
  std::vector<std::string> include_path;   // folders searched for include files, in order
  bool break_on_missing_include = true;
  bool suppressed_lines = false;           // honour suppression markers
  std::string suppression_marker = "CVXOFF";
  bool forms_as_dfm = true;                // form files are .dfm (else .xfm)
  // false ("only source files"): no form file is loaded or parsed and
  // FormLoaded stays false.
  bool load_forms = true;
  // false: a module drops its form text once the form is parsed (only the
  // line count stays), as the run's reports never read it again.
  bool keep_form_texts = true;
  // false: the implementation part (its uses clause and body) of a module
  // that is not reported is skipped; the interface part is still parsed.
  // The run sets it from "Parse implementations for non-reported units".
  bool parse_unreported_implementations = true;
  std::function<void(int, int)> progress;  // (line figure, 0) every 100 lines
  // Declarations of the modules read before (for $IF); the module's own text
  // so far is searched first.
  TDirectiveHandler::TDeclarationLookup earlier_declarations;
  // Threads that load units ahead of the parse, the parsing thread's own
  // included: 1 loads each unit on the parsing thread as it comes.
  int load_threads = 1;
};

// What a load on another thread did that the parsing thread must do again
// when it takes the module over: the directives in the order they were
// handled (the run's handler, its collectors and the progress see them as
// if the module were loaded there), the answers the module's own text gave
// to declaration lookups, and whether the load asked anything only the
// parsing thread may answer (then the parsing thread loads it anew).
struct TLoadRecord {
  struct TDirective {
    std::string body;
    int32_t directive_line;  // expanded line the directive starts on
    int32_t at_line;         // expanded line being read when it was handled
    int32_t file;            // index of the module's file it stands in
    int real_line;           // 1-based line of the directive's start there
  };
  std::vector<TDirective> directives;
  std::vector<std::optional<std::string>> answers;
  bool order_dependent = false;
};

// Recorded per suppressed line: every finding, or those of the given sections.
struct TLineSuppression {
  bool whole = false;
  std::vector<options::SectionRef> sections;  // options::kWholeReport: every section of the kind
  // Every finding, or a marker naming the kind without a section or with the section.
  bool Covers(int kind, int section) const {
    if (whole) return true;
    for (const auto& ref : sections)
      if (ref.kind == kind && (ref.section == options::kWholeReport || ref.section == section)) return true;
    return false;
  }
};

class IModuleParser;

// One uses clause as the parser read it: per entry the unit name (after
// alias mapping), the 0-based expanded line it stands on (-1 for the
// implicit System entry) and the module index it resolved to (-1 before).
// The names share one text, so an entry costs 16 bytes beside its name;
// every module keeps its two clauses to the end of the run.
class TUsesClause {
 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool HasItems() const { return !entries_.empty(); }
  void Add(std::string_view name, int32_t line);
  // REQUIRES: 0 <= index < GetCount() for these three and SetModule.
  std::string_view GetName(int index) const {
    const TEntry& e = entries_[static_cast<std::size_t>(index)];
    return std::string_view(names_).substr(e.name_start, e.name_size);
  }
  int32_t GetLine(int index) const { return entries_[static_cast<std::size_t>(index)].line; }
  int GetModule(int index) const { return entries_[static_cast<std::size_t>(index)].module; }
  void SetModule(int index, int module) { entries_[static_cast<std::size_t>(index)].module = module; }
  // Gives back the growth slack once the clause is complete.
  void ShrinkToFit();

 private:
  struct TEntry {
    uint32_t name_start, name_size;
    int32_t line, module;
  };
  std::vector<TEntry> entries_;
  std::string names_;
};

class TSourceModule {
 public:
  // folder: the module file's folder; file_path: its file ("" when not
  // found); the handler is the run's, not owned.
  TSourceModule(int level, std::string folder, std::string file_path, std::string module_name,
                TDirectiveHandler* directive_handler, TModuleFileKind kind);
  ~TSourceModule();
  TSourceModule(const TSourceModule&) = delete;
  TSourceModule& operator=(const TSourceModule&) = delete;

  // Reads the file and its includes and builds the expanded lines. Raises
  // EOwnHandledError for a missing include (when asked to), an include that
  // includes itself, an unreadable file or unbalanced conditionals.
  void Load(const TSourceLoadSettings& settings);
  // The same on a thread other than the parsing thread, for TakeLoad: no
  // progress, no parse line number, no look at other modules, and what the
  // parsing thread must do again noted in record.
  void LoadAhead(const TSourceLoadSettings& settings, TLoadRecord& record);
  // Takes over the lines, files and texts of `built`, a module of the same
  // file loaded by LoadAhead, and gives the run's directive handler and
  // progress what that load gave its own, in the same order.
  // form_read: whether built's LoadFormFile ran to its end, and found (true
  // or false): the next LoadFormFile gives that answer and this form.
  // REQUIRES: built loaded without error and !record.order_dependent.
  void TakeLoad(TSourceModule&& built, const TLoadRecord& record, const TSourceLoadSettings& settings,
                std::optional<bool> form_read = std::nullopt);
  // Builds the module from a text instead of a file (tests, in-memory sources).
  void LoadFromText(std::string_view text, const TSourceLoadSettings& settings);
  // The same for a file's bytes read by the caller, taken over without a copy.
  void LoadFromBytes(std::string&& bytes, const TSourceLoadSettings& settings);

  // --- identity ---
  const std::string& GetName() const { return name_; }
  const std::string& GetQualifiedName() const { return qualified_name_.empty() ? name_ : qualified_name_; }
  void SetQualifiedName(std::string name) { qualified_name_ = std::move(name); }
  int16_t GetModuleIndex() const { return module_index_; }
  void SetModuleIndex(int16_t index) { module_index_ = index; }
  int GetLevel() const { return level_; }
  TModuleFileKind GetKind() const { return kind_; }
  const std::string& GetFolder() const { return folder_; }
  bool IsSourceLoaded() const { return loaded_; }
  bool IsSystemUnit() const { return system_unit_; }
  void SetSystemUnit(bool value) { system_unit_ = value; }
  bool IsAliasEntry() const { return alias_entry_; }
  void SetAliasEntry(bool value) { alias_entry_ = value; }
  bool IsProgram() const { return is_program_; }
  bool IsPackage() const { return is_package_; }
  bool IsLibrary() const { return is_library_; }
  void SetHeading(bool is_program, bool is_package, bool is_library);
  bool EmptyInterface = false;     // implementation directly follows interface
  int32_t ImplementationLine = -1;  // expanded line of the implementation keyword
  int32_t DecisionPoints = 0;       // the Complexity report's total
  // Reported: included in the reports.
  bool Reported = true;
  bool IsIncludedInReports() const { return Reported; }
  // Not reported when the module's file lies in an excluded folder (entries
  // with `true` include their subfolders).
  void DecideReported(const std::vector<std::pair<std::string, bool>>& excluded_folders);

  // --- files ---
  // Entry 0 the own file, then the include files; each object the line count.
  foundation::IAutoStringList GetSourceFiles() const;
  int GetSourceFileCount() const { return static_cast<int>(files_.size()); }
  // "" out of range; the own file's path before loading.
  const std::string& GetSourceFileName(int index) const;
  const TSourceFile* GetSourceFile(int index) const;
  // Lines "name;path" for the own file and each include file.
  void AddSourceFilesTo(foundation::TAutoStringList& list) const;
  // The include files, and for a unit without source its name or "in" file,
  // that the run looked for and could not find.
  const std::vector<std::string>& FilesNotFound() const { return R().files_not_found; }
  void AddFileNotFound(std::string name) { Rare().files_not_found.push_back(std::move(name)); }
  std::vector<int64_t> FileDates, FileSizes;  // one per source file, read and overwritten by reports
  std::vector<std::string> ExtraFiles;        // files of file-naming directives other than the form file
  std::vector<int64_t> ExtraFileDates, ExtraFileSizes;
  std::string GetEncoding() const;
  foundation::TTextEncoding GetByteOrderMark() const;

  // --- expanded lines ---
  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  int GetTotalLineCount() const;
  std::string_view GetLineText(int expanded_line) const;  // "" out of range
  TCodeLineStatus GetLineStatus(int expanded_line) const;
  // 1-based line within the file the line comes from; 0 out of range.
  int GetRealLine(int expanded_line) const;
  // File index of a line; -1 out of range.
  int GetLineFileIndex(int expanded_line) const;
  // Expanded line of a 0-based line of the own file; -1 when not found.
  int GetExpandedLine(int own_line) const;
  // The qualified module name for the own file's lines, else the file's
  // path; "???" out of range.
  const std::string& GetLineSourceName(int expanded_line) const;
  // The path of the line's file; "???" out of range, "" for line -1.
  const std::string& GetLineFilePath(int expanded_line) const;
  // The last stretch of lines that come from one file, line after line (the
  // lines after the module's last include): its first expanded line, the
  // 0-based line of its file there and the file index; {0, 0, -1} without
  // lines. Callers answer most lines from it without a search.
  struct TLineStretch {
    int32_t expanded_first = 0, real_first = 0, file = -1;
  };
  TLineStretch GetLastStretch() const {
    return lines_.empty() ? TLineStretch{} : TLineStretch{tail_run_.expanded_first, tail_run_.real_first, tail_run_.file};
  }
  // Whether any line carries a suppression marker.
  bool HasSuppressions() const { return rare_ && !rare_->suppressions.empty(); }
  const TLineSuppression* GetLineSuppression(int expanded_line) const;
  bool LineWhollySuppressed(int expanded_line) const;
  // True when the line is suppressed wholly or for the kind and section.
  bool LineSuppressedFor(int expanded_line, int kind, int section) const;
  // Whether {$M+} ({$TYPEINFO ON}) holds on the line: classes declared there
  // carry run-time type information, their default section is published.
  bool TypeInfoOnAt(int32_t expanded_line) const;
  // The switch changes at that line (after its directive), in line order;
  // line -1: its state at the module's start.
  void NoteTypeInfoSwitch(int32_t expanded_line, bool on);
  // Whether {$SCOPEDENUMS ON} holds on the line: the values of an enumerated
  // type declared there are reached through the type's name only.
  bool ScopedEnumsOnAt(int32_t expanded_line) const;
  void NoteScopedEnumsSwitch(int32_t expanded_line, bool on);
  // The stream each parse pass reads: every expanded line followed by "\n".
  std::string_view GetParseText() const {
    return text_ ? std::string_view(*text_).substr(0, parse_size_) : std::string_view();
  }
  // The trimmed text of a line; with skip_else_begin a line holding only
  // "else" or "begin" gives the following line.
  std::string GetCodeString(int expanded_line, bool skip_else_begin) const;

  // --- counts ---
  int GetCodeLineCount() const { return code_lines_; }
  int GetCommentLineCount() const { return comment_lines_; }
  int64_t GetCodeCharCount() const { return code_chars_; }
  int64_t GetCommentCharCount() const { return comment_chars_; }
  int GetAverageLineLength() const;  // rounded; -1 without code lines
  // Per line: whether it holds code, a comment, and how many non-blank
  // characters of each (the metrics of subprogram bodies).
  static constexpr uint8_t kLineHasCode = 1, kLineHasComment = 2;
  // Inline: the metrics reports ask for every line of every body.
  uint8_t GetLineKinds(int expanded_line) const {
    if (expanded_line < 0 || expanded_line >= GetLineCount()) return 0;
    return static_cast<uint8_t>(lines_[static_cast<std::size_t>(expanded_line)].status_kinds >> kKindsShift);
  }
  int GetLineCodeChars(int expanded_line) const {
    if (expanded_line < 0 || expanded_line >= GetLineCount()) return 0;
    const uint8_t n = lines_[static_cast<std::size_t>(expanded_line)].code_chars;
    return n != kLongLine ? n : LongLineOf(expanded_line).code_chars;
  }
  int GetLineCommentChars(int expanded_line) const {
    if (expanded_line < 0 || expanded_line >= GetLineCount()) return 0;
    const uint8_t n = lines_[static_cast<std::size_t>(expanded_line)].comment_chars;
    return n != kLongLine ? n : LongLineOf(expanded_line).comment_chars;
  }

  // --- uses clauses, filled by the parser, resolved by the module list ---
  TUsesClause IntfUses, ImplUses;
  std::vector<int> IntfUsesStatus, ImplUsesStatus;  // TUsesStatus codes
  const std::vector<int>& GetIntfUsesStatus() const { return IntfUsesStatus; }
  const std::vector<int>& GetImplUsesStatus() const { return ImplUsesStatus; }
  std::vector<void*> InterfaceDeclarations;                   // elements, not owned
  // Bodies: start line, end line and element, in parallel; asm bodies apart.
  std::vector<int32_t> SubprogStartLines, SubprogEndLines, AsmStartLines, AsmEndLines;
  std::vector<void*> Subprograms, AsmSubprograms;
  const std::vector<int32_t>& GetSubprogStartLines() const { return SubprogStartLines; }
  const std::vector<int32_t>& GetSubprogEndLines() const { return SubprogEndLines; }
  const std::vector<void*>& GetSubprograms() const { return Subprograms; }

  // --- form file ---
  // ".dfm" or ".nfm" (forms read as DFM) or ".xfm" when a directive names a
  // form file, else "".
  const std::string& NamesFormFile() const { return R().names_form_file; }
  const std::string& FormFilePath() const { return R().form_file_path; }
  std::string GetFormFileName() const;
  bool FormLoaded = false;  // loaded and parsed
  bool FormIsBinary() const { return R().form_is_binary; }
  int64_t FormFileDate() const { return R().form_date; }
  int64_t FormFileSize() const { return R().form_size; }
  int GetFormLineCount() const { return R().form_line_count; }
  // Both "" once the text is released.
  const std::string& GetFormText() const { return R().form_text; }
  std::string_view GetFormLine(int index) const;
  // Frees the form text and its line table; the line count stays.
  void ReleaseFormText();
  int DfmLoc2LineNr(TCodeLocation location) const { return location.Line + 1; }
  // Finds and reads the form file the directives name (converting a binary
  // form to text). False when none is named or found. Raises EOwnHandledError
  // for a malformed binary form. A form read ahead (see TakeLoad) is taken
  // instead of being read again.
  bool LoadFormFile();

  // --- parser of the module (set by the driver) ---
  IModuleParser* GetParser() const { return parser_.get(); }
  void SetParser(std::unique_ptr<IModuleParser> parser);
  // Frees the module's parser.
  void FreeParseData();
  TModuleParseState ParseState = TModuleParseState::kNotStarted;  // set by the driver

 private:
  friend class TModuleBuilder;
  // Its file and line are kept per stretch (see line_runs_), the rest per
  // line in three bytes: the character counts of the few lines with 255 or
  // more go to long_lines.
  struct ExpandedLine {
    uint8_t status_kinds;  // TCodeLineStatus, then kLineHasCode | kLineHasComment above kKindsShift
    uint8_t code_chars, comment_chars;  // kLongLine: see long_lines
  };
  static constexpr int kKindsShift = 4;
  static_assert(static_cast<int>(TCodeLineStatus::stPartComment) < (1 << kKindsShift));
  static constexpr uint8_t kLongLine = 0xFF;
  struct LongLine {
    uint16_t code_chars, comment_chars;  // capped at 65535
  };
  const LongLine& LongLineOf(int expanded_line) const;
  // Expanded lines from expanded_first on come from one file, line after
  // line, from real_first (0-based) on, until the next stretch.
  struct LineRun {
    int32_t expanded_first, real_first, file;
  };
  // REQUIRES: 0 <= expanded_line < GetLineCount()
  const LineRun& RunOf(int expanded_line) const {
    // Most lines come after the module's last include: that stretch first,
    // kept beside the other fields instead of behind the table.
    return expanded_line >= tail_run_.expanded_first ? tail_run_ : SearchRunOf(expanded_line);
  }
  const LineRun& SearchRunOf(int expanded_line) const;
  void Build(ISourceFile own, const TSourceLoadSettings& settings, TLoadRecord* record = nullptr);
  // Takes the parse stream (own_starts: where each own line begins in it,
  // the changed ones set here) and makes the own file read its lines from
  // it, the changed lines kept after the stream.
  // An own line the parse stream holds changed: its slot in the starts and
  // its text in the file.
  struct TChangedLine {
    std::size_t slot;
    std::string_view text;
  };
  void KeepOwnLinesIn(std::string text, TLineStarts own_starts, const std::vector<TChangedLine>& changed,
                      std::size_t changed_bytes);
  // The parse stream is reserved at the own file's size and a
  // 1/kChangedRoomShare part of it for the changed lines kept after it.
  static constexpr std::size_t kChangedRoomShare = 32;
  // A load reports its progress every so many lines (a load taken over from
  // a worker replays it at the same lines).
  static constexpr int kProgressLines = 100;
  // Forgets what a load found besides its lines (missing includes, long
  // lines, markers, names of form files).
  void ClearRareLineData();
  void AddResourceFile(const std::string& file_text, int file_index);

  int level_;
  std::string folder_, file_path_, name_, qualified_name_;
  TDirectiveHandler* directive_handler_;
  TModuleFileKind kind_;
  int16_t module_index_ = -1;
  bool loaded_ = false, system_unit_ = false, alias_entry_ = false;
  bool is_program_ = false, is_package_ = false, is_library_ = false;

  std::vector<ISourceFile> files_;
  std::vector<ExpandedLine> lines_;
  std::vector<LineRun> line_runs_;  // from expanded line 0, in line order
  LineRun tail_run_{};              // a copy of line_runs_.back()
  // Own lines run on in step with expanded lines between includes: one
  // entry per stretch, from own line 0, instead of one per line.
  struct OwnRun {
    int32_t own_first, expanded_first;
  };
  std::vector<OwnRun> own_runs_;
  // The parse stream in its first parse_size_ bytes, then the own file's
  // lines that differ from their parse line; the own file reads its lines
  // from here.
  std::shared_ptr<const std::string> text_;
  std::size_t parse_size_ = 0;
  int code_lines_ = 0, comment_lines_ = 0;
  int64_t code_chars_ = 0, comment_chars_ = 0, code_line_length_ = 0;

  bool forms_as_dfm_ = true;
  std::optional<bool> form_read_ahead_;  // the answer of a LoadFormFile made ahead
  // A switch's state at the module's start, then every change: line, state.
  struct TSwitchLines {
    bool at_start = false;
    std::vector<std::pair<int32_t, bool>> changes;
    bool OnAt(int32_t expanded_line) const;
    void Note(int32_t expanded_line, bool on);
  };
  // What few modules have, apart: every module of a run is kept to its end,
  // and most have no form, no suppression, no long line, no missing file.
  struct TRare {
    std::vector<std::string> files_not_found;
    std::unordered_map<int32_t, LongLine> long_lines;  // by expanded line
    std::unordered_map<int32_t, TLineSuppression> suppressions;
    std::string names_form_file, form_file_path, form_text;
    std::vector<std::pair<uint32_t, uint32_t>> form_lines;
    int form_line_count = 0;
    bool form_is_binary = false;
    int64_t form_date = 0, form_size = 0;
    // The {$M} and {$SCOPEDENUMS} states.
    TSwitchLines type_info, scoped_enums;
  };
  std::unique_ptr<TRare> rare_;  // null: all empty
  const TRare& R() const { return rare_ ? *rare_ : NoRare(); }
  TRare& Rare() {
    if (!rare_) rare_ = std::make_unique<TRare>();
    return *rare_;
  }
  static const TRare& NoRare();

  std::unique_ptr<IModuleParser> parser_;
};

// The parser the driver runs over a module: one object per module, fed one
// fresh stream of the module's parse text per pass. The real code parser
// implements it; tests use a stub.
class IModuleParser {
 public:
  virtual ~IModuleParser() = default;
  // Heading and the uses clause of the interface part (interface scan) or of
  // the implementation part; fills the module's uses lists.
  virtual void ParseHeader(std::string_view stream, bool interface_scan, bool package_file,
                           bool program_file) = 0;
  virtual void ParseInterfacePart(std::string_view stream) = 0;
  virtual void ParseImplementationPart(std::string_view stream) = 0;
  virtual void FreeStatementBuffer() = 0;
  // The 0-based expanded line of the implementation keyword, -1 when none.
  virtual int32_t GetImplementationLine() const = 0;
  // Parses the module's form text (a TDfmParser per form file).
  virtual void ParseFormFile(std::string_view form_text) = 0;
};

}  // namespace source
