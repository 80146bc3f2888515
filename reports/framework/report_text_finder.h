#pragma once
// Which source place a report line names, for a double-click on it: Status
// lines by their fixed prefixes, every other kind through its own report
// class's line lookups (a lookup-only report object of the project's format),
// a module name turned into its file through the project's module lists.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/auto_lists.h"
#include "reports/framework/report_class_table.h"

namespace reports::framework {

struct TSourcePlace {
  std::string FileName;  // a file or a folder
  int Line = -1;         // 0-based; -1 when the report names no line
};

class TReportTextFinder {
 public:
  // The lists belong to the project handler, which outlives the finder.
  TReportTextFinder(const TReportClassTable& classes, TReportFormat format,
                    const foundation::TAutoStringList& module_paths, const foundation::TAutoStringList& module_names);

  // The module's file; empty when no module of that name is loaded.
  std::string FindModuleFile(std::string_view name) const;
  // element_text: the text of the double-clicked HTML element, if any;
  // column: the caret's 0-based column in a text page. A Status line keeps
  // the given line.
  std::optional<TSourcePlace> FindSource(int kind, std::string_view line_text, std::string_view element_text,
                                         int column, int line = 0) const;

 private:
  const TReportClassTable& classes_;
  TReportFormat format_;
  const foundation::TAutoStringList& module_paths_;
  const foundation::TAutoStringList& module_names_;
};

}  // namespace reports::framework
