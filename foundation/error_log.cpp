#include "foundation/error_log.h"

#include <exception>
#include <iostream>
#include <mutex>

#include "foundation/app_folders.h"
#include "foundation/date_time.h"
#include "foundation/path_utils.h"
#include "foundation/stack_trace.h"
#include "foundation/text_file.h"

namespace foundation {

std::string ExceptionLogFileName() { return GetAppDataFolder() + "CVX" + DateTimeStamp() + ".txt"; }

std::vector<std::string> ExceptionLogLines(const std::string& message) {
  std::vector<std::string> lines{message};
  const TStackTrace trace = LastExceptionStackTrace();
  if (trace.Empty()) {
    lines.emplace_back("(no stack trace available)");
  } else {
    for (std::string& l : FormatStackTrace(trace)) lines.push_back(std::move(l));
  }
  return lines;
}

bool ReportException(const std::string& log_file_name, const std::string& message) {
  return ReportException(log_file_name, message, std::cerr);
}

namespace {

// Appends the lines to the log file; "" when written, else why not.
std::string AppendToLog(const std::string& log_file_name, const std::string& text) {
  try {
    const std::string folder = ExtractFileDir(log_file_name);
    if (!folder.empty()) ForceDirectories(folder);
    // Log names change once a second: a second fault in the same second (or
    // on another thread) adds its lines after the first one's, never over them.
    static std::mutex log_mutex;
    const std::lock_guard<std::mutex> lock(log_mutex);
    const std::string earlier = FileExists(log_file_name) ? ReadFileBytes(log_file_name) : std::string();
    WriteFileAtomic(log_file_name, earlier + text);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string LogText(const std::string& message) {
  std::string text;
  for (const std::string& l : ExceptionLogLines(message)) text += l + "\n";
  return text;
}

}  // namespace

bool ReportException(const std::string& log_file_name, const std::string& message, std::ostream& console) {
  std::string text = LogText(message);
  const std::string why = AppendToLog(log_file_name, text);
  // The log is the last resort: say why it failed, but do not throw.
  if (!why.empty()) text += "(log file not written: " + why + ")\n";
  console << text << std::flush;
  return why.empty();
}

bool LogException(const std::string& log_file_name, const std::string& message) {
  return AppendToLog(log_file_name, LogText(message)).empty();
}

}  // namespace foundation
