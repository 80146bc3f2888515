// The layout of the class, literal, to-do, directive, conditional-symbol,
// searched-string and similarity reports in text, HTML and XML: compared
// byte for byte with golden files.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenFixture {
  const char* fixture;
  const char* main_file;
  std::vector<std::pair<int, const char*>> kinds;  // kind, golden base name
};

const GoldenFixture kFixtures[] = {
    {"classes", "Classes.dpr",
     {{40, "classes/ClassIndex"}, {41, "classes/ClassSummary"}, {42, "classes/ClassHierarchy"},
      {43, "classes/ClassFieldAccess"}}},
    {"literals", "Lits.dpr",
     {{19, "classes/Similarity"}, {20, "classes/LiteralStrings"}, {31, "classes/ConditionalSymbols"},
      {32, "classes/Directives"}, {33, "classes/ToDo"}, {38, "classes/SearchedStrings"}}},
};

TEST(ClassGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (const GoldenFixture& f : kFixtures) {
    for (int format = 0; format <= 2; ++format) {
      TReportFixture run(f.fixture, f.main_file);
      std::vector<int> kinds;
      for (const auto& k : f.kinds) kinds.push_back(k.first);
      run.Kinds(kinds).Format(format).Configure([&](options::TProjectOptions& o) {
        for (int kind : kinds) o.SectionSets[kind] = ~0ULL;
        o.SearchStrings->Add("Hello");
        o.SearchStrings->Add("a<b & c");
      });
      run.Run();
      for (const auto& [kind, name] : f.kinds) {
        SCOPED_TRACE(name);
        ExpectGolden(run.PortableReport(kind), std::string(name) + "." + ext[format]);
      }
    }
  }
}

}  // namespace
}  // namespace reports_test
