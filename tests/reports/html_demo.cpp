// Writes the HTML reports of the examples/ project (every report enabled, one
// file each, with frames) into the folder given as the only argument. Used by
// the browser check and to make the screenshots under docs/.

#include <iostream>
#include <string>

#include "options/app_options.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/code_handler_run.h"
#include "reports/report_classes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: reports_html_demo <output folder>\n";
    return 2;
  }
  using namespace reports::framework;
  options::TAppOptionsHandler app;
  app.Options().AutoSave = false;
  try {
    TProjectHandler handler("", true, CodeHandlerRunFactory(), reports::StandardReportClasses(), app);
    auto& o = handler.ProjectOptions().Options();
    o.Parser.Path = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
    o.ReportDir = argv[1];
    o.ReportFormat = 1;
    o.MultipleReportFiles = true;
    o.UseFrames = true;
    for (int kind = 3; kind <= 53; ++kind) {
      o.ReportOn[kind] = true;
      o.SectionSets[kind] = ~0ull;
    }
    handler.AnalyzeAndReport();
    if (!handler.GetErrorText().empty()) {
      std::cerr << handler.GetErrorText() << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
