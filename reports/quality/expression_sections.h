#pragma once

// The report sections that show what the run's expression analysis found:
// its finding lists (constant conditions, float comparisons, mixed
// operators, redundant parentheses, common subexpressions, conditions
// checked twice, default arguments), the for loops it marked, and the rules
// read from its collected expressions (self-assignments, lost swaps, nil
// dereferences). Each finding is one line: "Module (line) Routine: source
// line", with the finding's extra text in parentheses. The rules are in
// docs/reports/.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace analysis {
class TExprManager;
}
namespace source {
class TSourceModuleList;
}
namespace reports::framework {
class TProjectHandler;
}

namespace reports {

// What an expression section lists.
enum class TExpressionRule : std::uint8_t {
  kFindings,         // one finding list of the analysis (TExpressionSection::FindingKind)
  kBadForLoops,      // for statements whose end value is one past the last item
  kSelfAssignments,  // X := X
  kLostSwaps,        // A := B; B := A
  kNilDereferences,  // P := nil; ... P^
  kSameArguments,    // Swap(A, A)
};

struct TExpressionSection {
  int Kind = 0;
  int Section = 0;
  TExpressionRule Rule = TExpressionRule::kFindings;
  int FindingKind = 0;  // analysis::TExprCommentKind for kFindings
};

// The expression section (kind, section) of a report; nullptr when the
// section is none of them.
const TExpressionSection* FindExpressionSection(int kind, int section);

// Gathers the lines of every expression section the run writes, once per
// run, and then frees the run's expression analysis: no report reads it
// after that. The reports that write expression sections call it as their
// body starts; the first gathers, the others wait for it. Without a project
// the sections gather their own lines as they are written.
void GatherExpressionSections(framework::TAbsCodeReport& report, framework::TProjectHandler* project);

class TExpressionSectionWriter {
 public:
  // note: tells the report's item listener of a line written (the report's
  // own protected hook).
  using TNoteItem = std::function<void(int section, const framework::TReportItem& item)>;
  // project: the run whose expression analysis and source lines the
  // sections show; without a parse they are empty.
  TExpressionSectionWriter(framework::TAbsCodeReport& report, framework::TProjectHandler* project,
                           TNoteItem note);

  // Writes the section through the report's section writer; its hits are
  // the lines not suppressed for it.
  void Write(const TExpressionSection& section);
  // The run's gathered lines of every section it writes (see
  // GatherExpressionSections); nullptr without a project.
  std::shared_ptr<const void> GatherAll() const;

  // One line of a section.
  struct TLine {
    source::TCodeLocation Location;
    std::string Text;     // the trimmed source line, or the repeated expression
    std::string SeeAlso;  // extra text, may be empty
  };

 private:
  std::vector<TLine> Gather(const TExpressionSection& section) const;
  std::vector<TLine> LinesOf(const TExpressionSection& section) const;
  void WriteLines(int section);

  framework::TAbsCodeReport& report_;
  framework::TProjectHandler* project_ = nullptr;
  const analysis::TExprManager* manager_ = nullptr;
  const source::TSourceModuleList* modules_ = nullptr;
  TNoteItem note_;
  std::vector<TLine> lines_;  // in the order of the report's items
};

}  // namespace reports
