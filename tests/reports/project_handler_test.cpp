// A run from the project to the report files: run states, file sets, the
// Contents page and its links, the fixed order, a failed report, threads,
// cancel, a parse error, the project save.

#include <new>
#include <algorithm>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "foundation/path_utils.h"
#include "reports/framework/code_report.h"
#include "reports/report_frames.h"
#include "run_fixture.h"

namespace reports_test {
namespace {

// Copies the list into a plain vector, so a test can compare names and their order with a literal,
// and a failed comparison prints both.
std::vector<std::string> Names(const foundation::TAutoStringList& list) { return {list.begin(), list.end()}; }

// Maps each file name to its bytes, so two runs can be compared file by file, whatever order the
// files were written in.
std::map<std::string, std::string> ReadAll(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListFiles(folder)) files[name] = ReadFile(folder + "/" + name);
  return files;
}

// Turns on the 51 kinds 3 to 53 with all 64 section bits. Kinds 1 and 2, Contents and Status, are
// left alone: the run adds them by itself.
void EnableAll(options::TProjectOptions& o) {
  for (int kind = 3; kind <= 53; ++kind) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = ~0ull;
  }
}

TEST(ReportsRun, TextWithOwnFilesHasNoContentsAndLowestKindFirst) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportFormat = 0;
  o.ReportOn[4] = o.ReportOn[7] = true;
  h->AnalyzeAndReport();
  // Text output has no Contents, so kind 1 stays at 0 and the lowest enabled kind opens the run
  // with state 5. The later one gets 6 and Status, written last, gets 7.
  EXPECT_EQ(0, h->GetRunState(1));
  EXPECT_EQ(5, h->GetRunState(4));
  EXPECT_EQ(6, h->GetRunState(7));
  EXPECT_EQ(7, h->GetRunState(2));
  EXPECT_EQ((std::vector<std::string>{"Code Reduction.txt", "Status.txt", "Warnings.txt"}), ListFiles(f.out));
  // The names come in the order a reader sees them, with Status at the head although it is written
  // last. The file list above is alphabetical and says nothing about that order.
  EXPECT_EQ((std::vector<std::string>{"Status", "Warnings", "Code Reduction"}), Names(h->GetReportNames()));
  // The fixture's code handler is a TStubRun, which makes this cast valid. The flag shows that the
  // run cleared the handler.
  EXPECT_TRUE(static_cast<TStubRun*>(h->CodeHandler())->cleared_);
}

TEST(ReportsRun, SingleFileHtmlIsOnePageWithWorkingLinks) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportFormat = 1;
  o.MultipleReportFiles = false;
  o.ReportOn[4] = o.ReportOn[5] = true;
  h->AnalyzeAndReport();
  // One file for all has states of its own: 1 for the part that opens the file, 2 for each part in
  // between and 3 for the one that closes it. They match 5, 6 and 7 of a run with a file per
  // report.
  EXPECT_EQ(1, h->GetRunState(1));
  EXPECT_EQ(2, h->GetRunState(4));
  EXPECT_EQ(2, h->GetRunState(5));
  EXPECT_EQ(3, h->GetRunState(2));
  EXPECT_EQ((std::vector<std::string>{"App.htm"}), ListFiles(f.out));
  const std::string page = ReadFile(f.Out("App.htm"));
  EXPECT_TRUE(HasBom(page));
  EXPECT_EQ("", HtmlProblem(page));
  // Status and the two reports each need a link, which makes at least three.
  EXPECT_GE(HtmlLinks(page).size(), 3u);
  EXPECT_TRUE(BrokenLinks(f.out, "App.htm").empty());
}

TEST(ReportsRun, SubFolderAndUnsavedProjectNames) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.MultipleReportFiles = false;
  o.UseSubFolders = true;
  o.ReportFormat = 2;
  // The name is known before the run: the subfolder and the file both take the project's name, and
  // the extension follows the format. The run below then has to write exactly that file.
  EXPECT_EQ(f.out + "/App/App.xml", h->GetReportOutputFileName());
  h->AnalyzeAndReport();
  EXPECT_EQ((std::vector<std::string>{"App.xml"}), ListFiles(f.out + "/App"));
  EXPECT_EQ("", XmlProblem(ReadFile(f.out + "/App/App.xml")));
}

TEST(ReportsRun, RelativeReportFolderFollowsTheProjectFile) {
  RunFixture f;
  options::TProjectOptionsHandler saved;
  f.Configure(saved.Options());
  // The folder is relative and written with a backslash. The result is expected below the folder
  // of Other.cvp, not the current one, and with forward slashes; the file name comes from
  // Other.cvp too. Nothing is run, since only the name is in question.
  saved.Options().ReportDir = "rep\\sub";
  saved.WriteProjectFile(f.dir.File("Other.cvp"));
  auto h = f.Make(f.dir.File("Other.cvp"));
  EXPECT_EQ(f.dir.Path() + "/rep/sub/Other.txt", h->GetReportOutputFileName());
}

TEST(ReportsRun, ContentsOrderMovesHelpSearchAndMapAfterException) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  for (int kind : {28, 29, 30, 31, 37, 38, 39}) o.ReportOn[kind] = true;
  h->RunReports();
  // In plain number order the kinds would run 28, 29, 30, 31, 37, 38, 39. Here 37 to 39 come right
  // after 28, and 29 to 31 follow them.
  EXPECT_EQ((std::vector<std::string>{"Status", "Exception", "Help", "Searched Strings", "Map File",
                                      "Brief Cross-reference", "Cross-reference", "Conditional Symbols"}),
            Names(h->GetReportNames()));
}

TEST(ReportsRun, AnalysisSwitchesUseAll64SectionBits) {
  options::TProjectOptions o;
  o.ReportOn.fill(false);
  o.SectionSets.fill(0);
  EXPECT_EQ(0, TProjectHandler::ComputeAnalysisSwitches(o));
  o.ReportOn[4] = true;
  // Sections 52 and 61 sit in bits 51 and 60, so a set cut down to 32 bits anywhere on the way
  // would lose both and their switches with them.
  o.SectionSets[4] = options::IncludeSection(options::IncludeSection(0, 52), 61);
  o.ReportOn[6] = true;
  o.SectionSets[6] = options::IncludeSection(0, 4);
  o.SectionSets[7] = options::IncludeSection(0, 19);  // Reduction is off: no bit
  // Section 4 of kind 6 gives 4096, and the two sections of kind 4 give 8 and 128. Section 19 of
  // kind 7 adds nothing, because a section counts only while its report is on.
  EXPECT_EQ(8 | 128 | 4096, TProjectHandler::ComputeAnalysisSwitches(o));
  o.ReportOn[3] = o.ReportOn[7] = true;
  o.SectionSets[3] = o.SectionSets[7] = ~0ull;
  // Kinds 3 and 7 with all their sections add 1, 2, 4, 256, 512, 1024 and 2048. The bits 16, 32
  // and 64 stay clear, as no section chosen here asks for them.
  EXPECT_EQ(8 | 128 | 4096 | 1 | 2 | 4 | 256 | 512 | 1024 | 2048, TProjectHandler::ComputeAnalysisSwitches(o));

  RunFixture f;
  auto h = f.Make();
  h->ProjectOptions().Options().ReportOn[6] = true;
  h->ProjectOptions().Options().SectionSets[6] = ~0ull;
  h->AnalyzeAndReport();
  // The second half goes through a whole run, to show that the computed switches reach the code
  // handler and not only the caller of ComputeAnalysisSwitches.
  EXPECT_EQ(4096, static_cast<TStubRun*>(h->CodeHandler())->switches_);
}

TEST(ReportsRun, ParseErrorWritesOnlyContentsAndStatus) {
  RunFixture f;
  f.script.ErrorText = "Syntax error type 5 in Unit1.pas (12)";
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportFormat = 1;
  // Without frames the page is called Contents.htm. With frames it would be App_Contents.htm, next
  // to the frameset App_Index.htm.
  o.UseFrames = false;
  o.ReportOn[4] = o.ReportOn[9] = true;
  std::string shown;
  h->OnErrorMessage = [&](const std::string& text) { shown = text; };
  h->AnalyzeAndReport();
  EXPECT_EQ(f.script.ErrorText, shown);
  EXPECT_EQ(2, h->GetReportCount());
  EXPECT_EQ((std::vector<std::string>{"Contents.htm", "Status.htm"}), ListFiles(f.out));
  EXPECT_NE(h->GetReportTimeLine().find(" seconds (for 0 reports in 2 threads)"), std::string::npos);
  const std::string status = ReadFile(f.Out("Status.htm"));
  EXPECT_EQ("", HtmlProblem(status));
  EXPECT_NE(status.find("Error: Syntax error type 5 in Unit1.pas (12)<br>"), std::string::npos);
  // The analysis did not finish, so Status carries the error text in place of the parse figures.
  EXPECT_EQ(status.find("Parse speed:"), std::string::npos);
}

TEST(ReportsRun, SingleXmlFileStaysWellFormedAfterAParseError) {
  // With a kind on, the report that would normally stand ahead of Status is not written; with none
  // on, there is only Status. In both cases the file still needs its one root element opened and
  // closed, or it is not XML.
  for (bool any_kind : {true, false}) {
    RunFixture f;
    f.script.ErrorText = "Cannot find App.dpr";
    auto h = f.Make();
    auto& o = h->ProjectOptions().Options();
    o.ReportFormat = 2;
    o.MultipleReportFiles = false;
    o.ReportOn[4] = any_kind;
    h->AnalyzeAndReport();
    const std::string text = ReadFile(f.Out("App.xml"));
    EXPECT_EQ("", XmlProblem(text)) << text;
    EXPECT_NE(text.find("<error>Cannot find App.dpr</error>"), std::string::npos);
  }
}

TEST(ReportsRun, EveryKindInEveryFormatGivesWellFormedFiles) {
  for (int format = 0; format <= 2; ++format) {
    for (bool multiple : {true, false}) {
      SCOPED_TRACE(std::to_string(format) + (multiple ? " own files" : " one file"));
      RunFixture f;
      auto h = f.Make();
      auto& o = h->ProjectOptions().Options();
      EnableAll(o);
      o.ReportFormat = format;
      o.MultipleReportFiles = multiple;
      h->AnalyzeAndReport();
      const auto files = ListFiles(f.out);
      // 51 kinds + Status (+ Contents and the frameset in HTML).
      const std::size_t expected = !multiple ? 1 : format == 1 ? 54 : 52;
      EXPECT_EQ(expected, files.size());
      f.ExpectWellFormed(files, format);
      if (format == 1) {
        // The check starts from the page a reader opens first: the frameset when each report has
        // its own file, otherwise the single page. Each broken link is added as a failure of its
        // own, so one run names them all.
        const std::string first = multiple ? "App_Index.htm" : "App.htm";
        for (const std::string& link : BrokenLinks(f.out, first)) ADD_FAILURE() << link;
        if (multiple) {
          EXPECT_TRUE(BrokenLinks(f.out, "App_Contents.htm").empty());
        }
        if (multiple) {
          EXPECT_EQ(52u, HtmlLinks(ReadFile(f.Out("App_Contents.htm"))).size()) << "Status and 51 reports";
        }
      }
    }
  }
}

// A kind whose writer is missing gets the frame: each enabled section says
// "(not examined)" and records -1. Every kind has its writer now, so the test
// puts the frame in place of two of them.
TEST(ReportsRun, FrameOfAKindNotBuiltShowsItsSections) {
  RunFixture f;
  for (int kind : {23, 39})
    f.table.Register(kind, {ReportClassNameOfKind(kind),
                            [](const TReportPropertyBag& bag, int k) -> std::unique_ptr<TAbsCodeReport> {
                              return std::make_unique<reports::TFrameReport>(bag, k);
                            },
                            nullptr});
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportOn[23] = true;  // Third-party Dependencies, 5 sections
  // Bits 0 and 2 turn on sections 1 and 3. Section 2 must leave no trace in the file, and its
  // stored count is -1.
  o.SectionSets[23] = 0b101;
  o.ReportOn[39] = true;  // Map file
  h->AnalyzeAndReport();
  const auto lines = ReadLines(f.Out("Third-party Dependencies.txt"));
  const std::vector<std::string> expected = {
      "Section 1 (THPA1) (unknown, was unknown):", std::string(76, '-'), "",
      "            (not examined)", "", "",
      "Section 3 (THPA3) (unknown, was unknown):", std::string(76, '-'), "",
      "            (not examined)", "", ""};
  // The first five lines are the report header and are skipped. Everything after them is compared
  // line by line, so an extra blank line or a heading for section 2 would fail.
  EXPECT_EQ(expected, std::vector<std::string>(lines.begin() + 5, lines.end()));
  EXPECT_EQ(-1, h->ProjectOptions().GetReportHits(23, 2));
  const auto map_file = ReadLines(f.Out("Map File.txt"));
  EXPECT_NE(map_file.end(), std::find(map_file.begin(), map_file.end(), "            (not examined)"));
}

TEST(ReportsRun, CombinedHtmlLinksFollowTheProjectFileAndTheSubprogramWord) {
  RunFixture f;
  options::TProjectOptionsHandler saved;
  // The project is read from Other.cvp here, so the fixture's settings have to be put into that
  // file before it is written.
  f.Configure(saved.Options());
  saved.Options().ReportFormat = 1;
  saved.Options().MultipleReportFiles = false;
  saved.Options().ReportOn[21] = true;  // Subprogram Index
  saved.Options().ReportOn[4] = true;
  saved.WriteProjectFile(f.dir.File("Other.cvp"));
  f.app.Options().SubprogramDisplay = "routine";
  auto h = f.Make(f.dir.File("Other.cvp"));
  h->AnalyzeAndReport();
  EXPECT_EQ((std::vector<std::string>{"Other.htm"}), ListFiles(f.out));
  const std::string page = ReadFile(f.Out("Other.htm"));
  // The link combines two settings: the file part follows Other.cvp and the anchor follows the
  // word chosen for subprograms, Routine for "routine". If links and anchors took the word from
  // different places, the check for broken links would fail.
  EXPECT_NE(page.find("href=\"Other.htm#RoutineIndexReport\""), std::string::npos);
  EXPECT_TRUE(BrokenLinks(f.out, "Other.htm").empty());
}

TEST(ReportsRun, FramesetPageAndBorders) {
  for (bool border : {true, false}) {
    RunFixture f;
    auto h = f.Make();
    auto& o = h->ProjectOptions().Options();
    o.ReportFormat = 1;
    o.UseFrameBorder = border;
    h->AnalyzeAndReport();
    const auto lines = ReadLines(f.Out("App_Index.htm"));
    ASSERT_EQ(9u, lines.size());
    // The frameset page is written without a byte order mark, unlike the page of a single-file
    // run.
    EXPECT_FALSE(HasBom(ReadFile(f.Out("App_Index.htm"))));
    EXPECT_EQ("<frameset cols=180,*>", lines[2]);
    const std::string b = border ? "1" : "0", fb = border ? "yes" : "no";
    EXPECT_EQ("  <frame border=\"" + b + "\" frameborder=\"" + fb +
                  "\" marginheight=\"0\" marginwidth=\"0\" name=\"menu\" target=\"main\" noResize "
                  "scrolling=\"yes\" src=\"App_Contents.htm\">",
              lines[3]);
    // The frame is named "main", and the links in App_Contents.htm carry target="main". The two
    // names must agree, or a click in the menu would not open the report in this frame. Status is
    // the page shown at first.
    EXPECT_EQ("  <frame border=\"" + b + "\" frameborder=\"" + fb + "\" name=\"main\" noResize src=\"Status.htm\">",
              lines[4]);
    EXPECT_EQ("", HtmlProblem(ReadFile(f.Out("App_Index.htm"))));
    EXPECT_TRUE(BrokenLinks(f.out, "App_Index.htm").empty());
    const std::string contents = ReadFile(f.Out("App_Contents.htm"));
    EXPECT_NE(contents.find("<tr><th width=\"10\">&nbsp;</th><th width=\"10\" class=\"ReportHeader\">Contents</th></tr>"),
              std::string::npos);
    EXPECT_NE(contents.find("<tr><td width=\"10\">&nbsp;</td><td width=\"10\" class=\"Contents\"><a "
                            "href=\"Status.htm\" target=\"main\">Status</a></td></tr>"),
              std::string::npos);
  }
}

// Test report kinds: one that throws, one that blocks until the run is cancelled.
std::atomic<int> g_blocked{0};

class TThrowingReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  // Throws before any section is written, so the file can hold only what comes ahead of the body.
  void WriteBody() override { throw std::runtime_error("boom in body"); }
  std::string GetSectionTitle(int) const override { return "t"; }
};

// Fails twice: out of memory in its body, then the save of its file.
class TOutOfMemoryReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override { throw std::bad_alloc(); }
  // The folder does not exist, so the file cannot be created. This is the second failure, which
  // must not replace the reason given by the first.
  std::string GetFileName() const override { return OutputFolder() + "/no/such/folder/Oom.txt"; }
  std::string GetSectionTitle(int) const override { return "t"; }
};

class TBlockingReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    // The counter tells the test that the body is running, so the cancel can be sent at a known
    // point. The section written after the wait must not reach the file; the test looks for its
    // text there.
    ++g_blocked;
    while (!IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WriteSection(Kind(), 1, 0, true, "after cancel");
  }
  std::string GetSectionTitle(int) const override { return "t"; }
};

template <typename T>
std::unique_ptr<TAbsCodeReport> MakeTest(const TReportPropertyBag& bag, int kind) {
  // Each test class gets a function of its own from this template, whose address fits the creator
  // a table entry takes.
  return std::make_unique<T>(bag, kind);
}

TEST(ReportsRun, AThrowingReportLeavesItsLogAndTheOthersAreWritten) {
  // One thread and four threads are both tried, as a failure has to be kept from the other reports
  // in either way of running them.
  for (int threads : {1, 4}) {
    RunFixture f;
    f.table.Register(5, {"TThrowingReport", &MakeTest<TThrowingReport>, nullptr});
    f.app.Options().NumReportThreads = threads;
    auto h = f.Make();
    auto& o = h->ProjectOptions().Options();
    for (int kind : {4, 5, 6}) o.ReportOn[kind] = true;
    h->AnalyzeAndReport();
    EXPECT_EQ((std::vector<std::string>{"Memory.txt", "Optimization.txt", "Status.txt", "Warnings.txt"}),
              ListFiles(f.out));
    EXPECT_EQ(std::string(76, '*'), ReadLines(f.Out("Optimization.txt"))[0]) << "the header stays";
    const auto logs = LogFiles(f.dir.Path() + "/data");
    ASSERT_EQ(1u, logs.size());
    EXPECT_NE(ReadFile(logs[0]).find("boom in body"), std::string::npos);
    // The report that threw counts as done, so all three kinds are counted. A cancelled report, in
    // contrast, is not counted.
    EXPECT_EQ(3, h->GetDoneReportCount());
  }
}

TEST(ReportsRun, AReportThatFailsTwiceCountsOnceWithItsFirstReasonInWords) {
  for (int threads : {1, 4}) {
    RunFixture f;
    f.table.Register(5, {"TOutOfMemoryReport", &MakeTest<TOutOfMemoryReport>, nullptr});
    f.app.Options().NumReportThreads = threads;
    auto h = f.Make();
    auto& o = h->ProjectOptions().Options();
    for (int kind : {4, 5, 6}) o.ReportOn[kind] = true;
    h->AnalyzeAndReport();
    // The body and the save both fail, but the count is of reports, not of failures. The reason
    // kept is that of the body, since it came first.
    EXPECT_EQ(1, h->GetFailedReportCount());
    EXPECT_EQ(std::vector<int>{5}, h->NotWrittenReports());
    EXPECT_EQ("out of memory while writing the report: the system gives the program no more memory",
              h->FailedReportReason(5));
    EXPECT_EQ("", h->FailedReportReason(4));
    EXPECT_FALSE(h->FailureLogFile().empty());
    // Both failures are in the log, with their traces.
    const auto logs = LogFiles(f.dir.Path() + "/data");
    ASSERT_EQ(1u, logs.size());
    const std::string log = ReadFile(logs[0]);
    EXPECT_NE(log.find("out of memory while writing the report"), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot create file"), std::string::npos) << log;
  }
}

TEST(ReportsRun, FourThreadsWriteTheSameBytesAsOne) {
  for (int format = 0; format <= 2; ++format) {
    std::map<std::string, std::string> by_threads[2];
    RunFixture f;
    for (int run = 0; run < 2; ++run) {
      // The folder is emptied before each run; otherwise a file left by the first run could stand
      // in for one that the second run failed to write. Both runs share one fixture, so the paths
      // inside the reports are the same.
      std::filesystem::remove_all(f.out);
      f.app.Options().NumReportThreads = run == 0 ? 1 : 4;
      auto h = f.Make();
      auto& o = h->ProjectOptions().Options();
      EnableAll(o);
      o.ReportFormat = format;
      h->AnalyzeAndReport();
      by_threads[run] = ReadAll(f.out);
      // Status gives the run's times and thread count; the rest must match.
      for (auto& [name, bytes] : by_threads[run]) {
        // rfind with position 0 matches only at the start of the name, so this picks out the
        // Status file in each format. Only its lines about time are dropped and the rest of it is
        // still compared.
        if (name.rfind("Status.", 0) != 0) continue;
        std::vector<std::string> kept;
        for (const std::string& line : foundation::SplitLines(bytes))
          if (line.find("Time for reports") == std::string::npos && line.find("Total time") == std::string::npos &&
              line.find("time_for_reports") == std::string::npos && line.find("<seconds>") == std::string::npos)
            kept.push_back(line);
        bytes.clear();
        for (const auto& l : kept) bytes += l + "\n";
      }
    }
    EXPECT_EQ(by_threads[0].size(), by_threads[1].size());
    // The sizes were compared first because this loop goes through the names of the first run only
    // and would not notice an additional file in the second. Comparing inside EXPECT_TRUE keeps
    // whole reports out of the failure message, which gives just the name.
    for (const auto& [name, bytes] : by_threads[0]) EXPECT_TRUE(bytes == by_threads[1][name]) << name;
  }
}

// A report that notes, as its body starts and as it ends, how often the
// run's expression analysis was released by then.
std::mutex g_probe_lock;
std::vector<int> g_probe_seen;

class TReleaseProbeReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    Note();
    WriteSection(Kind(), 1, 0, true, "probe");
    Note();
  }
  std::string GetSectionTitle(int) const override { return "t"; }

 private:
  // Probes can run on several threads, so the list is guarded. If the code handler is not the
  // stub, -1 is noted, which cannot pass for the expected 0.
  void Note() const {
    const auto* run = dynamic_cast<const TStubRun*>(Project->CodeHandler());
    std::lock_guard<std::mutex> guard(g_probe_lock);
    g_probe_seen.push_back(run ? run->expressions_released_.load() : -1);
  }
};

TEST(ReportsRun, TheExpressionAnalysisGoesOnceItsLastReaderEnds) {
  // Strong Warnings, Warnings and Code Reduction read it; a reader that
  // fails ends as well. Without a reader it goes before the reports run.
  struct Case {
    std::vector<int> on;
    std::vector<int> probes;  // kinds whose report is the probe
    int throwing;             // kind whose report throws, 0: none
    // Each probe notes twice, at the start and the end of its body: three probes give 6 notes and
    // two give 4.
    int probe_notes;
  };
  // The cases are all readers succeeding, one reader throwing, and no reader at all. The second
  // shows that a failed reader counts as ended: if it did not, the analysis would be held for good
  // and the others, which wait for the release, could not start.
  const Case kCases[] = {
      {{3, 4, 5, 6, 7, 8}, {3, 4, 7}, 0, 6},
      {{3, 4, 5, 6, 7, 8}, {3, 4}, 7, 4},
      {{5, 6, 8}, {}, 0, 0},
  };
  for (const Case& c : kCases) {
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(c.probes.size()) + " probes");
      g_probe_seen.clear();
      RunFixture f;
      for (int kind : c.probes) f.table.Register(kind, {"TReleaseProbeReport", &MakeTest<TReleaseProbeReport>, nullptr});
      if (c.throwing) f.table.Register(c.throwing, {"TThrowingReport", &MakeTest<TThrowingReport>, nullptr});
      f.app.Options().NumReportThreads = threads;
      auto h = f.Make();
      auto& o = h->ProjectOptions().Options();
      for (int kind : c.on) o.ReportOn[kind] = true;
      h->AnalyzeAndReport();
      // The list must consist of zeros only, one per note: no probe saw the analysis released
      // while it ran. The count of 1 below then shows that the release did come, and just once.
      EXPECT_EQ(std::vector<int>(static_cast<std::size_t>(c.probe_notes), 0), g_probe_seen);
      const auto* run = dynamic_cast<const TStubRun*>(h->CodeHandler());
      ASSERT_NE(nullptr, run);
      EXPECT_EQ(1, run->expressions_released_.load());
    }
  }
}

TEST(ReportsRun, RunnerThreadsTakeTheFirstKindThatKeepsTheElementWideLimit) {
  // 17 Identifiers, 18 Duplicate Identifiers, 29 Brief Cross-reference and
  // 9 Inconsistent Case hold an item per element; 4 Warnings and 30
  // Cross-reference do not.
  // While the expression analysis is held only its readers (3 Strong
  // Warnings, 4 Warnings, 7 Code Reduction) start.
  struct Case {
    std::deque<int> queue;
    int running;
    bool expressions_held;
    int expected;
  };
  // The expected value is an index into the queue, or -1 when nothing may start. In the third case
  // two element-wide reports run, so 18 and 29 are passed over and 4, at index 2, is taken. With
  // one running, there is still room for 18.
  const Case kCases[] = {
      {{18, 29, 4, 17}, 0, false, 0},
      {{18, 29, 4, 17}, 1, false, 0},
      {{18, 29, 4, 17}, 2, false, 2},  // Warnings goes ahead
      {{17, 9}, 2, false, -1},         // both wait for one to end
      {{17, 9, 30}, 2, false, 2},
      {{}, 0, false, -1},
      {{18, 30, 7, 3}, 0, true, 2},  // readers go ahead of everything
      {{30, 12}, 0, true, -1},       // the others wait for the release
      {{30, 3}, 0, true, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.queue.size()) + " queued, " + std::to_string(c.running) + " running" +
                 (c.expressions_held ? ", expressions held" : ""));
    // The three figures are the reports running, the element-wide ones among them and their total
    // weight. Here every running report counts as element-wide, and the weight of 0 with a budget
    // of 1000 keeps the budget from deciding any case.
    EXPECT_EQ(c.expected, NextQueuedReport(c.queue, {c.running, c.running, 0}, 1000, c.expressions_held));
  }
}

TEST(ReportsRun, RunnerThreadsKeepTheRunningWeightWithinBudget) {
  // 14 Complexity and 18 Duplicate Identifiers are among the heaviest
  // kinds and long ones, 26 Call Index is heavy but short, 12 Totals is
  // light; 4 Warnings reads the expression analysis; 18 and 29 are
  // element-wide.
  const int heavy = ReportWeight(14);
  const int heavy_short = ReportWeight(26);
  const int light = ReportWeight(12);
  // The first case rests on this: with heavy_short running and a budget of heavy_short + light, a
  // second heavy one is too much only if it weighs more than the light one.
  ASSERT_GT(heavy_short, light);
  struct Case {
    const char* what;
    std::deque<int> queue;
    TRunningReports running;
    int budget;
    bool expressions_held;
    int expected;
  };
  // A short heavy report that does not fit is passed over, but a long one that does not fit stops
  // the search: 12 would fit behind 14 and still gets -1. Light reports could otherwise keep the
  // long one waiting without end. The budget is inclusive: light running plus heavy against heavy
  // + light starts. With nothing running, one report starts whatever its weight, so even a budget
  // of 0 cannot stall the run.
  const Case kCases[] = {
      {"the heavy one waits, the light one goes ahead", {26, 12}, {1, 0, heavy_short}, heavy_short + light, false, 1},
      {"a long heavy one keeps the light ones behind it waiting", {14, 12}, {1, 0, heavy}, heavy + light, false, -1},
      {"those ahead of the long one still go", {12, 14}, {1, 0, heavy}, heavy + light, false, 0},
      {"the heavy one waits", {14}, {1, 0, heavy}, 2 * heavy - 1, false, -1},
      {"exactly at the budget it starts", {14}, {2, 0, light}, heavy + light, false, 0},
      {"a lone heavy one runs", {14, 12}, {0, 0, 0}, 1, false, 0},
      {"a lone one runs, on a budget of nothing", {18}, {0, 0, 0}, 0, false, 0},
      {"held: the reader runs alone though over budget", {14, 4}, {0, 0, 0}, 1, true, 1},
      {"held: the reader waits for the budget", {14, 4}, {1, 0, light}, light, true, -1},
      {"the element-wide limit stays within budget", {18, 29, 12}, {2, 2, 0}, 1000, false, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, NextQueuedReport(c.queue, c.running, c.budget, c.expressions_held));
  }
}

// Notes the weight of the reports running at once, and how many run.
std::atomic<int> g_weight_running{0};
std::atomic<int> g_count_running{0};
std::atomic<int> g_over_budget{0};
std::atomic<int> g_weight_budget{0};
std::atomic<int> g_most_running{0};

class TWeightProbeReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    const int count = ++g_count_running;
    // Adding to the atomic gives back the new total, this report's own weight included.
    const int weight = g_weight_running += ReportWeight(Kind());
    // A lone report may go over the budget, so a breach is counted only when at least two run.
    if (count > 1 && weight > g_weight_budget) ++g_over_budget;
    // Raises the stored maximum without a lock. If another thread changed it in the meantime, the
    // exchange fails and puts the current value into most, and the loop ends once that is no
    // smaller than count.
    for (int most = g_most_running.load(); count > most && !g_most_running.compare_exchange_weak(most, count);) {
    }
    // The pause keeps the report running long enough for others to overlap with it. Without it,
    // bodies this short might end before a second thread starts one.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    g_weight_running -= ReportWeight(Kind());
    --g_count_running;
  }
  std::string GetSectionTitle(int) const override { return "t"; }
};

TEST(ReportsRun, ReportsStartOnlyWithinTheBudgetAndAllAreWritten) {
  // Budget 0: one at a time. The default: the heavy ones wait, light ones
  // still run beside them. No limit: several run at once.
  struct Case {
    int budget;
    int fewest_at_most;  // of the most running at once
    int most_at_most;
  };
  // Each case gives the budget and the range allowed for the highest number running at once. Eight
  // threads cap it at 8. Only the case without a real limit demands at least 2; the default budget
  // may, depending on timing, never let two overlap.
  const Case kCases[] = {{0, 1, 1}, {kReportBudgetPerLine, 1, 8}, {1 << 20, 2, 8}};
  for (const Case& c : kCases) {
    const int budget = c.budget;
    SCOPED_TRACE("budget " + std::to_string(budget));
    RunFixture f;
    for (int kind = 3; kind <= 53; ++kind) f.table.Register(kind, {"TWeightProbeReport", &MakeTest<TWeightProbeReport>, nullptr});
    f.app.Options().NumReportThreads = 8;
    auto h = f.Make();
    h->SetReportBudget(budget);
    EnableAll(h->ProjectOptions().Options());
    g_weight_budget = budget;
    // The breaches and the maximum are reset for each case. The running weight and count need no
    // reset, as each body takes back what it added.
    g_over_budget = 0;
    g_most_running = 0;
    h->AnalyzeAndReport();
    EXPECT_EQ(0, g_over_budget.load());
    EXPECT_GE(g_most_running.load(), c.fewest_at_most);
    EXPECT_LE(g_most_running.load(), c.most_at_most);
    EXPECT_EQ(h->GetReportCount(), h->GetDoneReportCount());
    EXPECT_TRUE(std::filesystem::exists(f.Out("Complexity.txt")));
    EXPECT_TRUE(std::filesystem::exists(f.Out("Status.txt")));
  }
}

// Notes the order the reports start in.
std::mutex g_start_lock;
std::vector<int> g_started;

class TOrderProbeReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    std::lock_guard<std::mutex> guard(g_start_lock);
    g_started.push_back(Kind());
  }
  std::string GetSectionTitle(int) const override { return "t"; }
};

TEST(ReportsRun, OneAtATimeTheLongKindsStartFirstThenTheHeavierBeforeTheLighter) {
  // Budget 0 runs them one at a time, in queue order: 14 Complexity is a
  // long kind; of the others 26 Call Index is heavier than 16 Modules,
  // which is heavier than 12 Totals. A heavy report that starts last runs
  // on alone while the other threads wait.
  ASSERT_GT(ReportWeight(26), ReportWeight(16));
  ASSERT_GT(ReportWeight(16), ReportWeight(12));
  RunFixture f;
  for (int kind : {12, 14, 16, 26}) f.table.Register(kind, {"TOrderProbeReport", &MakeTest<TOrderProbeReport>, nullptr});
  f.app.Options().NumReportThreads = 3;
  auto h = f.Make();
  h->SetReportBudget(0);
  for (int kind : {12, 14, 16, 26}) h->ProjectOptions().Options().ReportOn[kind] = true;
  g_started.clear();
  h->AnalyzeAndReport();
  // The long kind 14 leads whatever its weight, then the rest follow from heavy to light. This is
  // neither the order of registration nor that of the kind numbers, which are both 12, 14, 16, 26.
  // With three threads, a second report running beside the first could upset it.
  EXPECT_EQ((std::vector<int>{14, 26, 16, 12}), g_started);
}

TEST(ReportsRun, CancelEndsARunWhoseReportsWaitForTheBudget) {
  // Budget 0: Complexity blocks alone and the others wait for it; the
  // cancel must still end the run, with only what had started written.
  RunFixture f;
  f.table.Register(14, {"TBlockingReport", &MakeTest<TBlockingReport>, nullptr});
  f.app.Options().NumReportThreads = 4;
  auto h = f.Make();
  h->SetReportBudget(0);
  auto& o = h->ProjectOptions().Options();
  for (int kind : {12, 14, 16}) o.ReportOn[kind] = true;
  g_blocked = 0;
  // The run blocks until it is cancelled, so it needs a thread of its own. The test waits for the
  // body to start before it cancels; otherwise the cancel could come before Complexity was taken.
  std::thread run([&] { h->AnalyzeAndReport(); });
  while (g_blocked < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The others had time to be taken if the budget let them.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  h->RequestCancel();
  run.join();
  EXPECT_EQ((std::vector<std::string>{"Complexity.txt", "Status.txt"}), ListFiles(f.out));
  // Complexity leaves a file, but a report cut short by the cancel does not count as done.
  EXPECT_EQ(0, h->GetDoneReportCount());
}

// Notes how many element-wide reports run at once.
std::atomic<int> g_wide_running{0};
std::atomic<int> g_wide_most{0};

class TWideProbeReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    const int now = ++g_wide_running;
    for (int most = g_wide_most.load(); now > most && !g_wide_most.compare_exchange_weak(most, now);) {
    }
    // The many sections make the body last, which gives other threads time to start a report
    // beside it.
    for (int i = 0; i < 2000; ++i) WriteSection(Kind(), 1, 0, true, "probe");
    --g_wide_running;
  }
  std::string GetSectionTitle(int) const override { return "t"; }
};

TEST(ReportsRun, AtMostTwoElementWideReportsRunAtOnceAndAllAreWritten) {
  RunFixture f;
  for (int kind : {9, 17, 18, 19, 29}) f.table.Register(kind, {"TWideProbeReport", &MakeTest<TWideProbeReport>, nullptr});
  f.app.Options().NumReportThreads = 8;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  // All kinds are on, so the five probes compete with ordinary reports for the eight threads. The
  // limit must hold back the element-wide kinds alone and not lose any report.
  EnableAll(o);
  g_wide_running = 0;
  g_wide_most = 0;
  h->AnalyzeAndReport();
  EXPECT_LE(g_wide_most.load(), 2);
  // The lower bound only shows that the probes ran. Two of them need not overlap, as that depends
  // on how the threads are scheduled.
  EXPECT_GE(g_wide_most.load(), 1);
  EXPECT_EQ(h->GetReportCount(), h->GetDoneReportCount());
  for (const char* name : {"Inconsistent Case.txt", "Identifiers.txt", "Duplicate Identifiers.txt", "Similarity.txt",
                           "Brief Cross-reference.txt"})
    EXPECT_TRUE(std::filesystem::exists(f.Out(name))) << name;
}

// Brief Cross-reference gives up its element-wide place once its entries
// are made: a third element-wide report starts while it and Duplicate
// Identifiers still run.
std::atomic<bool> g_third_started{false};
std::atomic<int> g_saw_third{0};

class TPlaceProbeReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    // Kind 17 only signals that it has started; the other two wait for the signal and count that
    // they saw it. The wait ends after 10000 pauses of a millisecond or more, so if the place is
    // not given up, the test fails instead of hanging.
    if (Kind() == 17) {
      g_third_started = true;
      return;
    }
    // Has to come before the wait: while 18 and 29 hold both places, 17 cannot start, and 29 would
    // wait for a report that is itself waiting for 29.
    if (Kind() == 29 && Project) Project->EndElementWidePart(Kind());
    // Bounded: without the place given up the third one never starts.
    for (int i = 0; i < 10000 && !g_third_started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (g_third_started) ++g_saw_third;
  }
  std::string GetSectionTitle(int) const override { return "t"; }
};

TEST(ReportsRun, BriefCrossReferenceGivesUpItsElementWidePlaceOnceItsEntriesAreMade) {
  RunFixture f;
  for (int kind : {17, 18, 29}) f.table.Register(kind, {"TPlaceProbeReport", &MakeTest<TPlaceProbeReport>, nullptr});
  // Four threads for three reports, so a missing thread cannot be what holds back the third one.
  f.app.Options().NumReportThreads = 4;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  for (int kind : {17, 18, 29}) o.ReportOn[kind] = true;
  g_third_started = false;
  g_saw_third = 0;
  h->AnalyzeAndReport();
  EXPECT_EQ(2, g_saw_third.load()) << "Identifiers ran while both others were running";
  EXPECT_EQ(h->GetReportCount(), h->GetDoneReportCount());
}

TEST(ReportsRun, CancelEmptiesTheQueueAndStillWritesStatus) {
  RunFixture f;
  // Warnings and Code Reduction are the first two kinds of 3..8 the runner
  // threads take (the long kinds go first).
  f.table.Register(4, {"TBlockingReport", &MakeTest<TBlockingReport>, nullptr});
  f.table.Register(7, {"TBlockingReport", &MakeTest<TBlockingReport>, nullptr});
  // Two threads for two blocking reports: once both are in their bodies no thread is free, so none
  // of the other four kinds can have started when the cancel comes.
  f.app.Options().NumReportThreads = 2;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  for (int kind = 3; kind <= 8; ++kind) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = ~0ull;
  }
  g_blocked = 0;
  std::thread run([&] { h->AnalyzeAndReport(); });
  while (g_blocked < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  h->RequestCancel();
  run.join();
  EXPECT_EQ((std::vector<std::string>{"Code Reduction.txt", "Status.txt", "Warnings.txt"}), ListFiles(f.out));
  for (const char* name : {"Code Reduction.txt", "Warnings.txt"}) {
    const auto lines = ReadLines(f.Out(name));
    // The note about the cancel is the last line of each report that was cut short. Status is
    // written after the cancel but is whole, so it must not carry the note.
    EXPECT_EQ("Cancelled by user, report may be incomplete!", lines.back()) << name;
    EXPECT_EQ(ReadFile(f.Out(name)).find("after cancel"), std::string::npos);
  }
  EXPECT_EQ(0, h->GetDoneReportCount());
  EXPECT_NE(h->GetReportTimeLine().find("(for 0 reports in 2 threads)"), std::string::npos);
  EXPECT_EQ(ReadFile(f.Out("Status.txt")).find("Cancelled by user"), std::string::npos);
}

TEST(ReportsRun, SequentialCancelStopsAtTheRunningReport) {
  RunFixture f;
  f.table.Register(3, {"TBlockingReport", &MakeTest<TBlockingReport>, nullptr});
  f.app.Options().NumReportThreads = 1;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportOn[3] = o.ReportOn[4] = true;
  g_blocked = 0;
  std::thread run([&] { h->AnalyzeAndReport(); });
  while (g_blocked < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  h->RequestCancel();
  run.join();
  EXPECT_EQ((std::vector<std::string>{"Status.txt", "Strong Warnings.txt"}), ListFiles(f.out));
  // With one thread the time line leaves out the part about threads: "(for 0 reports)", against
  // "(for 0 reports in 2 threads)" in the test above.
  EXPECT_NE(h->GetReportTimeLine().find("(for 0 reports)"), std::string::npos);
}

// The window starts a run on a thread and may be told to stop before that
// thread gets going: the run must not clear the Stop away.
TEST(ReportsRun, AStopBeforeTheRunBeginsStopsItAndTheNextRunIsWhole) {
  RunFixture f;
  f.app.Options().NumReportThreads = 1;
  auto h = f.Make();
  h->ProjectOptions().Options().ReportOn[4] = h->ProjectOptions().Options().ReportOn[5] = true;
  h->RequestCancel();
  h->AnalyzeAndReport();
  EXPECT_EQ(0, h->GetDoneReportCount());
  // The request is used up by the run it stopped. If it stayed set, the second run would write no
  // reports either; if it were cleared at the start of a run, the first one would not have
  // stopped.
  EXPECT_FALSE(h->CancelRequested());
  h->AnalyzeAndReport();
  EXPECT_EQ(2, h->GetDoneReportCount());
}

TEST(ReportsRun, ThreeThreadsAndTwoReports) {
  RunFixture f;
  f.app.Options().NumReportThreads = 3;
  auto h = f.Make();
  h->ProjectOptions().Options().ReportOn[4] = h->ProjectOptions().Options().ReportOn[5] = true;
  h->AnalyzeAndReport();
  EXPECT_EQ(2, h->GetDoneReportCount());
  // The line gives the number of threads that was set, 3, even though two reports cannot keep
  // three threads busy.
  EXPECT_NE(h->GetReportTimeLine().find("(for 2 reports in 3 threads)"), std::string::npos);
}

TEST(ReportsRun, AutoSaveWritesTheProjectAndItsModuleList) {
  RunFixture f;
  f.app.Options().AutoSave = true;
  // Each line is a module name and its path, split by a semicolon. Unit1 comes first here but App
  // is expected first, so the list is sorted, and the line with an empty name has to drop out.
  f.script.ModuleLines = {"Unit1;" + f.dir.Path() + "/Unit1.pas", "App;" + f.dir.Path() + "/App.dpr",
                          ";nameless"};
  options::TProjectOptionsHandler saved;
  f.Configure(saved.Options());
  saved.WriteProjectFile(f.dir.File("App.cvp"));
  auto h = f.Make(f.dir.File("App.cvp"));
  h->AnalyzeAndReport();
  // The project was saved by the run, so no change is left to save.
  EXPECT_FALSE(h->Modified());
  EXPECT_EQ((std::vector<std::string>{"App", "Unit1"}), Names(h->GetModuleNames()));
  foundation::TAutoStringList names, paths;
  options::TProjectOptionsHandler reread;
  // Reads the list back from the file with another handler, so the check is on what was written
  // and not on the names kept in memory.
  reread.ReadModuleList(f.dir.File("App.cvp"), names, paths);
  EXPECT_EQ((std::vector<std::string>{"App", "Unit1"}), Names(names));
}

TEST(ReportsRun, HtmlRunWritesTheHelpProjectWhenAsked) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportFormat = 1;
  o.CreateChmProjectFiles = true;
  // Only the three project files are wanted, so the test does not depend on a help compiler being
  // installed.
  o.CompileChmProject = false;
  o.ReportOn[4] = true;
  h->AnalyzeAndReport();
  for (const char* name : {"App.hhp", "App.hhc", "App.hhk"}) EXPECT_FALSE(ReadFile(f.Out(name)).empty()) << name;
  EXPECT_NE(ReadFile(f.Out("App.hhp")).find("Warnings.htm"), std::string::npos);
}

TEST(ReportsRun, HitCountsOfTheRunAreStored) {
  RunFixture f;
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  o.ReportOn[9] = true;
  // Sections 1 and 2 are on and section 3 is off. The stored -1 keeps "not examined" apart from a
  // count of 0.
  o.SectionSets[9] = 0b011;
  h->AnalyzeAndReport();
  EXPECT_EQ(-1, h->ProjectOptions().GetReportHits(9, 3)) << "a disabled section stores -1";
}

}  // namespace
}  // namespace reports_test
