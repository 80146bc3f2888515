#pragma once
// Makes the analysis handlers of a console run: the one place that knows
// which code handler and which report classes the program is built with.

#include <functional>
#include <memory>
#include <string>

#include "cmdline/limit_checker.h"
#include "options/app_options.h"
#include "reports/framework/project_handler.h"

namespace reports::framework {
class TMultiProjectHandler;
}

namespace cmdline {

struct TConsoleCallbacks {
  // A progress caption and its text (the console writes them as one line).
  std::function<void(const std::string& caption, const std::string& text)> Caption;
  // The current line figure and the lines parsed since the last call.
  std::function<void(int value, int delta)> Counter;
};

// project_file is empty for a source file. Raises EOwnHandledError when the
// project file cannot be read. The handler has its console form (below).
std::unique_ptr<reports::framework::TProjectHandler> CreateConsoleProjectHandler(
    const std::string& project_file, bool reports_wanted, options::TAppOptionsHandler& app_options,
    const TConsoleCallbacks& callbacks, TLimitChecker* limits);

// The console form of a project handler: an error text of the run ends it
// with EConsoleRunFailed, and the limits (when given; not owned) are checked
// inside the report run, so that a violation ends the run with its lines
// before the help project and the save of the project file.
void MakeConsoleForm(reports::framework::TProjectHandler& handler, TLimitChecker* limits);

// Raises EOwnHandledError when the multi-project file cannot be read. The
// members run on the code handler; the handler has its console form.
std::unique_ptr<reports::framework::TMultiProjectHandler> CreateConsoleMultiProjectHandler(
    const std::string& multi_project_file, bool reports_wanted, options::TAppOptionsHandler& app_options,
    const TConsoleCallbacks& callbacks, TLimitChecker* limits);

// The same console form for a multi-project: its hit counts are held
// against the limits before its help project and its save.
void MakeConsoleForm(reports::framework::TMultiProjectHandler& handler, TLimitChecker* limits);

}  // namespace cmdline
