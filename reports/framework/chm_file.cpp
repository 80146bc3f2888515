/*
 * Builds the help project of a report folder and compiles it when the options ask for that. The
 * producer first takes in the .htm files, the list builder then works on the same producer, and
 * the project files are written before the compile that needs them.
 */
#include "reports/framework/chm_file.h"

#include <exception>

#include "options/project_options.h"
#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "reports/framework/chm_producer.h"

namespace reports::framework {

TChmResult CreateChmFile(const TChmRequest& request) {
  const auto status = [&](const std::string& text) {
    if (request.StatusCallback) request.StatusCallback(text);
  };
  status("Creating CHM project files");
  TChmProducer producer(request.ProjectName, request.Folder);
  producer.AddFiles("htm");
  TReportListBuilder builder(*request.AppOptions, &producer, nullptr, request.MultiProjectOptions,
                             request.ProjectOptions, request.SectionTitle);
  builder.SetCombinedFile(request.CombinedFile);
  builder.Build(nullptr);
  // The help opens on the combined file when there is one, else on the status page.
  const std::string topic = request.CombinedFile.empty() ? "Status.htm" : request.CombinedFile;
  producer.WriteProjectFiles(topic, true, request.ProjectName + ".log");

  TChmResult result;
  // Single-project options take precedence; with neither set given, no compile is requested.
  result.CompileRequested = request.ProjectOptions
                                ? request.ProjectOptions->Options().CompileChmProject
                                : request.MultiProjectOptions &&
                                      request.MultiProjectOptions->Options().CompileChmProject;
  if (!result.CompileRequested) return result;
  status("Compiling CHM project");
  // Covers the compile alone, so an exception from the earlier steps still reaches the caller.
  try {
    producer.Compile(request.AppOptions->ChmCompilerPath, producer.Folder());
    result.Compiled = true;
  } catch (const std::exception& e) {
    // The reports are written; a help file that could not be made is told, not fatal.
    result.Error = e.what();
    status("CHM project not compiled: " + result.Error);
  }
  return result;
}

}  // namespace reports::framework
