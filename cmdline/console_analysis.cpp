#include "cmdline/console_analysis.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <utility>

#include "cmdline/console_program.h"
#include "analysis/code_handler.h"
#include "cmdline/console_wiring.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_file.h"
#include "options/app_options.h"
#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "options/section_targets.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/report_folder_lock.h"

namespace cmdline {

std::atomic<std::int64_t> ParseLineTotal{0};

using TProjectHandlerPtr = reports::framework::TProjectHandler*;

namespace {

std::atomic<int> stop_signal{0};
std::mutex running_lock;
TProjectHandlerPtr running = nullptr;  // guarded by running_lock

// Makes the handler the one a stop reaches while the scope lasts.
struct TRunningHandler {
  explicit TRunningHandler(reports::framework::TProjectHandler& handler) {
    std::lock_guard<std::mutex> guard(running_lock);
    running = &handler;
    if (stop_signal.load() != 0) handler.RequestStop();
  }
  ~TRunningHandler() {
    std::lock_guard<std::mutex> guard(running_lock);
    running = nullptr;
  }
  TRunningHandler(const TRunningHandler&) = delete;
  TRunningHandler& operator=(const TRunningHandler&) = delete;
};

using reports::framework::TMultiProjectHandler;
using reports::framework::TProjectHandler;
using reports::framework::CheckReportFolder;
using reports::framework::TMadeReportFolders;
using foundation::ShownPath;

enum class TConsoleProjectKind { kProject, kMultiProject, kSourceFile };

TConsoleProjectKind KindOfPath(const std::string& path) {
  const std::string ext = foundation::ExtractFileExt(path);
  if (foundation::SameText(ext, ".cvm")) return TConsoleProjectKind::kMultiProject;
  if (foundation::SameText(ext, ".cvp")) return TConsoleProjectKind::kProject;
  return TConsoleProjectKind::kSourceFile;
}

// The files-parsed line of the header.
const char* FilesParsedText(analysis::TFilesParsed files_parsed) {
  switch (files_parsed) {
    case analysis::TFilesParsed::kAll: return "Files parsed: All";
    case analysis::TFilesParsed::kMainAndDirect: return "Files parsed: Main file and referenced";
    case analysis::TFilesParsed::kMainOnly: return "Files parsed: Only main file";
  }
  return "Files parsed: ";
}

// What a run can read as its main file: Pascal sources, package and project
// sources (Delphi and Free Pascal), and the IDE project file naming one.
constexpr std::string_view kMainFileExtensions[] = {".pas", ".pp", ".dpr", ".dpk", ".lpr", ".dproj"};
constexpr const char* kExpectedFiles =
    "expected a Pascal source or project file (.pas, .pp, .dpr, .dpk, .lpr, .dproj, .cvp or .cvm)";

void CheckNotAFolder(const std::string& path) {
  const std::optional<std::string> found = foundation::FindFileCaseInsensitive(path);
  std::error_code ec;
  if (found && std::filesystem::is_directory(*found, ec))
    throw foundation::EOwnHandledError(*found + " is a folder: " + kExpectedFiles);
}

// What kind of file other than a regular one the path names, told without
// opening it: opening a FIFO blocks, reading a device never ends.
std::string SpecialFileKind(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (fs::status(path, ec).type()) {
    case fs::file_type::regular: return "";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

// The main file as the run reads it (IDE variables expanded, relative to the
// project file) must be a Pascal file: the errors are worded here, so that
// they name the argument.
void CheckMainFile(const TProjectHandler& handler, const std::string& project_file) {
  const std::string main_file = handler.ProjectOptions().Options().Parser.Path;
  if (foundation::Trim(main_file).empty())
    throw foundation::EOwnHandledError((project_file.empty() ? std::string("The project") : project_file) +
                                       " names no main file: " + kExpectedFiles);
  std::string path = foundation::NormalizePath(
      handler.CodeHandler() ? handler.CodeHandler()->ExpandIdeVariables(main_file) : main_file);
  if (!foundation::IsAbsolutePath(path) && !project_file.empty())
    path = foundation::CombinePathCanonical(foundation::ExtractFileDir(project_file), path);
  if (path.empty()) throw foundation::EOwnHandledError("Cannot find " + path);
  if (!foundation::FindFileCaseInsensitive(path)) {
    // A name too long for the system is no missing file.
    const std::string why = foundation::NoFileReason(path, ShownPath(path));
    throw foundation::EOwnHandledError(why.empty() ? "Cannot find " + path : why);
  }
  CheckNotAFolder(path);
  const std::string ext = foundation::ExtractFileExt(path);
  bool known = false;
  for (std::string_view e : kMainFileExtensions) known = known || foundation::SameText(ext, e);
  if (!known) throw foundation::EOwnHandledError(path + " is not a Pascal file: " + kExpectedFiles);
  const std::string found = *foundation::FindFileCaseInsensitive(path);
  if (const std::string kind = SpecialFileKind(found); !kind.empty())
    throw foundation::EOwnHandledError(found + " is " + kind + ": expected Pascal source");
  if (const std::string reason = foundation::FileNotTextReason(found); !reason.empty())
    throw foundation::EOwnHandledError(found + " " + reason + ": expected Pascal source");
}

// A report that failed was logged and the others were written: the run
// still fails, so that a build script never takes lost reports for success.
// One line per report not written, with the system's reason; the count is
// the one Status gives (Status itself is named when it failed too).
void CheckNoReportFailed(const TProjectHandler& handler, std::ostream& out) {
  if (handler.GetFailedReportCount() == 0) return;
  std::vector<int> kinds = handler.NotWrittenReports();
  constexpr int kStatusKind = static_cast<int>(options::TReportKind::kStatus);
  if (handler.ReportFailed(kStatusKind)) kinds.push_back(kStatusKind);
  out << "\n";
  for (int kind : kinds) {
    std::string reason = handler.FailedReportReason(kind);
    if (reason.empty()) reason = "not started after the failure";
    out << options::ReportNameOfKind(kind) << " Report not written: " << ConsoleName(reason) << "\n";
  }
  const std::string log_file = handler.FailureLogFile();
  if (!log_file.empty()) out << "Details: " << ConsoleName(log_file) << "\n";
  const std::size_t count = kinds.size();
  throw foundation::EOwnHandledError(std::to_string(count) + (count == 1 ? " report" : " reports") +
                                     " not written: the reports are incomplete");
}

std::string SignalName(int signal_number) {
  switch (signal_number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "signal " + std::to_string(signal_number);
  }
}

// A stop before the reports (during the parse) writes no Status: the
// earlier run's would stay in the folder and read as this run's, so it goes,
// while the folder is this run's (never under another run's lock). True when
// one was removed.
bool RemoveEarlierStatus(TProjectHandler& handler) {
  if (handler.HasReportRun()) return false;
  const std::string folder = handler.GetReportFolder();
  const auto format = static_cast<options::TReportFormat>(handler.ProjectOptions().Options().ReportFormat);
  const std::string status =
      foundation::IncludeTrailingPathDelimiter(folder) + "Status." + std::string(reports::framework::FormatExtension(format));
  std::error_code ec;
  if (!handler.ProjectOptions().Options().MultipleReportFiles || !std::filesystem::is_regular_file(status, ec)) return false;
  try {
    handler.LockReportFolder(folder);
  } catch (const foundation::EOwnHandledError&) {
    return false;  // another run writes there now: its Status is its own
  }
  const bool removed = std::filesystem::remove(status, ec);
  handler.UnlockReportFolder();
  return removed;
}

// After a stop: the run fails, saying how far it got.
[[noreturn]] void ThrowStopped(const TProjectHandler& handler, bool reports_wanted, bool status_removed = false) {
  std::string text = "Stopped by " + SignalName(StopSignal());
  const std::size_t not_written = handler.NotWrittenReports().size();
  if (reports_wanted && handler.HasReportRun())
    text += ": " + std::to_string(not_written) + (not_written == 1 ? " report" : " reports") +
            " not written (Status lists them)";
  else
    text += " before any report was written";
  if (status_removed) text += " (the earlier run's Status report was removed)";
  throw foundation::EOwnHandledError(text);
}

// A project file that could not be saved loses the run's options and hit
// counts (the next run compares with stale ones): a failure, told once the
// reports are written. The reason was shown when the save failed.
void CheckProjectSaved(const TProjectHandler& handler) {
  if (handler.GetSaveError().empty()) return;
  throw foundation::EOwnHandledError("The project file " + handler.GetProjectFile() +
                                     " was not saved (see above): this run's options and hit counts are lost");
}

// The sections a run examines: the enabled ones of the switched-on reports.
// not_examined: why the run leaves a switched-on section unexamined; empty
// for a multi-project, whose members each have their own options.
template <typename TOptions>
void CheckLimitsExaminedBy(const TOptions& o, const TConsoleSwitches& sw,
                           const std::function<std::string(int kind, int section)>& not_examined) {
  if (!sw.GenerateReports || !sw.Limits || !sw.Limits->Loaded()) return;
  CheckLimitsExamined(
      *sw.Limits,
      [&o](int kind) -> options::TSectionSet {
        return kind >= 0 && kind <= options::kReportKindCount && o.ReportOn[kind] ? o.SectionSets[kind] : 0;
      },
      not_examined);
}

void LayOverrides(TProjectHandler& handler, const TConsoleSwitches& sw) {
  options::TProjectOptions& o = handler.ProjectOptions().Options();
  if (sw.CompilerGiven) o.Parser.Compiler = sw.CompilerTarget;
  using analysis::TFilesParsedMode;
  if (sw.ParseFormsMode == TParseFormsMode::kSourceAndForms)
    o.Parser.FilesParsedMode = static_cast<std::uint8_t>(TFilesParsedMode::kSourceAndForms);
  if (sw.ParseFormsMode == TParseFormsMode::kSourceOnly)
    o.Parser.FilesParsedMode = static_cast<std::uint8_t>(TFilesParsedMode::kSourceOnly);
  if (sw.FilesParsed) o.Parser.FilesParsed = static_cast<std::uint8_t>(*sw.FilesParsed);
  if (!sw.ReportRoot.empty()) o.ReportDir = sw.ReportRoot;
  if (sw.SearchGiven) o.Parser.SearchDirs = sw.SearchFolders;
  if (sw.FormatGiven) o.ReportFormat = static_cast<int>(sw.ReportFormat);
  if (sw.DefinesGiven) o.Parser.Defines = sw.Defines;
  if (sw.ExcludedGiven) o.Parser.ExcludedSearchDirs = sw.ExcludedFolders;
}

// A multi-project has no parser options of its own (each member keeps its
// project's): only the report folder and format apply to it.
void LayOverrides(TMultiProjectHandler& handler, const TConsoleSwitches& sw) {
  options::TMultiProjectOptions& o = handler.MultiOptions().Options();
  if (!sw.ReportRoot.empty()) o.ReportDir = sw.ReportRoot;
  if (sw.FormatGiven) o.ReportFormat = static_cast<int>(sw.ReportFormat);
}

// The header lines after the first one(s), which name the analysed file.
void WriteHeaderTail(const std::string& report_dir, const TConsoleSwitches& sw,
                     const options::TParserOptions* parser, std::ostream& out) {
  out << "Report root folder: " << ConsoleName(report_dir) << "\n";
  if (!sw.IniPath.empty()) out << "INI file: " << ConsoleName(sw.IniPath) << "\n";
  if (!sw.Limits->FileName().empty()) out << "Limit file: " << ConsoleName(sw.Limits->FileName()) << "\n";
  if (parser) {
    out << "Compiler: " << options::GetCompilerTargetName(parser->Compiler) << "\n";
    out << FilesParsedText(static_cast<analysis::TFilesParsed>(parser->FilesParsed)) << "\n";
  }
  out << "\n";
  out.flush();
}

void WriteSummary(const TProjectHandler& handler, const TConsoleSwitches& sw, std::ostream& out) {
  const reports::framework::TRunFacts& facts = handler.RunFacts();
  if (facts.ParseRate.empty()) return;
  const std::int64_t lines = ParseLineTotal.load() > 0 ? ParseLineTotal.load() : facts.ParsedLines;
  out << "\nParsed " << lines << " lines in " << facts.ParseSeconds << " seconds (" << facts.ParseRate
      << " lines/sec)\n";
  if (sw.GenerateReports) out << "Time to generate: " << handler.GetReportTimeLine() << "\n";
}

void AnalyzeMultiProject(const std::string& path, const TConsoleSwitches& switches,
                         options::TAppOptionsHandler& app, const TConsoleCallbacks& callbacks, std::ostream& out,
                         std::shared_ptr<void>* finished_run) {
  auto handler =
      CreateConsoleMultiProjectHandler(path, switches.GenerateReports, app, callbacks, switches.Limits.get());
  LayOverrides(*handler, switches);
  const std::string& report_dir = handler->MultiOptions().Options().ReportDir;
  if (!switches.Quiet) {
    out << "Loading CVX project: " << ConsoleName(path) << "\n";
    WriteHeaderTail(report_dir, switches, nullptr, out);
  }
  CheckLimitsExaminedBy(handler->MultiOptions().Options(), switches, {});
  TMadeReportFolders made;
  // The multi-project's own report folder lies beside it; one named by an
  // IDE variable is known only to its members' runs.
  if (switches.GenerateReports && report_dir.find("$(") == std::string::npos) {
    std::string folder = foundation::NormalizePath(report_dir);
    if (!foundation::IsAbsolutePath(folder))
      folder = foundation::CombinePathCanonical(foundation::ExtractFileDir(path), folder);
    CheckReportFolder(folder, made);
  }
  try {
    const TRunningHandler stoppable(*handler);
    handler->AnalyzeAndReport();
  } catch (...) {
    handler->UnlockReportFolder();
    made.RemoveIfEmpty();
    if (StopSignal() != 0) ThrowStopped(*handler, switches.GenerateReports);
    throw;
  }
  if (StopSignal() != 0) ThrowStopped(*handler, switches.GenerateReports);
  CheckNoReportFailed(*handler, out);
  CheckProjectSaved(*handler);
  if (finished_run) *finished_run = std::move(handler);
}

// project_file_switch: "/P" was given, whether the project file is new or
// not.
void AnalyzeProject(const std::string& FirstArg, const std::string& path, TConsoleProjectKind kind,
                    bool project_file_switch, const TConsoleSwitches& switches, options::TAppOptionsHandler& app,
                    const TConsoleCallbacks& callbacks, std::ostream& out, std::shared_ptr<void>* finished_run) {
  const bool source_file = kind == TConsoleProjectKind::kSourceFile;
  auto handler = CreateConsoleProjectHandler(source_file ? "" : path, switches.GenerateReports, app, callbacks,
                                             switches.Limits.get());
  options::TProjectOptions& o = handler->ProjectOptions().Options();
  if (source_file) o.Parser.Path = path;
  LayOverrides(*handler, switches);
  // With "/P" the run reads, reports and saves a project file beside the source.
  if (switches.UseProjectFile) handler->SetProjectFile(foundation::ChangeFileExt(path, ".cvp"));
  if (!switches.Quiet) {
    if (source_file) {
      out << "Analyzing: " << ConsoleName(FirstArg) << "\n";
    } else {
      out << "Loading CVX project: " << ConsoleName(path) << "\n";
      out << "Analyzing: " << ConsoleName(o.Parser.Path) << "\n";
    }
    WriteHeaderTail(o.ReportDir, switches, &o.Parser, out);
  }
  TProjectHandler& run = *handler;
  const std::string project_file = source_file ? std::string() : path;
  const bool reports_wanted = switches.GenerateReports;
  TMadeReportFolders made;
  const bool save_first = project_file_switch && app.Options().AutoSave;
  run.CheckBeforeParse = [&run, &switches, project_file, reports_wanted, save_first, &made] {
    // A stop asked for while the run was set up: no parse to cancel yet.
    if (StopSignal() != 0) throw foundation::ECancelled();
    CheckMainFile(run, project_file);
    const options::TProjectOptions& o = run.ProjectOptions().Options();
    CheckLimitsExaminedBy(o, switches, [&o](int kind, int section) {
      return options::SectionNotExaminedBeforeParse(kind, section, o);
    });
    // With "/P" the project file holds this run's switches before the parse,
    // new or not, so that a parse that stops (a missing include, say) leaves
    // a file whose options can be set, and the next run uses the same target.
    if (save_first) run.SaveProject();
    if (!reports_wanted) return;
    const std::string folder = run.GetReportFolder();
    CheckReportFolder(folder, made);
    // A second run into the folder fails here, before its parse.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) run.LockReportFolder(folder);
  };
  try {
    const TRunningHandler stoppable(*handler);
    handler->AnalyzeAndReport();
  } catch (...) {
    // The lock file goes first, so that a folder this run made is empty.
    handler->UnlockReportFolder();
    made.RemoveIfEmpty();
    if (StopSignal() != 0) ThrowStopped(*handler, reports_wanted, reports_wanted && RemoveEarlierStatus(*handler));
    throw;
  }
  if (StopSignal() != 0) ThrowStopped(*handler, reports_wanted, reports_wanted && RemoveEarlierStatus(*handler));
  if (!switches.Quiet) WriteSummary(*handler, switches, out);
  CheckNoReportFailed(*handler, out);
  CheckProjectSaved(*handler);
  if (finished_run) *finished_run = std::move(handler);
}

}  // namespace

void RequestStop(int signal_number) {
  int none = 0;
  if (!stop_signal.compare_exchange_strong(none, signal_number)) return;
  // The parse ends at its next progress callback, the report threads at
  // their next check.
  analysis::RequestCancel();
  std::lock_guard<std::mutex> guard(running_lock);
  if (running) running->RequestStop();
}

int StopSignal() { return stop_signal.load(); }

std::string MakeConsolePathAbsolute(const std::string& arg) {
  const std::string path = foundation::NormalizePath(arg);
  if (foundation::IsAbsolutePath(path)) return path;
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec || folder.empty()) folder = foundation::GetProgramFolder();
  return foundation::IncludeTrailingPathDelimiter(folder) + path;
}

void Analyze(const std::string& FirstArg, TConsoleSwitches& switches, std::ostream& out,
             std::shared_ptr<void>* finished_run) {
  TConsoleCallbacks callbacks;
  // Report threads and the parse may both send captions: one line at a time.
  auto caption_lock = std::make_shared<std::mutex>();
  auto last_line = std::make_shared<std::string>();
  if (!switches.Quiet)
    callbacks.Caption = [&out, caption_lock, last_line](const std::string& caption, const std::string& text) {
      std::lock_guard<std::mutex> guard(*caption_lock);
      // The analysis and the report run both announce some steps: a line
      // the same as the one before it is no news.
      std::string line = caption + text;
      if (line == *last_line) return;
      out << line << "\n";
      out.flush();
      *last_line = std::move(line);
    };
  else
    callbacks.Caption = [](const std::string&, const std::string&) {};
  // The console's counter stands in for the handler's own progress
  // callback, which turns a stop into a cancel of the parse: so does this one.
  callbacks.Counter = [](int, int delta) {
    ParseLineTotal += delta;
    static std::atomic<bool> stop_raised{false};
    if (StopSignal() != 0 && !stop_raised.exchange(true)) throw foundation::ECancelled(analysis::kCancelledByUser);
  };
  ParseLineTotal = 0;

  options::TAppOptionsHandler app;
  app.ReadIniFileFrom(options::TAppOptionsHandler::CommandLineIniFile(switches.IniPath), nullptr,
                      !switches.IniPath.empty());
  if (switches.ReportThreads > 0) app.Options().NumReportThreads = switches.ReportThreads;

  std::string path = MakeConsolePathAbsolute(FirstArg);
  CheckNotAFolder(path);
  TConsoleProjectKind kind = KindOfPath(path);
  const bool project_file_switch = switches.UseProjectFile && kind != TConsoleProjectKind::kMultiProject;
  if (switches.UseProjectFile && kind == TConsoleProjectKind::kSourceFile) {
    if (auto cvp = foundation::FindFileCaseInsensitive(foundation::ChangeFileExt(path, ".cvp"))) {
      path = *cvp;
      kind = TConsoleProjectKind::kProject;
      switches.UseProjectFile = false;
    }
  }
  if (kind == TConsoleProjectKind::kMultiProject)
    AnalyzeMultiProject(path, switches, app, callbacks, out, finished_run);
  else
    AnalyzeProject(FirstArg, path, kind, project_file_switch, switches, app, callbacks, out, finished_run);
}

}  // namespace cmdline
