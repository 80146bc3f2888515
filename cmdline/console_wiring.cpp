/*
 * Builds the handlers for a project and a multi-project run and ties them to the console. Status
 * texts go out through callbacks.Caption, and MakeConsoleForm then sets two hooks on the handler:
 * OnErrorMessage throws the text it is given, and CheckReportRun, set only when there are limits,
 * holds the hit counts against them. The hooks refer to the handler and its options and hold a
 * bare pointer to the limits, so the handler must not move and the limits must live until the run
 * is over.
 */
#include "cmdline/console_wiring.h"

#include "reports/framework/code_handler_run.h"
#include "cmdline/console_program.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/code_handler_member_run.h"
#include "reports/report_classes.h"

namespace cmdline {

namespace {

// The caption function is copied into the result, which therefore does not depend on callbacks
// staying alive. It is tested before use because calling an empty std::function throws.
std::function<void(const std::string&)> StatusOf(const TConsoleCallbacks& callbacks) {
  return [caption = callbacks.Caption](const std::string& text) {
    if (caption) caption(text, "");
  };
}

// A member run's two status texts as one caption line ("" texts dropped).
analysis::TStatusCallback MemberStatusOf(const TConsoleCallbacks& callbacks) {
  return [caption = callbacks.Caption](const std::string& text1, const std::string& text2) {
    // "Parsing" and "a.pas" become "Parsing a.pas"; with an empty second text the first goes out
    // without a trailing space.
    const std::string text = text2.empty() ? text1 : text1 + " " + text2;
    if (caption && !text.empty()) caption(text, "");
  };
}

}  // namespace

std::unique_ptr<reports::framework::TProjectHandler> CreateConsoleProjectHandler(
    const std::string& project_file, bool reports_wanted, options::TAppOptionsHandler& app_options,
    const TConsoleCallbacks& callbacks, TLimitChecker* limits) {
  // The code handler gets the console's printers: its status texts become
  // caption lines, its line counts go to the counter.
  auto handler = std::make_unique<reports::framework::TProjectHandler>(
      project_file, reports_wanted, reports::framework::CodeHandlerRunFactory(callbacks.Caption, callbacks.Counter),
      reports::StandardReportClasses(), app_options, StatusOf(callbacks));
  MakeConsoleForm(*handler, limits);
  return handler;
}

void MakeConsoleForm(reports::framework::TProjectHandler& handler, TLimitChecker* limits) {
  // Set before the test for limits, so an error text ends the run whether or not there are any.
  // The exception passes out through the code that called the hook.
  handler.OnErrorMessage = [](const std::string& text) { throw EConsoleRunFailed(text); };
  if (!limits) return;
  const options::TProjectOptionsHandler& options_handler = handler.ProjectOptions();
  TLimitCheckSource hits;
  // The enabled sections of the switched-on kinds.
  hits.SectionSet = [&options_handler](int kind) -> options::TSectionSet {
    // The options are fetched at each call, not copied when the hook is set, so the check sees
    // them as they stand when it runs. A kind that is switched off yields 0, the empty set.
    const options::TProjectOptions& o = options_handler.Options();
    return o.ReportOn[kind] ? o.SectionSets[kind] : 0;
  };
  hits.Hits = [&options_handler](int kind, int section) { return options_handler.GetReportHits(kind, section); };
  hits.NotExamined = [&handler](int kind, int section) { return handler.SectionNotExaminedReason(kind, section); };
  // hits is copied into the hook because the local variable is gone once this function returns.
  handler.CheckReportRun = [limits, hits] { return CheckLimits(*limits, hits); };
}

// Only callbacks.Caption is used here; unlike the project handler above, this one is not given
// callbacks.Counter.
std::unique_ptr<reports::framework::TMultiProjectHandler> CreateConsoleMultiProjectHandler(
    const std::string& multi_project_file, bool reports_wanted, options::TAppOptionsHandler& app_options,
    const TConsoleCallbacks& callbacks, TLimitChecker* limits) {
  // Each member's code handler sends its status texts as caption lines.
  auto handler = std::make_unique<reports::framework::TMultiProjectHandler>(
      multi_project_file, reports_wanted, reports::framework::CodeHandlerMemberRunFactory(MemberStatusOf(callbacks)),
      reports::StandardReportClasses(), app_options, StatusOf(callbacks));
  MakeConsoleForm(*handler, limits);
  return handler;
}

// The twin of the project overload, written out again because the options come from another type;
// a change to the hooks of one belongs in both.
void MakeConsoleForm(reports::framework::TMultiProjectHandler& handler, TLimitChecker* limits) {
  handler.OnErrorMessage = [](const std::string& text) { throw EConsoleRunFailed(text); };
  if (!limits) return;
  const options::TMultiProjectOptionsHandler& options_handler = handler.MultiOptions();
  TLimitCheckSource hits;
  hits.SectionSet = [&options_handler](int kind) -> options::TSectionSet {
    const options::TMultiProjectOptions& o = options_handler.Options();
    return o.ReportOn[kind] ? o.SectionSets[kind] : 0;
  };
  hits.Hits = [&options_handler](int kind, int section) { return options_handler.GetReportHits(kind, section); };
  hits.NotExamined = [&handler](int kind, int section) { return handler.SectionNotExaminedReason(kind, section); };
  handler.CheckReportRun = [limits, hits] { return CheckLimits(*limits, hits); };
}

}  // namespace cmdline
