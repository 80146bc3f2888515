// The declaration index must answer every $IF lookup as a scan of the whole
// text read so far does, also when the text grows between lookups in the
// middle of a comment, a string, a number or a "name = value;" constant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/declaration_scan.h"
#include "source/keywords.h"

namespace {

std::string Describe(const std::optional<std::string>& found) { return found ? "[" + *found + "]" : "-"; }

// Every prefix that ends after a line break, as a module's lines are built,
// and then every byte by byte, the hardest growth the index may meet.
std::vector<std::size_t> PrefixEnds(const std::string& text, bool lines) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (!lines || (i > 0 && text[i - 1] == '\n')) ends.push_back(i);
  return ends;
}

TEST(DeclarationIndexTest, GivesWhatAScanOfTheTextSoFarGives) {
  source::PrepareSpecialWords(87);
  const char* const kNames[] = {"Version", "Flag", "TThing", "Go", "Neg", "version", "Absent"};
  const std::string kTexts[] = {
      "const Version = 3;\nFlag = True;\n",
      // Last declaration wins; a use is no declaration.
      "const Version = 1;\nvar X: Integer;\nconst Version = 2;\nbegin X := Version; end\n",
      // Comments between the name and "=", and inside the literal.
      "const Version { why } = 4;\nNeg = -7;\nFlag = { c } True;\n",
      "type TThing = class\nprocedure Go;\nend;\nprocedure Go;\n",
      // A comment and a string open across lines, a number before "..".
      "{ Version = 9;\n still comment }\nconst Version = 5;\nS = 'it''s\n';\nR = 1..Version;\n",
      "(* Flag = True;\n*) var Flag, Other: Boolean;\nfunction F(Version, B: Integer): Integer;\n",
      "const Version = $10;\nFlag = 1 + 2;\n// Version = 8;\n",
      "var a: array[0..Version] of Byte;\nconst Version = 12\n;\n",
  };
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    for (bool lines : {true, false}) {
      // One index answers both questions, as a module's $IFs ask them.
      source::TDeclarationIndex index;
      for (std::size_t end : PrefixEnds(text, lines)) {
        const std::string_view prefix = std::string_view(text).substr(0, end);
        for (const char* name : kNames) {
          for (bool want_value : {false, true}) {
            SCOPED_TRACE(std::string(name) + (want_value ? " value" : " declared") + " in " + std::string(prefix));
            EXPECT_EQ(Describe(source::FindDeclaration(prefix, name, want_value)),
                      Describe(index.Find(prefix, name, want_value)));
          }
        }
      }
    }
  }
}

}  // namespace
