// The form and control reports over a generated project of 200 forms
// (nested panels, frames, inherited forms, binary and text form files):
// parse and the ten form reports, by format; and the three control pair
// reports by number of forms, whose time should grow as the forms do.

#include <benchmark/benchmark.h>

#include "form_project_writer.h"
#include "options/report_kinds.h"
#include "reports/framework/code_handler_run.h"
#include "tests/reports/run_fixture.h"

namespace {

using namespace reports_test;

void BM_FormReports200Forms(benchmark::State& state) {
  RunFixture f;
  const std::string project = f.dir.Path() + "/forms";
  WriteGeneratedFormProject(project, 200);
  TProjectHandler handler("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = handler.ProjectOptions().Options();
  o.Parser.Path = project + "/Main.dpr";
  o.ReportDir = f.out;
  o.ReportFormat = static_cast<int>(state.range(0));
  o.ReportOn.fill(false);
  for (int kind : {37, 44, 45, 46, 47, 48, 49, 50, 51, 52}) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
  }
  o.TypeAndPropCheck->Add(";Caption1");
  for (auto _ : state) handler.AnalyzeAndReport();
}
BENCHMARK(BM_FormReports200Forms)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ControlPairReportsByForms(benchmark::State& state) {
  RunFixture f;
  const std::string project = f.dir.Path() + "/forms";
  WriteGeneratedFormProject(project, static_cast<int>(state.range(0)));
  TProjectHandler handler("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = handler.ProjectOptions().Options();
  o.Parser.Path = project + "/Main.dpr";
  o.ReportDir = f.out;
  o.ReportOn.fill(false);
  for (int kind : {45, 46, 47}) {  // alignment, size, tab order
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
  }
  for (auto _ : state) handler.AnalyzeAndReport();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ControlPairReportsByForms)
    ->Arg(200)
    ->Arg(800)
    ->Arg(3200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
