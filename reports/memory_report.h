#pragma once

// The Memory report (kind 6): objects that may leak or be used after they
// were freed. Each listed object is followed by the lines where it is created
// and freed.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TTryStructure;
}

namespace reports {

class TMemoryReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = 7;

  TMemoryReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TMemoryReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  // Objects that are created and then freed outside every finally or except
  // part, with code between the two lines that could raise.
  void CollectUnprotectedFree(const model::TIdList& list);
  bool IsUnprotectedFreeAt(const source::TCodeReference& reference) const;
  // Local objects created in the try part of a try..finally statement whose
  // finally part frees them.
  void CollectCreatedInTry(const model::TIdList& list);
  // The innermost try statement holding the line, nullptr when none.
  const model::TTryStructure* InnermostTry(source::TCodeLocation location);
  void WriteCreateLocations(const model::TAbsBaseElement* element, int indent);
  void WriteFreeLocations(const model::TAbsBaseElement* element, int indent);

  bool local_mode_ = false;  // on while the local objects are collected
  bool all_frees_ = false;   // the item writer lists protected frees too
  // Per module, the try statements by start line; made on first use in a body.
  std::vector<std::vector<const model::TTryStructure*>> tries_;
  bool tries_loaded_ = false;
};

}  // namespace reports
