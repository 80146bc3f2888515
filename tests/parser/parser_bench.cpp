// Parses a generated unit of ordinary Delphi code (a class, its methods with
// local variables, assignments, calls, conditions, loops, case and try
// statements) and reports lines per second. Sizes 10k to 100k lines show
// whether the cost grows linearly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "parser/parse_run.h"

namespace {

// About `lines` lines: 24 lines per method, plus the class declaration.
std::string GenerateUnit(int lines) {
  const int methods = lines / 26;
  std::string s = "unit Gen;\n\ninterface\n\nuses SysUtils, Classes;\n\ntype\n  TWorker = class(TObject)\n  private\n"
                  "    FCount: Integer;\n    FName: string;\n    FItems: TStringList;\n  public\n";
  for (int m = 0; m < methods; ++m) s += "    function Step" + std::to_string(m) + "(A: Integer; const B: string): Integer;\n";
  s += "    property Count: Integer read FCount write FCount;\n  end;\n\nimplementation\n\n";
  for (int m = 0; m < methods; ++m) {
    const std::string n = std::to_string(m);
    s += "function TWorker.Step" + n + "(A: Integer; const B: string): Integer;\n"
         "var\n  I, J: Integer;\n  S: string;\nbegin\n"
         "  Result := 0;\n  S := B + 'x" + n + "';\n"
         "  for I := 0 to A - 1 do\n  begin\n    J := I * 2 + FCount;\n"
         "    if (J > 10) and (S <> '') then\n      Inc(Result, J)\n    else\n      Dec(Result);\n  end;\n"
         "  case A of\n    0: FName := S;\n    1..5: FCount := Length(S);\n  else\n    Result := -1;\n  end;\n"
         "  try\n    FItems.Add(IntToStr(Result));\n  except\n    on E: Exception do raise;\n  end;\n"
         "  while J > 0 do Dec(J);\nend;\n\n";
  }
  s += "end.\n";
  return s;
}

// Parses the unit text over and over and reports its lines per second.
void ParseRepeatedly(benchmark::State& state, const std::string& text, const char* name) {
  int line_count = 0;
  for (char c : text) line_count += c == '\n';
  parser::TProjectParse run(87);
  for (auto _ : state) {
    run.ParseText(text, name, source::TModuleFileKind::kUnit);
    benchmark::DoNotOptimize(run.Lists().Variables().GetCount());
  }
  state.counters["lines"] = line_count;
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(line_count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_ParseGeneratedUnit(benchmark::State& state) {
  ParseRepeatedly(state, GenerateUnit(static_cast<int>(state.range(0))), "Gen");
}
BENCHMARK(BM_ParseGeneratedUnit)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Code that reaches members through generic instances, their aliases and
// descendants, nested instances and for-in loops: the substitution's cost.
std::string GenerateGenericUnit(int lines) {
  const int methods = lines / 12;
  std::string s = "unit GenG;\n\ninterface\n\ntype\n"
                  "  TFoo = class procedure Bar; end;\n"
                  "  TEnum<T> = class function GetCurrent: T; property Current: T read GetCurrent; end;\n"
                  "  TBox<T> = class\n    FItem: T;\n    FNext: TBox<T>;\n    function Get: T;\n"
                  "    function GetEnumerator: TEnum<T>;\n    property Items[I: Integer]: T read Get; default;\n  end;\n"
                  "  TFooBox = TBox<TFoo>;\n  TFooBoxes = class(TBox<TFoo>) end;\n"
                  "  TWorker = class\n    FBox: TFooBox;\n    FBoxes: TFooBoxes;\n";
  for (int m = 0; m < methods; ++m) s += "    procedure Step" + std::to_string(m) + "(N: Integer);\n";
  s += "  end;\n\nimplementation\n\nprocedure Take(X: TFoo); overload; begin end;\n"
       "procedure Take(X: Integer); overload; begin end;\n\n";
  for (int m = 0; m < methods; ++m) {
    s += "procedure TWorker.Step" + std::to_string(m) + "(N: Integer);\n"
         "var B: TBox<TFoo>;\nbegin\n"
         "  for var X in FBox do X.Bar;\n  FBox.FItem.Bar;\n  FBoxes.Get.Bar;\n"
         "  B := FBox.FNext;\n  B[N].Bar;\n  Take(B.Get);\nend;\n\n";
  }
  s += "end.\n";
  return s;
}

void BM_ParseGenericUnit(benchmark::State& state) {
  ParseRepeatedly(state, GenerateGenericUnit(static_cast<int>(state.range(0))), "GenG");
}
BENCHMARK(BM_ParseGenericUnit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parser's side of the expression feed: a sink that only counts.
class TCountingSink final : public parser::IExpressionSink {
 public:
  void AddToken(std::string_view) override { ++tokens; }
  void DeleteLastToken() override { --tokens; }
  void AttachElement(model::TAbsElement*) override {}
  void NewExpression(model::TCodeLocation, model::TAbsElement*, int, int, model::TStructure*) override {
    ++expressions;
  }
  void* MakeValueExpression(model::TCodeLocation) override { return nullptr; }
  void DiscardTokens() override {}
  long tokens = 0, expressions = 0;
};

void BM_ParseGeneratedUnitWithExpressionFeed(benchmark::State& state) {
  const std::string text = GenerateUnit(static_cast<int>(state.range(0)));
  int line_count = 0;
  for (char c : text) line_count += c == '\n';
  parser::TProjectParse run(87);
  TCountingSink sink;
  run.Settings().expression_sink = &sink;
  for (auto _ : state) {
    run.ParseText(text, "Gen", source::TModuleFileKind::kUnit);
    benchmark::DoNotOptimize(sink.expressions);
  }
  state.counters["expressions"] =
      benchmark::Counter(static_cast<double>(sink.expressions) / static_cast<double>(state.iterations()));
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(line_count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseGeneratedUnitWithExpressionFeed)->Arg(100000)->Unit(benchmark::kMillisecond);

// Routines nested `depth` deep, every one named alike (Same) or each with a
// name of its own: a namesake chain must cost what distinct names cost, so
// both rows grow alike with the depth.
std::string GenerateNestedRoutines(int depth, bool same_name) {
  std::string s = "unit Nest;\n\ninterface\n\nimplementation\n\n";
  for (int d = 0; d < depth; ++d) s += "procedure P" + (same_name ? std::string() : std::to_string(d)) + ";\n";
  for (int d = 0; d < depth; ++d) s += "begin\nend;\n";
  s += "\nend.\n";
  return s;
}

void BM_ParseNestedRoutinesSameName(benchmark::State& state) {
  ParseRepeatedly(state, GenerateNestedRoutines(static_cast<int>(state.range(0)), true), "Nest");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseNestedRoutinesSameName)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ParseNestedRoutinesDistinctNames(benchmark::State& state) {
  ParseRepeatedly(state, GenerateNestedRoutines(static_cast<int>(state.range(0)), false), "Nest");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseNestedRoutinesDistinctNames)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A program of `units` units that each name TStrings of a unit not found
// (Classes), declare a class helper for it and call a member of it and of
// their own helper: every unit makes a stand-in of TStrings of its own, which
// gets the helpers of all the others. The time must grow with the number of
// units, not with its square or cube.
void BM_ParseSameNamedHelpersOfAMissingUnit(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("cvx-helper-bench-" + std::to_string(getpid()) + "-" + std::to_string(units));
  std::filesystem::create_directories(dir);
  std::string program = "program P;\nuses";
  for (int u = 0; u < units; ++u) {
    const std::string n = std::to_string(u);
    program += (u == 0 ? " H" : ", H") + n;
    std::ofstream(dir / ("H" + n + ".pas"))
        << "unit H" << n << ";\n\ninterface\n\nuses Classes;\n\ntype\n"
        << "  TLinesHelper" << n << " = class helper for TStrings\n    procedure AddLine" << n
        << "(const S: string);\n  end;\n"
        << "  TReport" << n << " = class\n    FLines: TStrings;\n    procedure Build;\n  end;\n\nimplementation\n\n"
        << "procedure TLinesHelper" << n << ".AddLine" << n << "(const S: string);\nbegin\n  Add(S);\nend;\n\n"
        << "procedure TReport" << n << ".Build;\nbegin\n  FLines.AddLine" << n << "('x');\n  FLines.Clear;\n"
        << "  FLines.Add('y');\nend;\n\nend.\n";
  }
  std::ofstream(dir / "P.dpr") << program << ";\nbegin\nend.\n";
  for (auto _ : state) {
    parser::TProjectParse run(87);
    run.ParseProject((dir / "P.dpr").string());
    benchmark::DoNotOptimize(run.Lists().Types().GetCount());
  }
  std::filesystem::remove_all(dir);
  state.SetComplexityN(units);
}
BENCHMARK(BM_ParseSameNamedHelpersOfAMissingUnit)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
