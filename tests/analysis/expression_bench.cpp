// The expression analysis against the parse it follows, on a generated unit
// of 100,000 lines: BM_Parse parses it without the expression feed (as a run
// with no expression section enabled) and with it; BM_ExpressionAnalysis
// times ProcessAll alone with every expression section's switch on, on one
// thread and on all (one module is one work item, so the thread count
// changes little here); BM_ExpressionFree times Clear after ProcessAll; and
// BM_ParseAndAnalyse the whole: parse, collect, analyse, free. The target is
// that the expressions' share of the whole costs no more than the parse.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/expression_feed.h"
#include "analysis/expression_manager.h"
#include "parser/parse_run.h"
#include "source/source_module.h"
#include "tests/analysis/module_source_fixture.h"

namespace analysis {
namespace {

constexpr int kTargetLines = 100000;

// One routine of 25 lines: assignments, if/else, for, while, case, calls.
std::string Routine(int n) {
  const std::string i = std::to_string(n);
  return "procedure P" + i + "(A, B: Integer; L: TBag);\n"
         "var\n"
         "  I, N, M: Integer;\n"
         "begin\n"
         "  N := A + B * " + std::to_string(n % 7 + 2) + ";\n"
         "  M := (A - B) div 3;\n"
         "  if N > M then\n"
         "    N := M\n"
         "  else\n"
         "    M := N + 1;\n"
         "  for I := 0 to L.Count - 1 do\n"
         "    N := N + I;\n"
         "  while M > 0 do\n"
         "    Dec(M);\n"
         "  case A of\n"
         "    1: N := 0;\n"
         "    2: N := A * B;\n"
         "  end;\n"
         "  if (A > 0) and (B > 0) then\n"
         "    N := A * B;\n"
         "  L.Count := Twice(N, 2) + M;\n"
         "  if L.Ratio = 1.5 then\n"
         "    L.Count := L.Count;\n"
         "  WriteLn(N, M);\n"
         "end;\n";
}

const std::string& UnitText() {
  static const std::string text = [] {
    std::string t =
        "unit Generated;\n"
        "interface\n"
        "implementation\n"
        "type\n"
        "  TBag = class\n"
        "    Count: Integer;\n"
        "    Ratio: Double;\n"
        "  end;\n"
        "function Twice(X: Integer; Factor: Integer = 2): Integer;\n"
        "begin\n"
        "  Result := X * Factor;\n"
        "end;\n";
    int lines = 12;
    for (int n = 0; lines < kTargetLines; ++n, lines += 25) t += Routine(n);
    return t + "end.\n";
  }();
  return text;
}

struct TRun {
  parser::TProjectParse parse;
  TExprManager manager;
  TExpressionFeed feed{&manager};
  std::unique_ptr<TModuleSource> source;

  void Parse(bool with_feed) {
    if (with_feed) parse.Settings().expression_sink = &feed;
    parse.ParseText(UnitText(), "Generated", source::TModuleFileKind::kUnit);
    parse.Structures().BuildIndexes(&parse.Lists());
  }
  void Analyse(int threads) {
    source = std::make_unique<TModuleSource>(*parse.SingleModule());
    manager.SetSource(source.get());
    manager.SetSwitches(0x0FFE);  // every expression section built (the run leaves index errors out)
    manager.SetThreadCount(threads);
    manager.SetStatusCallback({}, false);
    manager.ProcessAll(parse.Structures());
  }
};

void BM_Parse(benchmark::State& state) {
  const bool with_feed = state.range(0) != 0;
  std::size_t expressions = 0;
  for (auto _ : state) {
    TRun run;
    run.Parse(with_feed);
    expressions = run.manager.GetExpressions().size();
    benchmark::DoNotOptimize(expressions);
  }
  state.counters["lines"] = kTargetLines;
  state.counters["expressions"] = static_cast<double>(expressions);
}
BENCHMARK(BM_Parse)->ArgNames({"feed"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A typed constant of n folded elements, parsed with the feed: its value
// expression is folded while the parse goes on. The time per element stays
// flat as n grows (operands once removed one at a time made it linear).
void BM_LongConstantFold(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "unit Generated;\ninterface\nconst\n  A: array[0.." + std::to_string(n - 1) + "] of Integer = (";
  for (int i = 0; i < n; ++i) text += (i ? ", (" : "(") + std::to_string(i) + " + 1) * 2";
  text += ");\nimplementation\nend.\n";
  for (auto _ : state) {
    TRun run;
    run.parse.Settings().expression_sink = &run.feed;
    run.parse.ParseText(text, "Generated", source::TModuleFileKind::kUnit);
    benchmark::DoNotOptimize(run.manager.GetExpressions().size());
  }
  state.counters["per_element"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LongConstantFold)->ArgNames({"elements"})->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_ExpressionAnalysis(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  int findings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<TRun>();
    run->Parse(true);
    state.ResumeTiming();
    run->Analyse(threads);
    state.PauseTiming();
    findings = 0;
    for (int kind = 1; kind <= kExprCommentKindCount; ++kind) findings += run->manager.CountComments(kind);
    run.reset();
    state.ResumeTiming();
  }
  state.counters["findings"] = findings;
}
BENCHMARK(BM_ExpressionAnalysis)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ExpressionFree(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<TRun>();
    run->Parse(true);
    run->Analyse(1);
    state.ResumeTiming();
    run->manager.Clear();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExpressionFree)->Unit(benchmark::kMillisecond);

void BM_ParseAndAnalyse(benchmark::State& state) {
  for (auto _ : state) {
    TRun run;
    run.Parse(true);
    run.Analyse(1);
  }
}
BENCHMARK(BM_ParseAndAnalyse)->Unit(benchmark::kMillisecond);

// n conditions nested in parentheses as deep as the parser lets them go (300
// groups in a routine's statement), parsed with the feed and analysed with
// every expression section on: a group deeper than the bound ends the parse
// with "Source nested too deeply", so the time and the memory grow with n
// alone (linear), never with the square of a nesting depth.
void BM_DeepParentheses(benchmark::State& state) {
  constexpr int kDepth = 300;
  const int n = static_cast<int>(state.range(0));
  const std::string condition = std::string(kDepth, '(') + "A" + std::string(kDepth, ')') + " > 0";
  std::string text = "unit Generated;\ninterface\nimplementation\nprocedure P(A: Integer);\nbegin\n";
  for (int i = 0; i < n; ++i) text += "  if " + condition + " then\n    A := " + std::string(kDepth, '(') + "A + 1" + std::string(kDepth, ')') + ";\n";
  text += "end;\nend.\n";
  for (auto _ : state) {
    TRun run;
    run.parse.Settings().expression_sink = &run.feed;
    run.parse.ParseText(text, "Generated", source::TModuleFileKind::kUnit);
    run.parse.Structures().BuildIndexes(&run.parse.Lists());
    run.Analyse(1);
    benchmark::DoNotOptimize(run.manager.GetExpressions().size());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DeepParentheses)->RangeMultiplier(2)->Range(8, 128)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace analysis
