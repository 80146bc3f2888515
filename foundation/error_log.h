#pragma once
// The error logger, console form: an unexpected exception is written to a
// log file (the message as first line, then the stack trace of the last
// exception thrown on this thread) and the same lines go to the console.
// The file is written also when no trace is known, so no fault goes unlogged.

#include <iosfwd>
#include <string>
#include <vector>

namespace foundation {

// The data folder + "CVX" + "yyyymmdd_hhmmss" (now) + ".txt".
std::string ExceptionLogFileName();

// The lines ReportException writes: message, then one line per stack frame,
// or "(no stack trace available)".
std::vector<std::string> ExceptionLogLines(const std::string& message);

// Writes the log file (creating its folder; an existing log of that name
// keeps its lines, the new ones follow) and prints the new lines to console.
// Never throws: when the file cannot be written, a line saying so is printed
// as well. Returns whether the file was written.
bool ReportException(const std::string& log_file_name, const std::string& message);
bool ReportException(const std::string& log_file_name, const std::string& message, std::ostream& console);

// The same lines into the log file only, for a failure the caller tells the
// user in its own words. Never throws; returns whether the file was written.
bool LogException(const std::string& log_file_name, const std::string& message);

}  // namespace foundation
