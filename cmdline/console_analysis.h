#pragma once
// One analysis run of the command-line program: loads the application
// options, decides from the first argument whether a project, a
// multi-project or a source file is analysed, lays the switches over the
// options, prints the header lines, runs the analysis with its progress
// lines, holds the hit counts against the limits file, and prints the
// summary. Failures are exceptions: EOwnHandledError for errors worded here,
// EConsoleRunFailed when the run ends on its own error text.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "cmdline/console_switches.h"

namespace cmdline {

// The lines parsed so far in the run; the counter callback adds to it.
extern std::atomic<std::int64_t> ParseLineTotal;

// With finished_run, the handler of a run that ended well is moved there
// rather than destroyed (see RunConsoleProgram).
void Analyze(const std::string& FirstArg, TConsoleSwitches& switches, std::ostream& out,
             std::shared_ptr<void>* finished_run = nullptr);

// A stop asked for from outside (SIGTERM, SIGINT): the run in progress
// ends its parse or stops its report threads, writes Status with the reports
// it did not write, lets go of its report folder, and the program fails
// with a line naming the signal. Callable from any thread, not from a
// signal handler.
void RequestStop(int signal_number);
// The signal of the stop asked for; 0 when none.
int StopSignal();

// The first argument made absolute ("\" read as "/"): an absolute path is
// kept, a relative one is joined to the current folder.
std::string MakeConsolePathAbsolute(const std::string& arg);

}  // namespace cmdline
