/*
 * Writes the body of the Warnings report and reads its displayed lines back into source lines and
 * names. WriteBody writes section 1 by a test of its own, then gathers the facts that later rules
 * share, and then walks a constant table whose rows say how sections 2 onward are produced. Rows
 * differ in mechanism: some run a rule over identifier lists, others pick code locations or show
 * expression findings. Member flags set for each row decide what WriteIdentifierItem adds below an
 * item, so they must be in place before the section is written. The facts have to be gathered
 * before the table is walked, and the cached hits are emptied once it is done.
 */
#include "reports/quality/warning_report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/pascal_type.h"
#include "model/run_registers.h"
#include "model/variables.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/quality/expression_sections.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TNotExaminedReason;
using framework::TReportItem;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kWarnings);

// The displayed line trimmed and split at single blanks.
std::vector<std::string_view> SplitWords(std::string_view line) {
  // The words are views into the caller's text, so they are valid only as long as that text is. "
  // Count in Main(41) Set " gives "Count", "in", "Main(41)" and "Set"; two blanks in a row inside
  // the line give an empty word between them, which shifts the words after it.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const std::size_t blank = line.find(' ', start);
    // Without a further blank the length is npos, which makes substr take the rest of the line as
    // the last word.
    words.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

// The "Module(line)" word of a "Name in Module(line) Kind" line.
std::optional<std::string_view> ModuleWordOfNameInLine(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line);
  // At least four words are required, so a line that ends after "Name in Module(41)" has no module
  // word here and goes by the base rules.
  if (words.size() <= 3 || !foundation::SameText(words[1], "in")) return std::nullopt;
  return words[2];
}

// Some use lies in another module or in the element's own interface part.
// An enumerated type is used wherever one of its values is.
bool IsUsedOutsideImplementation(const model::TAbsBaseElement& e) {
  // Either kind of use settles it for the element itself; the values are looked at only when
  // neither applies, and GetEnumConstants gives null for a type without values to check.
  if (e.IsUsedOutsideModule() || e.IsUsedBeforeImplementation()) return true;
  const model::TPascalType* type = model::AsType(&e);
  const auto* values = type ? type->GetEnumConstants() : nullptr;
  if (!values) return false;
  return std::any_of(values->begin(), values->end(), [](const model::TAbsPascalVariable* value) {
    return value->IsUsedOutsideModule() || value->IsUsedBeforeImplementation();
  });
}

// Used, but only where the test allows; for a declaration of an include
// file, over all its copies at the one that stands for them.
template <typename Outside>
bool UsedOnlyInside(const model::TAbsBaseElement& e, const model::TIncludeCopies& copies, Outside outside) {
  // Two flags are needed because a declaration without any use must not be reported as used only
  // inside. With three copies, one unreferenced, one used inside and one used outside, used and
  // used_outside both end true and the answer is false.
  bool used = false, used_outside = false;
  const bool judged = copies.ForEachCopy(&e, [&](const model::TAbsBaseElement* copy) {
    // An unreferenced copy counts neither for nor against the declaration, so including a file in
    // a unit that ignores it does not change the result.
    if (!copy->IsReferenced()) return;
    used = true;
    used_outside = used_outside || outside(*copy);
  });
  // When ForEachCopy returns false the answer is false, whatever the visited copies showed, so
  // that copy set yields no finding.
  return judged && used && !used_outside;
}

// Declared in a unit's interface part, used, but only in that unit's
// implementation part (in each unit that includes it, for a declaration of
// an include file). The tests run in this order.
bool IsInterfacedUsedInUnitOnly(const model::TAbsBaseElement& e, const model::TIncludeCopies& copies) {
  // The tests on the element alone come first and the walk over its references and copies later,
  // so most of the exclusions cost no walk. A false result means "do not report", not that the
  // element is used elsewhere.
  if (e.IsParameter() || e.IsFieldInstance()) return false;
  if (!e.IsInterfaced()) return false;
  if (e.IsClassLevelDeclaration() || e.IsTypeMember()) return false;
  // A type nested in a class and a value of an enumerated type cannot move
  // without the type that holds them, which is judged on its own.
  if (e.HasFlag(model::TElementFlag::kNestedType) || e.HasFlag(model::TElementFlag::kEnumValue)) return false;
  // A form class is left out even if its references all lie in the implementation part. AsType may
  // give null, in which case the type stays a candidate.
  if (e.IsType()) {
    const model::TPascalType* type = model::AsType(&e);
    if (type && type->IsFormClass()) return false;
  }
  // The predicate here also counts a use in the unit's own interface part as outside, since a
  // declaration needed there could not move to the implementation part.
  if (!UsedOnlyInside(e, copies, IsUsedOutsideImplementation)) return false;
  if (e.HasFlag(model::TElementFlag::kFormFileReferenced)) return false;
  return !(e.IsSubprog() && e.IsExternal());
}

}  // namespace

// Milder than the test of section 1: a use in the interface part of the same module still counts
// as inside. An element used only in its own interface passes here, but fails with
// IsUsedOutsideImplementation.
bool TWarningReport::UsedOnlyInOwnModule(const model::TAbsBaseElement& e) const {
  return UsedOnlyInside(e, IncludeCopies(), [](const model::TAbsBaseElement& copy) { return copy.IsUsedOutsideModule(); });
}

// Gives a reference in both cases, so callers need no null check when the run has no code
// structures. It refers into those structures and must not be kept beyond them.
const model::TIncludeCopies& TWarningReport::IncludeCopies() const {
  return Structures() ? Structures()->IncludeCopies : model::TIncludeCopies::None();
}

std::string TWarningReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// The parser option is tested before the main module, so a run with both obstacles reports
// kFilesParsed. Missing options or a missing main module raise no objection: that test is passed
// over, and kNone can still result.
TNotExaminedReason TWarningReport::InterfacedUseUnknownReason() const {
  // "Not used outside of unit" can only be said when every unit that might
  // use the unit was parsed: all files, starting from a project file.
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  if (opts && opts->Options().Parser.FilesParsed != options::Code(options::TFilesParsed::kAll))
    return TNotExaminedReason::kFilesParsed;
  const model::TModule* main = model::ModuleOfIndex(source::kMainModule);
  // A unit as main module means the run did not start from a program or similar project file, so
  // units that use it may not have been parsed.
  if (main && main->GetKind() == model::Code(model::TModuleKind::kUnit))
    return TNotExaminedReason::kNotProjectFile;
  return TNotExaminedReason::kNone;
}

void TWarningReport::WriteBody() {
  GatherExpressionSections(*this, Project);
  SectionWritten = false;
  // Section 1 is written through the same WriteIdentifierItem as the rule sections; a flag left on
  // would add Read and Set lines below its items.
  read_set_locations_ = false;
  WriteNotReportedKinds();
  using K = TIdentKind;
  const framework::TIdentifierKindSet kinds = IdKinds(
      {Code(K::kConstant), Code(K::kType), Code(K::kModuleBlock), Code(K::kFunction), Code(K::kProcedure),
       Code(K::kConstructor), Code(K::kDestructor), Code(K::kMethodFunction), Code(K::kMethodProcedure),
       model::kOperatorsSelection, Code(K::kLabel), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  auto collect = [this](const model::TIdList& list) { CollectInterfacedUsedInUnitOnly(list); };
  // Without a project the question is not asked and the section takes the normal path with the
  // collector. With one, any reason other than kNone replaces the whole list by that reason.
  const TNotExaminedReason unknown = Project ? InterfacedUseUnknownReason() : TNotExaminedReason::kNone;
  if (unknown != TNotExaminedReason::kNone)
    WriteSection(kKind, 1, Code(unknown), false, GetSectionTitle(1));
  else
    WriteSection(kKind, 1, 0, true, GetSectionTitle(1), ElementCollector(kinds, collect));
  // The rule sections read all_users_seen_ and the sets filled here, so this call has to stay
  // ahead of WriteRuleSections.
  PrepareRunFacts();
  WriteRuleSections();
  WriteNoneWhenNothingWritten();
}

namespace {

using K = TIdentKind;
// These sets select which element lists a row's rule is run over. They are constexpr because the
// constexpr table in WriteRuleSections is built from them.
constexpr framework::TIdentifierKindSet kVariables = IdKinds({Code(K::kVariable)});
constexpr framework::TIdentifierKindSet kParameters = IdKinds({Code(K::kParameter)});
constexpr framework::TIdentifierKindSet kFunctions =
    IdKinds({Code(K::kFunction), Code(K::kMethodFunction), model::kOperatorsSelection});
constexpr framework::TIdentifierKindSet kConstructorsDestructors =
    IdKinds({Code(K::kConstructor), Code(K::kDestructor)});
constexpr framework::TIdentifierKindSet kDestructors = IdKinds({Code(K::kDestructor)});
constexpr framework::TIdentifierKindSet kRoutines = IdKinds({Code(K::kFunction), Code(K::kProcedure)});
constexpr framework::TIdentifierKindSet kTypes = IdKinds({Code(K::kType)});
constexpr framework::TIdentifierKindSet kAllRoutines =
    IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kMethodFunction), Code(K::kMethodProcedure),
             Code(K::kConstructor), Code(K::kDestructor), model::kOperatorsSelection});
constexpr framework::TIdentifierKindSet kProperties = IdKinds({Code(K::kProperty)});
// Differs from kClassMembers below in two kinds: constructors are in this set and properties are
// not. Exchanging the two would change what WARN55 and WARN2 look at.
constexpr framework::TIdentifierKindSet kMembers = IdKinds(
    {Code(K::kClassField), Code(K::kMethodFunction), Code(K::kMethodProcedure), Code(K::kConstructor)});
constexpr framework::TIdentifierKindSet kClassMembers = IdKinds(
    {Code(K::kClassField), Code(K::kMethodFunction), Code(K::kMethodProcedure), Code(K::kProperty)});
constexpr framework::TIdentifierKindSet kMethods =
    IdKinds({Code(K::kMethodFunction), Code(K::kMethodProcedure)});
constexpr framework::TIdentifierKindSet kScopeNames =
    IdKinds({Code(K::kConstant), Code(K::kType), Code(K::kVariable), Code(K::kParameter), Code(K::kFunction),
             Code(K::kProcedure)});
constexpr framework::TIdentifierKindSet kDeclaredNames = IdKinds(
    {Code(K::kConstant), Code(K::kType), Code(K::kVariable), Code(K::kParameter), Code(K::kFunction),
     Code(K::kProcedure), Code(K::kClassField), Code(K::kRecordField), Code(K::kMethodFunction),
     Code(K::kMethodProcedure), Code(K::kProperty)});

// A section's rule, named by the section's code. Sections without a row are
// not examined yet.
struct TRuleRow {
  // A row picks one mechanism: detailed, locations, run_locations, expression,
  // run_structure_locations or, when none of these is set, rule with kinds. A row that sets none
  // of the others must therefore set rule, as it is called without a null check.
  options::TSectionCode code;
  framework::TIdentifierKindSet kinds = 0;
  void (TWarningReport::*rule)(const model::TIdList&, int) = nullptr;
  bool read_set_locations = false;  // items followed by their Read/Set lines
  bool unset_read_only = false;  // of those lines only the read a path reaches unset
  bool needs_all_users = false;  // judged only when every unit's users are parsed
  // A location section: the rule picks recorded code locations (kinds and
  // rule unused).
  std::vector<source::TCodeLocation> (*locations)(const model::TCodeStructures&) = nullptr;
  // A location section whose locations come from elsewhere in the run.
  std::vector<source::TCodeLocation> (TWarningReport::*run_locations)() const = nullptr;
  // A location section whose lines end with a detail of the finding.
  TWarningReport::TDetailedLocationRule detailed = nullptr;
  bool expression = false;  // lists what the expression analysis found
  bool ignored_calls = false;  // items followed by their calls that drop the result
  // A location section whose rule also reads the report's run facts.
  std::vector<source::TCodeLocation> (TWarningReport::*run_structure_locations)(const model::TCodeStructures&) const =
      nullptr;
};

}  // namespace

void TWarningReport::WriteRuleSections() {
  using W = TWarningReport;
  // Designated initializers must follow the order of the fields in TRuleRow. Several sections may
  // share one rule: CollectVariableUse serves WARN3 to WARN6 and WARN8, and tells them apart by
  // the section number passed to it.
  static constexpr TRuleRow kRows[] = {
      {.code = "WARN2", .kinds = kClassMembers, .rule = &W::CollectPublicUsedInUnitOnly, .needs_all_users = true},
      {.code = "WARN3", .kinds = kVariables, .rule = &W::CollectVariableUse, .read_set_locations = true},
      {.code = "WARN4", .kinds = kVariables, .rule = &W::CollectVariableUse, .read_set_locations = true},
      {.code = "WARN5", .kinds = kVariables, .rule = &W::CollectVariableUse, .read_set_locations = true},
      {.code = "WARN6", .kinds = kVariables, .rule = &W::CollectVariableUse, .read_set_locations = true},
      {.code = "WARN7", .kinds = kVariables, .rule = &W::CollectReadBeforeSet, .read_set_locations = true,
       .unset_read_only = true},
      {.code = "WARN8", .kinds = kVariables, .rule = &W::CollectVariableUse, .read_set_locations = true},
      {.code = "WARN9", .kinds = kParameters, .rule = &W::CollectParameterUse, .read_set_locations = true},
      {.code = "WARN10", .kinds = kParameters, .rule = &W::CollectParameterUse, .read_set_locations = true},
      {.code = "WARN11", .kinds = kParameters, .rule = &W::CollectParameterUse, .read_set_locations = true},
      {.code = "WARN12", .kinds = kParameters, .rule = &W::CollectParameterUse, .read_set_locations = true},
      {.code = "WARN13", .kinds = kParameters, .rule = &W::CollectParameterUse},
      {.code = "WARN14", .kinds = kVariables, .rule = &W::CollectAbsolute},
      {.code = "WARN15", .kinds = kConstructorsDestructors, .rule = &W::CollectWithoutInherited},
      {.code = "WARN16", .kinds = kDestructors, .rule = &W::CollectDestructorWithoutOverride},
      {.code = "WARN17", .kinds = kDestructors, .rule = &W::CollectSeveralDestructors},
      {.code = "WARN18", .kinds = kFunctions, .rule = &W::CollectResultNotSet},
      {.code = "WARN19", .kinds = kAllRoutines, .rule = &W::CollectRecursive},
      {.code = "WARN20", .locations = &W::ExitInFinallyLocations},
      {.code = "WARN21", .locations = &W::RaiseInFinallyLocations},
      {.code = "WARN22", .locations = &W::LabelsInForLoops},
      {.code = "WARN23", .locations = &W::LabelsInOtherLoops},
      {.code = "WARN24", .locations = &W::InstanceConstructorLocations},
      {.code = "WARN25", .kinds = kVariables, .rule = &W::CollectBadThreadvars},
      {.code = "WARN26", .run_structure_locations = &W::AbstractInstanceLocations},
      {.code = "WARN27", .locations = &W::BlankBlockLocations},
      {.code = "WARN28", .locations = &W::BlankCaseLabelLocations},
      {.code = "WARN29", .locations = &W::EmptyForBodyLocations},
      {.code = "WARN30", .locations = &W::EmptyIfBodyLocations},
      {.code = "WARN31", .locations = &W::EmptyHandlerLocations},
      {.code = "WARN32", .locations = &W::EmptyRepeatBodyLocations},
      {.code = "WARN33", .locations = &W::EmptyWhileBodyLocations},
      {.code = "WARN34", .locations = &W::BlankExceptLocations},
      {.code = "WARN35", .locations = &W::BlankFinallyLocations},
      {.code = "WARN36", .kinds = kRoutines, .rule = &W::CollectForwardInInterface},
      {.code = "WARN37", .locations = &W::EmptyParameterListLocations},
      {.code = "WARN38", .detailed = &W::AmbiguousWithLocations},
      {.code = "WARN39", .kinds = kTypes, .rule = &W::CollectAbstractNotOverridden},
      {.code = "WARN40", .kinds = kVariables, .rule = &W::CollectLoopVariableUse, .read_set_locations = true},
      {.code = "WARN41", .kinds = kVariables, .rule = &W::CollectLoopVariableUse, .read_set_locations = true},
      {.code = "WARN42", .kinds = kVariables, .rule = &W::CollectLoopVariableUse, .read_set_locations = true},
      {.code = "WARN43", .kinds = kConstructorsDestructors, .rule = &W::CollectNonPublicConstructors},
      {.code = "WARN44", .kinds = kFunctions, .rule = &W::CollectCalledAsProcedure, .ignored_calls = true},
      {.code = "WARN45", .kinds = kProperties, .rule = &W::CollectMismatchedAccessors},
      {.code = "WARN46", .kinds = kVariables, .rule = &W::CollectLocalSetNotLaterUsed, .read_set_locations = true},
      {.code = "WARN47", .run_locations = &W::RepeatedLineLocations},
      {.code = "WARN48", .locations = &W::RepeatedHandlerLocations},
      {.code = "WARN49", .kinds = kScopeNames, .rule = &W::CollectRedeclaredSystemNames},
      {.code = "WARN50", .kinds = kDeclaredNames, .rule = &W::CollectKeywordNames},
      {.code = "WARN51", .kinds = kParameters, .rule = &W::CollectParameterUse, .read_set_locations = true},
      {.code = "WARN52", .expression = true},
      {.code = "WARN53", .detailed = &W::InterfaceMixLocations},
      {.code = "WARN54", .kinds = kVariables, .rule = &W::CollectLocalSetNotLaterUsed, .read_set_locations = true},
      {.code = "WARN55", .kinds = kMembers, .rule = &W::CollectRedeclaresAncestorMember},
      {.code = "WARN56", .detailed = &W::FreeAndNilNonObjectLocations},
      {.code = "WARN57", .detailed = &W::MissingEnumCaseLocations},
      {.code = "WARN58", .expression = true},
      {.code = "WARN59", .expression = true},
      {.code = "WARN60", .expression = true},
      {.code = "WARN61", .expression = true},
      {.code = "WARN62", .kinds = kMethods, .rule = &W::CollectOrphanEventHandlers},
      {.code = "WARN63", .detailed = &W::TruncatingCastLocations},
  };
  // The loop finds gaps by comparing each row with the section expected next, which works only
  // while the rows ascend; a misplaced row stops the build.
  static_assert(options::RowsInSectionOrder(kRows, options::TReportKind::kWarnings));
  // Section 1 has been written by WriteBody, so the table starts at 2.
  int next = 2;
  for (const TRuleRow& row : kRows) {
    // Fills a gap before the row. If the WARN20 row were absent, next would be 20 on reaching
    // WARN21, and sections 20 to 20 would be written as not built.
    if (row.code.number > next) WriteSectionsNotBuilt(kKind, next, row.code.number - 1);
    // The item flags are set for each row ahead of the branches below, so a branch that leaves
    // with continue cannot pass on the flags of an earlier row.
    read_set_locations_ = row.read_set_locations;
    unset_read_only_ = row.unset_read_only;
    const int section = row.code.number;
    // Holds the section number rather than a plain switch, with 0 for off, because no section has
    // that number.
    ignored_calls_section_ = row.ignored_calls ? section : 0;
    auto rule = row.rule;
    // Advanced before the branches, since these leave with continue; otherwise the next row would
    // take this section for a gap and write it a second time.
    next = section + 1;
    // This comes before the choice of mechanism, so a section that does not apply to the target
    // compiler runs no rule at all, whatever its row holds.
    if (!TargetExamines(kKind, section)) {
      // No interfaces before Delphi 3.
      WriteSection(kKind, section, Code(TNotExaminedReason::kCompilerTarget), false, GetSectionTitle(section));
      continue;
    }
    if (row.detailed) {
      WriteDetailedLocationSection(section, row.detailed);
      continue;
    }
    if (row.locations) {
      WriteLocationSection(section, row.locations);
      continue;
    }
    if (row.run_locations) {
      auto from_run = row.run_locations;
      // The wrapper gives the member function the signature WriteLocationSection expects; the
      // structures passed in are ignored, as the locations come from the report's run.
      WriteLocationSection(section, [this, from_run](const model::TCodeStructures&) { return (this->*from_run)(); });
      continue;
    }
    if (row.expression) {
      WriteExpressionSection(section);
      continue;
    }
    if (row.run_structure_locations) {
      const auto locations = row.run_structure_locations;
      // Unlike a static location rule, this member needs both the structures and the report
      // object, so the lambda captures this and passes the structures on.
      WriteLocationSection(section, [this, locations](const model::TCodeStructures& s) { return (this->*locations)(s); });
      continue;
    }
    // all_users_seen_ came from the same InterfacedUseUnknownReason, so with a project the reason
    // written here is the one that made it false. Of the rows above, WARN2 is the one that sets
    // needs_all_users.
    if (row.needs_all_users && !all_users_seen_) {
      const TNotExaminedReason reason = Project ? InterfacedUseUnknownReason() : TNotExaminedReason::kNone;
      WriteSection(kKind, section, Code(reason), false, GetSectionTitle(section));
      continue;
    }
    // The rule receives the section number along with each list, which lets one method serve
    // several rows. Items must be written before this call returns, as the flags
    // WriteIdentifierItem reads are cleared right after it.
    WriteSection(kKind, section, 0, true, GetSectionTitle(section),
                 ElementCollector(row.kinds, [this, rule, section](const model::TIdList& list) { (this->*rule)(list, section); }));
    read_set_locations_ = false;
    ignored_calls_section_ = 0;
    next = section + 1;
  }
  // Covers sections after the last row. With WARN63 last, next is 64 here, so for 63 sections the
  // range is empty; a higher section count without new rows would show up as not built.
  WriteSectionsNotBuilt(kKind, next, kSectionCount);
  // Not held past the body.
  variable_use_hits_ = {};
  // The hit caches identify their lists by pointer, so keeping them after the body could match a
  // later list that happens to have the same address.
  local_set_hits_ = {};
  parameter_use_hits_ = {};
  loop_variable_hits_ = {};
  name_facts_ = {};
}

// Clears what an earlier body may have left before filling it again. Facts that need no identifier
// lists are set first, so they hold even when the early returns below are taken.
void TWarningReport::PrepareRunFacts() {
  all_users_seen_ = Project && InterfacedUseUnknownReason() == TNotExaminedReason::kNone;
  unset_read_at_.clear();
  if (const model::TCodeStructures* structures = Structures())
    for (const model::TCodeStructures::TElementUse& use : structures->ReadsBeforeSet)
      unset_read_at_.emplace(use.Element, use.Location);
  absolute_lines_.clear();
  accessors_.clear();
  variable_use_hits_.clear();
  local_set_hits_.clear();
  parameter_use_hits_.clear();
  loop_variable_hits_.clear();
  name_facts_.clear();
  asm_modules_.clear();
  routines_with_labels_.clear();
  routines_with_try_.clear();
  PrepareLoopFacts();
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  // Without created lists the sets filled below stay empty, and FindRecursiveRoutines is not
  // called.
  if (!lists || !lists->IsCreated()) return;
  for (const model::TAbsElement* e : lists->Variables())
    if (e && e->HasDirective(model::TElementDirective::kAbsolute))
      absolute_lines_.insert(warning_rules::LocationKey(e->GetLocation()));
  for (const model::TAbsElement* e : lists->Properties())
    if (const model::TAbsBaseElement* b = model::AsBase(e); b && b->IsProperty()) {
      // The cast is valid only because IsProperty was tested in the condition above.
      const auto* property = static_cast<const model::TPascalProperty*>(b);
      // Several properties may name the same field or method; the set keeps it once, and a
      // property without a read or write accessor adds nothing for that side.
      if (property->GetReadAccessor()) accessors_.insert(property->GetReadAccessor());
      if (property->GetWriteAccessor()) accessors_.insert(property->GetWriteAccessor());
    }
  using L = model::TIdListIndex;
  for (L index : {L::kFunctions, L::kProcedures, L::kMethodFunctions, L::kMethodProcedures, L::kConstructors,
                  L::kDestructors, L::kOperators, L::kModuleBlocks})
    for (const model::TAbsElement* e : lists->Get(index))
      if (const model::TAbsBaseElement* b = model::AsBase(e); b && !b->IsPredefined() && b->HasAssemblerCode())
        asm_modules_.insert(b->GetModuleIndex());
  for (const model::TAbsElement* e : lists->Labels())
    if (const model::TAbsBaseElement* b = model::AsBase(e); b && b->GetEnclosing())
      if (const model::TAbsSubprog* routine = model::AsSubprog(b->GetEnclosing())) routines_with_labels_.insert(routine);
  const model::TCodeStructures* structures = Structures();
  // Placed before the check for structures, so recursion is looked for even in a run that recorded
  // none.
  FindRecursiveRoutines();
  if (!structures) return;
  for (const model::TTryStructure* t : structures->TryStructures)
    if (const model::TAbsSubprog* routine = structures->FindSubProgram(t->GetLocation()))
      routines_with_try_.insert(routine);
}

void TWarningReport::CollectInterfacedUsedInUnitOnly(const model::TIdList& list) {
  const model::TIncludeCopies& copies = IncludeCopies();
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    // Suppression is asked last, for elements that would be reported, and for section 1 explicitly
    // because this collector gets no section number.
    if (base && IsInterfacedUsedInUnitOnly(*base, copies) && !DeclIsSuppressed(e, kKind, 1)) AddElementItem(e);
  }
}

void TWarningReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  // Dropped calls take precedence over Read and Set lines, and with both flags off the base layout
  // is used. Begin and End must stay paired, also for an item without an element, which gets no
  // location lines.
  if (ignored_calls_section_ != 0) {
    BeginItemWithLocations(item, indent);
    if (item.Element) WriteIgnoredCallLocations(item.Element, indent);
    EndItemWithLocations();
    return;
  }
  if (!read_set_locations_) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  BeginItemWithLocations(item, indent);
  if (item.Element) WriteReadSetLocations(item.Element, indent);
  EndItemWithLocations();
}

void TWarningReport::WriteReadSetLocations(const model::TAbsElement* element, int indent) {
  const model::TCodeReferenceList* references = element->GetReferences();
  if (!references) return;
  const std::string name = element->GetName();
  using source::TCodeReferenceKind;
  // The end iterator stands for "no filter". It results when the flag is off and also when the
  // element has no recorded unset read, and then every reference that is not deleted is written.
  const auto unset = unset_read_only_ ? unset_read_at_.find(element) : unset_read_at_.end();
  for (const source::TCodeReference& reference : *references) {
    if (reference.IsDeleted()) continue;
    if (unset != unset_read_at_.end() &&
        (reference.Location.Line != unset->second.Line || reference.Location.Module != unset->second.Module ||
         reference.Has(TCodeReferenceKind::kSet)))
      continue;
    // A var argument, and a name read and set at once (R.Clear on a
    // record, whose method gets it as Self), but not a for-in loop's
    // variable, which the loop only sets.
    const bool read_and_set = reference.Has(TCodeReferenceKind::kVarArgument) ||
                              (reference.IsRead() && !reference.Has(TCodeReferenceKind::kLoopVariable));
    // kSet is tested first, so a var argument without it still reads "Read". Set and read together
    // give "Read+Set", but a loop variable with both marks gives "Set" unless it is also a var
    // argument.
    const char* word = !reference.Has(TCodeReferenceKind::kSet) ? "Read" : read_and_set ? "Read+Set" : "Set";
    WriteReferenceLine(name, word, indent, reference);
  }
}

int TWarningReport::FindSourceLine(std::string_view line_text) const {
  // For "Count in Main(41) Set" the word is "Main(41)", with the parentheses at 4 and 7, so two
  // characters from position 5, "41", are converted. A module word lacking either parenthesis
  // gives -1 instead of falling back to the base rules.
  const std::optional<std::string_view> word = ModuleWordOfNameInLine(line_text);
  if (!word) return TAbsCodeReport::FindSourceLine(line_text);
  const std::size_t open = word->find('(');
  if (open == std::string_view::npos) return -1;
  const std::size_t close = word->find(')', open + 1);
  if (close == std::string_view::npos) return -1;
  return TextToLineIndex(word->substr(open + 1, close - open - 1));
}

std::string TWarningReport::FindIdentifierName(std::string_view line_text, int column) const {
  // For such a line the result is the module, not the identifier in front: "Count in Main(41) Set"
  // gives "Main" whatever the column. Without a parenthesis, find returns npos and the whole word
  // is taken.
  const std::optional<std::string_view> word = ModuleWordOfNameInLine(line_text);
  if (!word) return TAbsCodeReport::FindIdentifierName(line_text, column);
  return std::string(word->substr(0, word->find('(')));
}

}  // namespace reports
