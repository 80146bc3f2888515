#pragma once

// The Similarity report (kind 19): groups of identifiers of one module whose
// names sound alike (the same four-character Soundex code) but are spelled
// differently, such as FileName and FileNames or Count and Cnt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/code_report.h"

namespace reports {

// The Soundex code of length 4: the first character (a-z in upper case),
// then the digits of the scored letters; H and W join equal digits, vowels
// and other characters part them; filled up with "0".
std::string SoundexCode(std::string_view name);

// One collected identifier, in item order (sorted by code, then line).
struct TSimilarityKey {
  int CodeId = 0;
  int Module = 0;
  int NameId = 0;
  bool Instance = false;  // a field or property instance never groups
};
// The result list as item indexes: each group is one item followed by every
// later item of its module with the same code and another name. Only items
// of one run of equal codes can meet, so each run is walked once by itself.
std::vector<std::size_t> GroupSimilarNames(const std::vector<TSimilarityKey>& keys);

class TSimilarityReport : public framework::TAbsCodeReport {
 public:
  TSimilarityReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TSimilarityReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  // An identifier with its Soundex code, its four bytes packed first to last.
  struct TName {
    const model::TAbsElement* Element;
    std::uint32_t Code;
    int Line;
  };
  void CollectNames(const model::TIdList& list);
  // names_ of every listed identifier, sorted by code, then line.
  void CollectSortedNames();
  // The result list of names_ (as GroupSimilarNames gives it).
  std::vector<std::size_t> GroupNames() const;
  void WriteSimilarities();

  std::vector<TName> names_;  // the section's identifiers while it is written
};

}  // namespace reports
