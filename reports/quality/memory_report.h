#pragma once

// The Memory report (kind 6): objects that may leak or be used after they
// were freed. Each listed object is followed by the lines where it is created
// and freed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "options/section_table.h"
#include "reports/quality/code_flow.h"

#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TAbsSubprog;
class TTryStructure;
}

namespace reports {

class TMemoryReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kMemory);

  TMemoryReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TMemoryReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  // Objects that are created and then freed outside every finally or except
  // part, with code between the two lines that could raise.
  void CollectUnprotectedFree(const model::TIdList& list, int section);
  bool IsUnprotectedFreeAt(const source::TCodeReference& reference) const;
  // Local objects created in the try part of a try..finally statement whose
  // finally part frees them.
  void CollectCreatedInTry(const model::TIdList& list, int section);
  // The innermost try statement holding the line, nullptr when none.
  const model::TTryStructure* InnermostTry(source::TCodeLocation location);
  void WriteCreateLocations(const model::TAbsBaseElement* element, int indent);
  void WriteFreeLocations(const model::TAbsBaseElement* element, int indent);

  // Local objects followed through their routine (memory_sections_flow.cpp).
  void PrepareFlowFacts();
  // The references of a local object variable that the flow sections can
  // follow, in order; empty for any other element, for one used by a nested
  // routine, in a routine with labels or asm code, or whose address is taken.
  std::vector<source::TCodeReference> FlowReferences(const model::TAbsElement* e);
  void NoteDestroyCalls(const model::TAbsElement* e);
  // Objects of classes that some other code frees (components, threads,
  // exceptions, collection items), and objects of unknown class.
  static bool FreesItself(const model::TAbsElement* e);
  // The reference lies on a line that calls a destructor (X.Destroy).
  bool IsDestroyCall(const source::TCodeReference& r) const;
  void CollectUnbalanced(const model::TIdList& list, int section);
  void CollectCreatedTwice(const model::TIdList& list, int section);
  void CollectReadBeforeCreate(const model::TIdList& list, int section);
  void CollectReadAfterFree(const model::TIdList& list, int section);

  std::unique_ptr<TCodeFlow> flow_;
  std::unordered_set<std::uint64_t> destructor_lines_;  // location keys
  std::unordered_set<const model::TAbsBaseElement*> destroy_methods_;  // whose calls are in destructor_lines_
  std::unordered_set<const model::TAbsSubprog*> routines_with_labels_;
  bool local_mode_ = false;  // on while the local objects are collected (else the non-local ones)
  bool all_frees_ = false;   // the item writer lists protected frees too
  // Per module, the try statements by start line; made on first use in a body.
  std::vector<std::vector<const model::TTryStructure*>> tries_;
  bool tries_loaded_ = false;
};

}  // namespace reports
