#pragma once

// The Exception report (kind 28). Section 1 is the call tree in which each
// called subprogram's line is followed, in text, by a summary of its
// exception protection: no code, all code protected, and the classes the
// "on" handlers of its try..except statements catch with the lines they
// cover. Section 2 lists every raise statement with what it raises.
//
// The try statements are indexed by module and except line once per report,
// and each subprogram's summary is worked out once, however often it shows.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "reports/calls/call_tree_report.h"

namespace model {
class TTryStructure;
class ILineKindSource;
}

namespace reports {

class TExceptionReport : public TCallTreeReport {
 public:
  TExceptionReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TExceptionReport(framework::TReportFormat format) : TCallTreeReport(format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text) const override;

  // One raise statement of the run's raise list.
  struct TRaise {
    std::string Raised, Module;
    int Line = 0;
  };
  // The entry "raised;module;index;line", split from the right so that a
  // ";" inside the raised expression stays in it.
  static TRaise SplitRaiseEntry(std::string_view entry);

 protected:
  void WriteCallLine(const model::TAbsSubprog* s) override;

 private:
  // The summary lines of s without their indentation: "... no code" or
  // "... Protected code", then "-- Line a-b Class" per handler class.
  struct TSummary {
    std::string head;
    std::vector<std::string> handlers;
  };
  // The summary, made once; valid until the next call.
  const TSummary& SummaryOf(const model::TAbsSubprog* s);
  TSummary MakeSummary(const model::TAbsSubprog* s) const;
  void IndexTries();
  // Whether a code line of s's body lies outside every try statement with
  // an except part, through protected_by_module_.
  bool HasUnprotectedCode(const model::TAbsSubprog& s, const model::ILineKindSource& lines) const;
  void WriteRaisedExceptions();

  // Per module: the try statements with an except part, by except line,
  // each with its position in the run's list.
  std::vector<std::vector<std::pair<std::int32_t, std::size_t>>> tries_by_module_;
  // Per module: the lines those try statements cover, as disjoint ranges
  // (first, last) in ascending order, so that a body is checked without a
  // scan of every try statement of the run.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> protected_by_module_;
  // Each subprogram's summary once made: most are empty, so a subprogram
  // maps to kEmptySummary or to its place in summaries_, not to a summary each.
  static constexpr std::uint32_t kEmptySummary = ~std::uint32_t{0};
  std::unordered_map<const model::TAbsSubprog*, std::uint32_t> summary_of_;
  std::vector<TSummary> summaries_;
};

}  // namespace reports
