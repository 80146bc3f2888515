#pragma once

// The Warnings report (kind 4): code that compiles but looks suspicious, in
// 63 numbered sections. Section 1 lists interfaced identifiers that only
// their own unit's implementation uses; the sections that read declarations
// and references live in warning_sections_*.cpp, each with its rule in
// docs/reports/warnings.md. Sections that need statement-level analysis are
// not built yet and write "(not examined)". Sections that list code
// locations read the code structures the parser records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "options/section_table.h"
#include "reports/quality/code_flow.h"
#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TAbsPascalVariable;
class TAbsSubprog;
class TCodeStructures;
class TForStructure;
class TIncludeCopies;
}

namespace reports {

class TWarningReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kWarnings);

  // A finding of a location section with the text its line ends with.
  struct TDetailedLocation {
    source::TCodeLocation location;
    std::string detail;  // written after the routine
  };
  using TDetailedLocationRule = std::vector<TDetailedLocation> (*)(const model::TCodeStructures&);

  TWarningReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TWarningReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;
  // Lines "Name in Module(41) Set" name their line and module in the third
  // word; every other line goes by the base rules.
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 protected:
  // When on, each item is followed by one line per reference ("Read",
  // "Set", "Read+Set"). Off for section 1.
  bool read_set_locations_ = false;
  // Section 7: the read that a path reaches unset, the one place its item shows.
  std::unordered_map<const model::TAbsElement*, source::TCodeLocation> unset_read_at_;
  bool unset_read_only_ = false;

 private:
  // Section 1: adds each element the rule selects, in list order.
  void CollectInterfacedUsedInUnitOnly(const model::TIdList& list);
  void WriteReadSetLocations(const model::TAbsElement* element, int indent);
  // Why section 1 cannot be judged in this run; kNone when it can.
  framework::TNotExaminedReason InterfacedUseUnknownReason() const;

  // One section through the section writer: its rule runs over the element
  // lists that kinds selects, and adds what it finds.
  void WriteRuleSections();
  // Facts of the run that several rules share, gathered once per body.
  void PrepareRunFacts();
  // A section that shows what the expression analysis found (expression_sections.cpp).
  void WriteExpressionSection(int section);

  // Variables and parameters (warning_sections_variables.cpp).
  void CollectVariableUse(const model::TIdList& list, int section);
  // Each variable of the list that some section of CollectVariableUse lists,
  // with a bit per such section.
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> FindVariableUseHits(const model::TIdList& list) const;
  struct TVariableUseHits {
    const model::TIdList* list;
    std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> hits;
  };
  std::vector<TVariableUseHits> variable_use_hits_;  // of this body, by list
  // The same for sections 46 and 54 (CollectLocalSetNotLaterUsed).
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> FindLocalSetHits(const model::TIdList& list) const;
  std::vector<TVariableUseHits> local_set_hits_;
  // The same for the parameter sections 9-13 and 51 (CollectParameterUse).
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> FindParameterUseHits(const model::TIdList& list) const;
  static std::uint8_t ParameterUseBit(int section);
  std::vector<TVariableUseHits> parameter_use_hits_;
  // The same for the loop sections 40-42 (warning_sections_loops.cpp).
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> FindLoopVariableHits(const model::TIdList& list) const;
  std::vector<TVariableUseHits> loop_variable_hits_;
  using THitsFinder = std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> (TWarningReport::*)(
      const model::TIdList& list) const;
  // Lists the elements of list whose hits have bit, of the section: the
  // hits are found with find on the first section that asks and kept.
  void AddKeptHits(std::vector<TVariableUseHits>& kept, const model::TIdList& list, THitsFinder find,
                   std::uint8_t bit, int section);
  void CollectParameterUse(const model::TIdList& list, int section);
  void CollectAbsolute(const model::TIdList& list, int section);
  void CollectReadBeforeSet(const model::TIdList& list, int section);
  void CollectResultNotSet(const model::TIdList& list, int section);
  void CollectLocalSetNotLaterUsed(const model::TIdList& list, int section);
  bool OutReadBeforeSet(const model::TAbsPascalVariable& parameter, const model::TAbsSubprog& routine) const;
  // Whether the rules can see every read and set of the variable: false for
  // one named by an absolute clause, whose address is taken, used in asm
  // code, or interfaced while the unit's users are not all parsed.
  bool AllUsesSeen(const model::TAbsPascalVariable& variable) const;

  // Classes and declarations (warning_sections_classes.cpp).
  void CollectWithoutInherited(const model::TIdList& list, int section);
  void CollectDestructorWithoutOverride(const model::TIdList& list, int section);
  void CollectSeveralDestructors(const model::TIdList& list, int section);
  void CollectForwardInInterface(const model::TIdList& list, int section);
  void CollectAbstractNotOverridden(const model::TIdList& list, int section);
  void CollectNonPublicConstructors(const model::TIdList& list, int section);
  void CollectMismatchedAccessors(const model::TIdList& list, int section);
  void CollectRedeclaresAncestorMember(const model::TIdList& list, int section);
  void CollectPublicUsedInUnitOnly(const model::TIdList& list, int section);
  // Used, and only in its own module (in each module that includes it, for a
  // declaration of an include file, judged at the copy that stands for it).
  bool UsedOnlyInOwnModule(const model::TAbsBaseElement& e) const;
  const model::TIncludeCopies& IncludeCopies() const;

  // Location sections (warning_sections_structures.cpp): a rule picks the
  // recorded locations, and each is one line with its routine.
  using TLocationRule = std::function<std::vector<source::TCodeLocation>(const model::TCodeStructures&)>;
  void WriteLocationSection(int section, TLocationRule rule);
  void CollectLocations(int section, const std::vector<source::TCodeLocation>& locations,
                        std::vector<framework::TReportItem>& items) const;
  static std::vector<source::TCodeLocation> BlankBlockLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> BlankExceptLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> BlankFinallyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> BlankCaseLabelLocations(const model::TCodeStructures& s);

  // Flow and structure sections (warning_sections_flow_structures.cpp).
  void CollectRecursive(const model::TIdList& list, int section);
  void FindRecursiveRoutines();
  static std::vector<source::TCodeLocation> EmptyForBodyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> EmptyIfBodyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> EmptyHandlerLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> EmptyRepeatBodyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> EmptyWhileBodyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> EmptyParameterListLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> RepeatedHandlerLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> LabelsInForLoops(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> LabelsInOtherLoops(const model::TCodeStructures& s);
  // The run's repeated lines, by module and line.
  std::vector<source::TCodeLocation> RepeatedLineLocations() const;
  // Thread variables, case statements, with statements and event handlers
  // (warning_sections_misc.cpp).
  void CollectBadThreadvars(const model::TIdList& list, int section);
  void CollectOrphanEventHandlers(const model::TIdList& list, int section);
  void WriteDetailedLocationSection(int section, TDetailedLocationRule rule);
  static std::vector<TDetailedLocation> MissingEnumCaseLocations(const model::TCodeStructures& s);
  static std::vector<TDetailedLocation> AmbiguousWithLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> RaiseInFinallyLocations(const model::TCodeStructures& s);
  static std::vector<source::TCodeLocation> ExitInFinallyLocations(const model::TCodeStructures& s);
  static std::vector<TDetailedLocation> FreeAndNilNonObjectLocations(const model::TCodeStructures& s);
  static std::vector<TDetailedLocation> TruncatingCastLocations(const model::TCodeStructures& s);
  // Objects handed to an interface place and freed later in the routine.
  static std::vector<TDetailedLocation> InterfaceMixLocations(const model::TCodeStructures& s);
  std::unordered_map<std::uint64_t, std::string> location_details_;  // of the section being written
  // For loops (warning_sections_loops.cpp) and calls (warning_sections_calls.cpp).
  void PrepareLoopFacts();
  void CollectLoopVariableUse(const model::TIdList& list, int section);
  void CollectCalledAsProcedure(const model::TIdList& list, int section);
  // 40 or 41 when the first reference after the loop reads its variable, else 0.
  int ReadAfterLoopSection(const model::TForStructure& loop, const std::vector<source::TCodeReference>& references) const;
  bool LoopHasBreak(const model::TForStructure& loop) const;
  // The calls that drop the function's result, on lines not suppressed for the section.
  std::vector<source::TCodeLocation> ReportedIgnoredCalls(const model::TAbsSubprog& f, int section) const;
  void WriteIgnoredCallLocations(const model::TAbsElement* element, int indent);
  // Constructor calls (warning_sections_calls.cpp): through an object, and
  // of a class that leaves an abstract method without override.
  static std::vector<source::TCodeLocation> InstanceConstructorLocations(const model::TCodeStructures& s);
  std::vector<source::TCodeLocation> AbstractInstanceLocations(const model::TCodeStructures& s) const;
  std::unordered_map<const model::TAbsBaseElement*, std::vector<const model::TForStructure*>> loops_of_;
  std::unordered_set<std::uint64_t> break_lines_;  // location keys of Break calls
  std::unique_ptr<TCodeFlow> loop_flow_;
  // Loop variables read after a loop that left them undefined on every
  // path (40), on some path (41), as the paths of their routine decide.
  std::unordered_set<const model::TAbsElement*> read_after_loop_, maybe_read_after_loop_;
  int ignored_calls_section_ = 0;  // when not 0, items are followed by their dropped-result calls

  // Declared names (warning_sections_names.cpp).
  void CollectRedeclaredSystemNames(const model::TIdList& list, int section);
  void CollectKeywordNames(const model::TIdList& list, int section);
  // Whether the element's name is a predefined identifier, and whether it
  // reads like a keyword or directive, as bits (warning_sections_names.cpp).
  std::uint8_t NameFacts(const model::TAbsBaseElement& e, std::string& buffer);
  std::vector<std::uint8_t> name_facts_;  // by name id, 0 while not asked

  // Run facts (PrepareRunFacts).
  bool all_users_seen_ = false;  // every unit that might use an interfaced one is parsed
  // Declaration lines of absolute variables: a variable referenced there is
  // one an absolute clause names.
  std::unordered_set<std::uint64_t> absolute_lines_;
  std::unordered_set<const model::TAbsBaseElement*> accessors_;  // named by a property's read or write
  std::unordered_set<int> asm_modules_;  // modules with asm code in some routine
  // Routines that jump (have labels) or that hold a try statement.
  std::unordered_set<const model::TAbsSubprog*> routines_with_labels_, routines_with_try_;
  std::unordered_set<const model::TAbsSubprog*> recursive_routines_;  // on a cycle of the call graph
};

}  // namespace reports
