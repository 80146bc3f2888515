#pragma once
// The command-line program: banner, help text, switches, the analysis run,
// and the turning of every failure into console lines and an exit code.
// Everything runs on the calling thread.

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cmdline {

inline constexpr int kExitOk = 0;
// Every failure: an error the program words itself, an invalid switch, a
// parse error, a limits violation, a malformed limits file, and an
// unexpected exception after it was logged. Build scripts test for it.
inline constexpr int kExitFailure = 99;

// The run ended on its own error text (a parse error, limits violations):
// the text is printed as it is and the program exits with kExitFailure.
class EConsoleRunFailed : public std::runtime_error {
 public:
  explicit EConsoleRunFailed(const std::string& error_text) : std::runtime_error(error_text) {}
};

// A name (a path from a repository or an argument) inside a console line:
// its line feeds and carriage returns shown as "\\n" and "\\r", as the
// reports show them, so that a folder's name never forges a line.
std::string ConsoleName(std::string_view name);
// An error text for the console: its line ends as the console's own (LF),
// where the text has CR LF for the graphical program.
std::string ConsoleLines(std::string_view text);

// "Corvexa (64-bits) version 1.0.0.1 Copyright (c) ..."
std::string GetBanner();
// The text written when the program is started without arguments.
void WriteHelpText(std::ostream& out);
// Logs the exception being handled: FirstLine and the stack trace of the last
// exception thrown on this thread, into FileName and onto out.
void WriteExceptionLog(const std::string& FileName, const std::string& FirstLine, std::ostream& out);

// Runs the program on its arguments (args[0] is the first argument, not the
// program name) and returns the exit code. With finished_run, a run that
// ends well is handed over to it (reports written, threads joined) instead
// of being torn down: a caller about to exit need not free its model and
// sources piece by piece.
int RunConsoleProgram(const std::vector<std::string>& args, std::ostream& out,
                      std::shared_ptr<void>* finished_run = nullptr);

}  // namespace cmdline
