// Makes the handler of a project the graphical program opens: a
// multi-project for a ".cvm" file, else a project (a ".cvp" file, or a
// Delphi main file or source file with the default options). The one place
// that knows which analysis and report classes the program is built with.
#pragma once

#include <memory>
#include <string>

#include "options/app_options.h"
#include "reports/framework/project_handler.h"

namespace gui {

// Raises EOwnHandledError when the file cannot be read. An empty file
// gives an unsaved project (multi: an unsaved multi-project).
std::unique_ptr<reports::framework::TProjectHandler> CreateProjectHandler(const std::string& file,
                                                                          options::TAppOptionsHandler& app_options,
                                                                          bool multi = false);

bool IsMultiProjectFile(const std::string& file);

}  // namespace gui
