// Decoding a source file's bytes: an ANSI text with an accented letter in
// most lines (as German or French code and comments are written), and the
// same text as UTF-16.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/text_file.h"

namespace {

std::string AnsiText(std::size_t bytes) {
  const std::string line = "  Ergebnis := Berechne(Gr\xF6\xDF" "e, 'Men\xFCpunkt');  // \xE9t\xE9 \x80\r\n";
  std::string text;
  while (text.size() < bytes) text += line;
  return text;
}

void BM_DecodeAnsi(benchmark::State& state) {
  const std::string text = AnsiText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(foundation::DecodeText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeAnsi)->Arg(64 << 10)->Arg(1 << 20);

void BM_DecodeUtf16(benchmark::State& state) {
  const std::string utf8 = foundation::DecodeText(AnsiText(static_cast<std::size_t>(state.range(0)))).text;
  const std::string text = foundation::EncodeText(utf8, foundation::TTextEncoding::kUtf16LE);
  for (auto _ : state) benchmark::DoNotOptimize(foundation::DecodeText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeUtf16)->Arg(64 << 10);

}  // namespace
