// The Prefix report on a fixture whose findings are marked in the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kPrefix = 10;

void SetPrefixes(options::TProjectOptions& o, const std::vector<std::string>& entries) {
  o.TypeAndPrefix->Clear();
  for (const std::string& entry : entries) o.TypeAndPrefix->Add(entry);
}

// A type's own entry decides before its ancestors'; the first entry of a
// type is the one used; the type part matches in any letter case.
TEST(PrefixReport, MarkedFindings) {
  TReportFixture run("prefix", "Pref.dpr");
  run.Kinds({kPrefix})
      .Configure([](options::TProjectOptions& o) { SetPrefixes(o, {"TStringList;sl", "tmylist;ml", "TStringList;xx"}); })
      .Run();
  run.ExpectMarkedFindings({"PREF*"});
}

TEST(PrefixReport, PrefixLists) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> listed;  // sorted
  };
  const Case kCases[] = {
      {"descendant judged by its ancestor", {"TStringList;sl"}, {"Items", "List", "Mine", "SLList", "mlMine"}},
      {"entry without prefix", {"TStringList"}, {}},
      {"empty list", {}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TReportFixture run("prefix", "Pref.dpr");
    run.Kinds({kPrefix}).Format(0).Configure([&c](options::TProjectOptions& o) { SetPrefixes(o, c.entries); }).Run();
    std::vector<std::string> listed;
    for (const TFinding& f : run.Findings()) listed.push_back(f.Name);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(c.listed, listed);
    const std::string text = run.ReportBytes(kPrefix);
    const bool header = text.find("These variables do not have the right prefix") != std::string::npos;
    EXPECT_EQ(!c.listed.empty(), header) << text;
    if (c.listed.empty()) {
      EXPECT_NE(std::string::npos, text.find("            (none)\r\n")) << text;
    }
  }
}

}  // namespace
}  // namespace reports_test
