// Makes the handler of a project the graphical program opens: a
// multi-project for a ".cvm" file, else a project (a ".cvp" file, or a
// Delphi main file or source file with the default options). The one place
// that knows which analysis and report classes the program is built with.
#pragma once

#include <memory>
#include <string>

#include "analysis/analysis_globals.h"
#include "options/app_options.h"
#include "reports/framework/project_handler.h"

namespace gui {

// Where a run of the handler reports. Each may be called from the run's
// threads, so each must be thread-safe. Null: not told.
struct TRunCallbacks {
  // The code handler's caption and text (the parse of a single project).
  analysis::TStatusCallback Status;
  // The code handler's line figure and the lines parsed since its last call.
  analysis::TProgressCallback Progress;
  // The project handler's own status texts.
  reports::framework::TStatusCallback ProjectStatus;
};

// Raises EOwnHandledError when the file cannot be read. An empty file
// gives an unsaved project (multi: an unsaved multi-project).
std::unique_ptr<reports::framework::TProjectHandler> CreateProjectHandler(const std::string& file,
                                                                          options::TAppOptionsHandler& app_options,
                                                                          bool multi = false,
                                                                          const TRunCallbacks& callbacks = {});

bool IsMultiProjectFile(const std::string& file);
bool IsProjectFile(const std::string& file);  // a ".cvp" file

}  // namespace gui
