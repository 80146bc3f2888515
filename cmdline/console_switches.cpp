/*
 * Turns the arguments after the first into the fields of TConsoleSwitches. ReadConsoleSwitches
 * walks them in order and hands each to ReadOneSwitch, which tries it against one switch after
 * another and says whether any matched; an unmatched one written like a switch gets a warning line
 * from IgnoredArgumentLine. A value that cannot be used throws, which ends the reading at that
 * argument. Reading also goes to the disk: "/L=" looks up and loads its file on the spot, so a bad
 * limits file stops the run before any parsing.
 */
#include "cmdline/console_switches.h"

#include <charconv>
#include <filesystem>

#include "cmdline/console_program.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"

namespace cmdline {

namespace {

// what: the values the switch takes, so that the message says how to mend it.
[[noreturn]] void InvalidSwitch(const std::string& arg, std::string_view what) {
  throw foundation::EOwnHandledError("Invalid switch " + arg + " (" + std::string(what) + ")");
}

constexpr std::string_view kCompilerValues =
    "a compiler code such as /CD11Win64; cvxcmd without arguments lists them";
constexpr std::string_view kFormsValues = "/A+ parses source and form files, /A- source files only";
constexpr std::string_view kFormatValues = "/F=T text, /F=H HTML or /F=X XML";

// An index past the end gives '\0', which equals none of the characters the callers look for, so
// they can ask for the third character of a bare "/A" or "/F" without testing the length. Only a
// to z are changed; "+", "-" and "=" come back as they are.
char UpperAt(const std::string& arg, std::size_t index) {
  if (index >= arg.size()) return '\0';
  const char c = arg[index];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int ReadThreadCount(const std::string& arg, std::string_view rest) {
  int value = 0;
  const char* end = rest.data() + rest.size();
  auto [ptr, ec] = std::from_chars(rest.data(), end, value);
  // std::from_chars takes no leading space or plus sign and stops at the first character that is
  // no digit, so ptr has to reach the end. "8" gives 8, "8x" stops early, "0" and "65" miss the
  // range, and a number too large for an int sets ec.
  if (rest.empty() || ec != std::errc() || ptr != end || value < 1 || value > kMaxReportThreads)
    InvalidSwitch(arg, "the number of report threads, 1 to " + std::to_string(kMaxReportThreads));
  return value;
}

// A missing limits file is named with the folder it was looked for in:
// "Cannot find lim.txt in App.cvp" would read as if it were looked for in
// the project file, and a relative path is taken from the current folder.
void ThrowIfNoLimitsFile(const std::string& file, const std::string& given) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error in the lookup itself does not prove the file missing, so it returns here and leaves
  // the verdict to NoFileReason in ReadOneSwitch.
  if (fs::exists(file, ec) || ec) return;
  // Made absolute so that a folder can be named for a bare file name: "lim.txt" looked up from
  // /work is reported as missing in /work.
  const fs::path absolute = fs::absolute(file, ec).lexically_normal();
  std::string text = "Cannot find the limits file " + given + " in the folder " + absolute.parent_path().string();
  if (!foundation::IsAbsolutePath(file))
    text += " (a relative /L= path is taken from the current folder, " + fs::current_path(ec).string() + ")";
  // RunConsoleProgram prints this type as it stands, but adds " in " and the first argument to an
  // EOwnHandledError.
  throw EConsoleRunFailed(text);
}

// The switch an argument that is none was most likely meant as, by its
// first letter ("/L:x", "-L=x", "/LIMITS=x" all mean "/L="); empty when it
// resembles none.
std::string ResembledSwitch(const std::string& arg) {
  // Any run of slashes and dashes is skipped, so "--limits" is judged by its L. If nothing else is
  // left, UpperAt gives '\0' and the default case returns an empty text.
  std::size_t at = 0;
  while (at < arg.size() && (arg[at] == '/' || arg[at] == '-')) ++at;
  const std::string_view word = std::string_view(arg).substr(at);
  // Asked before the letters, as the cases below have none for N.
  if (foundation::StartsText("noreport", word)) return "parsing without reports is /noreports";
  switch (UpperAt(arg, at)) {
    case 'A': return "the form files switch is /A+ or /A-";
    case 'C': return "the compiler target is /C and a code, such as /CD11Win64";
    case 'D': return "the conditional defines are /D=A;B";
    case 'F': return "the files parsed are /FA, /FR or /FM, the report format /F=T, /F=H or /F=X";
    case 'I': return "the application options file is /I=file";
    case 'L': return "the limits file is /L=file";
    case 'P': return "the project file switch is /P";
    case 'Q': return "quiet mode is /Q";
    case 'R': return "the report folder is /R=folder";
    case 'S': return "the search folders are /S=folders";
    case 'T': return "the report threads are /T=n";
    case 'X': return "the excluded search folders are /X=folders";
    default: return {};
  }
}

std::string IgnoredArgumentLine(const std::string& arg) {
  const std::string resembled = ResembledSwitch(arg);
  return "Ignored argument \"" + arg + "\": no such switch (" +
         (resembled.empty() ? std::string("cvxcmd without arguments lists the switches") : resembled) + ")";
}

// True when the argument is one of the switches (its effect taken).
bool ReadOneSwitch(const std::string& arg, TConsoleSwitches& sw) {
  using foundation::StartsText;
  // No test returns early, so an argument passes through all of them: "/F=H" finds no match in the
  // "/F" block and is then taken by the "/F=" one.
  bool matched = false;
  // The value of a "/X=" switch starts at the fourth character.
  const std::string rest = arg.size() > 3 ? arg.substr(3) : std::string();
  if (StartsText("/C", arg)) {
    // Worded as every other bad switch, so that the message names the code.
    try {
      sw.CompilerTarget = options::CompilerCodeToTarget(std::string_view(arg).substr(2));
    } catch (const foundation::EOwnHandledError&) {
      InvalidSwitch(arg, kCompilerValues);
    }
    sw.CompilerGiven = true;
    matched = true;
  }
  if (StartsText("/A", arg)) {
    // Only the third character decides, so "/A+x" reads as "/A+". A bare "/A" gives '\0' here and
    // is refused.
    const char mode = UpperAt(arg, 2);
    if (mode == '+')
      sw.ParseFormsMode = TParseFormsMode::kSourceAndForms;
    else if (mode == '-')
      sw.ParseFormsMode = TParseFormsMode::kSourceOnly;
    else
      InvalidSwitch(arg, kFormsValues);
    matched = true;
  }
  if (StartsText("/F", arg)) {
    // Any other character, as in "/FZ", leaves the argument unmatched: it ends as an ignored
    // argument with a warning, not as an error.
    switch (UpperAt(arg, 2)) {
      case 'A': case '+': sw.FilesParsed = analysis::TFilesParsed::kAll; matched = true; break;
      case 'R': sw.FilesParsed = analysis::TFilesParsed::kMainAndDirect; matched = true; break;
      case 'M': case '-': sw.FilesParsed = analysis::TFilesParsed::kMainOnly; matched = true; break;
      default: break;  // "/F=" is the format switch below
    }
  }
  // An empty value counts as well: "/I=" after an earlier "/I=file" sets the path back to empty.
  if (StartsText("/I=", arg)) {
    sw.IniPath = rest;
    matched = true;
  }
  if (StartsText("/noreports", arg)) {
    sw.GenerateReports = false;
    matched = true;
  }
  // This switch has to stand alone, so "/Path" is not taken for it, whereas "/Q" below matches on
  // its first two characters.
  if (arg.size() == 2 && StartsText("/P", arg)) {
    sw.UseProjectFile = true;
    matched = true;
  }
  if (StartsText("/Q", arg)) {
    sw.Quiet = true;
    matched = true;
  }
  if (StartsText("/R=", arg)) {
    sw.ReportRoot = rest;
    matched = true;
  }
  if (StartsText("/S=", arg)) {
    sw.SearchFolders = rest;
    sw.SearchGiven = true;
    matched = true;
  }
  if (StartsText("/F=", arg)) {
    sw.FormatGiven = true;
    matched = true;
    using reports::framework::TReportFormat;
    if (foundation::SameText(rest, "T"))
      sw.ReportFormat = TReportFormat::kText;
    else if (foundation::SameText(rest, "H"))
      sw.ReportFormat = TReportFormat::kHtml;
    else if (foundation::SameText(rest, "X"))
      sw.ReportFormat = TReportFormat::kXml;
    else
      InvalidSwitch(arg, kFormatValues);
  }
  if (StartsText("/D=", arg)) {
    // Defines is empty both for "/D=" and for no switch at all; this flag tells the two apart.
    // ExcludedGiven does the same for "/X=".
    sw.DefinesGiven = true;
    matched = true;
    sw.Defines = rest;
  }
  if (StartsText("/X=", arg)) {
    sw.ExcludedGiven = true;
    matched = true;
    sw.ExcludedFolders = rest;
  }
  if (StartsText("/T=", arg)) {
    sw.ReportThreads = ReadThreadCount(arg, rest);
    matched = true;
  }
  if (StartsText("/L=", arg)) {
    matched = true;
    // The checks run from no name, to no such file, to whatever else NoFileReason objects to; the
    // file is loaded only when all have passed.
    if (foundation::Trim(rest).empty())
      throw foundation::EOwnHandledError("The /L= switch names no limits file");
    // The normalized path is used for the lookup, while rest keeps the user's own spelling for the
    // messages.
    const std::string file = foundation::NormalizePath(rest);
    ThrowIfNoLimitsFile(file, rest);
    if (const std::string why = foundation::NoFileReason(file, rest); !why.empty())
      throw foundation::EOwnHandledError(why);
    sw.Limits->LoadFromFile(file);
  }
  return matched;
}

}  // namespace

void ReadConsoleSwitches(const std::vector<std::string>& args, TConsoleSwitches& switches) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2) continue;
    // An unmatched argument without a leading slash or dash, such as "extra", is dropped without a
    // line. "-T=4" gets one, because the switches are matched with a slash only.
    if (!ReadOneSwitch(arg, switches) && (arg[0] == '/' || arg[0] == '-'))
      switches.IgnoredArguments.push_back(IgnoredArgumentLine(arg));
  }
}

}  // namespace cmdline
