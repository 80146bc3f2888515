#pragma once

// The compiled-help step of a run that wrote HTML reports: the help project of
// the report folder (every .htm file, the report outline as contents) and,
// when the project asks for it, its compile with the help compiler.
//
// A help compiler that is missing or fails does not end the run, but it is
// never passed off as success: the status callback gets the reason and the
// result carries it.

#include <functional>
#include <string>

#include "reports/framework/report_list_builder.h"

namespace options {
class TProjectOptionsHandler;
class TMultiProjectOptionsHandler;
struct TAppOptions;
}  // namespace options

namespace reports::framework {

struct TChmResult {
  bool CompileRequested = false;
  bool Compiled = false;  // the compiler ran and succeeded
  std::string Error;      // why the compile failed; empty otherwise
};

struct TChmRequest {
  const options::TProjectOptionsHandler* ProjectOptions = nullptr;  // single project
  const options::TMultiProjectOptionsHandler* MultiProjectOptions = nullptr;
  const options::TAppOptions* AppOptions = nullptr;  // required
  std::string Folder;       // the report folder
  std::string ProjectName;  // the project file's name without folder and extension
  std::function<void(const std::string&)> StatusCallback;  // may be empty
  TSectionTitleFunc SectionTitle;  // titles of section entries
  // All reports in one file: its name; the contents then link into it.
  std::string CombinedFile;
};

// Writes <name>.hhp, .hhc and .hhk into the folder and compiles them when the
// option CompileChmProject is on. Throws foundation::EOwnHandledError when a
// project file cannot be written; compile failures go into the result.
TChmResult CreateChmFile(const TChmRequest& request);

}  // namespace reports::framework
