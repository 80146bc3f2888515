/*
 * Turns one Pascal unit into a module that answers questions by expanded line, the numbering in
 * which included files are spliced into the unit's own lines. A load hands an unsplit file to
 * Build; a load made ahead on another module object is instead taken over by TakeLoad, which
 * replays the recorded directives to the handler before it moves the results in. Line queries then
 * go through sorted runs that map an expanded line to a file and a line in it. Rarely needed data
 * sits in a separate block made on demand, so readers have to cope with its absence. The form file
 * is read on request and its text can be released apart from the rest.
 */
#include "source/source_module.h"

#include <algorithm>
#include <cmath>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "source/dfm_converter.h"
#include "source/text_compare.h"

namespace source {

TSourceModule::TSourceModule(int level, std::string folder, std::string file_path, std::string module_name,
                             TDirectiveHandler* directive_handler, TModuleFileKind kind)
    : level_(level),
      folder_(foundation::NormalizePath(folder)),
      file_path_(foundation::NormalizePath(file_path)),
      name_(std::move(module_name)),
      directive_handler_(directive_handler),
      kind_(kind) {}

TSourceModule::~TSourceModule() = default;

// One shared empty block, built on first use and never changed, so a reference to it stays valid
// for as long as the program runs.
const TSourceModule::TRare& TSourceModule::NoRare() {
  static const TRare none;
  return none;
}

// The names lie end to end in one string and an entry holds offset and length. Adding "SysUtils"
// and then "Classes" gives (0, 8) and (8, 7). The offset is the string's size before the append,
// so the entry has to be made first.
void TUsesClause::Add(std::string_view name, int32_t line) {
  entries_.push_back(TEntry{static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), line, -1});
  names_.append(name);
}

void TUsesClause::ShrinkToFit() {
  entries_.shrink_to_fit();
  names_.shrink_to_fit();
}

void TSourceModule::SetHeading(bool is_program, bool is_package, bool is_library) {
  is_program_ = is_program;
  is_package_ = is_package;
  is_library_ = is_library;
}

// An empty path or a file that does not exist leaves the module as it was, without an error. A
// file that exists but cannot be read, or is not text, ends in an EOwnHandledError from
// LoadSourceFile.
void TSourceModule::Load(const TSourceLoadSettings& settings) {
  if (file_path_.empty()) return;
  ISourceFile own = LoadSourceFile(file_path_, TSourceFile::TUnsplit{});
  if (!own) return;
  Build(std::move(own), settings);
}

// For text that comes from memory: the path is made from the module name when there is none, the
// date is 0, and the size is that of the text passed in, before decoding.
void TSourceModule::LoadFromText(std::string_view text, const TSourceLoadSettings& settings) {
  std::string path = file_path_.empty() ? name_ + ".pas" : file_path_;
  foundation::TDecodedText decoded = foundation::DecodeText(text);
  Build(std::make_shared<const TSourceFile>(TSourceFile::TUnsplit{}, path, std::move(decoded), 0,
                                            static_cast<int64_t>(text.size())),
        settings);
}

void TSourceModule::LoadFromBytes(std::string&& bytes, const TSourceLoadSettings& settings) {
  std::string path = file_path_.empty() ? name_ + ".pas" : file_path_;
  // Taken before the bytes are moved into the decoder, after which their size says nothing.
  const auto size = static_cast<int64_t>(bytes.size());
  Build(std::make_shared<const TSourceFile>(TSourceFile::TUnsplit{}, path, foundation::DecodeBytes(std::move(bytes)),
                                            0, size),
        settings);
}

// As Load, but with a record passed to Build. TakeLoad later needs that same record together with
// this module.
void TSourceModule::LoadAhead(const TSourceLoadSettings& settings, TLoadRecord& record) {
  if (file_path_.empty()) return;
  ISourceFile own = LoadSourceFile(file_path_, TSourceFile::TUnsplit{});
  if (!own) return;
  Build(std::move(own), settings, &record);
}

// Works in two steps whose order matters: the replay to the directive handler still reads
// built.files_, so the members are moved out only after it. With a handler set, built must hold at
// least its own file, as EndModule is given the path of files_[0].
void TSourceModule::TakeLoad(TSourceModule&& built, const TLoadRecord& record, const TSourceLoadSettings& settings,
                             std::optional<bool> form_read) {
  // As TModuleBuilder::Run gives them, here from the record: the progress
  // every kProgressLines lines falls between the directives of the lines
  // around it.
  const int line_count = built.GetLineCount();
  int next_progress = kProgressLines;
  const auto progress_to = [&](int lines_read) {
    for (; next_progress <= lines_read; next_progress += kProgressLines) {
      SetParseLineNumber(next_progress);
      if (settings.progress) settings.progress(next_progress, 0);
    }
  };
  SetParseLineNumber(0);
  if (TDirectiveHandler* handler = directive_handler_) {
    // The lookup set below refers to locals of this block, so it must be taken off the handler on
    // the way out, also when Process throws.
    struct LookupGuard {
      TDirectiveHandler* h;
      ~LookupGuard() { h->SetDeclarationLookup(nullptr); }
    } guard{handler};
    handler->BeginModule();
    std::size_t next_answer = 0;
    // The recorded answers are handed out in order, whatever name is asked for. This holds only
    // while the handler asks the same questions in the same order as when the record was made;
    // past the last answer it gets nullopt.
    handler->SetDeclarationLookup([&](std::string_view, bool) -> std::optional<std::string> {
      return next_answer < record.answers.size() ? record.answers[next_answer++] : std::nullopt;
    });
    for (const TLoadRecord::TDirective& d : record.directives) {
      progress_to(d.at_line);
      handler->Process(d.body, MakeLocation(module_index_, d.directive_line),
                       built.files_[static_cast<std::size_t>(d.file)]->Path(), d.real_line);
    }
    progress_to(line_count);
    handler->EndModule(built.files_[0]->Path());
  } else {
    progress_to(line_count);
  }
  if (settings.progress) settings.progress(line_count, 0);

  files_ = std::move(built.files_);
  lines_ = std::move(built.lines_);
  line_runs_ = std::move(built.line_runs_);
  tail_run_ = built.tail_run_;
  own_runs_ = std::move(built.own_runs_);
  text_ = std::move(built.text_);
  parse_size_ = built.parse_size_;
  code_lines_ = built.code_lines_;
  comment_lines_ = built.comment_lines_;
  code_chars_ = built.code_chars_;
  comment_chars_ = built.comment_chars_;
  code_line_length_ = built.code_line_length_;
  forms_as_dfm_ = built.forms_as_dfm_;
  ExtraFiles = std::move(built.ExtraFiles);
  ExtraFileDates = std::move(built.ExtraFileDates);
  ExtraFileSizes = std::move(built.ExtraFileSizes);
  FileDates = std::move(built.FileDates);
  FileSizes = std::move(built.FileSizes);
  if (built.rare_) {
    // Moved field by field, not as a whole block: form data this module already has must survive
    // unless built brings a form that was read.
    TRare& rare = Rare();
    rare.files_not_found = std::move(built.rare_->files_not_found);
    rare.long_lines = std::move(built.rare_->long_lines);
    rare.suppressions = std::move(built.rare_->suppressions);
    rare.names_form_file = std::move(built.rare_->names_form_file);
    rare.type_info = std::move(built.rare_->type_info);
    rare.scoped_enums = std::move(built.rare_->scoped_enums);
    // True only for a form that was looked for and found; nullopt (not looked for) and false (not
    // found) both skip the form fields.
    if (form_read == true) {
      rare.form_file_path = std::move(built.rare_->form_file_path);
      rare.form_text = std::move(built.rare_->form_text);
      rare.form_lines = std::move(built.rare_->form_lines);
      rare.form_line_count = built.rare_->form_line_count;
      rare.form_is_binary = built.rare_->form_is_binary;
      rare.form_date = built.rare_->form_date;
      rare.form_size = built.rare_->form_size;
    }
  } else {
    // Nothing rare came with the new lines, so what an earlier load noted by line number must not
    // stay behind.
    ClearRareLineData();
  }
  loaded_ = built.loaded_;
  // Kept for the next LoadFormFile, which returns this answer once in place of reading the disk.
  form_read_ahead_ = form_read;
}

// Drops what belongs to the loaded lines and leaves the form fields alone.
void TSourceModule::ClearRareLineData() {
  if (!rare_) return;
  rare_->files_not_found.clear();
  rare_->long_lines.clear();
  rare_->suppressions.clear();
  rare_->names_form_file.clear();
  rare_->type_info = {};
  rare_->scoped_enums = {};
}

void TSourceModule::KeepOwnLinesIn(std::string text, TLineStarts own_starts,
                                   const std::vector<TChangedLine>& changed,
                                   std::size_t changed_bytes) {
  // Most lines are the same in the parse stream; those where a directive,
  // inactive code or trailing blanks were blanked out are added after it,
  // each closed by "\n" as the parse lines are. The text is kept to the
  // end of the run: it is copied into a block of its final size only when
  // its room is short, or more than twice the room reserved for the
  // changed lines is left unused (as after includes).
  const std::size_t kept = text.size() + changed_bytes;
  // Offsets are 32-bit: a longer text keeps the own file apart.
  const bool fits = kept < UINT32_MAX;
  const std::size_t wanted = fits ? kept : text.size();
  // The first test also guards the second, whose unsigned subtraction would wrap if the capacity
  // were below wanted. Were the share 8, 8000 wanted bytes would allow 2 * 1000 = 2000 spare ones
  // before the text is copied.
  if (text.capacity() < wanted || text.capacity() - wanted > 2 * (wanted / kChangedRoomShare)) {
    std::string exact;
    exact.reserve(wanted);
    exact.append(text);
    text.swap(exact);
  }
  for (std::size_t i = 0; fits && i < changed.size(); ++i) {
    // The start is the text's size before the append. With 5000 bytes of parse text, a changed
    // line "foo" starts at 5000, its "\n" is at 5003 and the next changed line starts at 5004.
    own_starts.Set(changed[i].slot, static_cast<uint32_t>(text.size()));
    text.append(changed[i].text);
    text += '\n';
  }
  text_ = std::make_shared<const std::string>(std::move(text));
  // Either way files_[0] becomes a split file that can be asked for its lines. Sharing text_ lets
  // go of this module's hold on the separately decoded text; the other branch keeps that text and
  // splits it.
  if (fits) {
    own_starts.Finish();
    files_[0] = std::make_shared<const TSourceFile>(*files_[0], text_, std::move(own_starts));
  } else {
    files_[0] = std::make_shared<const TSourceFile>(*files_[0], TSourceFile::TSplitNow{});
  }
}

// A form resource named "*" or like the unit itself is no extra file: it only settles the
// extension LoadFormFile will look for. Others are listed once, by resolved path.
void TSourceModule::AddResourceFile(const std::string& file_text, int file_index) {
  std::string name = foundation::NormalizePath(file_text);
  std::string ext = LowerAscii(foundation::ExtractFileExt(name));
  std::string base = foundation::ExtractFileBaseName(name);
  if ((ext == ".dfm" || ext == ".nfm" || ext == ".xfm") &&
      (base == "*" || SameTextAscii(base, foundation::ExtractFileBaseName(file_path_)))) {
    // Without forms_as_dfm_ the extension is .xfm whatever was written; with it .nfm stays and
    // both .dfm and .xfm become .dfm.
    Rare().names_form_file = !forms_as_dfm_ ? ".xfm" : (ext == ".nfm" ? ".nfm" : ".dfm");
    return;
  }
  std::string own_base = foundation::ExtractFileBaseName(files_[0]->Path());
  std::string resolved = foundation::StringReplaceAll(name, "*", own_base);
  // The "*" stands for the unit's base name, but a relative path counts from the folder of the
  // file at file_index. So "*.res" with /p/inc/a.inc as that file, in unit /p/unit1.pas, means
  // /p/inc/unit1.res.
  std::string folder = foundation::ExtractFilePath(files_[static_cast<std::size_t>(file_index)]->Path());
  if (!foundation::IsAbsolutePath(resolved)) resolved = foundation::CombinePathCanonical(folder, resolved);
  // Done before the duplicate check, which compares exactly: two spellings of one file on disk
  // then end up as the same path. A file not found keeps its name and is listed with date and size
  // 0.
  if (auto found = foundation::FindFileCaseInsensitive(resolved)) resolved = *found;
  for (const auto& e : ExtraFiles)
    if (e == resolved) return;
  ExtraFiles.push_back(resolved);
  int64_t date = 0, size = 0;
  if (auto stamp = SourceFileStamp(resolved)) {  // only its date and size are told
    date = stamp->modified;
    size = stamp->size;
  }
  ExtraFileDates.push_back(date);
  ExtraFileSizes.push_back(size);
}

void TSourceModule::DecideReported(const std::vector<std::pair<std::string, bool>>& excluded_folders) {
  Reported = true;
  std::string folder = foundation::ExtractFilePath(GetSourceFileName(0));
  for (const auto& [raw, with_subfolders] : excluded_folders) {
    // The closing delimiter keeps a folder from matching a longer name: /src/ is no prefix of
    // /src2/.
    std::string ex = foundation::IncludeTrailingPathDelimiter(foundation::NormalizePath(raw));
    // With subfolders the root would take in all absolute folders, so it is passed over.
    if (ex == "/") continue;
    if (SameTextAscii(folder, ex) ||
        (with_subfolders && folder.size() > ex.size() && SameTextAscii(folder.substr(0, ex.size()), ex))) {
      Reported = false;
      return;
    }
  }
}

// The line count travels in the object pointer as a plain number. Readers cast it back through
// intptr_t and must not dereference it.
foundation::IAutoStringList TSourceModule::GetSourceFiles() const {
  auto list = foundation::TAutoStringList::Create();
  for (const auto& f : files_)
    list->AddObject(f->Path(), reinterpret_cast<void*>(static_cast<intptr_t>(f->LineCount())));
  return list;
}

namespace {
// What the path and name getters give for no line or file.
const std::string kUnknownLine = "???";
// The getters return references, so their fallback texts need to outlive the call.
const std::string kNoLine;
}  // namespace

// Index 0 works before a load as well, giving the path the module was made with; other indexes out
// of range give an empty string.
const std::string& TSourceModule::GetSourceFileName(int index) const {
  if (index == 0 && files_.empty()) return file_path_;
  if (index < 0 || index >= GetSourceFileCount()) return kNoLine;
  return files_[static_cast<std::size_t>(index)]->Path();
}

// The pointer is borrowed from files_. KeepOwnLinesIn replaces entry 0, after which an earlier
// pointer to it may dangle.
const TSourceFile* TSourceModule::GetSourceFile(int index) const {
  if (index < 0 || index >= GetSourceFileCount()) return nullptr;
  return files_[static_cast<std::size_t>(index)].get();
}

void TSourceModule::AddSourceFilesTo(foundation::TAutoStringList& list) const {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::string name = i == 0 ? name_ : foundation::ExtractFileName(files_[i]->Path());
    list.Add(name + ";" + files_[i]->Path());
  }
}

std::string TSourceModule::GetEncoding() const {
  return files_.empty() ? std::string() : EncodingName(*files_[0]);
}

foundation::TTextEncoding TSourceModule::GetByteOrderMark() const {
  return files_.empty() ? foundation::TTextEncoding::kAnsi : files_[0]->Encoding();
}

int TSourceModule::GetTotalLineCount() const {
  int total = 0;
  for (const auto& f : files_) total += f->LineCount();
  return total;
}

std::string_view TSourceModule::GetLineText(int expanded_line) const {
  if (expanded_line < 0 || expanded_line >= GetLineCount()) return {};
  const LineRun& run = RunOf(expanded_line);
  return files_[static_cast<std::size_t>(run.file)]->Line(run.real_first + (expanded_line - run.expanded_first));
}

const TSourceModule::LongLine& TSourceModule::LongLineOf(int expanded_line) const {
  // Throws std::out_of_range for a line without a record, so callers must know that the line is a
  // long one.
  return R().long_lines.at(expanded_line);
}

TCodeLineStatus TSourceModule::GetLineStatus(int expanded_line) const {
  if (expanded_line < 0 || expanded_line >= GetLineCount()) return TCodeLineStatus::stBlank;
  // The status shares its byte with the kinds and has the low kKindsShift bits. A shift of 3, say,
  // would give the mask 7.
  constexpr uint8_t kStatusMask = (1u << kKindsShift) - 1;
  return static_cast<TCodeLineStatus>(lines_[static_cast<std::size_t>(expanded_line)].status_kinds & kStatusMask);
}

// Counted from 1, unlike the expanded line passed in, which leaves 0 free to mean no such line.
int TSourceModule::GetRealLine(int expanded_line) const {
  if (expanded_line < 0 || expanded_line >= GetLineCount()) return 0;
  const LineRun& run = RunOf(expanded_line);
  return run.real_first + (expanded_line - run.expanded_first) + 1;
}

int TSourceModule::GetLineFileIndex(int expanded_line) const {
  if (expanded_line < 0 || expanded_line >= GetLineCount()) return -1;
  return RunOf(expanded_line).file;
}

const TSourceModule::LineRun& TSourceModule::SearchRunOf(int expanded_line) const {
  auto run = std::upper_bound(line_runs_.begin(), line_runs_.end(), expanded_line,
                              [](int line, const LineRun& r) { return line < r.expanded_first; });
  return *(run - 1);  // the first run starts at expanded line 0
}

int TSourceModule::GetExpandedLine(int own_line) const {
  if (own_line < 0 || files_.empty() || own_line >= files_[0]->LineCount() || own_runs_.empty()) return -1;
  auto run = std::upper_bound(own_runs_.begin(), own_runs_.end(), own_line,
                              [](int line, const OwnRun& r) { return line < r.own_first; });
  --run;  // the first run starts at own line 0
  return run->expanded_first + (own_line - run->own_first);
}

const std::string& TSourceModule::GetLineSourceName(int expanded_line) const {
  int f = GetLineFileIndex(expanded_line);
  if (f < 0) return kUnknownLine;
  if (f == 0) return GetQualifiedName();
  return files_[static_cast<std::size_t>(f)]->Path();
}

const std::string& TSourceModule::GetLineFilePath(int expanded_line) const {
  if (expanded_line == -1) return kNoLine;
  int f = GetLineFileIndex(expanded_line);
  if (f < 0) return kUnknownLine;
  return files_[static_cast<std::size_t>(f)]->Path();
}

const TLineSuppression* TSourceModule::GetLineSuppression(int expanded_line) const {
  if (!rare_ || rare_->suppressions.empty()) return nullptr;
  auto it = rare_->suppressions.find(expanded_line);
  return it == rare_->suppressions.end() ? nullptr : &it->second;
}

bool TSourceModule::TSwitchLines::OnAt(int32_t expanded_line) const {
  // The last change on or before the line.
  auto after = std::upper_bound(changes.begin(), changes.end(), expanded_line,
                                [](int32_t line, const std::pair<int32_t, bool>& c) { return line < c.first; });
  return after == changes.begin() ? at_start : std::prev(after)->second;
}

// A negative line means before the first line and sets the starting state. The others are appended
// unsorted, so they must be noted in ascending line order for the binary search in OnAt.
void TSourceModule::TSwitchLines::Note(int32_t expanded_line, bool on) {
  if (expanded_line < 0) at_start = on;
  else changes.emplace_back(expanded_line, on);
}

bool TSourceModule::TypeInfoOnAt(int32_t expanded_line) const {
  return rare_ && rare_->type_info.OnAt(expanded_line);
}

void TSourceModule::NoteTypeInfoSwitch(int32_t expanded_line, bool on) {
  // Off at the start, as most modules are, needs no record.
  if (expanded_line >= 0 || on || rare_) Rare().type_info.Note(expanded_line, on);
}

bool TSourceModule::ScopedEnumsOnAt(int32_t expanded_line) const {
  return rare_ && rare_->scoped_enums.OnAt(expanded_line);
}

void TSourceModule::NoteScopedEnumsSwitch(int32_t expanded_line, bool on) {
  if (expanded_line >= 0 || on || rare_) Rare().scoped_enums.Note(expanded_line, on);
}

bool TSourceModule::LineWhollySuppressed(int expanded_line) const {
  const TLineSuppression* s = GetLineSuppression(expanded_line);
  return s && s->whole;
}

bool TSourceModule::LineSuppressedFor(int expanded_line, int kind, int section) const {
  const TLineSuppression* s = GetLineSuppression(expanded_line);
  return s && s->Covers(kind, section);
}

std::string TSourceModule::GetCodeString(int expanded_line, bool skip_else_begin) const {
  // Looks one line further at most: an "else" followed by a lone "begin" gives "begin".
  std::string text = foundation::Trim(GetLineText(expanded_line));
  if (skip_else_begin && (SameTextAscii(text, "else") || SameTextAscii(text, "begin")) &&
      expanded_line + 1 < GetLineCount())
    text = foundation::Trim(GetLineText(expanded_line + 1));
  return text;
}

int TSourceModule::GetAverageLineLength() const {
  // Also keeps the division below from a zero divisor. The mean is rounded with halves going up:
  // 250 characters on 100 lines give 3.
  if (code_lines_ == 0) return -1;
  return static_cast<int>(std::llround(static_cast<double>(code_line_length_) / code_lines_));
}

std::string TSourceModule::GetFormFileName() const { return foundation::ExtractFileName(R().form_file_path); }

// The view points into form_text and must not be used after ReleaseFormText or another form load.
// After a release form_lines is empty, so all indexes give an empty view.
std::string_view TSourceModule::GetFormLine(int index) const {
  const TRare& r = R();
  if (index < 0 || static_cast<std::size_t>(index) >= r.form_lines.size()) return {};
  const auto& [a, b] = r.form_lines[static_cast<std::size_t>(index)];
  return std::string_view(r.form_text).substr(a, b - a);
}

bool TSourceModule::LoadFormFile() {
  if (form_read_ahead_) {
    const bool found = *form_read_ahead_;
    // The answer holds for one call; a further call reads the disk again.
    form_read_ahead_.reset();
    return found;
  }
  if (NamesFormFile().empty() || GetSourceFileName(0).empty()) return false;
  std::string wanted = foundation::ChangeFileExt(GetSourceFileName(0), NamesFormFile());
  // Spelt as the unit's file is, the form is mostly there: opened at once,
  // with no search before.
  std::optional<std::string> found;
  std::optional<foundation::TFileBytes> read;
  // A name with a backslash in it skips the direct open and goes through the search.
  if (wanted.find('\\') == std::string::npos && (read = foundation::ReadRegularFile(wanted))) found = wanted;
  if (!found) {
    found = foundation::FindFileCaseInsensitive(wanted);
    if (!found) return false;
    read = foundation::ReadRegularFile(*found);
    if (!read) return false;
  }
  const std::string& bytes = read->bytes;
  // From here on the order matters: bytes refers to read->bytes, which DecodeBytes empties by the
  // move, so the size and the binary test come first.
  TRare& r = Rare();
  r.form_file_path = *found;
  r.form_size = static_cast<int64_t>(bytes.size());
  r.form_date = read->modified;
  r.form_is_binary = IsBinaryForm(bytes);
  r.form_text = r.form_is_binary ? ConvertBinaryFormToText(bytes, *found)
                                 : foundation::DecodeBytes(std::move(read->bytes)).text;
  r.form_lines.clear();
  bool ignored = false;
  // Only a first guess at the room needed: lone CRs end lines too and make the vector grow.
  r.form_lines.reserve(CountLineFeedLines(r.form_text, ignored));
  ForEachLine(r.form_text, [&](std::size_t start, std::size_t end) {
    r.form_lines.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
  });
  // Kept beside the vector so that the count outlives ReleaseFormText.
  r.form_line_count = static_cast<int>(r.form_lines.size());
  return true;
}

void TSourceModule::ReleaseFormText() {
  if (!rare_) return;
  // Swapping with an empty temporary gives the memory back, where clear() may keep the capacity.
  // Path, date, size and line count of the form stay.
  std::string().swap(rare_->form_text);
  std::vector<std::pair<uint32_t, uint32_t>>().swap(rare_->form_lines);
}

// Takes ownership; a parser set before is destroyed here, along with what it owns.
void TSourceModule::SetParser(std::unique_ptr<IModuleParser> parser) { parser_ = std::move(parser); }

void TSourceModule::FreeParseData() { parser_.reset(); }

}  // namespace source
