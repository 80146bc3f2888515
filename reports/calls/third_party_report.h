#pragma once

// The Third-party Dependencies report (kind 23): what the project takes
// from code outside its folder. The third-party elements (interfaced
// elements of modules outside the project folder) are chosen before the
// reports run; this report keeps those that a module of the project
// references and lists their folders (section 1), modules (2), the
// identifiers (3), the identifiers with the project locations that use
// them (4) and the class and interface types among them (5).

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/framework/code_report.h"
#include "source/code_reference.h"

namespace reports {

class TThirdPartyDependencyReport : public framework::TAbsCodeReport {
 public:
  TThirdPartyDependencyReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TThirdPartyDependencyReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text, int column) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 private:
  // Sorted with letter case ignored; a name equal to one met earlier is dropped.
  struct TTextLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  using TNameSet = std::set<std::string, TTextLess>;
  void AddItem(const model::TAbsElement* element);
  void CollectReferenced();
  bool DoWrite() const { return !Items.empty() || !HideZeroItems; }
  void WriteFolders();
  void WriteNameList(const TNameSet& names, std::string_view tag);
  void WriteWithLocations();

  TNameSet folders_, modules_;  // see TNameSet
  std::vector<framework::TReportItem> kept_;  // referenced items, in item order
  // The accepted references of each kept element, in reference order.
  std::unordered_map<const model::TAbsElement*, source::TCodeReferenceList> referencing_;
};

}  // namespace reports
