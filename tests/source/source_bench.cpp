// Tokenizing and expanding a large generated unit: the innermost loop of
// every run. Reports lines per second; compare the two sizes for linearity.
#include <benchmark/benchmark.h>

#include <string>

#include "source/code_reference.h"
#include "source/keywords.h"
#include "source/source_module.h"
#include "source/tokenizer.h"

namespace {

// Builds the Pascal text for the tokenizing benchmark by repeating one routine that mixes
// comments, conditionals and literals; numbering each Compute routine keeps the names distinct.
// The text is made before the timed loop, so its cost is not measured.
std::string GenerateUnit(int lines) {
  std::string s = "unit Big;\n\ninterface\n\nuses SysUtils, Classes;\n\nimplementation\n\n";
  int n = 8;
  int i = 0;
  while (n < lines - 1) {
    s += "{ Routine " + std::to_string(i) + " computes a value. CVXOFF WARN5 }\n";
    s += "function Compute" + std::to_string(i) + "(const A: Integer; var B: string): Integer;\n";
    s += "var\n  I, Total: Integer;\nbegin\n  Total := 0;\n";
    s += "  {$IFDEF MSWINDOWS}\n  for I := 1 to A do\n    Total := Total + I * $FF; // accumulate\n";
    // Target 87 defines MSWINDOWS, so this branch is removed code: the module blanks it and the
    // tokenizer never sees its assignment.
    s += "  {$ELSE}\n  Total := -1;\n  {$ENDIF}\n";
    s += "  B := 'Result: ''' + IntToStr(Total) + '''#13#10;\n  (* done *)\n  Result := Total + 1.5e3;\nend;\n\n";
    n += 19;
    ++i;
  }
  s += "end.\n";
  return s;
}

void BM_TokenizeAndExpand(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string text = GenerateUnit(lines);
  source::PrepareSpecialWords(87);
  source::TSourceLoadSettings settings;
  // CVXOFF markers are honoured only with this option on.
  settings.suppressed_lines = true;
  int64_t tokens = 0;
  for (auto _ : state) {
    // Handler and module are rebuilt each pass, so their set-up and teardown are timed too. The
    // module gets the handler's address, so the handler must be declared first to outlive it.
    source::TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
    source::TSourceModule module(0, "", "", "Big", &handler, source::TModuleFileKind::kUnit);
    module.SetModuleIndex(0);
    module.LoadFromText(text, settings);
    auto tokenizer = source::CreateTokenizer(87);
    tokenizer->Reset(module.GetParseText());
    int64_t count = 0;
    for (auto t = tokenizer->Next(); t.Kind != source::TLexKind::kEof; t = tokenizer->Next()) ++count;
    benchmark::DoNotOptimize(count);
    // Overwritten, not summed: the counter shows one pass's tokens, without the closing kEof.
    tokens = count;
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_TokenizeAndExpand)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// References arrive in source order, spread over many elements' lists.
void BM_ReferenceInsert(benchmark::State& state) {
  const int references = static_cast<int>(state.range(0));
  const int lists = references / 10;
  for (auto _ : state) {
    // Fresh lists each pass; otherwise later passes would insert into lists already filled.
    std::vector<source::TCodeReferenceList> all(static_cast<std::size_t>(lists));
    for (int i = 0; i < references; ++i) {
      source::TCodeReference r{source::MakeLocation(i / 100000, i), {source::TCodeReferenceKind::kRead}, nullptr};
      // 7919 shares no factor with the list count, so each list gets exactly ten references. With
      // 100000 lists, i = 13 gives 102947 and lands in list 2947. The product needs 64 bits: it
      // passes the int range from i = 271182.
      all[static_cast<std::size_t>((int64_t{i} * 7919) % lists)].InsertSorted(r);
    }
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["refs/s"] = benchmark::Counter(static_cast<double>(references) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceInsert)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);


// Lookups that hit, on a list whose references arrived out of order (a
// record's references after the owner pass): the record-owner pass's shape.
void BM_FindByLocationUnsorted(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  source::TCodeReferenceList list;
  for (int i = 0; i < count; ++i) {
    // 0, 1, 2, 3 become 1, 0, 3, 2. An even count still covers every line below it; an odd one
    // would leave a gap and let lookups miss.
    const int line = i ^ 1;  // pairs swapped: the list is not in order
    list.Add(source::TCodeReference{source::MakeLocation(2, line), {source::TCodeReferenceKind::kRead}, nullptr});
  }
  std::uint64_t next = 12345;
  int found = 0;
  for (auto _ : state) {
    next = next * 6364136223846793005ull + 1442695040888963407ull;
    // The shift drops the generator's weak low bits and leaves 31, which fit an int. The fixed
    // seed repeats the same lookups every run.
    const int line = static_cast<int>((next >> 33) % static_cast<std::uint64_t>(count));
    found += list.FindByLocation(source::MakeLocation(2, line)) >= 0;
  }
  benchmark::DoNotOptimize(found);
  state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindByLocationUnsorted)->Arg(100)->Arg(10000)->Arg(100000);

}  // namespace
