#pragma once

// The Object-oriented metrics report (kind 15): per class, object and record
// type of the reported modules the weighted methods (mean decision points),
// the depth of inheritance, the number of children, the coupling to other
// types, the response set and the lack of cohesion, one section per metric.
//
// The methods, fields and child counts are grouped by owner type once; the
// coupling pairs are a hash set built in one walk over the members'
// references. The model is only read.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TAbsSubprog;
class TPascalType;
}

namespace reports {

// Text of a mean rounded to one significant digit and written with one
// decimal ("3.0", "0.3"); a rounded value of 10 or more as "1.0E+01".
std::string OneDigitMeanText(double mean);

class TOoMetricsReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kOOMetrics);

  TOoMetricsReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TOoMetricsReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  using TPair = std::pair<const void*, const void*>;
  struct TPairHash {
    std::size_t operator()(const TPair& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  // One pair per unordered couple: the smaller address first.
  static TPair Unordered(const void* a, const void* b) { return a < b ? TPair{a, b} : TPair{b, a}; }

  void CollectTypes();
  void IndexMembers();
  // The methods of the type not suppressed for the section, by display
  // name; equal names in the reverse of their collection order. Without
  // by_name in reverse collection order (for counts and sets).
  std::vector<const model::TAbsSubprog*> CollectMethods(const model::TPascalType* type, int section,
                                                        bool by_name = true) const;
  void BuildCouplingPairs();
  void CollectCouplings(const model::TAbsBaseElement* member);
  int CalcLCOM(const model::TPascalType* type) const;
  // The method whose body holds the location: the subprogram there, or the
  // nearest enclosing one with an owner type; nullptr outside any body.
  const model::TAbsSubprog* MethodAt(source::TCodeLocation location) const;

  void WriteWMC();
  void WriteDIT();
  void WriteNOC();
  void WriteCBO();
  void WriteRFC();
  void WriteLCOM();
  void WriteMetric(std::string_view label, long long value, const char* tag, const model::TAbsElement* type);
  void TableOn();
  void TableOff();
  // A type's qualified name and location text, made once: each section
  // writes every type again. Both views stay valid through the report.
  struct TTypeTexts {
    std::string_view QualifiedName, Location;
  };
  TTypeTexts TextsOf(const model::TAbsElement* type);

  const model::TPascalType* tobject_ = nullptr;
  std::vector<const model::TPascalType*> types_;  // the measured types, sorted
  // Members are kept only for the measured types, each type's end to end
  // in collection order: type i (its place in types_) has members
  // starts[i]..starts[i+1]. One list each spares a list per type.
  std::unordered_map<const model::TPascalType*, std::uint32_t> type_index_;  // place in types_
  std::vector<std::uint32_t> method_starts_, field_starts_;
  std::vector<const model::TAbsSubprog*> methods_;
  std::vector<const model::TAbsBaseElement*> fields_;
  std::vector<int> children_;  // per place in types_
  // Coupling pairs (used type, using type) in the order they were found.
  std::vector<std::pair<const model::TPascalType*, const model::TPascalType*>> pairs_;
  std::unordered_set<TPair, TPairHash> pair_set_;
  std::unordered_map<const model::TPascalType*, std::vector<const model::TPascalType*>> coupled_;
  std::unordered_map<const model::TPascalType*, int> used_count_;  // pairs whose used type is the key
  bool pairs_built_ = false;
  // The made texts in blocks that never move (no copy to grow), each
  // type's name and its location; a type maps to its place in
  // type_text_spans_ (a string pair each costs about twice as much, and
  // most texts outgrow a string's own buffer).
  struct TTextSpan {
    std::uint32_t NameStart, NameLength, LocationStart, LocationLength;
  };
  std::unordered_map<const model::TAbsElement*, std::uint32_t> type_text_of_;
  framework::TTextBlocks type_texts_;
  std::vector<TTextSpan> type_text_spans_;
};

}  // namespace reports
