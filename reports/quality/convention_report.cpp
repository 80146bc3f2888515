/*
 * Checks names and visibility of declarations against Delphi conventions and writes one section
 * per rule. WriteBody runs sections 1 to 22 in order: most pass a small test to a shared lambda,
 * which walks the lists of the chosen kinds and adds what the test returns. Sections 10, 11 and 13
 * have writers of their own that handle hit counts, timing and headings by hand, and section 14
 * has its own collector because one property can give two items. Items, SectionTimer and
 * SectionWritten are shared, so a section has to finish before the next one starts.
 */
#include "reports/quality/convention_report.h"

#include <functional>
#include <string_view>
#include <unordered_set>

#include "foundation/date_time.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/event_handler.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"
#include "source/keywords.h"

namespace reports {

using framework::IdKinds;
using framework::TIdentifierKindSet;
using framework::TReportItem;
using model::TAbsBaseElement;
using model::TElementClass;
using model::TIdentKind;
using model::TPasTypeKind;
using model::TVisibilityCode;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kConventionCompliance);
// Report kind 0 asks only where a declaration lies (a reported module, a
// line no bare marker suppresses), never for the markers naming a report:
// naming conventions are judged on every declaration.
constexpr int kWhereDeclared = 0;

constexpr int K(TIdentKind k) { return Code(k); }

const TIdentifierKindSet kTypes = IdKinds({K(TIdentKind::kType)});
const TIdentifierKindSet kFields = IdKinds({K(TIdentKind::kClassField), K(TIdentKind::kRecordField)});
const TIdentifierKindSet kProperties = IdKinds({K(TIdentKind::kProperty)});
const TIdentifierKindSet kLabels = IdKinds({K(TIdentKind::kLabel)});
const TIdentifierKindSet kEveryName = IdKinds(
    {K(TIdentKind::kModule), K(TIdentKind::kFunction), K(TIdentKind::kProcedure), K(TIdentKind::kConstructor),
     K(TIdentKind::kDestructor), K(TIdentKind::kMethodFunction), K(TIdentKind::kMethodProcedure),
     model::kOperatorsSelection, K(TIdentKind::kConstant), K(TIdentKind::kLabel), K(TIdentKind::kParameter),
     K(TIdentKind::kType), K(TIdentKind::kVariable), K(TIdentKind::kClassField), K(TIdentKind::kRecordField),
     K(TIdentKind::kProperty)});
const TIdentifierKindSet kLocals =
    IdKinds({K(TIdentKind::kConstant), K(TIdentKind::kLabel), K(TIdentKind::kParameter), K(TIdentKind::kType),
             K(TIdentKind::kVariable)});
const TIdentifierKindSet kMembers = IdKinds(
    {K(TIdentKind::kConstructor), K(TIdentKind::kDestructor), K(TIdentKind::kMethodFunction),
     K(TIdentKind::kMethodProcedure), model::kOperatorsSelection, K(TIdentKind::kClassField),
     K(TIdentKind::kRecordField), K(TIdentKind::kProperty)});

// The first character is the letter, in either case.
bool StartsWithLetter(std::string_view name, char upper) {
  // upper has to be a capital letter, since the arithmetic maps 'T' to 't' and has no meaning for
  // other characters. An empty name gives false.
  return !name.empty() && (name[0] == upper || name[0] == upper - 'A' + 'a');
}

bool StartsWithText(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && foundation::SameText(name.substr(0, prefix.size()), prefix);
}

bool OwnerIsClass(const TAbsBaseElement& e) {
  const TAbsBaseElement* owner = e.GetOwnerLink();
  return owner && owner->IsTypedElement() && owner->IsClassKind();
}

bool IsExceptionType(const model::TPascalType& type) {
  // A negative id means the lookup found no such name, so no type can match. The match goes by
  // name along the ancestors and includes the type itself.
  const int exception = model::FindLowerId("exception");
  return exception >= 0 && model::TPascalType::IsOrInheritsFromName(&type, exception);
}

// A field of a class that is neither a class var nor named in a form file,
// whose visibility lies outside the accepted codes.
bool IsExposedClassField(const TAbsBaseElement& e, int last_accepted_visibility) {
  if (!e.IsField() || !OwnerIsClass(e)) return false;
  if (e.HasFlag(model::TElementFlag::kFormFileReferenced) || e.HasFlag(model::TElementFlag::kClassField))
    return false;
  const int v = e.GetVisibilityCode();
  // The codes are compared as numbers, so the accepted span runs from kPrivate to the given code,
  // both included. Section 5 passes kStrictPrivate and section 22 kStrictProtected; a code below
  // kPrivate counts as exposed too.
  return v < Code(TVisibilityCode::kPrivate) || v > last_accepted_visibility;
}

// The field an accessor names, when it is a field of a class not starting with F.
const TAbsBaseElement* FieldWithoutF(const TAbsBaseElement* accessor) {
  // A null accessor gives null, so callers can hand over one that may be absent and use the result
  // directly as the item to list.
  if (!accessor || !accessor->IsField() || !OwnerIsClass(*accessor)) return nullptr;
  return StartsWithLetter(accessor->GetName(), 'F') ? nullptr : accessor;
}

bool HasEventPrefix(std::string_view name) {
  return StartsWithText(name, "On") || StartsWithText(name, "Before") || StartsWithText(name, "After");
}

bool IsHardToRead(std::string_view name) {
  // Case matters here: "Total1" has a small l and a 1 and is listed, while "Line1" has only a
  // capital L and is not. The two characters need not be adjacent.
  const auto has = [&](char c) { return name.find(c) != std::string_view::npos; };
  return (has('0') && has('O')) || (has('l') && has('1'));
}

// The prefix a constructor or destructor of this owner should begin with.
// Records (modern Delphi) name constructors Create as classes do; object
// types keep the Turbo Pascal names Init and Done.
bool HasGoodLifetimeName(const TAbsBaseElement& e, bool constructor) {
  const std::string name = e.GetName();
  const TAbsBaseElement* owner = e.GetOwnerLink();
  const int owner_kind = owner && owner->IsTypedElement() ? owner->GetTypeKind() : -1;
  const bool class_like = owner_kind == Code(TPasTypeKind::kClass);
  const bool record = owner_kind == Code(TPasTypeKind::kRecord);
  const std::string_view class_name = constructor ? "create" : "destroy";
  const std::string_view object_name = constructor ? "init" : "done";
  if (class_like) return StartsWithText(name, class_name);
  // A record may use either prefix, so "InitData" passes as a record constructor but fails in a
  // class, where "CreateData" would pass.
  if (record) return StartsWithText(name, class_name) || StartsWithText(name, object_name);
  return StartsWithText(name, object_name);
}

bool IsCoClassName(const model::TPascalType& type, const std::unordered_set<const TAbsBaseElement*>& owners) {
  // The prefix alone is not enough: a class named "Counter" starts with Co as well, and only
  // membership in owners tells a co-class from it.
  return type.IsClassKind() && StartsWithText(type.GetName(), "co") && owners.count(&type) > 0;
}

}  // namespace

std::string TConventionReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// A name is unsuitable when it is a keyword, a directive or a predefined identifier and none of
// the exceptions applies. The word test comes before the exceptions by name, so those matter only
// for names that already clash.
bool TConventionReport::IsUnsuitableName(const TAbsBaseElement& e) const {
  // An operator's name (Add, Implicit, Initialize ...) is fixed by the language.
  if (e.IsPredefined() || e.IsOperator()) return false;
  const std::string name = e.GetName();
  const bool word = source::IsKeyword(name) || source::IsDirective(name) ||
                    (Project && Project->CodeHandler() && Project->CodeHandler()->IsPredefinedIdentifier(name));
  if (!word) return false;
  const int id = e.GetNameId();
  // Name and Index are accepted for whatever kind of declaration bears them, but Create and
  // Destroy only for a constructor and a destructor.
  if (id == model::FindLowerId("name") || id == model::FindLowerId("index")) return false;
  if (e.IsConstructor() && id == model::FindLowerId("create")) return false;
  if (e.IsDestructor() && id == model::FindLowerId("destroy")) return false;
  // An override has to repeat the name of the method it overrides, so it cannot choose a better
  // one.
  if (e.IsOverridingMethod()) return false;
  // The parameterless procedure Register is what the IDE calls to install
  // a package's components.
  if (id == model::FindLowerId("register") && e.IsProcedure()) {
    const model::TAbsSubprog* sub = model::AsSubprog(&e);
    // With parameters, Register is an ordinary clash and is listed; without them it passes.
    return sub && sub->GetParamCount() > 0;
  }
  return true;
}

void TConventionReport::WriteBody() {
  SectionWritten = false;
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  // A selector that sees every base element of the lists kinds selects and
  // adds those the test passes, each once. A marker naming a section hides
  // nothing here; only the with statements of section 13 honour markers.
  using TTest = std::function<const model::TAbsElement*(const TAbsBaseElement&)>;
  // The collector holds test and added by reference, so it may run only while this call lasts. The
  // set is new for each section: a declaration can appear in several sections but once in each of
  // them.
  auto section = [&](int number, TIdentifierKindSet kinds, const TTest& test) {
    std::unordered_set<const model::TAbsElement*> added;
    WriteSection(kKind, number, 0, true, GetSectionTitle(number),
                 ElementCollector(kinds, [&](const model::TIdList& list) {
                   for (const model::TAbsElement* element : list) {
                     const TAbsBaseElement* e = model::AsBase(element);
                     if (!e) continue;
                     const model::TAbsElement* item = test(*e);
                     // The test may return another element than the one it saw, such as the field
                     // behind a property; two properties on one field then give one item.
                     // Suppression is judged on the returned element, and insert comes last so
                     // that only items really added are remembered.
                     if (!item || DeclIsSuppressed(item, kWhereDeclared, 0) || !added.insert(item).second) continue;
                     AddElementItem(item);
                   }
                 }));
  };
  auto self_if = [](bool pass, const TAbsBaseElement& e) { return pass ? &e : nullptr; };
  // The classes with a class function Create, gathered once: a COM co-class
  // is one of them whose name begins with Co.
  std::unordered_set<const model::TAbsBaseElement*> co_class_owners;
  // Has to be filled before section 1, which reads it. Without created lists, or when the name
  // Create is not found, the set stays empty and no class is excused as a co-class.
  if (const int create = model::FindLowerId("create"); lists && lists->IsCreated() && create >= 0)
    for (const model::TAbsElement* m : lists->MethodFunctions())
      if (const TAbsBaseElement* b = model::AsBase(m); b && b->GetNameId() == create && b->IsClassMethod())
        co_class_owners.insert(b->GetOwnerLink());

  // Types with a convention of their own drop out in turn: interfaces and pointers, which sections
  // 4 and 3 judge, then exception types, then co-classes. The search for "Exception" within the
  // name also excuses a type that does not descend from it, such as "MyExceptionInfo".
  section(1, kTypes, [&](const TAbsBaseElement& e) {
    const model::TPascalType* type = model::AsType(&e);
    if (!type || StartsWithLetter(e.GetName(), 'T')) return static_cast<const TAbsBaseElement*>(nullptr);
    const int k = e.GetTypeKind();
    if (k == Code(TPasTypeKind::kDispinterface) || k == Code(TPasTypeKind::kInterface) || model::IsPointerType(&e))
      return static_cast<const TAbsBaseElement*>(nullptr);
    if (IsExceptionType(*type) || e.GetName().find("Exception") != std::string::npos)
      return static_cast<const TAbsBaseElement*>(nullptr);
    return self_if(!IsCoClassName(*type, co_class_owners), e);
  });
  // Class references are judged like classes, provided IsExceptionType accepts them. A record
  // named "MyException" is passed over both here, by its kind, and in section 1, by its name.
  section(2, kTypes, [&](const TAbsBaseElement& e) {
    const model::TPascalType* type = model::AsType(&e);
    const int k = e.GetTypeKind();
    return self_if(type && !StartsWithLetter(e.GetName(), 'E') &&
                       (k == Code(TPasTypeKind::kClass) || k == Code(TPasTypeKind::kClassRef)) &&
                       IsExceptionType(*type),
                   e);
  });
  section(3, kTypes, [&](const TAbsBaseElement& e) {
    return self_if(e.IsType() && !StartsWithLetter(e.GetName(), 'P') && model::IsPointerType(&e), e);
  });
  section(4, kTypes, [&](const TAbsBaseElement& e) {
    const int k = e.GetTypeKind();
    return self_if(e.IsType() && !StartsWithLetter(e.GetName(), 'I') &&
                       (k == Code(TPasTypeKind::kDispinterface) || k == Code(TPasTypeKind::kInterface)),
                   e);
  });
  section(5, kFields, [&](const TAbsBaseElement& e) {
    return self_if(IsExposedClassField(e, Code(TVisibilityCode::kStrictPrivate)), e);
  });
  section(6, kProperties, [&](const TAbsBaseElement& e) -> const model::TAbsElement* {
    const auto* p = e.IsProperty() ? static_cast<const model::TPascalProperty*>(&e) : nullptr;
    if (!p) return nullptr;
    // A field read accessor decides alone: with read FCount and write Total nothing is listed. The
    // write accessor is looked at only when the property is not read straight from a field. The
    // item is the field, not the property.
    if (p->HasReadAccessor() && p->GetReadAccessor() && p->GetReadAccessor()->IsField())
      return FieldWithoutF(p->GetReadAccessor());
    return p->HasWriteAccessor() ? FieldWithoutF(p->GetWriteAccessor()) : nullptr;
  });
  section(7, kProperties, [&](const TAbsBaseElement& e) {
    const auto* p = e.IsProperty() ? static_cast<const model::TPascalProperty*>(&e) : nullptr;
    if (!p) return static_cast<const TAbsBaseElement*>(nullptr);
    // One accessor that is an event handler is enough, and either may be null. The accessors are
    // tested but the property is listed, since its name is what lacks On, Before or After.
    auto handler = [](const TAbsBaseElement* a) { return a && a->IsStrucProcedure() && model::IsEventHandler(a); };
    return self_if((handler(p->GetReadAccessor()) || handler(p->GetWriteAccessor())) && !HasEventPrefix(e.GetName()),
                   e);
  });
  section(8, kProperties, [&](const TAbsBaseElement& e) -> const model::TAbsElement* {
    const auto* p = e.IsProperty() ? static_cast<const model::TPascalProperty*>(&e) : nullptr;
    const TAbsBaseElement* a = p ? p->GetReadAccessor() : nullptr;
    return a && a->IsStrucFunction() && !StartsWithText(a->GetName(), "get") ? a : nullptr;
  });
  section(9, kProperties, [&](const TAbsBaseElement& e) -> const model::TAbsElement* {
    const auto* p = e.IsProperty() ? static_cast<const model::TPascalProperty*>(&e) : nullptr;
    const TAbsBaseElement* a = p ? p->GetWriteAccessor() : nullptr;
    return a && a->IsStrucProcedure() && !StartsWithText(a->GetName(), "set") ? a : nullptr;
  });
  WriteBadSubprogramNames(10);
  WriteBadSubprogramNames(11);
  section(12, kEveryName, [&](const TAbsBaseElement& e) { return self_if(IsUnsuitableName(e), e); });
  WriteMultipleWith();
  {
    // Both accessors of a property may need listing: this section collects
    // pairs, so it has its own selector.
    std::unordered_set<const model::TAbsElement*> added;
    WriteSection(kKind, 14, 0, true, GetSectionTitle(14),
                 ElementCollector(kProperties, [&](const model::TIdList& list) {
                   for (const model::TAbsElement* element : list) {
                     const TAbsBaseElement* e = model::AsBase(element);
                     if (!e || !e->IsProperty() || !OwnerIsClass(*e)) continue;
                     const auto* p = static_cast<const model::TPascalProperty*>(e);
                     for (const TAbsBaseElement* a : {p->GetReadAccessor(), p->GetWriteAccessor()}) {
                       if (!a || !(a->IsStrucProcedure() || a->IsStrucFunction())) continue;
                       const int v = a->GetVisibilityCode();
                       // Accessors from private up to strict protected are hidden enough; what
                       // remains, such as a public GetCount, can be called past the property.
                       if (v >= Code(TVisibilityCode::kPrivate) && v <= Code(TVisibilityCode::kStrictProtected))
                         continue;
                       if (DeclIsSuppressed(a, kWhereDeclared, 0) || !added.insert(a).second) continue;
                       AddElementItem(a);
                     }
                   }
                 }));
  }
  section(15, kEveryName, [&](const TAbsBaseElement& e) { return self_if(IsHardToRead(e.GetName()), e); });
  section(16, kLabels, [&](const TAbsBaseElement& e) { return self_if(e.IsLabel(), e); });
  section(17, kTypes, [&](const TAbsBaseElement& e) {
    const model::TPascalType* type = model::AsType(&e);
    return self_if(type && e.HasFlag(model::TElementFlag::kVisibilityOrder) && !type->IsFormClass(), e);
  });
  section(18, kEveryName, [&](const TAbsBaseElement& e) { return self_if(foundation::HasDigit(e.GetName()), e); });
  section(19, kLocals, [&](const TAbsBaseElement& e) { return self_if(model::ShadowsOuterIdentifier(&e), e); });
  section(20, kLocals, [&](const TAbsBaseElement& e) { return self_if(model::ShadowsClassMember(&e), e); });
  section(21, kMembers, [&](const TAbsBaseElement& e) {
    const TAbsBaseElement* owner = e.GetOwnerLink();
    return self_if(e.IsTypeMember() && owner && owner->GetNameId() == e.GetNameId(), e);
  });
  section(22, kFields, [&](const TAbsBaseElement& e) {
    return self_if(IsExposedClassField(e, Code(TVisibilityCode::kStrictProtected)), e);
  });
  WriteNoneWhenNothingWritten();
}

// The sections with writers of their own end here. The time is written before EndSection so that
// it stays within the section, and the timer is dropped so that the next section does not inherit
// it.
void TConventionReport::FinishOwnSection() {
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Section 10 takes the constructors and any other number the destructors, so only 10 and 11 make
// sense as arguments.
void TConventionReport::WriteBadSubprogramNames(int section) {
  if (IsCancelled() || !options::SectionInSet(SectionSet, section)) {
    // A section that is not run records -1 hits, which keeps it apart from one that ran and found
    // nothing (0).
    if (Project) Project->SetReportHits(kKind, section, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  const bool constructors = section == 10;
  // Items belongs to the report, not to this call; without clearing it, constructors found for
  // section 10 could turn up again in section 11.
  Items.clear();
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  std::vector<std::string> names;
  if (lists && lists->IsCreated()) {
    for (const model::TAbsElement* element : constructors ? lists->Constructors() : lists->Destructors()) {
      const TAbsBaseElement* e = model::AsBase(element);
      if (!e || HasGoodLifetimeName(*e, constructors) || DeclIsSuppressed(e, kWhereDeclared, 0)) continue;
      AddElementItem(e);
    }
  }
  for (const TReportItem& item : Items) names.push_back(framework::GetIdentifierText(item.Element));
  MeasureNameColumn(names);
  framework::SortItems(Items);
  const int hits = static_cast<int>(Items.size());
  // Recorded before the early return below, so an empty section that is hidden still counts as
  // run, with 0 hits.
  if (Project) Project->SetReportHits(kKind, section, hits);
  if (hits == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, section, GetSectionTitle(section));
  WriteItems(3, true);
  for (const TReportItem& item : Items) NoteItemWritten(section, item);
  SectionWritten = true;
  FinishOwnSection();
}

// A with statement is a place in the source, not a declaration, so this section filters locations
// into a reference list instead of collecting elements through AddElementItem.
void TConventionReport::WriteMultipleWith() {
  constexpr int kSection = 13;
  if (IsCancelled() || !options::SectionInSet(SectionSet, kSection)) {
    if (Project) Project->SetReportHits(kKind, kSection, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // The model's list stays as it is: the report keeps its own copy without
  // the lines a marker suppresses for the section.
  source::TCodeReferenceList kept;
  const model::TCodeStructures* structures = Structures();
  const framework::TLocationSource* locations = Locations();
  if (structures && structures->MultipleWithExpressions && locations)
    for (const source::TCodeLocation location : structures->MultipleWithExpressions->Items()) {
      // The module test comes first, so a location without a module never reaches IsSuppressed.
      if (location.Module < 0 || locations->IsSuppressed(location, kKind, kSection)) continue;
      source::TCodeReference reference;
      reference.Location = location;
      kept.Add(reference);
    }
  const int hits = kept.GetCount();
  if (Project) Project->SetReportHits(kKind, kSection, hits);
  if (hits == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, kSection, GetSectionTitle(kSection));
  // With HideZeroItems off an empty list gets this far: text and HTML then show "(none)" under the
  // heading, while other formats get no line for it.
  if (hits > 0) {
    WriteReferenceLocations(kept, kKind, kSection, 3);
    // There is no element to take a name from, so each item is made up from its location and the
    // fixed key "with"; that lets these hits be noted through NoteItemWritten like those of
    // sections 10 and 11.
    for (const source::TCodeReference& reference : kept) {
      TReportItem item;
      item.Key = "with";
      item.Line = reference.Location.Line;
      item.Location = reference.Location;
      NoteItemWritten(kSection, item);
    }
    SectionWritten = true;
  } else if (Format_ == framework::TReportFormat::kText) {
    Output_->Add(std::string(12, ' ') + "(none)");
  } else if (Format_ == framework::TReportFormat::kHtml) {
    Output_->Add("(none)<br>");
  }
  FinishOwnSection();
}

}  // namespace reports
