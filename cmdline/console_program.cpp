/*
 * Takes the program from its argument list to an exit code. RunConsoleProgram calls RunSteps
 * inside one try block and turns whatever it throws into console lines; RunSteps itself returns
 * nothing but kExitOk, so a failure always travels as an exception. The cheap questions come
 * first: a call for help, the self-test argument and a forgotten file name are settled before the
 * switches are read, and the switches are read before Analyze starts. Errors the program expects
 * are printed as text, and anything else goes through LogUnexpected into the exception log.
 */
#include "cmdline/console_program.h"

#include <cctype>
#include <exception>
#include <ostream>

#include "cmdline/console_analysis.h"
#include "cmdline/console_switches.h"
#include "foundation/error_log.h"
#include "foundation/app_folders.h"
#include "foundation/app_version.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"

namespace cmdline {

namespace {

constexpr bool kIs64Bits = sizeof(void*) == 8;

// The help is split in two because WriteHelpText puts the compiler switches between the groups.
const char* const kHelpFirstGroup[] = {
    "        /A+            Parse both source/form files",
    "        /A-            Parse source files only",
    "        /FA            Parse all files",
    "        /F+            Parse all files",
    "        /FR            Parse main file and directly used files",
    "        /FM            Parse main file only",
    "        /F-            Parse main file only",
    "        /Q             Quiet mode",
};

// The range 1-64 is plain text here and does not follow kMaxReportThreads, so a change to that
// constant has to be repeated in this table.
const char* const kHelpSecondGroup[] = {
    "        /D=x           Conditional defines (/D=MyDef1;MyDef2)",
    "        /F=format      /F=T -> text, /F=H -> HTML, /F=X -> XML",
    "        /I=path        Path to CVX.INI (/I=C:\\CVX\\CVX.INI)",
    "        /L=path        Path to text file with limit info (/L=C:\\CVX\\Limits.txt)",
    "        /P             Create/use CVP-file in source folder",
    "        /R=path        Report root folder (/R=C:\\Out or \"/R=C:\\My Out\")",
    "        /S=folders     Search folders (/S=\"C:\\CODE1;C:\\My Code\")",
    "        /T=n           Number of report threads 1-64",
    "        /X=x           Excluded search folders (/X=C:\\DIR1<+>;C:\\DIR2)",
};

// The self-test hooks: a first argument "-testError" raises an error the
// program words itself, a file named after this word an unexpected one.
constexpr std::string_view kTestErrorArg = "-testError";
constexpr std::string_view kTestExceptionWord = "mrtKolvanu827";

// The usual ways of asking a program for its syntax; a file of that name
// is still analysed.
bool AsksForHelp(const std::string& first_arg) {
  for (std::string_view ask : {"--help", "-h", "/?"})
    if (foundation::SameText(first_arg, ask)) return !foundation::FileExists(first_arg);
  return false;
}

bool IsTestExceptionFile(const std::string& first_arg) {
  // Only the last extension is cut: "a.b.pas" is compared as "a.b", and a name without a dot is
  // compared whole.
  std::string name = foundation::ExtractFileName(foundation::NormalizePath(first_arg));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return foundation::SameText(name, kTestExceptionWord);
}

// A first argument that is one of the switches and no file: the file was
// left out ("cvxcmd /T=1"). A path that starts with a slash is a file.
bool LooksLikeSwitch(const std::string& arg) {
  // The length is tested first because arg[0] and arg[1] are read after it.
  if (arg.size() < 2 || arg[0] != '/' || foundation::FileExists(arg)) return false;
  // Asked before the letters, since N is not among them.
  if (foundation::SameText(arg, "/noreports")) return true;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[1])));
  // A switch with a new first letter needs that letter here as well as its tests in ReadOneSwitch
  // and ResembledSwitch.
  if (std::string_view("ACDFILPQRSTX").find(letter) == std::string_view::npos) return false;
  // "/Q", "/P", "/T=4", "/R=/tmp/out", "/A+", "/FM", "/CD104Win64".
  if (arg.size() == 2 || arg[2] == '=') return true;
  if (arg.size() == 3 && (letter == 'A' || letter == 'F')) return true;
  // A longer argument without "=" counts as a switch only when it starts with C and has no second
  // slash: "/CD11Win64" does, while "/Code/a.pas" and "/tmp/a.pas" are taken for files even when
  // they do not exist.
  return letter == 'C' && arg.find('/', 1) == std::string::npos;
}

int RunSteps(const std::vector<std::string>& args, std::ostream& out, std::shared_ptr<void>* finished_run) {
  foundation::InitAppFolders("Velmora", "Corvexa", "Projects");
  foundation::ForceDocumentsSubFolder("Velmora", "Corvexa", "Projects/Output/");
  // The test for no arguments has to come first, because everything from here on reads args[0].
  if (args.empty() || AsksForHelp(args[0])) {
    WriteHelpText(out);
    return kExitOk;
  }
  if (foundation::SameText(args[0], kTestErrorArg))
    throw foundation::EOwnHandledError("Exception to test error handled by app itself");
  if (LooksLikeSwitch(args[0]))
    throw EConsoleRunFailed("No project, multi-project or source file is named: the first argument is the switch " +
                            args[0] + " (run cvxcmd without arguments for the syntax)");
  TConsoleSwitches switches;
  // Read before the banner, because "/Q" decides whether there is one. A malformed switch
  // therefore ends the run with its error line and no banner.
  ReadConsoleSwitches(args, switches);
  if (!switches.Quiet) out << GetBanner() << "\n\n";
  // A warning, so written under "/Q" too.
  for (const std::string& line : switches.IgnoredArguments) out << line << "\n";
  if (IsTestExceptionFile(args[0])) throw std::runtime_error("Just a test exception!");
  Analyze(args[0], switches, out, finished_run);
  return kExitOk;
}

int LogUnexpected(const std::string& message, const std::string& first_arg, std::ostream& out) {
  out.flush();
  WriteExceptionLog(foundation::ExceptionLogFileName(), "Exception: " + message + " for " + ConsoleName(first_arg), out);
  return kExitFailure;
}

}  // namespace

// Each line break becomes two visible characters, a backslash and a letter, so the result can be
// longer than the size reserved for it.
std::string ConsoleName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return shown;
}

// A CR is dropped only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR, or one at the
// very end, is kept.
std::string ConsoleLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

std::string GetBanner() {
  std::string banner = "Corvexa";
  banner += kIs64Bits ? " (64-bits)" : " (32-bits)";
  banner += " version " + foundation::GetAppVersionText() + " " + foundation::GetAppCopyright();
  return banner;
}

void WriteHelpText(std::ostream& out) {
  out << GetBanner() << " (built " << foundation::GetAppBuildDate() << ")\n";
  out << "Options are read from CVX.INI.\n\n";
  out << (kIs64Bits ? "Syntax: CVXCMD projectpath|sourcepath [options]\n"
                    : "Syntax: CVXCMD32 projectpath|sourcepath [options]\n");
  out << "\n";
  for (const char* line : kHelpFirstGroup) out << line << "\n";
  out << "\n";
  // The compiler codes are listed by the options code and not repeated in the tables above.
  options::WriteCompilerSwitchHelp(out, 8, 15);
  out << "\n";
  for (const char* line : kHelpSecondGroup) out << line << "\n";
}

void WriteExceptionLog(const std::string& FileName, const std::string& FirstLine, std::ostream& out) {
  foundation::ReportException(FileName, FirstLine, out);
}

int RunConsoleProgram(const std::vector<std::string>& args, std::ostream& out,
                      std::shared_ptr<void>* finished_run) {
  const std::string first_arg = args.empty() ? std::string() : args[0];
  // Starts as a failure: the first two handlers below only print and leave it as it is, and only a
  // normal return of RunSteps makes it kExitOk.
  int code = kExitFailure;
  // The order of the handlers matters. EConsoleRunFailed and std::bad_alloc both derive from
  // std::exception, so behind that handler they would never be reached, and a plain parse error
  // would be logged as an unexpected one.
  try {
    code = RunSteps(args, out, finished_run);
  } catch (const foundation::EOwnHandledError& e) {
    out << "\n" << ConsoleLines(e.what()) << " in " << ConsoleName(first_arg) << "\n";
  } catch (const EConsoleRunFailed& e) {
    out << ConsoleLines(e.what()) << "\n";
  } catch (const std::bad_alloc&) {
    code = LogUnexpected("out of memory: the system gives the program no more memory", first_arg, out);
  } catch (const std::exception& e) {
    code = LogUnexpected(e.what(), first_arg, out);
  } catch (...) {
    // Not a std::exception: still a failure, logged like the others.
    code = LogUnexpected("unknown exception", first_arg, out);
  }
  out.flush();
  return code;
}

}  // namespace cmdline
