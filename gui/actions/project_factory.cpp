#include "gui/actions/project_factory.h"

#include <filesystem>

#include "analysis/code_handler.h"
#include "options/project_options.h"
#include "reports/framework/code_handler_member_run.h"
#include "reports/framework/code_handler_run.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/report_classes.h"

namespace gui {

namespace {

// The code handler's own callbacks honour Stop; this run keeps them and only
// tells them where to deliver.
class TWindowCodeHandlerRun : public reports::framework::TCodeHandlerRun {
 public:
  // The window's runs keep the browsing index for the editor's navigator.
  TWindowCodeHandlerRun(analysis::TStatusCallback status, analysis::TProgressCallback progress)
      : TCodeHandlerRun(nullptr, nullptr, true), status_(std::move(status)), progress_(std::move(progress)) {}

  void Setup(const reports::framework::TAnalysisSetup& setup) override {
    TCodeHandlerRun::Setup(setup);
    if (CodeHandler()) CodeHandler()->SetWindowSinks(status_, progress_);
  }

 private:
  analysis::TStatusCallback status_;
  analysis::TProgressCallback progress_;
};

// A member of a multi-project: its parse tells the window as a single
// project's does, and Stop reaches it the same way.
class TWindowMemberRun : public reports::framework::TCodeHandlerMemberRun {
 public:
  TWindowMemberRun(analysis::TStatusCallback status, analysis::TProgressCallback progress)
      : status_(std::move(status)), progress_(std::move(progress)) {}

  void Setup(const reports::framework::TAnalysisSetup& setup) override {
    TCodeHandlerMemberRun::Setup(setup);
    if (analysis::TCodeHandler* handler = Run().CodeHandler()) handler->SetWindowSinks(status_, progress_);
  }

 private:
  analysis::TStatusCallback status_;
  analysis::TProgressCallback progress_;
};

std::string LowerExtension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

bool IsProjectFile(const std::string& file) { return LowerExtension(file) == ".cvp"; }

bool IsMultiProjectFile(const std::string& file) {
  return LowerExtension(file) == ".cvm";
}

std::unique_ptr<reports::framework::TProjectHandler> CreateProjectHandler(const std::string& file,
                                                                          options::TAppOptionsHandler& app_options,
                                                                          bool multi,
                                                                          const TRunCallbacks& callbacks) {
  namespace fw = reports::framework;
  if (multi || IsMultiProjectFile(file)) {
    auto handler = std::make_unique<fw::TMultiProjectHandler>(
        file, true,
        [status = callbacks.Status, progress = callbacks.Progress]() -> std::unique_ptr<fw::IMultiMemberRun> {
          return std::make_unique<TWindowMemberRun>(status, progress);
        },
        reports::StandardReportClasses(), app_options, callbacks.ProjectStatus);
    // A new multi-project writes into the documents folder, as a new project
    // does; the program's own folder is seldom writable.
    if (file.empty()) handler->MultiOptions().Options().ReportDir = options::DefaultProjectReportDir();
    return handler;
  }
  fw::TAnalysisRunFactory factory = [status = callbacks.Status, progress = callbacks.Progress] {
    return std::unique_ptr<fw::TAnalysisRun>(std::make_unique<TWindowCodeHandlerRun>(status, progress));
  };
  // A Delphi main file or unit is the project's main file, never its
  // project file: saving the project must not overwrite the source.
  if (!file.empty() && !IsProjectFile(file)) {
    auto handler = std::make_unique<fw::TProjectHandler>("", true, std::move(factory),
                                                         reports::StandardReportClasses(), app_options,
                                                         callbacks.ProjectStatus);
    handler->ProjectOptions().Options().Parser.Path = file;
    return handler;
  }
  return std::make_unique<fw::TProjectHandler>(file, true, std::move(factory), reports::StandardReportClasses(),
                                               app_options, callbacks.ProjectStatus);
}

}  // namespace gui
