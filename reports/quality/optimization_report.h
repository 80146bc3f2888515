#pragma once

// The Optimization report (kind 5): code that could run faster or use less
// memory. Its state: the sets that some sections gather once per body.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "options/section_table.h"
#include "reports/framework/code_report.h"
#include "source/code_location.h"

namespace model {
class TAbsBaseElement;
class TAbsSubprog;
}

namespace reports {

class TOptimizationReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kOptimization);

  TOptimizationReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TOptimizationReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 protected:
  // An OPTI10 item is followed by the line of the block to declare it in.
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  // The rules of the sections, as their rows in WriteBody name them.
  void CollectMissingConstString(const model::TIdList& list, int section);
  void CollectMissingConst(const model::TIdList& list, int section);  // records (2) or arrays (3)
  void CollectWithLocalSubprograms(const model::TIdList& list, int section);
  void CollectVarCanBeOut(const model::TIdList& list, int section);

  void CollectNotOverridden(const model::TIdList& list, int section);
  void CollectReachingOuterLocals(const model::TIdList& list, int section);
  void CollectCalledBeforeBody(const model::TIdList& list, int section);
  void CollectArrayPropertyInOwnMethods(const model::TIdList& list, int section);
  void CollectManagedInlineInLoop(const model::TIdList& list, int section);
  void CollectCanBeInline(const model::TIdList& list, int section);
  void LoadOverriddenNames();
  void LoadReachingRoutines();
  void LoadMemberSets();
  bool MembersChangeable(const model::TAbsBaseElement& parameter) const;
  static bool IsNestedIn(const model::TAbsSubprog& inner, const model::TAbsSubprog& outer);

  static constexpr int kMaxNesting = 64;  // routines nest far less deep
  // Routines already listed in the section on local subprograms.
  std::unordered_set<const model::TAbsElement*> with_local_subprograms_;
  std::unordered_set<int> overridden_names_;  // name ids of overriding methods
  std::unordered_set<const model::TAbsElement*> reaching_routines_;
  // (routine, record type) pairs: a field of the record is set in the routine.
  struct TPairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& p) const {
      return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
    }
  };
  std::unordered_set<std::pair<const void*, const void*>, TPairHash> member_sets_;
  bool overridden_loaded_ = false, reaching_loaded_ = false, member_sets_loaded_ = false;
  // While OPTI10 is written: each listed variable's block.
  std::unordered_map<const model::TAbsElement*, source::TCodeLocation> inline_blocks_;
};

}  // namespace reports
