/*
 * Writes the uses clause report, which covers how a project's modules name each other and which of
 * those entries look misplaced or unneeded. WriteBody first calls BuildIndexes, and the section
 * writers then read the tables it fills: the reported modules sorted by name, the optimal unit
 * order, the modules with initialization and the form classes. Sections 1 to 3 share one walk,
 * because ExamineUsesList writes the lines of section 1 and also gathers the names that sections 2
 * and 3 compare. The other sections run on their own from the same tables. Names are compared
 * through Fold or SameText, so letter case does not matter.
 */
#include "reports/calls/uses_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "analysis/analysis_globals.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "reports/calls/lattix_export.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::TReportFormat;
using source::TUsesStatus;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kUses);

// Indexed by the result of InitializationCode, so the order of the texts is part of that
// function's contract. Index 0 adds nothing to a line.
constexpr std::array<std::string_view, 6> kInitAnnotations = {
    "",
    " (has initialization)",
    " (has initialization, empty interface)",
    " (has initialization, used by unit with init)",
    " (has initialization, empty interface, used by unit with init)",
    " (used by unit with init)",
};

constexpr std::array<std::string_view, 5> kNoteLines = {
    "Note:",
    "Units that are marked as \"unnecessary\" in the project source",
    "are not needed in the main code block. However you would",
    "normally want to keep them listed anyway, because it tells",
    "the Delphi IDE that the unit belongs to the project.",
};

// Module kinds of TAbsElement::GetModuleKind.
constexpr int kProgramModule = 12, kPackageModule = 13, kLibraryModule = 14;

std::string Fold(std::string_view text) { return foundation::LowerCase(text); }

// Ordering for the sorts in this file. Names that differ just in letter case compare as equal, so
// a stable sort leaves them in the order they arrived.
bool LessText(const std::string& a, const std::string& b) { return foundation::CompareText(a, b) < 0; }

// Sorted, letter case ignored, duplicates dropped.
std::vector<std::string> SortedUnique(std::vector<std::string> names) {
  // std::unique drops neighbours, so equal names must be brought together first. Being stable, the
  // sort keeps the spelling met first: {"Utils", "SysUtils", "UTILS"} becomes {"SysUtils",
  // "Utils"}.
  std::stable_sort(names.begin(), names.end(), LessText);
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return foundation::SameText(a, b); }),
              names.end());
  return names;
}

int ObjectIndex(const foundation::TAutoStringList& list, int i) {
  // The list's object slot holds a module index stored as a pointer value, not the address of an
  // object. It must not be dereferenced; going through intptr_t makes the narrowing to int
  // explicit.
  return static_cast<int>(reinterpret_cast<std::intptr_t>(list.GetObject(i)));
}

// The exact opposite of TUsesReport::IsUnit, kept as a free function so that EntriesOf can use it
// without a report. A change to one has to be made to the other.
bool IsProjectFile(const source::TSourceModule& module) {
  return module.GetKind() != source::TModuleFileKind::kUnit || module.IsProgram() || module.IsPackage() ||
         module.IsLibrary();
}

// Joins the uses clause with its separate status list by position and returns copies in source
// order. The other methods read a uses clause through this function, so the status change for
// project files below applies to all of them.
std::vector<TUsesReport::TEntry> EntriesOf(const source::TSourceModule& module, bool interface_list) {
  const source::TUsesClause& units = interface_list ? module.IntfUses : module.ImplUses;
  const std::vector<int>& status = interface_list ? module.IntfUsesStatus : module.ImplUsesStatus;
  std::vector<TUsesReport::TEntry> entries;
  for (int i = 0; i < units.GetCount(); ++i) {
    TUsesReport::TEntry e;
    e.name = units.GetName(i);
    e.module = units.GetModule(i);
    e.line = units.GetLine(i);
    // The status list may be shorter than the clause; an entry beyond its end gets 0 instead of a
    // read out of range.
    e.status = static_cast<std::size_t>(i) < status.size() ? status[static_cast<std::size_t>(i)] : 0;
    // A project file has one part: a reference from its main block is a use.
    if (e.status == Code(TUsesStatus::kImplementation) && IsProjectFile(module))
      e.status = Code(TUsesStatus::kInterface);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

// Joins names with ", " and breaks before a line would pass 74 characters, counting the comma that
// closes a continued line. With 60 characters on the line, a name of 11 gives 60 + 2 + 11 + 1 = 74
// and is joined, while one of 12 gives 75 and starts a new line. An empty list gives no lines.
std::vector<std::string> WrapNameLines(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  std::string line;
  for (const std::string& name : names) {
    if (line.empty()) {
      line = name;  // a name too long for any line stands alone
    } else if (line.size() + 2 + name.size() + 1 < 75) {
      line += ", " + name;
    } else {
      // The comma shows that the list goes on; the last line, pushed after the loop, has none.
      out.push_back(line + ",");
      line = name;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

TUsesReport::TUsesReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
TUsesReport::TUsesReport(TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}
TUsesReport::~TUsesReport() = default;

std::string TUsesReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

int TUsesReport::FindSourceLine(std::string_view) const { return 0; }

// Finds the name under the cursor from the layout of the written lines, so it depends on the
// formats used by ExamineUsesList, WriteModuleUses and WriteMutualReferences. The special layouts
// are tried first, and the blank-delimited word at the column is the fallback.
std::string TUsesReport::FindIdentifierName(std::string_view line_text, int column) const {
  const std::vector<std::string> words = foundation::SplitTheString(foundation::Trim(line_text), ' ');
  // A marked line of section 1 has its marker as the first word and the unit as the second, so the
  // unit is returned wherever the cursor stands.
  if (words.size() >= 2 && (words[0] == "-->" || words[0] == "==>")) return words[1];
  if (!words.empty()) {
    // A pair from section 7. In "UnitA/UnitB" the slash is at 5, so columns up to 5 give UnitA and
    // later ones give UnitB.
    if (const std::size_t slash = words[0].find('/'); slash != std::string::npos)
      return static_cast<int>(slash) + 1 >= column + 1 ? words[0].substr(0, slash) : words[0].substr(slash + 1);
    if (words.size() >= 2 && words.back() == "uses:") return words[words.size() - 2];
  }
  // Guards the indexing below: a negative column, or one past the end of the line, gives an empty
  // name.
  if (column < 0 || static_cast<std::size_t>(column) >= line_text.size()) return {};
  std::size_t first = static_cast<std::size_t>(column), last = first;
  while (first > 0 && line_text[first - 1] != ' ') --first;
  while (last < line_text.size() && line_text[last] != ' ') ++last;
  return foundation::Trim(line_text.substr(first, last - first));
}

// Cancelling turns off the sections that have not started yet, since WriteBody asks here before
// each one.
bool TUsesReport::Enabled(int section) const {
  return !IsCancelled() && options::SectionInSet(SectionSet, section);
}

// Rebuilds the lookup tables from the analysis results. The order of the steps matters: reported_
// and has_initialization_ must be complete before used_by_init_ is derived from them. Failure is
// signalled by a null globals_, which WriteBody tests before it calls any section writer.
void TUsesReport::BuildIndexes() {
  reported_.clear();
  reported_by_name_.clear();
  optimal_position_.clear();
  optimal_modules_.clear();
  has_initialization_.clear();
  used_by_init_.clear();
  inherited_form_class_.clear();
  form_file_classes_.clear();
  globals_ = Project && Project->CodeHandler() ? Project->CodeHandler()->GetAnalysisGlobals() : nullptr;
  lists_ = globals_ ? &globals_->IdentifierLists : nullptr;
  modules_ = globals_ ? globals_->SourceModules.get() : nullptr;
  // The lists or modules can be missing even when globals_ is set, so all three conditions are
  // folded into globals_ and callers need one test.
  if (!lists_ || !modules_ || !lists_->IsCreated()) {
    globals_ = nullptr;
    return;
  }
  if (const options::TProjectOptionsHandler* opts = ProjectOptions()) {
    main_only_ = opts->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly);
    warnings_only_ = opts->Options().UsesReportWarningsOnly;
  }
  for (const model::TAbsElement* e : lists_->Modules()) {
    if (!e || e->GetClass() != model::TElementClass::kModule) continue;
    const source::TSourceModule* m = modules_->GetModule(e->GetModuleIndex());
    // A module without a parsed source is always reported; a parsed one when its module is.
    if (m && m->IsSourceLoaded() && !m->IsIncludedInReports()) continue;
    const std::string name = e->GetName();
    // The first module with a given name wins; a later one that differs at most in letter case is
    // left out of the report.
    if (reported_by_name_.count(Fold(name))) continue;
    // The 0 is a placeholder that reserves the name. Real positions are known once reported_ has
    // been sorted.
    reported_by_name_.emplace(Fold(name), 0);
    reported_.push_back({name, static_cast<const model::TModule*>(e)});
  }
  std::stable_sort(reported_.begin(), reported_.end(),
                   [](const TReported& a, const TReported& b) { return LessText(a.name, b.name); });
  for (std::size_t i = 0; i < reported_.size(); ++i) reported_by_name_[Fold(reported_[i].name)] = static_cast<int>(i);

  // Maps a module index to its place in the optimal order, with -1 for a module that has none.
  // optimal_modules_ is the reverse table. For the indexes 4, 2, 4 the repeat is skipped, so
  // optimal_modules_ is {4, 2}, module 4 has position 0 and module 2 has position 1.
  optimal_position_.assign(static_cast<std::size_t>(modules_->GetCount()), -1);
  if (globals_->OptimalUses)
    for (int i = 0; i < globals_->OptimalUses->GetCount(); ++i) {
      const int index = ObjectIndex(*globals_->OptimalUses, i);
      if (index < 0 || index >= modules_->GetCount() || optimal_position_[static_cast<std::size_t>(index)] >= 0)
        continue;
      optimal_position_[static_cast<std::size_t>(index)] = static_cast<int>(optimal_modules_.size());
      optimal_modules_.push_back(index);
    }
  for (const model::TAbsElement* block : lists_->ModuleBlocks())
    if (block && block->HasFlag(model::TElementFlag::kInitializationBlock))
      has_initialization_.insert(block->GetModuleIndex());
  // Collects the names that project modules with an initialization part list in either uses
  // clause. They are the names as written in the clause, not module indexes, and
  // IsUsedByUnitWithInit looks them up the same way.
  for (const TReported& r : reported_) {
    if (!r.element->IsDeclaredInProject() || !has_initialization_.count(r.element->GetModuleIndex())) continue;
    const source::TSourceModule* m = modules_->GetModule(r.element->GetModuleIndex());
    if (!m) continue;
    for (bool intf : {true, false})
      for (const TEntry& e : EntriesOf(*m, intf)) used_by_init_.insert(Fold(e.name));
  }
  // Prepares UsedByInheritedForm. Root objects whose class was resolved tell which classes have a
  // form file, and inherited roots also tie their module to that class.
  for (const model::TAbsElement* e : lists_->DfmObjects()) {
    const auto* o = dynamic_cast<const model::TDfmObject*>(e);
    if (!o || !o->IsRootObject() || !o->ObjectClass) continue;
    form_file_classes_.insert(o->ObjectClass);
    // emplace keeps the first inherited root of a module and ignores later ones.
    if (o->IsInherited()) inherited_form_class_.emplace(o->GetLocation().Module, o->ObjectClass);
  }
}

bool TUsesReport::IsUnit(const source::TSourceModule& module) const {
  return module.GetKind() == source::TModuleFileKind::kUnit && !module.IsProgram() && !module.IsPackage() &&
         !module.IsLibrary();
}

bool TUsesReport::IsSystemEntry(const TEntry& e) const {
  const source::TSourceModule* m = modules_->GetModule(e.module);
  return e.module == source::kSystemModule || (m && m->IsSystemUnit());
}

bool TUsesReport::MainIsProjectFile() const {
  const source::TSourceModule* main = modules_ ? modules_->GetModule(0) : nullptr;
  return main && (main->IsProgram() || main->IsPackage() || main->GetKind() != source::TModuleFileKind::kUnit);
}

// Entries that resolved to a module index whose source is not loaded, in source order. System
// units are left out, so their absence is not listed as a missing source.
std::vector<TUsesReport::TEntry> TUsesReport::NotFoundEntries(const source::TSourceModule& module,
                                                             TListKind list) const {
  std::vector<TEntry> out;
  for (TEntry& e : EntriesOf(module, list == TListKind::kInterface))
    if (e.module >= 0 && !modules_->IsModuleLoaded(e.module) && !IsSystemEntry(e)) out.push_back(std::move(e));
  return out;
}

// Reduces a uses clause to the entries the report judges and puts them in optimal order. If A at
// position 7 is written before B at position 2, the result is B, A. Both GetNumWarnings and
// ExamineUsesList work from this result, so they judge the same entries.
std::vector<TUsesReport::TEntry> TUsesReport::EvaluatedEntries(const source::TSourceModule& module,
                                                              TListKind list) const {
  std::vector<TEntry> entries = EntriesOf(module, list == TListKind::kInterface);
  // Only entries of modules in the optimal order are evaluated, in that order.
  std::vector<std::pair<int, std::size_t>> order;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int m = entries[i].module;
    // Covers unresolved entries (a negative index) as well as indexes beyond the table.
    if (m < 0 || m >= static_cast<int>(optimal_position_.size())) continue;
    const int pos = optimal_position_[static_cast<std::size_t>(m)];
    if (pos >= 0) order.emplace_back(pos, i);
  }
  // Sorts by position and then by place in the clause, so two entries for the same module stay in
  // source order.
  std::stable_sort(order.begin(), order.end());
  std::unordered_set<std::string> earlier_names;
  std::vector<bool> duplicate(entries.size(), false);
  // Repeats are found in source order, before the optimal order is applied, so the first spelling
  // in the clause is the one that survives.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!earlier_names.insert(Fold(entries[i].name)).second) duplicate[i] = true;
  std::unordered_set<int> used_modules;  // an earlier evaluated entry used the module
  const bool unit = IsUnit(module);
  std::vector<TEntry> out;
  for (const auto& [pos, i] : order) {
    const TEntry& e = entries[i];
    if (duplicate[i]) continue;
    // Two entries with different names can lead to the same module. Once one of them has accounted
    // for the use, a later entry that bears the module's real name is not judged again.
    if (used_modules.count(e.module) && foundation::SameText(e.name, modules_->GetModuleName(e.module))) continue;
    if (e.status == Code(TUsesStatus::kImplementation) || (e.status == Code(TUsesStatus::kInterface) && unit))
      used_modules.insert(e.module);
    out.push_back(e);
  }
  return out;
}

// Tells whether an entry counts as a warning: a loaded unit without references, a unit's
// implementation entry that its interface already needs, or an interface entry used just in the
// implementation. The last case does not arise for the implementation references of a project
// file, because EntriesOf has already turned them into interface ones.
bool TUsesReport::IsMarkedUse(const source::TSourceModule& module, TListKind list, const TEntry& e) const {
  if (e.status == Code(TUsesStatus::kUnreferenced)) return modules_->IsModuleLoaded(e.module);
  if (e.status == Code(TUsesStatus::kInterface)) return IsUnit(module) && list == TListKind::kImplementation;
  return list == TListKind::kInterface;
}

int TUsesReport::DoGetNumWarnings(const source::TSourceModule& module, TListKind list) const {
  int count = 0;
  for (const TEntry& e : EvaluatedEntries(module, list))
    if (IsMarkedUse(module, list, e)) ++count;
  return count;
}

// Counts ahead of writing, over the same modules WriteUsage walks: those declared in the project
// that have a source module. WriteUsage needs the number to decide whether section 1 appears at
// all.
int TUsesReport::GetNumWarnings() const {
  int count = 0;
  for (const TReported& r : reported_) {
    if (!r.element->IsDeclaredInProject()) continue;
    const source::TSourceModule* m = modules_->GetModule(r.element->GetModuleIndex());
    if (!m) continue;
    count += DoGetNumWarnings(*m, TListKind::kInterface) + DoGetNumWarnings(*m, TListKind::kImplementation);
  }
  return count;
}

// Detects an interface entry that has no reference in the unit itself but is needed by components
// inherited through a form file. If a base form's unit uses a module in its interface and the
// derived form's unit lists that module too, the entry is marked "..> " instead of being called
// unnecessary.
bool TUsesReport::UsedByInheritedForm(const source::TSourceModule& module, TListKind list, const TEntry& e) const {
  if (list != TListKind::kInterface) return false;
  auto it = inherited_form_class_.find(module.GetModuleIndex());
  if (it == inherited_form_class_.end()) return false;
  // The form's own class is declared here; the components its form file
  // takes over are declared by the ancestor forms, each in its own unit,
  // which names their units in its interface.
  constexpr int kMaxAncestors = 4096;  // a cycle guard: no chain is this long
  int depth = 0;
  // Climbs from the form's parent and stops at the first ancestor without a form file, since no
  // components come from beyond it by this route.
  for (const model::TPascalType* form = it->second->GetAncestor();
       form && form_file_classes_.count(form) > 0 && depth < kMaxAncestors; form = form->GetAncestor(), ++depth) {
    const source::TSourceModule* ancestor = modules_->GetModule(form->GetModuleIndex());
    if (!ancestor || ancestor == &module) continue;
    for (const TEntry& a : EntriesOf(*ancestor, true))
      if (a.module == e.module && a.status == Code(TUsesStatus::kInterface)) return true;
  }
  return false;
}

bool TUsesReport::IsUsedByUnitWithInit(const std::string& name) const { return used_by_init_.count(Fold(name)) > 0; }

// Builds the index into kInitAnnotations. A module with initialization starts at 1, an empty
// interface adds 1 and use by a unit with initialization adds 2, so all three give 1 + 1 + 2 = 4.
// Without initialization the result is 5 or 0, and the empty interface plays no part. A module
// that is not reported gives 0.
int TUsesReport::InitializationCode(const TEntry& e) const {
  auto it = reported_by_name_.find(Fold(modules_->GetModuleName(e.module)));
  if (it == reported_by_name_.end()) return 0;
  const TReported& ue = reported_[static_cast<std::size_t>(it->second)];
  const bool init = has_initialization_.count(ue.element->GetModuleIndex()) > 0;
  const source::TSourceModule* u = modules_->GetModule(e.module);
  const bool empty = u && u->EmptyInterface;
  const bool by_init = IsUsedByUnitWithInit(ue.name);
  if (init) return 1 + (empty ? 1 : 0) + (by_init ? 2 : 0);
  return by_init ? 5 : 0;
}

// Runs the sections in number order once the tables exist. If BuildIndexes could not get the
// analysis data, the sections are recorded as not built and nothing else is touched, since the
// writers use modules_ and lists_ without checking them.
void TUsesReport::WriteBody() {
  SectionWritten = false;
  BuildIndexes();
  if (!globals_) {
    WriteSectionsNotBuilt(kKind, 1, kSectionCount);
    WriteNoneWhenNothingWritten();
    return;
  }
  // One enabled section out of the three is enough to start the shared walk, because sections 2
  // and 3 need the names gathered while section 1 is examined. When none is enabled, -1 sets "not
  // run" apart from a count of 0.
  if (Enabled(1) || Enabled(2) || Enabled(3)) WriteUsage();
  else
    for (int s = 1; s <= 3; ++s) Project->SetReportHits(kKind, s, -1);
  if (Enabled(4)) WriteReferences();
  if (Enabled(5)) WriteOptimalUsesList();
  if (Enabled(6)) WriteInitializationOrder();
  if (Enabled(7)) WriteMutualReferences();
  else if (Project) Project->SetReportHits(kKind, 7, -1);
  if (Enabled(8)) WriteAllModules();
  else if (Project) Project->SetReportHits(kKind, 8, -1);
}

void TUsesReport::SectionStart() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
}

// The time line is written before EndSection so that it stays inside the section. The timer is
// then dropped, so the next section cannot report time from this one.
void TUsesReport::SectionEnd() {
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// XML output gets no line here, so an empty section has no entry of this kind.
void TUsesReport::WriteNoneLine() {
  if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
}

// HTML lines are escaped one by one here; the other formats hand the whole list over as it is.
void TUsesReport::WriteNames(const std::vector<std::string>& names) {
  if (Format_ != TReportFormat::kHtml) {
    WriteStringList(names);
    return;
  }
  for (const std::string& n : names) WriteTextLine(framework::HtmlEscape(n));
}

void TUsesReport::WriteNoteBlock() {
  for (std::string_view line : kNoteLines) WriteTextLine(line);
}

// Writes section 1 and then derives sections 2 and 3 from what the walk gathered. The gathering
// lists are cleared first so that a second run starts empty. The walk takes place even when
// section 1 is not written; write then merely silences the output.
void TUsesReport::WriteUsage() {
  SectionWritten = false;
  unreferenced_project_units_.clear();
  listed_project_units_.clear();
  used_set_folded_.clear();
  used_set_.clear();
  SectionStart();
  // The count has to be known before the heading goes out, because Shown decides from it whether
  // the section is written.
  const int count = Enabled(1) ? GetNumWarnings() : 0;
  const bool write = Enabled(1) && Shown(count);
  // Sections 1 to 3 are examined together: one not written, disabled or
  // hidden, counts 0.
  Project->SetReportHits(kKind, 1, write ? count : 0);
  std::unique_ptr<TLattixExport> lattix;
  // The dependency export exists just when section 1 is written, so with write false the pointer
  // handed to the walk is null and must not be used.
  if (write) {
    lattix = std::make_unique<TLattixExport>();
    BeginSection(kKind, 1, GetSectionTitle(1));
  }
  for (const TReported& r : reported_) {
    if (!r.element->IsDeclaredInProject()) continue;
    const source::TSourceModule* m = modules_->GetModule(r.element->GetModuleIndex());
    if (!m) continue;
    // Between modules: a module's lines may still be taken back while it is written.
    SpillWrittenLines();
    WriteModuleUses(r, *m, write, lattix.get());
  }
  if (write) {
    try {
      AddCompanionFile(lattix->Prepare(foundation::ExtractFilePath(GetFileName())));
    } catch (const std::exception&) {
      // The export and the report are one pair: the earlier pair stays whole.
      DiscardOutput();
      throw;
    }
    if (!SectionWritten) {
      if (main_only_) WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
      else WriteNoneLine();
    }
    SectionEnd();
  } else {
    SectionTimer.reset();
  }
  const bool usage_written = write;

  // Section 2: project units the project file does not need and no unit uses.
  std::vector<std::string> not_used;
  // A unit that the program itself does not reference is still needed if another unit uses it.
  // With A and B unreferenced in the program and B used elsewhere, just A is listed.
  for (const auto& [name, init] : unreferenced_project_units_)
    if (!used_set_folded_.count(Fold(name)))
      not_used.push_back(name + std::string(kInitAnnotations[static_cast<std::size_t>(init)]));
  WriteProjectFileSection(2, SortedUnique(std::move(not_used)), true, true);

  // Section 3: units the project's units use that the project file does not list.
  std::unordered_set<std::string> listed;
  // The reverse comparison: names found in the units' uses clauses, minus those the program file
  // lists. Both sides are folded, while the spelling kept in used_set_ is the one printed.
  for (const std::string& n : listed_project_units_) listed.insert(Fold(n));
  std::vector<std::string> missing;
  for (const std::string& n : used_set_)
    if (!listed.count(Fold(n))) missing.push_back(n);
  WriteProjectFileSection(3, SortedUnique(std::move(missing)), false, false);
  // A section 1 that held nothing but the "(none)" line leaves SectionWritten false, yet it still
  // counts as written.
  SectionWritten = SectionWritten || usage_written;
}

// Shared writer of sections 2 and 3. A section that is disabled or not shown records 0 hits. An
// empty list has two meanings, told apart by MainIsProjectFile: nothing was found, or there was no
// project file to compare with.
void TUsesReport::WriteProjectFileSection(int section, const std::vector<std::string>& lines, bool blank_before,
                                          bool note) {
  SectionStart();
  const int count = static_cast<int>(lines.size());
  if (!Enabled(section) || !Shown(count)) {
    Project->SetReportHits(kKind, section, 0);
    SectionTimer.reset();
    return;
  }
  Project->SetReportHits(kKind, section, count);
  if (blank_before) WriteLineBreak();
  BeginSection(kKind, section, GetSectionTitle(section));
  if (!lines.empty()) {
    WriteNames(lines);
    // The note explains "unnecessary" to a reader, so it is left out of XML.
    if (note && Format_ != TReportFormat::kXml) {
      WriteLineBreak();
      WriteNoteBlock();
    }
  } else if (MainIsProjectFile()) {
    WriteNoneLine();
  } else {
    WriteNotExamined(Code(framework::TNotExaminedReason::kNotProjectFile));
  }
  SectionWritten = true;
  SectionEnd();
}

// Handles the interface clause and then the implementation clause of one module, skipping an empty
// one. The heading is written before it is known whether the list has marked entries, and may be
// removed again afterwards.
void TUsesReport::WriteModuleUses(const TReported& r, const source::TSourceModule& m, bool write,
                                  TLattixExport* lattix) {
  const bool has_intf = m.IntfUses.HasItems();
  const bool has_impl = m.ImplUses.HasItems();
  // Opened under the same condition as EndModule below, so the calls stay paired. AddDependency
  // calls made by ExamineUsesList fall between them.
  if (write && (has_intf || has_impl))
    lattix->BeginModule(modules_->Loc2ModuleAlwaysPath(source::MakeLocation(m.GetModuleIndex(), 0)), m.FormLoaded);
  const int kind = r.element->GetModuleKind();
  const bool project_file = kind == kProgramModule || kind == kPackageModule || kind == kLibraryModule;
  for (TListKind list : {TListKind::kInterface, TListKind::kImplementation}) {
    const bool intf = list == TListKind::kInterface;
    if (!(intf ? has_intf : has_impl)) continue;
    // The line count before the heading, which is the point to cut back to. It holds as long as no
    // lines are spilled before the list is finished, which is why WriteUsage spills between
    // modules.
    const int remembered = Output_ ? Output_->GetCount() : 0;
    if (write) {
      const char* word = !intf               ? "Module"
                         : kind == kProgramModule ? "Program"
                         : kind == kPackageModule ? "Package"
                         : kind == kLibraryModule ? "Library"
                                                  : "Module";
      const std::string header = std::string(word) + " " + r.name + " uses:";
      const std::string list_header = !intf           ? "  Units used in implementation:"
                                      : project_file ? "  Used units:"
                                                     : "  Units used in interface:";
      if (Format_ == TReportFormat::kXml) {
        Xml_->OpenElement("item");
        Xml_->WriteElement("name", r.name);
        Xml_->OpenElement(intf ? "units_used_in_interface" : "units_used_in_implementation");
      } else if (Format_ == TReportFormat::kHtml) {
        Output_->Add(framework::HtmlText(header, ClassMainHeader, 0, true) + "<BR>");
        WriteLineBreak();
        Output_->Add(framework::HtmlText(foundation::Trim(list_header), ClassMainHeader, 0, true) + "<BR>");
      } else {
        Output_->Add(header);
        WriteLineBreak();
        Output_->Add(list_header);
      }
    }
    // Called with write false too, since it gathers the names for sections 2 and 3.
    const bool marked = ExamineUsesList(list, m, write, lattix);
    if (write) {
      if (marked) {
        SectionWritten = true;
        if (intf && (kind == kProgramModule || kind == kPackageModule) && Format_ != TReportFormat::kXml) {
          WriteNoteBlock();
          WriteLineBreak();
        }
      } else if (warnings_only_ && Format_ != TReportFormat::kXml) {
        while (Output_->GetCount() > remembered) Output_->Delete(Output_->GetCount() - 1);
      }
      if (Format_ == TReportFormat::kXml) {
        // Closes the two elements opened with the heading, the units list first and then its item.
        Xml_->CloseElement();
        Xml_->CloseElement();
      }
    }
  }
  if (write && (has_intf || has_impl)) lattix->EndModule();
}

// Judges each entry of one clause, gives it a status text and a marker, and returns whether a
// marker remained. The names for sections 2 and 3 are gathered on the way, before the tests that
// skip output.
bool TUsesReport::ExamineUsesList(TListKind list, const source::TSourceModule& m, bool write,
                                  TLattixExport* lattix) {
  const bool intf = list == TListKind::kInterface;
  const bool unit = IsUnit(m);
  const bool program_file = m.GetKind() == source::TModuleFileKind::kProgram || m.IsProgram();
  if (write) WriteLineBreak();
  if (write && !warnings_only_)
    for (const TEntry& e : NotFoundEntries(m, list)) {
      if (Format_ == TReportFormat::kXml) {
        Xml_->OpenElement("item");
        Xml_->WriteElement("module", e.name);
        Xml_->WriteElement("status", "source not found");
        Xml_->CloseElement();
      } else if (Format_ == TReportFormat::kHtml) {
        Output_->Add(framework::HtmlEscape(e.name + " source not found") + "<br>");
      } else {
        Output_->Add("      " + e.name + " source not found");
      }
    }
  bool any_marker = false;
  for (const TEntry& e : EvaluatedEntries(m, list)) {
    const bool loaded = modules_->IsModuleLoaded(e.module);
    // Suppression is looked up at the line of the entry in the uses clause, so it applies to that
    // entry and not to the whole module.
    const bool suppressed =
        modules_->LocIsSuppressed(source::MakeLocation(m.GetModuleIndex(), e.line), kKind, 1);
    std::string status, marker;
    if (e.status == Code(TUsesStatus::kInterface)) {
      status = unit ? "in interface" : "in implementation";
      // "--> " marks an entry whose use lies in the other part of the unit: here an implementation
      // entry that the interface needs, below an interface entry that just the implementation
      // needs.
      if (unit && !intf) marker = "--> ";
    } else if (e.status == Code(TUsesStatus::kImplementation)) {
      status = "in implementation";
      if (intf) marker = "--> ";
    } else if (loaded) {
      // Tested before the entry is called unnecessary, because a unit needed through form
      // inheritance shows no reference in this source.
      if (UsedByInheritedForm(m, list, e)) {
        status = "used by inherited form";
        marker = "..> ";
      } else {
        status = "unnecessary";
        marker = "==> ";
      }
    } else {
      status = "source not found";
    }
    // Takes away the marker but keeps the status text. The line still appears in a full listing,
    // and it no longer keeps the list when warnings alone are shown.
    if (suppressed) marker.clear();
    any_marker = any_marker || !marker.empty();
    // The gathered names use the module's own name, while the printed lines use e.name as written
    // in the clause. This lets the comparisons in WriteUsage match entries that reach a module
    // under another name.
    const std::string module_name = modules_->GetModuleName(e.module);
    if (program_file) {
      // Used and loaded but unreferenced entries both count as listed by the program. The
      // unreferenced ones are also candidates for section 2, with their annotation code worked out
      // now.
      if (e.status == Code(TUsesStatus::kInterface)) listed_project_units_.push_back(module_name);
      if (e.status == Code(TUsesStatus::kUnreferenced) && loaded) {
        unreferenced_project_units_.emplace_back(module_name, InitializationCode(e));
        listed_project_units_.push_back(module_name);
      }
    } else if (loaded) {
      // The units the project's units name, for the project file sections;
      // only modules of the project (reported, with source) count there.
      const source::TSourceModule* used = modules_->GetModule(e.module);
      if (used && used->IsIncludedInReports() && !used->IsSystemUnit() && used_set_folded_.insert(Fold(module_name)).second)
        used_set_.push_back(module_name);
    }
    // Comes after the gathering above, so leaving a line out of section 1 does not change sections
    // 2 and 3.
    if (!write || (marker.empty() && warnings_only_)) continue;
    const std::string text = status + std::string(kInitAnnotations[static_cast<std::size_t>(InitializationCode(e))]);
    if (Format_ == TReportFormat::kXml) {
      Xml_->OpenElement("item");
      Xml_->WriteElement("module", e.name);
      Xml_->WriteElement("status", text);
      Xml_->CloseElement();
    } else if (Format_ == TReportFormat::kHtml) {
      const std::string rest = framework::HtmlEscape(e.name + " " + text);
      Output_->Add((marker.empty() ? rest : framework::HtmlText(marker, ClassAttention, 0, true) + rest) + "<br>");
    } else {
      // Four blanks stand in for a missing marker, so that unit names line up.
      Output_->Add("  " + (marker.empty() ? std::string(4, ' ') : marker) + e.name + " " + text);
    }
    lattix->AddDependency(modules_->GetModuleFileName(e.module), intf);
  }
  if (write) WriteLineBreak();
  return any_marker;
}

void TUsesReport::WriteWrappedNames(const std::vector<std::string>& names) {
  for (const std::string& line : WrapNameLines(names)) WriteTextLine(Format_ == TReportFormat::kHtml ? framework::HtmlEscape(line) : line);
}

// Writes two lists for each project module: the names it uses, and the modules that use it. The
// second needs the reverse direction, so all users are gathered in one pass before the first
// module is written.
void TUsesReport::WriteReferences() {
  SectionWritten = false;
  SectionStart();
  BeginSection(kKind, 4, GetSectionTitle(4));
  if (main_only_) {
    WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
    SectionWritten = true;
  } else {
    // Users of each module index, gathered once: the places of their rows
    // in reported_, not copies of their names.
    std::unordered_map<int, std::vector<std::uint32_t>> users;
    // The stored numbers are positions in reported_, which does not change while this method runs.
    // A module that names the same unit in both clauses is stored twice; SortedUnique removes the
    // repeat later. Unresolved entries and a module's use of itself are skipped.
    for (std::size_t u = 0; u < reported_.size(); ++u) {
      const TReported& r = reported_[u];
      if (!r.element->IsDeclaredInProject()) continue;
      const source::TSourceModule* m = modules_->GetModule(r.element->GetModuleIndex());
      if (!m) continue;
      for (bool intf : {true, false})
        for (const TEntry& e : EntriesOf(*m, intf))
          if (e.module >= 0 && e.module != r.element->GetModuleIndex())
            users[e.module].push_back(static_cast<std::uint32_t>(u));
    }
    // Writes one heading with its names, or nothing for an empty list. SectionWritten doubles as
    // the sign that a block came before and a separating blank line is due, which is why it is
    // reset at the start of the method.
    auto block = [this](const std::string& header, const char* tag, const std::vector<std::string>& names) {
      if (names.empty()) return;
      if (SectionWritten) WriteLineBreak();
      SectionWritten = true;
      if (Format_ == TReportFormat::kXml) {
        Xml_->OpenElement("module");
        Xml_->WriteIndent();
        Xml_->WriteLine(framework::XmlEscape(header));
        for (std::size_t i = 0; i < names.size(); ++i)
          Xml_->WriteElement(tag, names[i], "id=\"" + std::to_string(i + 1) + "\"");
        Xml_->CloseElement();
        return;
      }
      if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlText(header, ClassMainHeader, 0, true) + "<BR>");
      else Output_->Add(header);
      WriteLineBreak();
      WriteWrappedNames(names);
    };
    for (const TReported& r : reported_) {
      if (!r.element->IsDeclaredInProject()) continue;
      const int v = r.element->GetModuleIndex();
      const source::TSourceModule* m = modules_->GetModule(v);
      if (!m) continue;
      // Between modules: the written lines go to the file.
      SpillWrittenLines();
      std::vector<std::string> refs;
      for (bool intf : {true, false})
        for (const TEntry& e : EntriesOf(*m, intf)) refs.push_back(e.name);
      // Duplicates go before the heading is built, so the number in brackets matches the names
      // that follow.
      refs = SortedUnique(std::move(refs));
      block(r.name + " references (" + std::to_string(refs.size()) + "):", "references", refs);
      std::vector<std::string> by;
      if (const auto it = users.find(v); it != users.end()) {
        by.reserve(it->second.size());
        for (std::uint32_t u : it->second) by.push_back(reported_[u].name);
        by = SortedUnique(std::move(by));
      }
      block(r.name + " is referenced by (" + std::to_string(by.size()) + "):", "referenced_by", by);
    }
  }
  if (!SectionWritten) WriteNoneLine();
  SectionWritten = true;
  SectionEnd();
}

// Writes the units in the computed order. The names are not sorted, since the order itself is the
// result.
void TUsesReport::WriteOptimalUsesList() {
  SectionStart();
  BeginSection(kKind, 5, GetSectionTitle(5));
  if (main_only_) {
    WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
  } else {
    std::vector<std::string> names;
    for (int index : optimal_modules_) names.push_back(modules_->GetModuleName(index));
    WriteNames(names);
  }
  SectionWritten = true;
  SectionEnd();
}

// Filters the optimal order down to reported modules with an initialization part and keeps that
// order. With the order 4, 2, 7 and initialization in 2 and 7, the section lists 2 and then 7.
void TUsesReport::WriteInitializationOrder() {
  SectionStart();
  std::vector<std::string> names;
  for (int index : optimal_modules_) {
    const std::string name = modules_->GetModuleName(index);
    auto it = reported_by_name_.find(Fold(name));
    if (it == reported_by_name_.end()) continue;
    if (has_initialization_.count(reported_[static_cast<std::size_t>(it->second)].element->GetModuleIndex()))
      names.push_back(name);
  }
  BeginSection(kKind, 6, GetSectionTitle(6));
  if (main_only_) WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
  else if (names.empty()) WriteNoneLine();
  else WriteNames(names);
  SectionWritten = true;
  SectionEnd();
}

// Finds modules that refer to each other: P names Q in its interface and Q names P in its
// implementation. The pair is written as "P/Q", so the first name is the side with the interface
// reference. The search covers all source modules, not just the reported ones.
void TUsesReport::WriteMutualReferences() {
  SectionStart();
  std::vector<std::string> pairs;
  std::unordered_set<std::int64_t> present;
  // Packs an ordered pair into one number, the first index in the upper 32 bits. Pair (2, 5) gives
  // a different key from (5, 2), so the test below has to look for both directions.
  auto key = [](int a, int b) { return (static_cast<std::int64_t>(a) << 32) | static_cast<std::uint32_t>(b); };
  for (int p = 0; p < modules_->GetCount(); ++p) {
    const source::TSourceModule* pm = modules_->GetModule(p);
    if (!pm) continue;
    for (const TEntry& e : EntriesOf(*pm, true)) {
      const source::TSourceModule* qm = modules_->GetModule(e.module);
      if (!qm || e.module == p) continue;
      for (const TEntry& back : EntriesOf(*qm, false)) {
        // A pair is recorded once: the reversed key rejects it if it was found from the other
        // side, and the failed insert rejects repeated entries.
        if (back.module != p || present.count(key(e.module, p)) || !present.insert(key(p, e.module)).second) continue;
        pairs.push_back(modules_->GetModuleName(p) + "/" + modules_->GetModuleName(e.module));
      }
    }
  }
  const int count = static_cast<int>(pairs.size());
  Project->SetReportHits(kKind, 7, count);
  // The hit count is recorded even if the section is then left out, and the timer is dropped
  // because SectionEnd will not run.
  if (!Shown(count)) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, 7, GetSectionTitle(7));
  if (main_only_) {
    WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
  } else if (!pairs.empty()) {
    std::stable_sort(pairs.begin(), pairs.end(), LessText);
    WriteNames(pairs);
  } else {
    WriteNoneLine();
  }
  SectionWritten = true;
  SectionEnd();
}

// Lists the modules of the analysis together with the files that were not found, without the
// filters applied to reported_. Equal names are kept, so the hit count equals the number of names
// written.
void TUsesReport::WriteAllModules() {
  SectionStart();
  std::vector<std::string> names;
  for (const model::TAbsElement* e : lists_->Modules())
    if (e) names.push_back(e->GetName());
  for (const std::string& f : Project->GetNotFoundFiles()) names.push_back(f);
  const int count = static_cast<int>(names.size());
  Project->SetReportHits(kKind, 8, count);
  if (!Shown(count)) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, 8, GetSectionTitle(8));
  if (names.empty()) {
    WriteNoneLine();
  } else {
    std::stable_sort(names.begin(), names.end(), LessText);
    WriteNames(names);
  }
  SectionWritten = true;
  SectionEnd();
}

}  // namespace reports
