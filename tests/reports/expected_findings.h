#pragma once

// The report harness. A fixture is a small project folder under
// tests/data/reports/ whose expected findings are marked beside the code, in
// a comment on the line the finding points at:
//
//   Counter: Integer;  // expect WARN1
//   procedure Helper;  { expect REDU1 Helper }
//   X, Y: Integer;     // expect REDU1 X, REDU1 Y
//
// A mark is the word "expect" followed by section codes, each optionally
// followed by the element's display name (without it any name matches).
// TReportFixture analyses the fixture, writes the chosen report kinds and
// collects every item the sections write; ExpectMarkedFindings compares the
// two both ways, so a missing finding and an unexpected one both fail, each
// with its file and line.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "options/project_options.h"
#include "run_fixture.h"

namespace reports_test {

struct TFinding {
  std::string Code;  // "WARN1"
  std::string Name;  // display name; empty in a mark that names none
  std::string File;  // file name without folder: "Utils.pas"; a finding in a
                     // module's own lines names the module: "Utils"
  int Line = 0;      // 1-based
};
std::string ToString(const TFinding& f);

// The marks of every .pas, .dpr, .dpk and .inc file of the folder (not below).
std::vector<TFinding> ReadExpectedFindings(const std::string& folder);

// The folder of a fixture: tests/data/reports/<name>.
std::string FixtureFolder(const std::string& name);

// The lines of a text report that start with the name and a blank, blanks collapsed.
std::vector<std::string> LinesOf(const std::string& report, const std::string& name);

class TReportFixture {
 public:
  // main_file: the file under the fixture folder the run analyses.
  TReportFixture(std::string fixture, std::string main_file);

  // Runs on a copy of the fixture in that folder instead.
  TReportFixture& InFolder(std::string absolute_folder);
  TReportFixture& Kinds(std::vector<int> kinds);
  TReportFixture& Target(int compiler_target);
  TReportFixture& Format(int report_format);  // 0 text, 1 HTML, 2 XML (the default)
  // The run's report thread count (the /T= switch): reports on that many
  // threads, and the reports that split their work, in that many pieces at once.
  TReportFixture& Threads(int report_threads);
  // Changes further options before the run.
  TReportFixture& Configure(std::function<void(options::TProjectOptions&)> change);

  // Analyses and writes the reports; the run must end without an error and
  // every written page must be well-formed.
  void Run();

  // Every item the sections wrote, in writing order.
  const std::vector<TFinding>& Findings() const { return findings_; }
  // Compares the findings of the sections named (all written sections when
  // empty) with the marks of those codes. A code names one section exactly;
  // "WARN*" names every section of a family.
  void ExpectMarkedFindings(const std::vector<std::string>& codes = {}) const;
  // The bytes of the written report file of a kind.
  std::string ReportBytes(int kind) const;
  // The same with each line that names the fixture's folder (the header's
  // main file) replaced by a fixed line, so that it compares on every machine.
  std::string PortableReport(int kind) const;
  // The path of a file in the run's output folder (side files of a report).
  std::string OutputPath(const std::string& file_name) const;
  // The hit count the run recorded for a section.
  int Hits(int kind, int section) const;
  TProjectHandler& Handler() { return *handler_; }
  // The report classes the run makes its reports from; a test may replace one.
  TReportClassTable& Classes() { return f_.table; }

 private:
  std::string ReportFileName(int kind) const;
  RunFixture f_;
  std::string folder_, main_file_;
  std::vector<int> kinds_;
  int target_ = 87, format_ = 2;
  std::function<void(options::TProjectOptions&)> change_;
  std::unique_ptr<TProjectHandler> handler_;
  std::mutex findings_lock_;
  std::vector<TFinding> findings_;
};

// Compares a report file with its golden copy under
// tests/data/reports/golden/; with CVX_UPDATE_GOLDEN=1 in the environment it
// writes the golden copy instead.
void ExpectGolden(const std::string& bytes, const std::string& golden_name);

}  // namespace reports_test
