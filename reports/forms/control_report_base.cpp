/*
 * Builds an indexed view of a run's form objects and turns it into report sections.
 * TFormObjectsOfRun fills its object list, its indexes and the resolved geometry in the
 * constructor; module names, property holders and visual classes are cached on first use by const
 * methods, without locking. A pair section runs through WriteControlSection: collect and sort the
 * controls, split them into sibling groups, mark deviating pairs, and only then write the header
 * and the lines. GroupControls, PairMarks and PreviousControl hold the state of one group and are
 * overwritten by the next. The free functions write or sort lines that a caller has prepared.
 */
#include "reports/forms/control_report_base.h"

#include <algorithm>
#include <unordered_map>

#include "model/form_object.h"
#include "model/form_queries.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "foundation/string_utils.h"
#include "model/text_util.h"
#include "reports/framework/analysis_run.h"
#include "reports/framework/project_handler.h"
#include "foundation/path_utils.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using model::TDfmObject;

// Without a project, a run or element lists the constructor stops early and leaves the containers
// empty, so the lookups find nothing; a report built from a format alone relies on this. The
// form-file flag is set before the lists are tested, so it can be true while All() is empty.
TFormObjectsOfRun::TFormObjectsOfRun(const framework::TProjectHandler* project) : project_(project) {
  const framework::TAnalysisRun* run = project ? project->CodeHandler() : nullptr;
  if (!run) return;
  const framework::TRunFacts facts = run->GetRunFacts();
  has_form_files_ = facts.HasFormFiles;
  compiler_target_ = facts.CompilerTarget;
  const model::TIdentifierLists* lists = run->GetIdentifierLists();
  if (!lists) return;
  for (const model::TAbsElement* e : lists->DfmObjects())
    if (e && e->GetClass() == model::TElementClass::kDfmObject)
      objects_.push_back(const_cast<TDfmObject*>(static_cast<const TDfmObject*>(e)));
  for (TDfmObject* o : objects_) {
    if (o->IsRootObject()) {
      roots_.push_back(o);
      // The first root of a class is the one an inherited form's search finds.
      if (o->ObjectClass) root_of_class_.emplace(o->ObjectClass, o);
    }
    // An object without a RootObject is not entered here, which is why HasPropertyAnywhere tests
    // the ancestor root itself separately.
    if (o->RootObject) by_root_name_[{o->RootObject, o->GetNameId()}].push_back(o);
  }
  // Must come last: it reads the finished objects_ and root_of_class_.
  ComputeGeometry();
}

bool TControlGeometry::HasGeometry() const {
  return Left != TDfmObject::kUnset && Top != TDfmObject::kUnset && Width != TDfmObject::kUnset &&
         Height != TDfmObject::kUnset;
}

// Fills the gaps in an inherited object's geometry from its ancestor forms, field by field, the
// nearest form first. If Button1 sets only Left = 40 and the ancestor form's Button1 has Left 8,
// Top 16, Width 75 and Height 25, the result is 40, 16, 75, 25: a value already known is not
// replaced.
void TFormObjectsOfRun::ComputeGeometry() {
  const auto& root_of_class = root_of_class_;
  // The objects of each form by name, to find an object's ancestor object.
  std::unordered_map<const TDfmObject*, std::unordered_map<int, const TDfmObject*>> named;
  for (const TDfmObject* o : objects_)
    if (o->RootObject) named[o->RootObject].emplace(o->GetNameId(), o);
  // Goes from the object to its form, from the form's class to the ancestor class, to the first
  // root of that class, and there to the object with the same name id. Both the object and its
  // form must be inherited. A root object has no RootObject and so gets nullptr, which leaves a
  // form with its own values only. The tests against root and o keep an object from being its own
  // ancestor.
  auto ancestor_object = [&](const TDfmObject* o) -> const TDfmObject* {
    const TDfmObject* root = o->RootObject;
    if (!o->IsInherited() || !root || !root->IsInherited() || !root->ObjectClass) return nullptr;
    const auto r = root_of_class.find(root->ObjectClass->GetAncestor());
    if (r == root_of_class.end() || r->second == root) return nullptr;
    const auto form = named.find(r->second);
    if (form == named.end()) return nullptr;
    const auto it = form->second.find(o->GetNameId());
    return it == form->second.end() || it->second == o ? nullptr : it->second;
  };
  for (const TDfmObject* o : objects_) {
    TControlGeometry g{o->Left, o->Top, o->Width, o->Height, o->TabOrder};
    // The bound only keeps a damaged model from looping; class ancestry is never circular.
    const TDfmObject* a = o;
    // The climb goes on while any of the five values is missing; for TabOrder the missing value is
    // -1, not kUnset. An object that is complete from the start costs no lookup.
    for (int depth = 0; depth < 64 && (!g.HasGeometry() || g.TabOrder == -1); ++depth) {
      a = ancestor_object(a);
      if (!a) break;
      if (g.Left == TDfmObject::kUnset) g.Left = a->Left;
      if (g.Top == TDfmObject::kUnset) g.Top = a->Top;
      if (g.Width == TDfmObject::kUnset) g.Width = a->Width;
      if (g.Height == TDfmObject::kUnset) g.Height = a->Height;
      if (g.TabOrder == -1) g.TabOrder = a->TabOrder;
    }
    geometry_.emplace(o, g);
  }
}

// An unknown or null object gets a shared record with nothing set, so HasGeometry is false and
// callers need no null test. The map is filled only during construction, so the returned reference
// stays valid as long as this object does.
const TControlGeometry& TFormObjectsOfRun::GeometryOf(const TDfmObject* object) const {
  static const TControlGeometry kNone{TDfmObject::kUnset, TDfmObject::kUnset, TDfmObject::kUnset, TDfmObject::kUnset,
                                      -1};
  const auto it = geometry_.find(object);
  return it == geometry_.end() ? kNone : it->second;
}

// Returns nullptr when the form is not inherited, has no class, or its ancestor class has no root
// object in the run. That nullptr is what ends the walk in HasPropertyAnywhere.
const TDfmObject* TFormObjectsOfRun::AncestorForm(const TDfmObject& form) const {
  if (!form.IsInherited() || !form.ObjectClass) return nullptr;
  const model::TPascalType* ancestor = form.ObjectClass->GetAncestor();
  if (!ancestor) return nullptr;
  const auto it = root_of_class_.find(ancestor);
  return it == root_of_class_.end() ? nullptr : it->second;
}

// The first question about a property scans the whole object list; later ones, in whatever letter
// case, reuse the result. A count and the first holder are enough to tell whether some object
// other than a given one has the property: either there are two or more holders, or the single one
// is a different object. References to entries of an unordered_map survive later insertions, so
// the result may be kept while other names are added.
const TFormObjectsOfRun::TPropertyHolders& TFormObjectsOfRun::HoldersOf(std::string_view property_name) const {
  const std::string key = foundation::LowerCase(property_name);
  auto [it, added] = holders_.try_emplace(key);
  if (added)
    for (const TDfmObject* o : objects_)
      if (o->FindProperty(property_name)) {
        TPropertyHolder& h = it->second[o->GetNameId()];
        if (h.count++ == 0) h.first = o;
      }
  return it->second;
}

// Searches in widening steps and stops at the first hit: the object itself, same-named objects in
// the chain of ancestor forms, then, for an object with a parent, same-named objects in any form
// of the run, related or not.
bool TFormObjectsOfRun::HasPropertyAnywhere(const TDfmObject& o, std::string_view property_name) const {
  if (o.FindProperty(property_name)) return true;
  // A same-named object of an ancestor form (inherited forms).
  const TDfmObject* root = o.RootObject ? o.RootObject : &o;
  for (const TDfmObject* anc = AncestorForm(*root); anc; anc = AncestorForm(*anc)) {
    if (anc->GetNameId() == o.GetNameId() && anc->FindProperty(property_name)) return true;
    if (const auto it = by_root_name_.find({anc, o.GetNameId()}); it != by_root_name_.end())
      for (const TDfmObject* x : it->second)
        if (x->FindProperty(property_name)) return true;
  }
  // For an object with a parent: any other form object of the same name.
  if (o.ParentObject) {
    const TPropertyHolders& holders = HoldersOf(property_name);
    const auto it = holders.find(o.GetNameId());
    if (it != holders.end() && (it->second.count > 1 || it->second.first != &o)) return true;
  }
  return false;
}

// The entry is first added as false and then overwritten with the model's answer, so a class is
// worked out once. A null class is a key like any other.
bool TFormObjectsOfRun::IsVisualControlClass(const model::TPascalType* cls) const {
  const auto [it, added] = visual_.try_emplace(cls, false);
  if (added) it->second = model::IsVisualControlClass(cls);
  return it->second;
}

bool TFormObjectsOfRun::MissingProperty(const TDfmObject& object, std::string_view property_name) const {
  return model::MissingProperty(object, property_name, [this](const TDfmObject& o, std::string_view name) {
    return HasPropertyAnywhere(o, name);
  });
}

// Without a project or a run nothing counts as reported, so lists filtered by this come out empty.
bool TFormObjectsOfRun::IsInReportedModule(const TDfmObject* object) const {
  const framework::TAnalysisRun* run = project_ ? project_->CodeHandler() : nullptr;
  return run && object && !object->IsPredefined() && run->IsModuleReported(object);
}

std::string TFormObjectsOfRun::ModuleName(const TDfmObject* object) const {
  // A form object's line is a line of its form file, not of the unit: the
  // name comes from the unit's own file, never from the unit's line map.
  const framework::TAnalysisRun* run = project_ ? project_->CodeHandler() : nullptr;
  const source::TSourceModuleList* modules = run ? run->GetSourceModules() : nullptr;
  if (!object || !modules) return {};
  // The index is both the cache key and the position in the module list. An index outside the list
  // yields an empty name, and that is cached too.
  const int index = object->GetLocation().Module;
  if (const auto it = module_names_.find(index); it != module_names_.end()) return it->second;
  const source::TSourceModule* module =
      index >= 0 && index < modules->GetCount() ? modules->GetModule(index) : nullptr;
  std::string name = module ? foundation::ExtractFileName(module->GetSourceFileName(0)) : std::string();
  // Only the .pas extension is dropped, in any letter case: "Main.PAS" becomes "Main", while
  // "Main.dpr" stays whole. The resize by 4 fits exactly because the extension has just been
  // compared.
  if (foundation::CompareText(foundation::ExtractFileExt(name), ".pas") == 0)
    name.resize(name.size() - 4);
  if (name.empty() && module) name = module->GetName();
  module_names_.emplace(index, name);
  return name;
}

const model::TIdentifierLists* TFormObjectsOfRun::Lists() const {
  const framework::TAnalysisRun* run = project_ ? project_->CodeHandler() : nullptr;
  return run ? run->GetIdentifierLists() : nullptr;
}

// The hit count is recorded before an empty section may be hidden, so hiding does not lose the 0.
// time_line runs only for a section that is really written, after its last line and before
// EndSection.
void WriteFormLinesSection(framework::TAbsCodeReport& report, framework::TProjectHandler* project, int section,
                           std::string_view title, const std::vector<TFormLine>& lines, bool hide_zero,
                           bool separate_modules, const std::function<void()>& time_line) {
  const int kind = report.Kind();
  if (report.IsCancelled() || !options::SectionInSet(report.SectionSet, section)) {
    if (project) project->SetReportHits(kind, section, -1);
    return;
  }
  if (project) project->SetReportHits(kind, section, static_cast<int>(lines.size()));
  if (lines.empty() && hide_zero) return;
  report.BeginSection(kind, section, title);
  const bool xml = report.Format() == framework::TReportFormat::kXml;
  const bool html = report.Format() == framework::TReportFormat::kHtml;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TFormLine& line = lines[i];
    // Only neighbouring lines are compared, so the caller must pass the lines already grouped by
    // module: the order A, A, B, A would give two breaks, not one.
    if (separate_modules && i > 0 && line.Module != lines[i - 1].Module) report.WriteLineBreak();
    if (xml) {
      report.Xml()->OpenElement("item");
      report.Xml()->WriteElement("module", line.Module);
      for (const auto& [tag, value] : line.XmlFields) report.Xml()->WriteElement(tag, value);
      report.Xml()->CloseElement();
    } else {
      // The break tag is added after escaping; the other way round it would show up as text.
      report.AppendLine(html ? framework::HtmlEscape(line.Text) + "<br>" : line.Text);
    }
  }
  if (lines.empty()) WriteNoneLine(report);
  if (time_line) time_line();
  report.EndSection();
}

// Fields are compared in turn, and when one list is the beginning of the other the shorter comes
// first: {"Unit1"} sorts before {"Unit1", "Edit1"}. Lines that differ only in letter case count as
// equal, and the one that came first is kept. Two lines with empty SortFields are equal as well,
// so callers must fill the fields or distinct lines collapse into one.
void SortUniqueLines(std::vector<TFormLine>& lines) {
  auto compare = [](const TFormLine& a, const TFormLine& b) {
    for (std::size_t i = 0; i < a.SortFields.size() && i < b.SortFields.size(); ++i)
      if (const int c = foundation::CompareText(a.SortFields[i], b.SortFields[i]); c != 0) return c;
    return a.SortFields.size() < b.SortFields.size() ? -1 : a.SortFields.size() > b.SortFields.size() ? 1 : 0;
  };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const TFormLine& a, const TFormLine& b) { return compare(a, b) < 0; });
  // std::unique drops only neighbouring duplicates, so it needs the sort above and the same
  // comparison.
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [&](const TFormLine& a, const TFormLine& b) { return compare(a, b) == 0; }),
              lines.end());
}

// Writes headings and lines only: the caller opens and closes the section and records the hits.
// The lines must arrive grouped by module, because a heading is written whenever the name changes
// from the line before, letter case ignored.
void WriteModuleGroups(framework::TAbsCodeReport& report, const std::vector<TFormLine>& lines,
                       std::string_view module_prefix) {
  const bool xml = report.Format() == framework::TReportFormat::kXml;
  const bool html = report.Format() == framework::TReportFormat::kHtml;
  bool any = false;
  std::string current;
  for (const TFormLine& line : lines) {
    // The flag any, not an empty current, marks the first line, so a first module with an empty
    // name still gets its heading.
    if (!any || foundation::CompareText(line.Module, current) != 0) {
      if (any) {
        report.WriteLineBreak();
        report.WriteLineBreak();
      }
      const std::string heading = std::string(module_prefix) + line.Module;
      if (xml)
        report.Xml()->WriteElement("module", line.Module);
      else
        report.AppendLine(html ? framework::HtmlEscape(heading) + "<br>" : heading);
      report.WriteLineBreak();
      current = line.Module;
      any = true;
    }
    if (xml) {
      report.Xml()->OpenElement("item");
      for (const auto& [tag, value] : line.XmlFields) report.Xml()->WriteElement(tag, value);
      report.Xml()->CloseElement();
    } else {
      report.AppendLine(html ? framework::HtmlEscape(line.Text) + "<br>" : line.Text);
    }
  }
}

std::string ObjectName(const TDfmObject* object) { return object ? object->GetName() : std::string(); }

std::string ObjectClassName(const TDfmObject* object) {
  return object && object->ObjectClass ? object->ObjectClass->GetName() : std::string();
}

bool ObjectIsOrInherits(const TDfmObject* object, std::string_view class_name) {
  if (!object || !object->ObjectClass) return false;
  const int id = model::FindLowerId(class_name);
  // A negative id gives false at once, without a look at the ancestry.
  return id >= 0 && model::TPascalType::IsOrInheritsFromName(object->ObjectClass, id);
}

void WriteNoneLine(framework::TAbsCodeReport& report) {
  if (report.Format() == framework::TReportFormat::kText)
    report.AppendLine(std::string(12, ' ') + "(none)");
  else if (report.Format() == framework::TReportFormat::kHtml)
    report.AppendLine("(none)<br>");
}

void TFormReportBase::StartSectionTime() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
}

// The returned function captures this and must not outlive the report. It resets the timer even
// when no time is shown, so the next section starts without an old one.
std::function<void()> TFormReportBase::SectionTimeLine() {
  return [this] {
    if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
    SectionTimer.reset();
  };
}

void TAbstractControlReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  if (forms_.HasFormFiles()) FillSectionIndexOfKind(lines, Kind());
}

// The geometry tested is the resolved one: an inherited control whose own form file gives no Width
// still takes part if an ancestor form supplies it.
bool TAbstractControlReport::TakesPart(const TDfmObject* object) const {
  return object && forms_.IsInReportedModule(object) && forms_.IsVisualControlClass(object->ObjectClass) &&
         G(object).HasGeometry();
}

// The two sections use consecutive modes: first_mode 0 compares by left edge in section 1 and by
// top edge in section 2, while a first_mode of 2 or more sorts both by tab order.
void TAbstractControlReport::WritePairReportBody(int kind, int first_mode) {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  // EDoneItAll ends the whole body quietly: thrown in the first section, it also keeps the second
  // from starting.
  try {
    WriteControlSection(first_mode, kind, 1);
    WriteControlSection(first_mode + 1, kind, 2);
  } catch (const framework::EDoneItAll&) {
  }
}

// Finds the pairs of the whole section before writing anything, because the header may only appear
// once it is known whether the section is empty and hidden.
void TAbstractControlReport::WriteControlSection(int pair_mode, int kind, int section) {
  if (IsCancelled() || !options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kind, section, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  CollectControls(pair_mode);
  std::vector<TGroupPairs> groups;
  for (std::vector<const TDfmObject*>& siblings : SiblingGroups()) {
    if (siblings.size() < 2) continue;
    // CheckControlPairs and WriteMarkedPairs work on these members rather than on parameters.
    // PairMarks must be reset to the length of GroupControls for each group, or marks of the
    // previous group would be read as pairs of this one.
    GroupControls = std::move(siblings);
    PairMarks.assign(GroupControls.size(), nullptr);
    CheckControlPairs(pair_mode);
    WriteMarkedPairs(groups);
  }
  int pair_count = 0;
  for (const TGroupPairs& g : groups) pair_count += static_cast<int>(g.pairs.size());
  // The count is recorded also when the empty section is hidden, so that the
  // report tree never shows the count of an earlier run.
  if (Project) Project->SetReportHits(kind, section, pair_count);
  if (pair_count == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kind, section, GetPairSectionTitle(pair_mode));
  WriteGroups(groups, pair_mode);
  if (pair_count == 0) {
    if (forms_.HasFormFiles())
      WriteNoneLine(*this);
    else
      WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Fills collected_ with the controls in rising key order: Left for mode 0, Top for mode 1,
// TabOrder from mode 2 on. Left edges 40, 8, 12 are collected as 8, 12, 40. The order matters
// later, since CheckControlPairs takes the earlier control of a pair as the reference.
void TAbstractControlReport::CollectControls(int pair_mode) {
  collected_.clear();
  auto key = [this, pair_mode](const TDfmObject* o) -> std::int32_t {
    const TControlGeometry& g = forms_.GeometryOf(o);
    return pair_mode == 0 ? g.Left : pair_mode == 1 ? g.Top : std::int32_t{g.TabOrder};
  };
  // In tab order a control of a class the run does not know as a control
  // (a library the parse did not read) still holds its place: skipping it
  // would report a step from its predecessor to its successor that the
  // focus never takes. The pair rules leave such controls out themselves.
  const bool tab_mode = pair_mode >= 2;
  // Each control's key is looked up once, not at every comparison.
  std::vector<std::pair<std::int32_t, const TDfmObject*>> keyed;
  for (const TDfmObject* o : forms_.All())
    if (TakesPart(o) || (tab_mode && G(o).TabOrder != -1 && G(o).HasGeometry() && forms_.IsInReportedModule(o)))
      keyed.push_back({key(o), o});
  // Equal keys keep their order in the form-object list.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  collected_.reserve(keyed.size());
  for (const auto& [k, o] : keyed) collected_.push_back(o);
}

std::vector<std::vector<const TDfmObject*>> TAbstractControlReport::SiblingGroups() const {
  // One pass over the collected controls: a group per parent and module, in
  // the order of each group's first control, members in collected order.
  struct TKeyHash {
    std::size_t operator()(const std::pair<const TDfmObject*, int>& k) const {
      return std::hash<const TDfmObject*>()(k.first) ^ (std::hash<int>()(k.second) * 0x9e3779b97f4a7c15ULL);
    }
  };
  std::unordered_map<std::pair<const TDfmObject*, int>, std::size_t, TKeyHash> group_of;
  std::vector<std::vector<const TDfmObject*>> groups;
  for (const TDfmObject* o : collected_) {
    // groups.size() is the index the new group will get, so an added key must be followed at once
    // by emplace_back. Parents P, Q, P give the indexes 0, 1, 0. The module is part of the key
    // because objects without a parent share the null pointer and would otherwise form one group
    // across units.
    const auto [it, added] = group_of.try_emplace({o->ParentObject, o->GetLocation().Module}, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(o);
  }
  return groups;
}

// Compares each unmarked control with the unmarked ones after it. A marked control is not compared
// again and does not become a reference, so it appears in one pair at most. If B and C both
// deviate from A, both are marked with A and the pair B and C is never tested.
void TAbstractControlReport::CheckControlPairs(int pair_mode) {
  PreviousControl = nullptr;
  const std::size_t n = GroupControls.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (PairMarks[i]) continue;
    const TDfmObject* s = GroupControls[i];
    for (std::size_t d = i + 1; d < n; ++d) {
      if (PairMarks[d]) continue;
      const TDfmObject* e = GroupControls[d];
      // Below mode 2 the classes must be identical, so a descendant class does not match its
      // ancestor. In the tab order modes controls of different classes are compared.
      if (pair_mode < 2 && s->ObjectClass != e->ObjectClass) continue;
      if (IsDeviatingPair(s, e, pair_mode)) PairMarks[d] = s;
      // Set after the test, so that during IsDeviatingPair it still names the second control of
      // the comparison before. Pairs skipped above leave it unchanged.
      PreviousControl = e;
    }
  }
}

// Example: for controls A to E with the marks none, none, A, B, A the pairs come out as A-C, A-E,
// B-D. The mark at C collects E as well, and written keeps E from being added again when the outer
// loop reaches it.
void TAbstractControlReport::WriteMarkedPairs(std::vector<TGroupPairs>& groups) {
  // The pairs of one reference control together, the references in the
  // order of their first deviating control.
  std::vector<bool> written(GroupControls.size(), false);
  TGroupPairs group;
  for (std::size_t k = 0; k < PairMarks.size(); ++k) {
    const TDfmObject* mark = PairMarks[k];
    if (!mark) continue;
    for (std::size_t j = 0; j < GroupControls.size(); ++j) {
      if (PairMarks[j] != mark || written[j]) continue;
      group.pairs.emplace_back(mark, GroupControls[j]);
      written[j] = true;
    }
  }
  // A group without pairs is not stored, so WriteGroups writes no heading for it.
  if (group.pairs.empty()) return;
  group.parent = GroupControls.front()->ParentObject;
  group.first = GroupControls.front();
  groups.push_back(std::move(group));
}

void TAbstractControlReport::WriteGroups(const std::vector<TGroupPairs>& groups, int pair_mode) {
  const bool xml = Format_ == framework::TReportFormat::kXml;
  const bool html = Format_ == framework::TReportFormat::kHtml;
  for (const TGroupPairs& g : groups) {
    // The module comes from the group's first control, as the parent may be null; its name is then
    // empty.
    const std::string module = forms_.ModuleName(g.first);
    const std::string parent = ObjectName(g.parent);
    if (html)
      Output_->Add(framework::HtmlText("Module: " + module + " Parent: " + parent, ClassMainHeader, 0, true) +
                   "<BR><br>");
    else if (!xml)
      Output_->Add("Module: " + module + " Parent: " + parent);
    WriteLineBreak();
    for (const auto& [reference, control] : g.pairs) {
      if (xml) {
        Xml_->OpenElement("item");
        Xml_->WriteElement("module", module);
        Xml_->WriteElement("parent", parent);
      }
      // In XML this call writes into the item opened just above, so it has to stand between
      // OpenElement and CloseElement, and its result is not used. In HTML the line is trimmed
      // before escaping, while text keeps its leading blanks.
      const std::string line = WriteControlPair(reference, control, pair_mode);
      if (xml)
        Xml_->CloseElement();
      else if (html)
        Output_->Add(framework::HtmlEscape(foundation::Trim(line)) + "<br>");
      else
        Output_->Add(line);
      SectionWritten = true;
    }
    WriteLineBreak();
  }
}

}  // namespace reports
