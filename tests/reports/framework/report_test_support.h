#pragma once

// Helpers shared by the report tests: a temporary folder, file reading, a
// stand-in analysis run, and well-formedness checks of HTML and XML pages.

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reports/framework/analysis_run.h"
#include "tests/support/temp_dir.h"

namespace reports_test {

using test_support::ReadFile;  // bytes, "" when missing
using test_support::TempDir;

// Points the program's data folder (error logs) into a temporary folder.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const std::string& folder);
  ~ScopedDataHome();
};

bool HasBom(const std::string& bytes);
// Lines of a UTF-8 report file without its byte-order mark.
std::vector<std::string> ReadLines(const std::string& path);
std::vector<std::string> ListFiles(const std::string& folder);  // sorted names
std::vector<std::string> LogFiles(const std::string& data_home);  // CVX*.txt of the data folder

// An analysis run that parses nothing: its facts and files are set by the test.
class TStubRun : public reports::framework::TAnalysisRun {
 public:
  struct TScript {
    std::string ErrorText;
    reports::framework::TRunFacts Facts;
    std::vector<std::string> Loaded, NotFound;
    std::vector<std::string> ModuleLines;  // "name;path"
    const model::TIdentifierLists* Lists = nullptr;  // not owned
    const reports::framework::TLocationSource* Locations = nullptr;
  };
  explicit TStubRun(const TScript& script) : script_(script) {}
  void Setup(const reports::framework::TAnalysisSetup& setup) override;
  void SetAnalysisSwitches(std::uint16_t switches) override { switches_ = switches; }
  void ParseProject() override;
  const std::string& GetErrorText() const override { return error_text_; }
  void GatherFileLists(foundation::TAutoStringList& loaded,
                       foundation::TAutoStringList& not_found) override;
  void AddSourceFilesTo(foundation::TAutoStringList& lines) const override;
  std::string ExpandIdeVariables(std::string_view text) const override { return std::string(text); }
  reports::framework::TRunFacts GetRunFacts() const override { return script_.Facts; }
  void ClearRun() override { cleared_ = true; }
  void ReleaseExpressionAnalysis() override { ++expressions_released_; }
  const model::TIdentifierLists* GetIdentifierLists() const override { return script_.Lists; }
  const reports::framework::TLocationSource* GetLocations() const override { return script_.Locations; }

  std::uint16_t switches_ = 0;
  bool cleared_ = false;
  std::atomic<int> expressions_released_{0};
  std::string setup_project_file_;

 private:
  TScript script_;
  std::string error_text_;
};

reports::framework::TAnalysisRunFactory StubFactory(const TStubRun::TScript& script);

// "" when the text is well-formed XML with one root; else the parser's complaint.
std::string XmlProblem(const std::string& text);
// HTML turned into XML (void elements closed, attributes quoted, &nbsp;), then
// checked as XML; also every "&" must start a known entity.
std::string HtmlProblem(const std::string& html);
// The anchor names and the hrefs of an HTML page.
std::set<std::string> HtmlAnchors(const std::string& html);
std::vector<std::string> HtmlLinks(const std::string& html);
// Every link of the page at folder/page resolves to a file and, with "#x", to
// an anchor x of that file. Returns the links that do not.
std::vector<std::string> BrokenLinks(const std::string& folder, const std::string& page);

}  // namespace reports_test
