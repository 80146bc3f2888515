/*
 * Answers questions about form objects by scanning the list the caller passes in, keeping no state
 * between calls. Inherited values come from one shared walk: a form that gives no value passes the
 * question to the root object of its class's direct ancestor, and the default applies when the
 * walk ends. The missing-property test takes the same ancestor steps but looks there for
 * same-named objects. Its list overload only supplies the search; the button rules sit in the
 * other overload.
 */
#include "model/form_queries.h"

#include <functional>

#include "foundation/string_table.h"
#include "model/text_util.h"
#include "options/compiler_targets.h"

namespace model {
namespace {

bool Between(std::int64_t low, std::int64_t value, std::int64_t high) { return low < value && value < high; }

// A negative id means the string table lookup found no such name, so the answer is false without
// walking the ancestry.
bool ClassIs(const TPascalType* cls, std::string_view name) {
  const int id = FindLowerId(name);
  return id >= 0 && TPascalType::IsOrInheritsFromName(cls, id);
}

bool IsVisualWithGeometry(const TDfmObject& o) {
  return o.HasGeometry() && !o.IsRootObject() && IsVisualControlClass(o.ObjectClass);
}

// The root form object whose class is the ancestor of form's class.
const TDfmObject* AncestorForm(const TDfmObject& form, const std::vector<TDfmObject*>& forms) {
  // Only a form marked inherited whose class is known can have an ancestor form. The match is by
  // class pointer, and the first root object in list order wins.
  if (!form.IsInherited() || !form.ObjectClass) return nullptr;
  const TPascalType* ancestor = form.ObjectClass->GetAncestor();
  if (!ancestor) return nullptr;
  for (const TDfmObject* f : forms)
    if (f && f->IsRootObject() && f->ObjectClass == ancestor) return f;
  return nullptr;
}

// Walks up the inherited forms while the found one gives no value.
int RealValue(const TDfmObject& form, const std::vector<TDfmObject*>& forms,
              const std::function<int(const TDfmObject&)>& value, int fallback) {
  // The value function must return 0 for "not given". If the form and its ancestor give 0 and the
  // next ancestor gives 6, the result is 6. The depth cap ends the walk even when the ancestry
  // loops.
  const TDfmObject* f = &form;
  for (int depth = 0; f && depth < 256; ++depth) {
    if (int v = value(*f); v != 0) return v;
    f = AncestorForm(*f, forms);
  }
  return fallback;
}

}  // namespace

bool ControlsOverlap(const TDfmObject& a, const TDfmObject& b) {
  // The edges are summed in 64 bits because position plus size can exceed 32. With a at Top 0 and
  // b at Top 5, both 10 high, 5 < 10 < 15 holds; with b at Top 10 they only touch and 10 < 10
  // fails.
  const std::int64_t ab = std::int64_t{a.Top} + a.Height, bb = std::int64_t{b.Top} + b.Height;
  const std::int64_t ar = std::int64_t{a.Left} + a.Width, br = std::int64_t{b.Left} + b.Width;
  const bool vertical = Between(b.Top, ab, bb) || Between(a.Top, bb, ab);
  const bool horizontal = Between(b.Left, ar, br) || Between(a.Left, br, ar);
  return vertical && horizontal;
}

// The object must itself be in the list: only entries after it are compared, so asking for each
// object in turn yields a pair once. Both output vectors grow together and are not cleared, so
// equal positions belong together if they start equally long.
bool FindOverlappingSiblings(const TDfmObject& object, const std::vector<TDfmObject*>& objects,
                             std::vector<TDfmObject*>& firsts, std::vector<TDfmObject*>& seconds) {
  if (!IsVisualWithGeometry(object)) return false;
  const bool bevel = ClassIs(object.ObjectClass, "TBevel");
  const bool menu_item = ClassIs(object.ObjectClass, "TMenuItem");
  bool appended = false;
  bool after = false;
  for (TDfmObject* other : objects) {
    if (other == &object) {
      after = true;
      continue;
    }
    if (!after || !other || !IsVisualWithGeometry(*other)) continue;
    if (other->RootObject != object.RootObject || other->ParentObject != object.ParentObject) continue;
    // Bevels are compared only with bevels and other controls only with non-bevels, so a bevel
    // drawn around a control makes no pair.
    if (ClassIs(other->ObjectClass, "TBevel") != bevel) continue;
    if (menu_item && !ClassIs(other->ObjectClass, "TMenuItem")) continue;
    if (!ControlsOverlap(object, *other)) continue;
    firsts.push_back(const_cast<TDfmObject*>(&object));
    seconds.push_back(other);
    appended = true;
  }
  return appended;
}

bool IsVisualControlClass(const TPascalType* class_element) {
  static constexpr std::string_view kVisual[] = {
      "twincontrol",     "tgraphiccontrol", "tbuttoncontrol", "tbutton",    "tcustomcheckbox", "tcheckbox",
      "tradiobutton",    "tcustomcombo",    "tcustomcombobox", "tcombobox", "tcustomedit",     "tcustommemo",
      "tmemo",           "tedit",           "tcustomgroupbox", "tgroupbox", "tcustomlabel",    "tlabel",
      "tcustomlistbox",  "tlistbox",        "tcustomstatictext", "tstatictext"};
  for (std::string_view name : kVisual)
    if (ClassIs(class_element, name)) return true;
  return false;
}

// The marker for "not given" is 1, not 0, so it is mapped to 0 for the walk. With no icons given
// along the chain the result is 2 | 4 | 8 = 14.
int GetRealBorderIcons(const TDfmObject& form, const std::vector<TDfmObject*>& forms) {
  // Delphi's default icons: system menu, minimize and maximize.
  constexpr int kDefaultIcons = kBiSystemMenu | kBiMinimize | kBiMaximize;
  return RealValue(
      form, forms,
      [](const TDfmObject& f) { return f.BorderIconsSet == kBorderIconsNotGiven ? 0 : int{f.BorderIconsSet}; },
      kDefaultIcons);
}

int GetRealFormStyle(const TDfmObject& form, const std::vector<TDfmObject*>& forms) {
  return RealValue(form, forms, [](const TDfmObject& f) { return int{f.FormStyleCode}; },
                   static_cast<int>(TFormStyleCode::kFsNormal));
}

// The target only selects the fallback; a Position given by the form or an ancestor form wins over
// it.
int GetRealFormPosition(const TDfmObject& form, const std::vector<TDfmObject*>& forms, int compiler_target) {
  // Targets before Delphi 8 place a form without Position poDesigned, later ones poDefaultPosOnly.
  const TFormPositionCode fallback =
      compiler_target < options::kDelphi8Net ? TFormPositionCode::kPoDesigned : TFormPositionCode::kPoDefaultPosOnly;
  return RealValue(form, forms, [](const TDfmObject& f) { return int{f.PositionCode}; }, static_cast<int>(fallback));
}

std::string GetRealFontName(const TDfmObject& form, const std::vector<TDfmObject*>& forms) {
  const int v = RealValue(form, forms, [](const TDfmObject& f) { return f.FontNameKeyCS; }, 0);
  return v != 0 ? foundation::StringOfIdCS(v) : std::string("MS Sans Serif");
}

bool MissingProperty(const TDfmObject& object, std::string_view property_name,
                     const std::vector<TDfmObject*>& objects) {
  auto has_anywhere = [&](const TDfmObject& o, std::string_view prop) {
    if (o.FindProperty(prop)) return true;
    // A same-named object of an ancestor form (inherited forms).
    const TDfmObject* root = o.RootObject ? o.RootObject : &o;
    // An inherited form may leave a property to its ancestor's file, so each ancestor form is
    // searched for an object of the same name. The test x == anc takes in the ancestor's root
    // object whatever its RootObject holds.
    for (const TDfmObject* anc = AncestorForm(*root, objects); anc; anc = AncestorForm(*anc, objects))
      for (const TDfmObject* x : objects)
        if (x && (x->RootObject == anc || x == anc) && x->GetNameId() == o.GetNameId() && x->FindProperty(prop))
          return true;
    // For an object with a parent: any form object of the same name.
    if (o.ParentObject)
      for (const TDfmObject* x : objects)
        if (x && x != &o && x->GetNameId() == o.GetNameId() && x->FindProperty(prop)) return true;
    return false;
  };
  return MissingProperty(object, property_name, has_anywhere);
}

bool MissingProperty(const TDfmObject& object, std::string_view property_name,
                     const std::function<bool(const TDfmObject&, std::string_view)>& has_anywhere) {
  // These rules apply to the exact classes only; descendants use the plain test at the end. A
  // TButton with ModalResult but no OnClick is not missing OnClick. Kind has the same effect for a
  // TBitBtn, but not for a TButton.
  if (SameTextNoCase(property_name, "OnClick")) {
    if (ClassIs(object.ObjectClass, "TBitBtn") && object.ObjectClass &&
        SameTextNoCase(TextOfId(object.ObjectClass->GetNameId()), "tbitbtn"))
      return !has_anywhere(object, "OnClick") && !has_anywhere(object, "ModalResult") && !has_anywhere(object, "Kind");
    if (object.ObjectClass && SameTextNoCase(TextOfId(object.ObjectClass->GetNameId()), "tbutton"))
      return !has_anywhere(object, "OnClick") && !has_anywhere(object, "ModalResult");
  }
  return !has_anywhere(object, property_name);
}

// The first matching root object decides. The class is reset to nullptr at the start and can also
// be nullptr with a true result, when that object's class is not known.
bool UnitIsInheritedForm(int module_index, const std::vector<TDfmObject*>& objects, TPascalType*& class_element) {
  class_element = nullptr;
  for (const TDfmObject* o : objects) {
    if (o && o->IsRootObject() && o->GetLocation().Module == module_index && o->IsInherited()) {
      class_element = o->ObjectClass;
      return true;
    }
  }
  return false;
}

}  // namespace model
