#pragma once

// The Complexity report (kind 14): lines, code lines, comments, characters
// and decision points of the project, its folders, modules and subprograms
// (section 1), the longest identifier names (section 2), and 22 rankings of
// the largest, most complex and most commented modules, subprograms and
// classes (sections 3 to 24), each with a bar chart in HTML.
//
// Everything the sections need is computed once per report in side tables
// (metrics per subprogram, decision-point totals per module); the model is
// only read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/chart.h"
#include "reports/framework/code_report.h"
#include "reports/metrics_common.h"

namespace model {
class TAbsSubprog;
}
namespace source {
class TSourceModule;
}

namespace reports {

class TComplexityReport : public framework::TAbsCodeReport, public framework::IChartSource {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kComplexity);

  TComplexityReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TComplexityReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void WriteAbbreviations() override;
  std::string GetSectionTitle(int section) const override;

  void CreateChartSeries(framework::TChart& chart, int Number) override;
  void FillChartSeries(framework::TChart& chart, int Number) override;
  void SetupChart(framework::TChart& chart, int Number) override;

  // The nine measures of a table row; -1 is unknown.
  struct TMetrics {
    int Lines = -1, LOC = -1, CommentLines = -1, DP = -1, AverageLength = -1;
    long long CommentChars = -1, Chars = -1;
  };
  // One subprogram's measures and its raw decision points, kept for every
  // subprogram of the report: 32-bit counts (a subprogram's characters fit).
  struct TSubMetrics {
    std::int32_t Lines = -1, LOC = -1, CommentLines = -1, DP = -1, AverageLength = -1, RawDP = -1;
    std::int32_t CommentChars = -1, Chars = -1;
    TMetrics Table() const { return {Lines, LOC, CommentLines, DP, AverageLength, CommentChars, Chars}; }
  };

 private:
  // A candidate of a ranking: the element a row shows (null for a module)
  // and, once ranked, the place of its row text, which breaks ties. A
  // ranking makes the texts of the rows that can be shown only; when very
  // many rows tie for the last shown place, every text of the set is ranked
  // once for all its rankings.
  struct TCandidate {
    const model::TAbsElement* Element = nullptr;
    int Rank = 0;  // the row text's place ignoring case; equal texts share it
    int Measured = -1;  // a subprogram's place in measured_subs_, -1 when not there
  };
  struct TCandidates {
    bool Made = false;
    bool Ranked = false;           // every candidate has its Rank
    bool Modules = false;          // the candidates of counted_modules_, in its order
    std::vector<TCandidate> List;  // in the order of the collected items
    int NameWidth = 0;             // the name column the texts are made with
  };
  // A ranked row: its value and its candidate's place in its TCandidates,
  // which also orders equal texts. Eight bytes: a ranking holds one per
  // candidate of a value that can show.
  struct TRankedRow {
    int Value = 0;
    std::uint32_t Position = 0;
  };
  // A module block's walk: each subprogram with what its display text is
  // made of (the owner type only on a method's own line).
  struct TVisit {
    const model::TAbsSubprog* Sub;
    const model::TPascalType* Owner;
    int Depth;
  };

  void PrepareRun();
  const TSubMetrics& SubMetrics(const model::TAbsSubprog* sub);
  // The measures of measured_subs_[place], made on first use.
  const TSubMetrics& MeasuredAt(std::size_t place);
  int MeasuredPlace(const model::TAbsSubprog* sub) const;
  void Measure(const model::TAbsSubprog* sub, TSubMetrics& m) const;
  TMetrics ModuleMetrics(int module_index) const;
  std::vector<const model::TAbsSubprog*> CollectTableSubprograms() const;
  // Calls visit with each subprogram of the table, in list order.
  template <class F>
  void ForEachTableSubprogram(F&& visit) const;
  // The walk of one module: its routines, then the methods of each of its
  // class, object and record types, nested routines after their parent.
  std::vector<std::vector<TVisit>> WalkModule(int module_index) const;
  static std::string VisitText(const TVisit& visit);
  static std::size_t VisitTextLength(const TVisit& visit);
  void AddToBuckets(const model::TAbsSubprog* sub);
  void SortBuckets();
  void ReleaseBuckets();
  void SortModules(std::vector<int>& modules) const;
  void SortSubprograms(std::vector<const model::TAbsSubprog*>& subs);

  void WriteTable();
  // The table is written line by line, its texts made as they are written;
  // width is the text format's name column. No measures: an empty line.
  void WriteTableHead(std::size_t width);
  void WriteTableLine(std::string_view name, const TMetrics* m, std::size_t width);
  void WriteTableEnd();
  void WriteLongNames();
  void WriteModuleRanking(int section, int index, const char* tag);
  void WriteSubprogramRanking(int section, int index, const char* tag);
  void WriteClassRanking(int section, int index, const char* tag);
  TCandidates& ModuleCandidates();
  TCandidates& SubprogramCandidates();
  TCandidates& ClassCandidates();
  // The upper-cased texts of a candidate set in list order, end to end.
  struct TFoldedTexts {
    std::string Block;
    std::vector<std::size_t> Ends;  // where each text ends in Block
    void Add(std::string_view text);
    std::string_view Text(std::size_t i) const;
  };
  // Gives each candidate the place of its text ignoring letter case, as
  // CompareText orders it.
  static void RankTexts(std::vector<TCandidate>& list, TFoldedTexts folded);
  void RankCandidates(TCandidates& set);
  // Puts the shown rows first, in the order they are written: largest value
  // first; equal values by their row text ignoring case, descending; equal
  // texts in collected order.
  void OrderShownRows(TCandidates& set, std::vector<TRankedRow>& rows, std::size_t shown);
  // The row text of the candidate at position of set: the module name for a
  // module, else the name, kind and location columns.
  std::string CandidateText(const TCandidates& set, std::size_t position) const;
  // The candidates of the sorted elements, under the current name column.
  void MakeCandidates(TCandidates& set, std::vector<const model::TAbsElement*> elements);
  void WriteRanking(int section, int index, const char* tag, TCandidates& set,
                    const std::vector<int>& values);
  void WriteNone();
  // The nine cell texts of a table line.
  static std::array<std::string, 9> MetricsCells(const TMetrics& m);

  const source::TSourceModuleList* modules_ = nullptr;
  // The run's subprograms sorted by address, with their measures in the
  // same places: flat tables, not a node per subprogram.
  std::vector<const model::TAbsSubprog*> measured_subs_;
  std::vector<TSubMetrics> sub_metrics_;
  std::vector<bool> measured_;
  std::unordered_map<const model::TAbsSubprog*, TSubMetrics> other_metrics_;  // of any other subprogram
  std::vector<int> module_dp_;  // per module index, decision-point total
  std::vector<int> counted_modules_;  // reported and loaded, in the run's order
  std::size_t longest_visit_ = 0;     // the longest subprogram text of the table
  // Subprograms of the table by where the walk meets them: per module the
  // routines at top level, per type its methods, per routine its nested ones.
  // Flat lists sorted by their key once filled (SortBuckets), each key's
  // subprograms in the order they were added.
  template <class K>
  struct TBucketEntry {
    K Key;
    const model::TAbsSubprog* Sub;
  };
  std::vector<TBucketEntry<int>> top_level_;
  std::vector<TBucketEntry<const model::TAbsBaseElement*>> nested_, methods_;  // by routine, by type
  std::size_t bucketed_ = 0;  // the subprograms PrepareRun put in the buckets
  bool buckets_kept_ = false;  // they stay for the table, which walks them in the same order
  std::unordered_map<int, std::vector<const model::TAbsBaseElement*>> module_types_;
  TCandidates module_candidates_, subprogram_candidates_, class_candidates_;
  framework::THtmlStrings table_classes_;  // the table's cell classes and alignments in HTML
  framework::THtmlAlignArray table_aligns_;
  std::string line_;  // a text table line, its room kept from line to line
  std::vector<TRankedRow> shown_;  // the rows of the ranking being written, for its chart
  const TCandidates* shown_set_ = nullptr;  // their candidates
  bool prepared_ = false;
};

}  // namespace reports
