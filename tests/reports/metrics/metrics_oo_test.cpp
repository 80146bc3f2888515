// The Object-oriented metrics report on a fixture whose figures are counted
// by hand (tests/data/reports/metrics_oome/U1.pas):
//   TA: fields F1, F2; M1 (2 ifs) and M3 (4 ifs) use F1, M2 (3 ifs) uses F2.
//   TB = class(TA): N1 writes the inherited F1 (no coupling).
//   TC: two overloads P (1 and 0 decisions) and R1, which writes TA.F1.
//   TR: a record without methods; TS: a class whose DIT line is suppressed.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/reports/expected_findings.h"
#include "reports/metrics/oo_metrics_report.h"

namespace reports_test {
namespace {

constexpr int kOome = 15;

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The metric lines (and method lines) in report order, without the dots and
// locations after the name.
std::vector<std::string> MetricLines(const std::string& bytes) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(bytes)) {
    if (line.find("=") != std::string::npos && line.find(" in U1") != std::string::npos)
      out.push_back(line.substr(0, line.find(" in U1") + 6));
    else if (line.rfind("  DP=", 0) == 0 || line.rfind("  TA in", 0) == 0 || line.rfind("  TC in", 0) == 0)
      out.push_back(line.substr(0, line.find("....", 10) == std::string::npos ? line.size() : line.find("....", 10)));
  }
  return out;
}

TEST(MetricsOome, HandCountedFigures) {
  TReportFixture run("metrics_oome", "Main.dpr");
  run.Kinds({kOome}).Format(0).Run();
  const std::vector<std::string> expected = {
      // WMC: means 9/3, 0/1 and 1/3 to one significant digit; TR has no methods.
      "WMC=3.0...TA in U1", "  DP=2......M1 (PM)", "  DP=3......M2 (PM)", "  DP=4......M3 (PM)",
      "WMC=0.0...TB in U1", "  DP=0......N1 (PM)",
      // Overloads stand in the reverse of their collection order.
      "WMC=0.3...TC in U1", "  DP=0......P (PM)", "  DP=1......P (PM)", "  DP=0......R1 (PM)",
      // DIT: TObject counts one; TS is suppressed here only.
      "DIT=1.....TA in U1", "DIT=2.....TB in U1", "DIT=1.....TC in U1", "DIT=0.....TR in U1",
      "NOC=1.....TA in U1", "NOC=0.....TB in U1", "NOC=0.....TC in U1", "NOC=0.....TR in U1", "NOC=0.....TS in U1",
      // CBO: TC's write of TA.F1 couples the two; TB's use of its ancestor's field does not.
      "CBO=1.....TA in U1", "  TC in U1", "CBO=0.....TB in U1", "CBO=1.....TC in U1", "  TA in U1",
      "CBO=0.....TR in U1", "CBO=0.....TS in U1",
      // RFC: methods plus the pairs whose used type is the type.
      "RFC=4.....TA in U1", "RFC=1.....TB in U1", "RFC=3.....TC in U1", "RFC=0.....TR in U1", "RFC=0.....TS in U1",
      // LCOM: TA has P=2 (M1-M2, M2-M3), Q=1 (M1-M3 share F1); TC 3 pairs, none shared.
      "LCOM=1....TA in U1", "LCOM=0....TB in U1", "LCOM=3....TC in U1", "LCOM=0....TR in U1", "LCOM=0....TS in U1",
  };
  EXPECT_EQ(expected, MetricLines(run.ReportBytes(kOome)));
}

TEST(MetricsOome, XmlTagsAndEmptyProject) {
  {
    TReportFixture run("metrics_oome", "Main.dpr");
    run.Kinds({kOome}).Format(2).Run();
    const std::string xml = run.ReportBytes(kOome);
    EXPECT_NE(std::string::npos, xml.find("<xeLCOM>1</xeLCOM>"));
    EXPECT_NE(std::string::npos, xml.find("<WMC>3.0</WMC>"));
    EXPECT_NE(std::string::npos, xml.find("<dp>4</dp>"));
    EXPECT_EQ(std::string::npos, xml.find("<LCOM>"));
  }
  struct Case {
    bool hide_zero;
    int headers;  // section headers written
    int nones;    // "(none)" lines
  };
  for (const Case c : {Case{false, 6, 6}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.hide_zero);
    TReportFixture run("metrics_empty", "Main.dpr");
    run.Kinds({kOome}).Format(0).Configure([&](options::TProjectOptions& o) { o.HideZeroItems = c.hide_zero; }).Run();
    int headers = 0, nones = 0;
    for (const std::string& line : Lines(run.ReportBytes(kOome))) {
      if (line == std::string(12, ' ') + "(none)") ++nones;
      if (line.find("(WMC)") != std::string::npos || line.find("(DIT)") != std::string::npos ||
          line.find("(NOC)") != std::string::npos || line.find("(CBO)") != std::string::npos ||
          line.find("(RFC)") != std::string::npos || line.find("(LCOM)") != std::string::npos)
        ++headers;
    }
    EXPECT_EQ(c.headers, headers);
    EXPECT_EQ(c.nones, nones);
  }
}

TEST(MetricsOome, MeanText) {
  const std::pair<double, const char*> cases[] = {
      {3.0, "3.0"}, {2.54, "3.0"}, {0.27, "0.3"}, {0.24, "0.2"}, {0.0, "0.0"}, {1.0 / 3, "0.3"},
      {9.4, "9.0"}, {9.6, "1.0E+01"}, {12.3, "1.0E+01"}, {250.0, "3.0E+02"}, {0.04, "0.0"},
  };
  for (const auto& [mean, text] : cases) {
    SCOPED_TRACE(mean);
    EXPECT_EQ(text, reports::OneDigitMeanText(mean));
  }
}

}  // namespace
}  // namespace reports_test
