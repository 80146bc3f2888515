// Damaged or hostile input never crashes the readers: it loads, or it gives
// the clear error.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/exceptions.h"
#include "source/dfm_converter.h"
#include "source/source_module.h"
#include "source/statement_buf.h"
#include "source/tokenizer.h"

namespace source {
namespace {

std::string RandomText(std::mt19937& rng, std::size_t length) {
  static constexpr std::string_view kPieces[] = {
      "{", "}", "(*", "*)", "//", "'", "''", "#", "#$", "$", "{$IFDEF A}", "{$ELSE}", "{$ENDIF}", "{$IF 1 > ",
      "{$DEFINE A}", "{$I ", "\n", "\r", " ", "begin", "end", ";", ":=", "(", ")", "[", "]", "<", ">", "1.", "e",
      "x", "&", "\xC3", "\xA9", "\0", "CVXOFF", "{$R *.dfm}", "(.", ".)"};
  std::string s;
  while (s.size() < length) s += kPieces[rng() % std::size(kPieces)];
  return s;
}

TEST(Robustness, RandomSourceLoadsOrFailsClearly) {
  std::mt19937 rng(12345);
  TSourceLoadSettings settings;
  settings.suppressed_lines = true;
  settings.break_on_missing_include = false;
  for (int round = 0; round < 300; ++round) {
    std::string text = RandomText(rng, 50 + rng() % 400);
    SCOPED_TRACE(round);
    TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
    TSourceModule m(0, "", "", "R", &handler, TModuleFileKind::kUnit);
    try {
      m.LoadFromText(text, settings);
    } catch (const foundation::EOwnHandledError&) {
      continue;  // unbalanced conditionals are worded errors
    }
    // Every line of the module is in the parse stream.
    std::string_view parse = m.GetParseText();
    EXPECT_EQ(static_cast<std::size_t>(m.GetLineCount()), static_cast<std::size_t>(std::count(parse.begin(), parse.end(), '\n')));
    TUTF8Tokenizer t;
    t.Reset(parse);
    TStatementBuf buf(t);
    int guard = 0;
    while (buf.GetNextToken().Kind != TLexKind::kEof) ASSERT_LT(++guard, 100000);
  }
}

TEST(Robustness, DamagedBinaryFormsFailClearly) {
  std::mt19937 rng(99);
  for (int round = 0; round < 500; ++round) {
    std::string bytes = "TPF0";
    std::size_t n = rng() % 200;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(rng() % 24);  // mostly valid tags
    try {
      ConvertBinaryFormToText(bytes, "x.dfm");
    } catch (const foundation::EOwnHandledError&) {
    }
  }
}

}  // namespace
}  // namespace source
