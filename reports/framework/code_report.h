#pragma once

// Parent of every report kind. Adds the run view (the project handler and its
// options), the display options, the item list a section fills and writes, and
// the section writer: it decides whether a section is written, records its hit
// count, writes the header, the items or a "not examined" line, and closes it.
// Execute() logs a failed report and lets the others go on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "options/compiler_targets.h"
#include "options/section_targets.h"
#include "source/code_location.h"
#include "reports/framework/report_base.h"
#include "reports/framework/identifier_items.h"

namespace options {
class TProjectOptionsHandler;
}
namespace model {
class TAbsElement;
class TCodeStructures;
class TIdList;
}
namespace source {
struct TCodeReference;
class TCodeReferenceList;
}

namespace reports::framework {

struct TMultiElement;

// Texts end to end in blocks that never move, each text within one block:
// a long list of texts is never copied to grow, and a text is found by a
// 4-byte start. A text longer than a block gets a block of its own, the
// places it covers after the first left empty.
class TTextBlocks {
 public:
  // Keeps the text; its start for View. Throws past 4 GB of texts.
  std::uint32_t Add(std::string_view text) {
    const std::size_t room = blocks_.size() * kBlockSize - end_;  // left in the last block
    if (room == 0 || text.size() > room) return AddToNewBlock(text);
    const std::uint32_t start = end_;
    std::copy(text.begin(), text.end(), blocks_[start / kBlockSize].get() + start % kBlockSize);
    end_ = static_cast<std::uint32_t>(start + text.size());
    return start;
  }
  std::string_view View(std::uint32_t start, std::size_t length) const {
    return {blocks_[start / kBlockSize].get() + start % kBlockSize, length};
  }
  void Clear() {
    blocks_.clear();
    end_ = 0;
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;
  std::uint32_t AddToNewBlock(std::string_view text);
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::uint32_t end_ = 0;  // where the next text goes: block * kBlockSize + offset
};

// One item of a section: its sort key, the element it shows (not owned) and
// its declaration line index for ties.
struct TReportItem {
  TReportItem() = default;
  TReportItem(std::string key, const model::TAbsElement* element, int line, source::TCodeLocation location = {})
      : Key(std::move(key)), Element(element), Line(line), Location(location) {}

  std::string Key;
  const model::TAbsElement* Element = nullptr;
  int Line = 0;
  source::TCodeLocation Location;  // where an item without element points
};

// A set of identifier-kind codes 0..39 (bit k = code k) that selects element lists.
using TIdentifierKindSet = std::uint64_t;
constexpr TIdentifierKindSet IdKinds(std::initializer_list<int> codes) {
  TIdentifierKindSet set = 0;
  for (int code : codes) set |= TIdentifierKindSet{1} << code;
  return set;
}

// The codes first..last.
constexpr TIdentifierKindSet IdKindRange(int first, int last) {
  TIdentifierKindSet set = 0;
  for (int code = first; code <= last; ++code) set |= TIdentifierKindSet{1} << code;
  return set;
}

// Joins the parts of a sort key.
inline constexpr std::string_view kSortKeySeparator = "**\xC2\xA4" "CVX\xC2\xA4**";

// A place in the code with what a rule found there.
struct TFoundAt {
  source::TCodeLocation Location;
  std::string Detail;
};

// Why a section was not examined; the line WriteNotExamined writes names it.
enum class TNotExaminedReason : std::uint8_t {
  kNone = 0,                // no reason given: "(not examined)"
  kCompilerTarget = 1,      // not for the run's compiler target
  kFilesParsed = 2,         // not with the files-parsed option of the run
  kNoFormFiles = 3,
  kNotProjectFile = 4,      // the main file is a unit
  kNoPropertyChecks = 5,
  kNoMissingPropertyChecks = 6,
  kHelpFileNotLoaded = 7,
  kHelpFileNotSet = 8,
  kMapFileNotLoaded = 9,
  kMapFileNotSet = 10,
  kNoSearchStrings = 11,
};
constexpr int Code(TNotExaminedReason r) { return static_cast<int>(r); }

// The key of sort mode 0..5 (options::TSortMode) from name N, module M and kind text K.
std::string MakeSortKeyFromParts(int sort_mode, std::string_view name, std::string_view module,
                                 std::string_view kind);
// The same appended to key.
void AppendSortKeyFromParts(std::string& key, int sort_mode, std::string_view name, std::string_view module,
                            std::string_view kind);
bool SortsModuleBeforeName(int sort_mode);
// Keys compared with ASCII case folding; equal keys by line.
int CompareItems(const TReportItem& a, const TReportItem& b);
// Sorts items by CompareItems, stably. The keys are folded once, not at
// every comparison, and items already in order are left as they are.
void SortItems(std::vector<TReportItem>& items);
// The same, moving merged[i] along with items[i] (the merged items of a
// multi-project run live beside the items, which most runs never have).
void SortItems(std::vector<TReportItem>& items, std::vector<const TMultiElement*>& merged);
// Whether item b starts a new group after item a.
bool StartsNewGroup(int sort_mode, std::string_view key_a, std::string_view key_b);

// The XML tag of a label: "Excluded for reports:" -> "excluded_for_reports".
std::string LabelToXmlTag(std::string_view label);
// Items of a ";" text: split at every ";", empty fields at either end dropped.
std::vector<std::string> SplitSemicolonItems(std::string_view text);
// The count the Status report shows for a ";" text.
int SemicolonItemCount(std::string_view text);

// "Exception in report (1.0.0.1): <what> for project <file> Target: <name> Mode: <mode>".
std::string ReportExceptionMessage(const TProjectHandler* project, std::string_view what);

class TAbsCodeReport : public TAbstractReport {
 public:
  TAbsCodeReport(const TReportPropertyBag& bag, int kind);
  TAbsCodeReport(TLookupOnly tag, TReportFormat format) : TAbstractReport(tag, format) {}

  void Execute() override;
  std::string GetFileName() const override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;

  virtual void WriteAbbreviations();
  virtual std::string GetSectionTitle(int section) const = 0;
  // Writes one item; the default writes the item's key as its text.
  virtual void WriteIdentifierItem(const TReportItem& item, int indent);
  virtual int FindSourceLine(std::string_view line_text) const;
  // The same with the caret's 0-based column, for layouts that put several
  // locations on one line; the default ignores the column.
  virtual int FindSourceLine(std::string_view line_text, int column) const;
  virtual std::string FindIdentifierName(std::string_view line_text, int column) const;
  static int TextToLineIndex(std::string_view text);
  // The blank-delimited word around the 0-based column, trimmed; empty when
  // the column lies beyond the line.
  static std::string WordAtColumn(std::string_view line_text, int column);

  using TCollector = std::function<void(std::vector<TReportItem>& items)>;
  using TListCollector = std::function<void(const model::TIdList& list)>;
  // Fills Items from the run's element lists that kinds selects (with the
  // Show options and the target's rules), measures the name column, sorts.
  void CollectElements(TIdentifierKindSet kinds, const TListCollector& collector);
  // How CollectSortedElements keys its elements: as AddElementItem (by
  // SortMode) or as AddDefaultItem (key mode 0, predefined ones left out).
  enum class TElementKeys : std::uint8_t { kSortMode, kDefault };
  using TElementFilter = std::function<bool(const model::TAbsElement*)>;
  // The elements CollectElements would give as items of that adder (those
  // keep accepts; all without keep), in the items' order, with the name
  // column measured. No key text is kept: for a report that makes each
  // line from its element, a long list costs a pointer an element.
  // group_starts, when given, gets a mark per element: whether it starts a
  // new group after the one before (StartsNewGroup of their keys).
  std::vector<const model::TAbsElement*> CollectSortedElements(TIdentifierKindSet kinds, TElementKeys keys,
                                                               const TElementFilter& keep = {},
                                                               std::vector<char>* group_starts = nullptr);
  // The keys CollectElementsByKey made, in the elements' sorted order.
  class TSortedKeys {
   public:
    std::string_view At(std::size_t i) const { return texts_.View(spans_[i].first, spans_[i].second); }
    std::size_t Size() const { return spans_.size(); }

   private:
    friend class TAbsCodeReport;
    TTextBlocks texts_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_;  // start, length
  };
  using TElementKey = std::function<std::string(const model::TAbsElement*)>;
  // The elements of the selected lists that keep accepts, sorted as
  // CollectElements sorts items keyed by key_of: each key is made once and
  // no item is held. The name column is not measured. keys, when given,
  // gets the keys in the same order.
  std::vector<const model::TAbsElement*> CollectElementsByKey(TIdentifierKindSet kinds, const TElementFilter& keep,
                                                              const TElementKey& key_of, TSortedKeys* keys = nullptr);
  // Calls collector with each of the run's element lists that kinds selects
  // (with the Show options and the target's rules), in CollectElements' order.
  void ForEachSelectedList(TIdentifierKindSet kinds, const TListCollector& collector) const;
  // The number of elements in the lists kinds selects.
  std::size_t SelectedListsSize(TIdentifierKindSet kinds) const;
  using TElementOf = std::function<const model::TAbsElement*(std::size_t index)>;
  // The name column (as MeasureNameColumn) of the name texts of count
  // elements, element_of(i) the i-th.
  void MeasureElementNames(std::size_t count, const TElementOf& element_of);
  // A section collector over CollectElements.
  TCollector ElementCollector(TIdentifierKindSet kinds, TListCollector collector);
  // A section whose rule, a member of the report taking the section, runs
  // over the element lists kinds selects; one whose feature the compiler
  // target lacks says "(not examined ...)". The rule rows of the reports
  // that name each section's rule by its code write their sections so.
  template <typename Report>
  void WriteElementRuleSection(int kind, int section, TIdentifierKindSet kinds,
                               void (Report::*rule)(const model::TIdList&, int section)) {
    WriteSection(kind, section, Code(TNotExaminedReason::kCompilerTarget), TargetExamines(kind, section),
                 GetSectionTitle(section), ElementCollector(kinds, [this, rule, section](const model::TIdList& list) {
                   (static_cast<Report*>(this)->*rule)(list, section);
                 }));
  }
  // Frees the sort keys of sorted Items that have an element, for a report
  // that makes each line from its item's element. Without locations the
  // lines are the keys (WriteIdentifierItem), so they stay.
  void DropElementItemKeys();
  // Item adders; names that are empty or start with "@" are skipped.
  void AddElementItem(const model::TAbsElement* element);  // key by SortMode
  void AddDefaultItem(const model::TAbsElement* element);  // not predefined; key mode 0
  void AddElementByName(const model::TAbsElement* element);  // key = the name
  void CollectAll(const model::TIdList& list);
  const TLocationSource* Locations() const;
  // The run's code structures; nullptr without a parse.
  const model::TCodeStructures* Structures() const;
  // Every unit that might use an interfaced declaration was parsed: all
  // files, starting from a program, library or package (a unit's users are
  // never parsed with it).
  bool AllUsersOfInterfacesSeen() const;
  // Whether the element's declaration (or its owner's) is left out of the
  // section; true without a run.
  bool DeclIsSuppressed(const model::TAbsElement* element, int kind, int section) const;

  // Module.Name (sort modes that put the module first) or "Name in Module".
  std::string GetQualifiedName(const model::TAbsElement* element) const;
  // Name, dots to column 56, the location; XML: item with id, tag_name, locmod.
  void WriteNameLocationItem(std::string_view name, std::string_view tag_name,
                             const model::TAbsElement* element, std::string_view tag_value);
  // The same with the element's location text already made (GetLocationText
  // with its line), for a report that writes one element on many lines.
  void WriteNameLocationText(std::string_view name, std::string_view tag_name, std::string_view location,
                             std::string_view tag_value);
  // Name, kind word and "File (line)" of one reference.
  void WriteReferenceLine(std::string_view name, std::string_view kind_word, int indent,
                          const source::TCodeReference& reference);
  // "File (line)" of every reference whose line is not suppressed for the
  // section; text lines start after indent blanks. In HTML a line of its
  // own, or (table_row) a row of the item table with it in the location column.
  void WriteReferenceLocations(const source::TCodeReferenceList& references, int kind, int section,
                               int indent = 0, bool table_row = false);
  // "File (line)" of a location, as WriteReferenceLocations writes it.
  std::string ModuleLineText(source::TCodeLocation location) const;
  void RemoveSuppressedReferences(source::TCodeReferenceList& references, int kind, int section) const;
  // Opens tag_name with "name" and the location text split at its first ";".
  static void WriteXmlNamedLocation(TXmlStreamWriter& writer, std::string_view tag_name, bool close,
                                    std::string_view location_text, std::string_view name);
  using TWriter = std::function<void()>;
  // Writes one numbered section. collector fills Items (its count is the hit
  // count); writer, when given, writes the content in place of the items.
  // reason is a TNotExaminedReason code. A section that is not examined
  // collects nothing: its hit count is -1 and it writes the reason.
  void WriteSection(int kind, int section, int reason, bool examined, std::string_view title,
                    const TCollector& collector = {}, const TWriter& writer = {});
  using TElementSource = std::function<std::vector<const model::TAbsElement*>()>;
  using TElementWriter = std::function<void(const std::vector<const model::TAbsElement*>& elements)>;
  // The same for a section of elements (as CollectSortedElements gives
  // them): their count is the hit count, writer writes them.
  void WriteElementSection(int kind, int section, std::string_view title, const TElementSource& collect,
                           const TElementWriter& writer);
  void BeginSection(int kind, int section, std::string_view title);
  void EndSection();
  void FillSectionIndexOfKind(foundation::TAutoStringList& lines, int kind);
  void WriteNotExamined(int reason);
  std::string NotExaminedText(int reason) const;
  void WriteNotReportedKinds();
  // A section of finds (TFoundAt), a line each ("Module (line) Routine: detail"),
  // sorted as the report sorts items; the first find of a line stands for
  // the others there, and a suppressed line is left out (found_at_section.cpp).
  void WriteFoundAtSection(int kind, int section, std::vector<TFoundAt> found);
  // The items of a location section, a line each: "Module (line) Routine",
  // with ": detail" where details holds one for the item's location key.
  void WriteLocationItems(int section, const std::unordered_map<std::uint64_t, std::string>* details = nullptr);
  // The enclosing routine as "Class.Method" or "Name"; empty in a main block.
  std::string RoutineText(source::TCodeLocation location) const;
  // Sections whose rules are not built yet: each enabled one writes its
  // header and "(not examined)"; all record the hit count -1.
  void WriteSectionsNotBuilt(int kind, int first, int last);
  // The end of a code report's body: when no section was written, text gets
  // 12 blanks and "(none)", HTML "(none)<br>", XML nothing.
  void WriteNoneWhenNothingWritten();
  // An item followed by its location lines: the item's own line (HTML row,
  // XML "<item>" with its "<name>", text line) ...
  void BeginItemWithLocations(const TReportItem& item, int indent);
  // ... and its end (XML close, HTML spanning row, text empty line).
  void EndItemWithLocations();
  void WriteItems(int indent, bool grouped);
  // Writes one identifier line from its three texts, in the report's format.
  void WriteIdentifierLine(const TIdRec& rec, int indent);
  // The text or HTML line WriteIdentifierLine writes (not for XML). Reads
  // only options, so report pieces may make lines on several threads.
  std::string IdentifierLineText(const TIdRec& rec, int indent) const;
  // Writes element's identifier line, made straight into its bytes in text
  // and HTML (as WriteIdentifierLine(IdentifierTexts(...)) writes it).
  void WriteElementLine(const model::TAbsElement* element, int indent, const TLocationSource& locations);
  // Appends the text or HTML line of element to line, as
  // IdentifierLineText(IdentifierTexts(element, ...), indent) gives it; as
  // that, it may run on several threads.
  void AppendIdentifierLine(std::string& line, const model::TAbsElement* element, int indent,
                            const TLocationSource& locations) const;
  // The name column: the longest name text, at least 30, plus 1.
  void MeasureNameColumn(const std::vector<std::string>& name_texts);
  std::string FormatItemColumns(std::string_view name, std::string_view kind, int indent,
                                std::string_view location) const;

  void WriteLabelledWrappedList(std::string_view label, const std::vector<std::string>& items,
                                bool one_per_line);
  void WriteLabelledSplitText(std::string_view label, std::string_view text, bool sorted);
  void WriteLabelledLines(std::string_view label, const std::vector<std::string>& lines);

  int Kind() const { return kind_; }
  const std::string& ErrorText() const { return ErrorText_; }

 protected:
  // Progress text through the handler's status callback.
  void SendStatus(const std::string& text) const;
  // A "Building ..." progress line: single-project runs only.
  void SendBuildingStatus(const std::string& text) const;
  options::TProjectOptionsHandler* ProjectOptions() const;
  void WriteLabelRow(std::string_view label, std::string_view value, bool label_class);
  // Tells the handler's item listener of an item written outside WriteItems
  // (section options::kWholeReport for reports without sections).
  void NoteItemWritten(int section, const TReportItem& item) const;

  TProjectHandler* Project = nullptr;
  std::vector<TReportItem> Items;
  int NameColumnWidth = 31;
  std::string ErrorText_;
  bool ShowConstants = true, ShowClassFields = true, ShowRecFields = true, ShowLabels = true,
       ShowParameters = true, ShowProps = true, ShowSubprograms = true, ShowTypes = true,
       ShowVariables = true, ShowLocalIds = true;
  int SortMode = options::Code(options::TSortMode::kNameModuleKind);
  bool HideZeroItems = false;
  int CompilerTarget = options::kBorlandPascal7;
  // Whether the run's compiler target has the feature a section looks for.
  bool TargetExamines(int kind, int section) const {
    return options::SectionExaminedForTarget(kind, section, CompilerTarget);
  }

 private:
  // The section frame of WriteSection: fill makes the content and gives
  // the hit count, writer writes it.
  void WriteCountedSection(int kind, int section, int reason, bool examined, std::string_view title,
                           const std::function<std::size_t()>& fill, const TWriter& writer);
  // The label's element with one numbered <item> per entry.
  void WriteXmlItems(std::string_view label, const std::vector<std::string>& items);
  void WriteSplitItems(std::string_view label, const std::vector<std::string>& items,
                       bool empty_text);
  int kind_ = 0;
  int writing_section_ = 0;  // the section WriteSection is writing, for OnItemWritten
  // The section between BeginSection and EndSection (0 outside one), whose
  // "(not examined ...)" line the project handler is told of.
  int begun_kind_ = 0, begun_section_ = 0;
  std::string line_;         // WriteElementLine's line, its room kept
};

}  // namespace reports::framework
