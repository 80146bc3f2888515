/*
 * Chooses between the two project handler classes by the caller's flag or the file extension, and
 * builds each with its own run factory and the same standard report classes. The caller owns the
 * result.
 */
#include "gui/project_factory.h"

#include <filesystem>

#include "reports/framework/code_handler_member_run.h"
#include "reports/framework/code_handler_run.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/report_classes.h"

namespace gui {

bool IsMultiProjectFile(const std::string& file) {
  // Only the last extension counts, dot included: "a.b.CVM" gives ".CVM" and then ".cvm".
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".cvm";
}

std::unique_ptr<reports::framework::TProjectHandler> CreateProjectHandler(const std::string& file,
                                                                          options::TAppOptionsHandler& app_options,
                                                                          bool multi) {
  namespace fw = reports::framework;
  // The flag is needed for an empty file name, which has no extension and would otherwise give a
  // plain project.
  if (multi || IsMultiProjectFile(file))
    return std::make_unique<fw::TMultiProjectHandler>(file, true, fw::CodeHandlerMemberRunFactory(),
                                                      reports::StandardReportClasses(), app_options);
  return std::make_unique<fw::TProjectHandler>(file, true, fw::CodeHandlerRunFactory(),
                                               reports::StandardReportClasses(), app_options);
}

}  // namespace gui
