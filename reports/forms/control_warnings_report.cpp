#include "reports/forms/control_warnings_report.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "foundation/string_table.h"
#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/form_queries.h"
#include "model/pascal_type.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kControlWarnings);

std::string CaptionOf(const TDfmObject* o) { return o->CaptionKeyCS ? foundation::StringOfIdCS(o->CaptionKeyCS) : ""; }

// The accelerator key of a caption: the character after a single "&" ("&&"
// is a literal ampersand), upper-cased; 0 when there is none.
char AcceleratorOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(caption[i + 1]);
    return c < 0x80 && std::isalnum(c) ? static_cast<char>(std::toupper(c)) : 0;
  }
  return 0;
}

bool IsMenuItem(const TDfmObject* o) { return ObjectIsOrInherits(o, "TMenuItem"); }
bool IsLabelLike(const TDfmObject* o) {
  return ObjectIsOrInherits(o, "TCustomLabel") || ObjectIsOrInherits(o, "TCustomStaticText");
}
bool IsFrame(const TDfmObject* o) { return ObjectIsOrInherits(o, "TCustomFrame") || ObjectIsOrInherits(o, "TFrame"); }
bool IsSeparator(const TDfmObject* o) { return CaptionOf(o) == "-"; }
// The value the object's own form-file line gives the property ("" for none).
std::string PropertyValue(const TDfmObject* o, std::string_view name) {
  const std::optional<std::string_view> line = o->FindProperty(name);  // "name;value"
  if (!line) return {};
  const std::size_t semi = line->find(';');
  return semi == std::string_view::npos ? std::string() : std::string(line->substr(semi + 1));
}
bool SetsFalse(const TDfmObject* o, std::string_view name) {
  return foundation::CompareText(PropertyValue(o, name), "False") == 0;
}
bool SetsTrue(const TDfmObject* o, std::string_view name) {
  return foundation::CompareText(PropertyValue(o, name), "True") == 0;
}
// The page (TTabSheet) the control lies on, else its form: only visible
// controls take Alt+key, and the pages of a page control show one at a time.
const TDfmObject* AcceleratorScope(const TDfmObject* o) {
  for (const TDfmObject* p = o->ParentObject; p; p = p->ParentObject)
    if (ObjectIsOrInherits(p, "TTabSheet")) return p;
  return o->RootObject;
}
// The menu a menu item belongs to (its top menu component), else the
// object's parent (the action list of an action).
const TDfmObject* ShortCutScope(const TDfmObject* o) {
  const TDfmObject* scope = o->ParentObject;
  while (scope && IsMenuItem(scope) && scope->ParentObject) scope = scope->ParentObject;
  return scope;
}
// An action lends its caption to the controls and menu items that use it
// and takes no Alt+key of its own: it is a child of an action list.
bool IsAction(const TDfmObject* o) {
  for (std::string_view name : {"TBasicAction", "TContainedAction", "TCustomAction", "TAction"})
    if (ObjectIsOrInherits(o, name)) return true;
  for (std::string_view name : {"TCustomActionList", "TActionList", "TActionManager"})
    if (ObjectIsOrInherits(o->ParentObject, name)) return true;
  return false;
}
bool ShowsAccelerator(const TDfmObject* o) {
  return !IsAction(o) && (!IsLabelLike(o) || !SetsFalse(o, "ShowAccelChar"));
}

bool Between(std::int64_t low, std::int64_t value, std::int64_t high) { return low < value && value < high; }

// Strict overlap on both axes: identical rectangles and shared edges do not count.
bool Overlap(const TControlGeometry& a, const TControlGeometry& b) {
  using I = std::int64_t;
  const I ab = I{a.Top} + a.Height, bb = I{b.Top} + b.Height, ar = I{a.Left} + a.Width, br = I{b.Left} + b.Width;
  return (Between(b.Top, ab, bb) || Between(a.Top, bb, ab)) && (Between(b.Left, ar, br) || Between(a.Left, br, ar));
}

// Delphi's ShortCut word: modifier bits over a virtual-key code.
std::string ShortCutText(int value) {
  constexpr int kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;
  std::string text;
  if (value & kCtrl) text += "Ctrl+";
  if (value & kShift) text += "Shift+";
  if (value & kAlt) text += "Alt+";
  const int key = value & 0xFF;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    text += static_cast<char>(key);
  else if (key >= 0x70 && key <= 0x87)  // VK_F1..VK_F24
    text += "F" + std::to_string(key - 0x6F);
  else if (key == 0x2E)
    text += "Del";
  else if (key == 0x2D)
    text += "Ins";
  else
    text += "#" + std::to_string(key);
  return text;
}

// The word after "Name." at the start of text ("" when none), and the
// text after that word.
std::string_view MemberAfter(std::string_view text, std::string_view name, std::string_view& rest) {
  if (text.size() <= name.size() || !foundation::SameText(text.substr(0, name.size()), name) ||
      text[name.size()] != '.')
    return {};
  std::size_t end = name.size() + 1;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
  rest = text.substr(end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return text.substr(name.size() + 1, end - name.size() - 1);
}

}  // namespace

bool TControlWarningsReport::CodeMayGiveClick(const TDfmObject* o, bool menu_item) const {
  // The form class's field for the object: what the unit's code names it by.
  const model::TPascalType* form_class = o->RootObject ? o->RootObject->ObjectClass : nullptr;
  const model::TAbsBaseElement* field = form_class ? form_class->FindMember(o->GetNameId()) : nullptr;
  const source::TCodeReferenceList* references = field && field->IsField() ? field->GetReferences() : nullptr;
  if (!references) return false;
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  const std::string name = o->GetName();
  using K = source::TCodeReferenceKind;
  for (const source::TCodeReference& r : *references) {
    if (r.IsDeleted()) continue;
    // Handed whole to other code (an argument, the right side of an
    // assignment), which may fill or wire it.
    for (K k : {K::kWholeObjectRead, K::kArgument, K::kValueArgument, K::kConstArgument, K::kVarArgument,
                K::kUnknownParamArgument})
      if (r.Has(k)) return true;
    const source::TSourceModule* module = modules ? modules->GetModule(r.Location.Module) : nullptr;
    if (!module) continue;
    // Name.OnClick := Handler, or for a menu item Name.Add(Item) and
    // Name.Insert(0, Item), which give it a submenu.
    const std::string_view line = module->GetLineText(r.Location.Line);
    for (std::size_t from = 0; from < line.size();) {
      const std::size_t found = foundation::FindText(line.substr(from), name);
      if (found == std::string_view::npos) break;
      const std::size_t at = from + found;
      from = at + 1;
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_')) continue;
      std::string_view rest;
      const std::string_view member = MemberAfter(line.substr(at), name, rest);
      if (foundation::SameText(member, "OnClick") && rest.substr(0, 2) == ":=") return true;
      if (menu_item && (foundation::SameText(member, "Add") || foundation::SameText(member, "Insert")) &&
          rest.substr(0, 1) == "(")
        return true;
    }
  }
  return false;
}

TControlWarningsReport::TControlWarningsReport(const framework::TReportPropertyBag& bag, int kind)
    : TFormReportBase(bag, kind) {
  for (const TDfmObject* o : forms_.All())
    if (!o->RootObject && forms_.IsInReportedModule(o)) ReportedForms.push_back(o);
}

std::string TControlWarningsReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TControlWarningsReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  if (forms_.HasFormFiles()) FillSectionIndexOfKind(lines, kKind);
}

void TControlWarningsReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kKind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  if (!IsCancelled() && options::SectionInSet(SectionSet, 1))
    WriteOverlapSection();
  else if (Project)
    Project->SetReportHits(kKind, 1, -1);
  for (int section = 2; section <= kSectionCount; ++section) {
    const bool wanted = !IsCancelled() && options::SectionInSet(SectionSet, section);
    StartSectionTime();
    const std::vector<TFormLine> lines = wanted ? CollectSection(section) : std::vector<TFormLine>{};
    WriteFormLinesSection(*this, Project, section, GetSectionTitle(section), lines, HideZeroItems, true,
                          SectionTimeLine());
    if (wanted && (!lines.empty() || !HideZeroItems)) SectionWritten = true;
  }
  WriteNoneWhenNothingWritten();
}

void TControlWarningsReport::WriteOverlapSection() {
  StartSectionTime();
  // Every form object of the run, reported module or not; pairs of siblings
  // only, each under its earlier object, in form-object list order.
  std::vector<const TDfmObject*> firsts, seconds;
  std::unordered_map<const TDfmObject*, std::vector<const TDfmObject*>> siblings;  // parent -> children
  for (const TDfmObject* o : forms_.All())
    if (o->ParentObject && forms_.IsVisualControlClass(o->ObjectClass) && forms_.GeometryOf(o).HasGeometry())
      siblings[o->ParentObject].push_back(o);
  for (const TDfmObject* o : forms_.All()) {
    const auto it = o->ParentObject ? siblings.find(o->ParentObject) : siblings.end();
    if (it == siblings.end()) continue;
    const std::vector<const TDfmObject*>& group = it->second;
    const auto self = std::find(group.begin(), group.end(), o);
    if (self == group.end()) continue;
    const bool bevel = ObjectIsOrInherits(o, "TBevel");
    for (auto q = self + 1; q != group.end(); ++q) {
      // A bevel is meant to lie behind the controls it frames.
      if ((*q)->RootObject != o->RootObject || ObjectIsOrInherits(*q, "TBevel") != bevel) continue;
      if (IsMenuItem(o) && !IsMenuItem(*q)) continue;
      if (!Overlap(forms_.GeometryOf(o), forms_.GeometryOf(*q))) continue;
      firsts.push_back(o);
      seconds.push_back(*q);
    }
  }
  std::vector<TFormLine> lines;
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    const TDfmObject* a = firsts[i];
    const TDfmObject* b = seconds[i];
    const std::string module = forms_.ModuleName(a);
    lines.push_back({module,
                     ObjectName(a) + " (" + ObjectClassName(a) + ") overlaps " + ObjectName(b) + " (" +
                         ObjectClassName(b) + ") in " + module,
                     {{"overlap1", ObjectName(a)},
                      {"type1", ObjectClassName(a)},
                      {"overlap2", ObjectName(b)},
                      {"type2", ObjectClassName(b)}},
                     {}});
  }
  WriteFormLinesSection(*this, Project, 1, GetSectionTitle(1), lines, HideZeroItems, true, SectionTimeLine());
  if (!lines.empty() || !HideZeroItems) SectionWritten = true;
}

std::vector<TFormLine> TControlWarningsReport::CollectSection(int section) const {
  switch (section) {
    case 2: return LabelsWithoutColon();
    case 3: return ConflictingAccelerators();
    case 4: return AcceleratorsWithoutFocusControl();
    case 5: return ConflictingShortcuts();
    case 6: return UnassignedOnClick();
    case 7: return MenuItemsWithoutHelpContext();
    case 8: return HintsNotActivated();
    default: return {};
  }
}

std::vector<const TDfmObject*> TControlWarningsReport::ReportedObjects() const {
  std::vector<const TDfmObject*> out;
  for (const TDfmObject* o : forms_.All())
    if (forms_.IsInReportedModule(o)) out.push_back(o);
  return out;
}

TFormLine TControlWarningsReport::ObjectLine(const TDfmObject* object, std::string text) const {
  const std::string module = forms_.ModuleName(object);
  TFormLine line{module, ObjectName(object) + " (" + ObjectClassName(object) + ")" + text + " in " + module, {}, {}};
  line.XmlFields = {{"name", ObjectName(object)}, {"type", ObjectClassName(object)}};
  return line;
}

std::vector<TFormLine> TControlWarningsReport::LabelsWithoutColon() const {
  // A label that names the control it labels (FocusControl) is a field
  // label; other labels are headings or texts and are left alone.
  std::vector<TFormLine> out;
  for (const TDfmObject* o : ReportedObjects()) {
    if (!IsLabelLike(o) || !o->HasFlag(model::TElementFlag::kDfmHasFocusControl)) continue;
    const std::string caption = CaptionOf(o);
    if (caption.empty() || caption.back() == ':') continue;
    TFormLine line = ObjectLine(o, " Caption = '" + caption + "'");
    line.XmlFields.emplace_back("caption", caption);
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::ConflictingAccelerators() const {
  // Alt+key goes to the first control of the form with that accelerator;
  // menu items compete only with the items of their own menu level, the
  // controls of one page of a page control only with that page.
  std::vector<TFormLine> out;
  std::map<std::pair<const TDfmObject*, char>, const TDfmObject*> first;  // (scope, key) -> first holder
  for (const TDfmObject* o : ReportedObjects()) {
    if (!o->RootObject || !ShowsAccelerator(o)) continue;
    const char key = AcceleratorOf(CaptionOf(o));
    if (!key) continue;
    const TDfmObject* scope = IsMenuItem(o) ? o->ParentObject : AcceleratorScope(o);
    auto [it, added] = first.emplace(std::make_pair(scope, key), o);
    if (added) continue;
    const TDfmObject* earlier = it->second;
    TFormLine line = ObjectLine(o, " '" + CaptionOf(o) + "' has the accelerator " + std::string(1, key) + " of " +
                                       ObjectName(earlier) + " '" + CaptionOf(earlier) + "'");
    line.XmlFields.emplace_back("accelerator", std::string(1, key));
    line.XmlFields.emplace_back("other", ObjectName(earlier));
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::AcceleratorsWithoutFocusControl() const {
  std::vector<TFormLine> out;
  for (const TDfmObject* o : ReportedObjects()) {
    if (!IsLabelLike(o) || !ShowsAccelerator(o) || o->HasFlag(model::TElementFlag::kDfmHasFocusControl)) continue;
    const std::string caption = CaptionOf(o);
    if (!AcceleratorOf(caption)) continue;
    TFormLine line = ObjectLine(o, " Caption = '" + caption + "'");
    line.XmlFields.emplace_back("caption", caption);
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::ConflictingShortcuts() const {
  // One shortcut reaches one item of a menu or action list; a second one
  // with the same ShortCut never fires. A popup menu that repeats a main
  // menu's shortcut is a different menu and is left alone.
  std::vector<TFormLine> out;
  std::map<std::pair<const TDfmObject*, int>, const TDfmObject*> first;
  for (const TDfmObject* o : ReportedObjects()) {
    if (!o->RootObject) continue;
    const std::string value = PropertyValue(o, "ShortCut");
    if (value.empty()) continue;
    int shortcut = 0;
    try {
      shortcut = std::stoi(value);
    } catch (const std::exception&) {
      continue;  // a ShortCut the form file does not give as a number
    }
    if (shortcut == 0) continue;
    auto [it, added] = first.emplace(std::make_pair(ShortCutScope(o), shortcut), o);
    if (added) continue;
    TFormLine line = ObjectLine(o, " has the shortcut " + ShortCutText(shortcut) + " of " + ObjectName(it->second));
    line.XmlFields.emplace_back("shortcut", ShortCutText(shortcut));
    line.XmlFields.emplace_back("other", ObjectName(it->second));
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::UnassignedOnClick() const {
  // A click does nothing: no OnClick, no Action, no ModalResult (buttons),
  // no Kind (bit buttons). Menu items that open a submenu and separators
  // need none; nor does an object the unit's code wires or fills.
  std::vector<TFormLine> out;
  for (const TDfmObject* o : ReportedObjects()) {
    const bool menu_item = IsMenuItem(o);
    const bool button = ObjectIsOrInherits(o, "TButton") || ObjectIsOrInherits(o, "TSpeedButton");
    if (!o->RootObject || (!menu_item && !button)) continue;
    if (menu_item && (o->HasFlag(model::TElementFlag::kDfmHasChildren) || IsSeparator(o))) continue;
    if (!forms_.MissingProperty(*o, "OnClick") || !forms_.MissingProperty(*o, "Action"))
      continue;
    if (!menu_item && !forms_.MissingProperty(*o, "ModalResult")) continue;
    if (CodeMayGiveClick(o, menu_item)) continue;
    out.push_back(ObjectLine(o, ""));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::MenuItemsWithoutHelpContext() const {
  // Only forms that use context help: there a menu item without a help
  // context is a gap; a form without any help context is not checked.
  std::unordered_set<const TDfmObject*> with_help;
  const std::vector<const TDfmObject*> objects = ReportedObjects();
  for (const TDfmObject* o : objects)
    if (o->HelpContext != 0) with_help.insert(o->RootObject ? o->RootObject : o);
  std::vector<TFormLine> out;
  for (const TDfmObject* o : objects) {
    if (!IsMenuItem(o) || !o->RootObject || !with_help.count(o->RootObject) || o->HelpContext != 0 || IsSeparator(o))
      continue;
    out.push_back(ObjectLine(o, ""));
  }
  return out;
}

std::vector<TFormLine> TControlWarningsReport::HintsNotActivated() const {
  // A control shows its Hint when ShowHint is on; with ParentShowHint (the
  // default) it takes ShowHint from its parent, up to the form, whose
  // ShowHint is off unless the form file sets it. An inherited form may
  // take ShowHint from its ancestor, and a frame from the form it is placed
  // on: their controls are not judged.
  std::vector<TFormLine> out;
  for (const TDfmObject* o : ReportedObjects()) {
    if (!o->RootObject || o->RootObject->IsInherited() || IsFrame(o->RootObject) ||
        !o->HasFlag(model::TElementFlag::kDfmHasHint) ||
        !forms_.IsVisualControlClass(o->ObjectClass))
      continue;
    bool active = false;
    for (const TDfmObject* c = o; c; c = c->ParentObject) {
      if (SetsTrue(c, "ShowHint")) {
        active = true;
        break;
      }
      if (SetsFalse(c, "ShowHint") || (c->ParentObject && SetsFalse(c, "ParentShowHint"))) break;
    }
    if (!active) out.push_back(ObjectLine(o, ""));
  }
  return out;
}

}  // namespace reports
