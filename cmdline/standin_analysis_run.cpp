/*
 * Runs a project by finding its main file and counting the lines in it, with no analysis of the
 * code. Setup takes over the paths and compiler facts, ParseProject locates and reads the file and
 * adds the line count and timing, and the getters hand out what these two left in the members.
 * Setup has to come first, since ParseProject works on the stored paths. The other overrides do
 * nothing or give back empty results, except that ExpandIdeVariables returns its text unchanged.
 */
#include "cmdline/standin_analysis_run.h"

#include <chrono>
#include <cstdio>

#include "foundation/path_utils.h"
#include "foundation/text_file.h"

namespace cmdline {

namespace {

using reports::framework::TAnalysisSetup;
using reports::framework::TRunFacts;

class TStandInAnalysisRun : public reports::framework::IMultiMemberRun {
 public:
  void Setup(const TAnalysisSetup& setup) override {
    main_file_ = setup.Parser ? foundation::NormalizePath(setup.Parser->Path) : std::string();
    project_file_ = setup.ProjectFile;
    facts_ = TRunFacts();
    if (setup.Parser) {
      facts_.CompilerTarget = setup.Parser->Compiler;
      facts_.Defines = setup.Parser->Defines;
    }
  }
  void SetAnalysisSwitches(std::uint16_t) override {}
  void ParseProject() override {
    error_text_.clear();
    std::string file = main_file_;
    // A relative main file is taken from the folder of the project file: with project
    // /p/app.dproj, src/app.dpr is looked for as /p/src/app.dpr.
    if (!file.empty() && !foundation::IsAbsolutePath(file) && !project_file_.empty())
      file = foundation::CombinePathCanonical(foundation::ExtractFileDir(project_file_), file);
    auto found = foundation::FindFileCaseInsensitive(file);
    if (!found) {
      // A file not found is recorded for GetErrorText, not thrown, and named as set up rather than
      // by the combined path.
      error_text_ = "Cannot find " + main_file_;
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    facts_.ParsedLines = static_cast<std::int64_t>(foundation::SplitLines(foundation::ReadTextFile(*found).text).size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    facts_.ParseSeconds = text;
    // Two clock readings may be equal, so a zero time gives rate 0 instead of a division by zero;
    // 3000 lines in 0.5 seconds give 6000.
    const double rate = seconds > 0 ? static_cast<double>(facts_.ParsedLines) / seconds : 0.0;
    facts_.ParseRate = std::to_string(static_cast<std::int64_t>(rate));
    loaded_ = *found;
  }
  const std::string& GetErrorText() const override { return error_text_; }
  void GatherFileLists(foundation::TAutoStringList& loaded, foundation::TAutoStringList& not_found) override {
    loaded.Clear();
    not_found.Clear();
    if (!loaded_.empty()) loaded.Add(loaded_);
  }
  void AddSourceFilesTo(foundation::TAutoStringList&) const override {}
  std::string ExpandIdeVariables(std::string_view text) const override { return std::string(text); }
  TRunFacts GetRunFacts() const override { return facts_; }
  void ClearRun() override {}
  void SetIdentifierExcludeDirs(const std::vector<options::TFolderEntry>&) override {}
  std::vector<reports::framework::TMemberIdentifier> Identifiers(reports::framework::TMergeList) const override {
    return {};
  }
  std::vector<reports::framework::TMemberModule> Modules() const override { return {}; }

 private:
  std::string main_file_;
  std::string project_file_;
  std::string error_text_;
  std::string loaded_;
  TRunFacts facts_;
};

}  // namespace

std::unique_ptr<reports::framework::IMultiMemberRun> MakeStandInAnalysisRun() {
  return std::make_unique<TStandInAnalysisRun>();
}

}  // namespace cmdline
