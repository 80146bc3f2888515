/*
 * Checks the chart drawing by decoding the JPEG it produces and measuring coloured pixels, and
 * checks how a report writes chart files and links them in its HTML. Decode turns the image bytes
 * into plain RGB rows, on which CountNear and RedRunsByRow work with tolerances, since JPEG
 * compression shifts colours. The report tests use TChartReport, which records the callbacks it
 * gets, with a ChartRun that owns a temporary folder. Some tests remove that folder early to make
 * writing fail.
 */
#include "reports/framework/chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "reports/framework/code_report.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

// rgb holds the rows from top to bottom without padding, with components bytes for each pixel.
struct TDecoded {
  int width = 0, height = 0, components = 0;
  bool progressive = false;
  std::vector<unsigned char> rgb;
};

TDecoded Decode(const std::vector<unsigned char>& bytes) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  // The library reads straight from this buffer, so bytes must stay alive until decoding ends.
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  TDecoded d;
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    // True for any file with several scans; the C2 marker check in the size test is what pins down
    // a progressive frame.
    d.progressive = jpeg_has_multiple_scans(&cinfo);
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.components = cinfo.output_components;
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * d.components);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = d.rgb.data() + cinfo.output_scanline * d.width * d.components;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return d;
}

// In compressed image data an FF byte is followed by a stuffed 00 or a restart marker, so a match
// for C2 does not arise there by chance.
bool HasMarker(const std::vector<unsigned char>& b, unsigned char code) {
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == code) return true;
  return false;
}

// Counts pixels close to a colour, allowing for compression noise.
int CountNear(const TDecoded& d, std::uint32_t rgb) {
  // Expects three bytes per pixel. For 0xCC2222 the channels are 204, 34 and 34, so a red value
  // from 181 to 227 passes.
  int n = 0;
  for (std::size_t i = 0; i + 2 < d.rgb.size(); i += 3)
    if (std::abs(d.rgb[i] - static_cast<int>(rgb >> 16 & 0xFF)) < 24 &&
        std::abs(d.rgb[i + 1] - static_cast<int>(rgb >> 8 & 0xFF)) < 24 &&
        std::abs(d.rgb[i + 2] - static_cast<int>(rgb & 0xFF)) < 24)
      ++n;
  return n;
}

TChart BarChart(int w, int h) {
  TChart chart;
  chart.Width = w;
  chart.Height = h;
  chart.Title = "Complexity per module";
  chart.BottomAxisTitle = "Modules";
  chart.LeftAxisTitle = "Decision points";
  auto& s = chart.AddSeries("Decisions", TChartSeriesStyle::kBar, 0xCC2222);
  s.Add(12, "Main");
  s.Add(40, "Unit1");
  s.Add(7, "Unit2");
  chart.AddSeries("Average", TChartSeriesStyle::kLine, 0x2222CC).Add(20);
  return chart;
}

TEST(ReportsFrameworkChart, JpegOfTheChartSize) {
  struct Case {
    int w, h;
  };
  // 321 by 157 does not divide into whole 8-pixel blocks, so it shows that block padding stays out
  // of the reported size; 1 by 1 is the smallest possible picture.
  const Case kCases[] = {{500, 300}, {321, 157}, {1, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto image = GetChartJPEG(BarChart(c.w, c.h));
    ASSERT_GE(image->Bytes.size(), 4u);
    EXPECT_EQ(0xFF, image->Bytes[0]);
    EXPECT_EQ(0xD8, image->Bytes[1]);  // start of image
    EXPECT_EQ(0xFF, image->Bytes[image->Bytes.size() - 2]);
    EXPECT_EQ(0xD9, image->Bytes.back());  // end of image
    EXPECT_TRUE(HasMarker(image->Bytes, 0xC2));  // progressive frame
    const TDecoded d = Decode(image->Bytes);
    EXPECT_EQ(c.w, d.width);
    EXPECT_EQ(c.h, d.height);
    EXPECT_EQ(3, d.components);
    EXPECT_TRUE(d.progressive);
    EXPECT_EQ(c.w, image->Width);
    EXPECT_EQ(c.h, image->Height);
  }
}

TEST(ReportsFrameworkChart, DrawsTheSeries) {
  const TDecoded d = Decode(GetChartJPEG(BarChart(500, 300))->Bytes);
  EXPECT_GT(CountNear(d, 0xCC2222), 500);   // the bars
  EXPECT_GT(CountNear(d, 0xFFFFFF), 50000); // the background
  TChart pie;
  pie.AddSeries("Share", TChartSeriesStyle::kPie, 0x22AA22).Add(3, "a");
  pie.Series[0].Add(1, "b");
  EXPECT_GT(CountNear(Decode(GetChartJPEG(pie)->Bytes), 0x22AA22), 1000);
  TChart odd;  // values that cannot be drawn count as 0
  auto& values = odd.AddSeries("Odd", TChartSeriesStyle::kBar, 0x22AA22);
  // 1e308 * 10 overflows to infinity, so of the four points only 3.0 can give a visible bar.
  for (double v : {-5.0, 1e308 * 10, std::nan(""), 3.0}) values.Add(v);
  odd.AddSeries("Line", TChartSeriesStyle::kLine, 0x2222CC).Points = values.Points;
  EXPECT_GT(CountNear(Decode(GetChartJPEG(odd)->Bytes), 0x22AA22), 500);
  TChart empty;  // no series at all still gives a picture
  EXPECT_EQ(500, Decode(GetChartJPEG(empty)->Bytes).width);
}

// The longest red run in each pixel row, from the top.
std::vector<int> RedRunsByRow(const TDecoded& d) {
  std::vector<int> runs;
  for (int y = 0; y < d.height; ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < d.width; ++x) {
      const unsigned char* p = &d.rgb[(static_cast<std::size_t>(y) * d.width + x) * 3];
      // A pixel that is not red resets the run, so the result is the longest unbroken stretch and
      // not the row's total; a row without red gives 0.
      run = p[0] > 170 && p[1] < 90 && p[2] < 90 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    runs.push_back(longest);
  }
  return runs;
}

// Horizontal bars grow to the right, the first point at the bottom; a long
// label is cut with "..." (and still draws); the gradient darkens downwards.
TEST(ReportsFrameworkChart, HorizontalBarsFromTheBottomUp) {
  TChart chart;
  chart.Width = 400;
  chart.Height = 300;
  chart.Title = "Ranking";
  chart.TitleFont = "Times New Roman";
  chart.TitleFontSize = 16;
  chart.BackGradient = true;
  auto& s = chart.AddSeries({}, TChartSeriesStyle::kHorizontalBar, 0xDD0000);
  s.Add(10, "small");
  s.Add(40, std::string(300, 'W'));
  s.Add(20, "middle");
  const TDecoded d = Decode(GetChartJPEG(chart)->Bytes);
  std::vector<int> bars;  // the bar lengths from the top
  bool in_bar = false;
  // A run over 3 pixels after a shorter one starts a new bar, and later rows of that bar can only
  // raise its length. Rows of 0, 98, 100 and 2 give one bar of 100; runs up to 3 count as noise.
  for (int run : RedRunsByRow(d)) {
    if (run > 3 && !in_bar) bars.push_back(run);
    if (run > 3) bars.back() = std::max(bars.back(), run);
    in_bar = run > 3;
  }
  ASSERT_EQ(3u, bars.size());
  // The points were added as 10, 40, 20 and the first is lowest, so from the top the lengths stand
  // as 2 to 4 to 1. Comparing with bars[2] keeps the pixel scale out of the test.
  EXPECT_NEAR(bars[0], 2 * bars[2], 3);  // 20 at the top, 10 at the bottom
  EXPECT_NEAR(bars[1], 4 * bars[2], 6);  // 40 in the middle
  // Reads the red byte at the left edge; adding 0 makes it an int, so a failure prints a number
  // and not a character.
  const auto brightness = [&](int y) { return d.rgb[static_cast<std::size_t>(y) * d.width * 3] + 0; };
  EXPECT_GT(brightness(1), brightness(d.height - 2) + 20);
}

TEST(ReportsFrameworkChart, RejectsImpossibleSizes) {
  // The first entry fixes the element type as std::pair, which lets the others be bare braces.
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {20000, 10}}) {
    TChart chart;
    chart.Width = w;
    chart.Height = h;
    EXPECT_THROW(GetChartJPEG(chart), std::invalid_argument);
  }
}

TEST(ReportsFrameworkChart, FileNames) {
  EXPECT_EQ("CVX_Complexity Report1.jpg", ChartFileName("CVX", "Complexity Report", 1));
  EXPECT_EQ("CVX_Complexity Report10.jpg", ChartFileName("CVX", "Complexity Report", 10));
}

TEST(ReportsFrameworkChart, SaveToFileWritesTheBytesOrThrows) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("cvx_chart_save_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto image = GetChartJPEG(BarChart(50, 40));
  const std::string path = (dir / "CVX_Complexity Report1.jpg").string();
  image->SaveToFile(path);
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> back((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(image->Bytes, back);
  EXPECT_ANY_THROW(image->SaveToFile((dir / "missing" / "x.jpg").string()));
  std::filesystem::remove_all(dir);
}

// A report that only draws charts.
class TChartReport : public TAbsCodeReport, public IChartSource {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  // The object is passed twice, once as the report and once as the source of its charts. The flag
  // is off by default, so tests that call WriteChartImage themselves get no extra chart.
  void WriteBody() override {
    if (chart_in_body) WriteChartImage(*this, *this, 1, "CVX");
  }
  std::string GetSectionTitle(int) const override { return {}; }
  bool chart_in_body = false;
  void CreateChartSeries(TChart& chart, int Number) override {
    calls.push_back("create " + std::to_string(Number));
    chart.AddSeries("Decisions", TChartSeriesStyle::kBar, 0xCC2222);
  }
  // Series[0] is there because CreateChartSeries ran first; WriteChartImage must keep that order.
  void FillChartSeries(TChart& chart, int Number) override {
    calls.push_back("fill " + std::to_string(Number));
    chart.Series[0].Add(Number, "Main");
  }
  // The width carries the chart number, so chart 10 is 210 wide and a decoded file shows which
  // setup it got.
  void SetupChart(TChart& chart, int Number) override {
    calls.push_back("setup " + std::to_string(Number));
    chart.Width = 200 + Number;
    chart.Height = 100;
  }
  std::vector<std::string> calls;
};

struct ChartRun {
  // One folder per process: CTest runs the cases of this suite in parallel.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("cvx_chart_report_test_" + std::to_string(::getpid()));
  ChartRun() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // remove_all accepts a folder that is already gone, so tests may delete it themselves.
  ~ChartRun() { std::filesystem::remove_all(dir); }
  // The title comes from the kind's name and ends up in the chart's file name: kind 14 gives
  // Complexity Report.
  std::unique_ptr<TChartReport> Make(TReportFormat format, int kind, std::string word = {}) {
    TReportPropertyBag bag;
    bag.Format = format;
    bag.Title = options::ReportNameOfKind(kind) + " Report";
    bag.OutputFolder = dir.string();
    bag.RunPosition = 5;
    bag.SubprogramWord = std::move(word);
    return std::make_unique<TChartReport>(bag, kind);
  }
};

TEST(ReportsFrameworkChart, WriteChartImage) {
  ChartRun run;
  auto report = run.Make(TReportFormat::kHtml, 14);
  EXPECT_EQ("CVX_Complexity Report1.jpg", WriteChartImage(*report, *report, 1, "CVX"));
  EXPECT_EQ("CVX_Complexity Report10.jpg", WriteChartImage(*report, *report, 10, "CVX"));
  EXPECT_EQ((std::vector<std::string>{"create 1", "fill 1", "setup 1", "create 10", "fill 10",
                                      "setup 10"}),
            report->calls);
  std::ifstream in(run.dir / "CVX_Complexity Report10.jpg", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  const TDecoded d = Decode(bytes);
  EXPECT_EQ(210, d.width);  // the size the report set up
  EXPECT_EQ(100, d.height);
  const auto& out = *report->Output();
  const std::string line = R"(<p align="left"><img src="CVX_Complexity Report1.jpg" border="0"></p><br>)";
  EXPECT_NE(-1, out.IndexOf(line)) << out.GetText();
}

TEST(ReportsFrameworkChart, ChartsOnlyInHtml) {
  ChartRun run;
  for (TReportFormat format : {TReportFormat::kText, TReportFormat::kXml}) {
    auto report = run.Make(format, 14);
    // These formats get an empty name, and the source is not even asked for a chart, so no file
    // appears.
    EXPECT_EQ("", WriteChartImage(*report, *report, 1, "CVX"));
    EXPECT_TRUE(report->calls.empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(run.dir));
}

TEST(ReportsFrameworkChart, SubprogramWordAndUnwritableFolder) {
  ChartRun run;
  auto report = run.Make(TReportFormat::kHtml, 21, "routine");
  EXPECT_EQ("CVX_Routine Index Report2.jpg", WriteChartImage(*report, *report, 2, "CVX"));
  std::filesystem::remove_all(run.dir);
  EXPECT_ANY_THROW(WriteChartImage(*report, *report, 3, "CVX"));
}

TEST(ReportsFrameworkChart, UnwritableChartIsALoggedReportException) {
  reports_test::TempDir data;
  reports_test::ScopedDataHome home(data.Path());
  ChartRun run;
  auto report = run.Make(TReportFormat::kHtml, 14);
  report->chart_in_body = true;
  std::filesystem::remove_all(run.dir);  // the chart file cannot be written
  // Unlike the direct call in the test before, Execute must not let the exception out; it ends up
  // in a log under data's folder.
  report->Execute();
  const auto logs = reports_test::LogFiles(data.Path());
  ASSERT_EQ(1u, logs.size());
  // rfind from position 0 can match only at the very start, so 0 means the log begins with this
  // text.
  EXPECT_EQ(0u, reports_test::ReadFile(logs[0]).rfind("Exception in report (", 0));
}

}  // namespace
}  // namespace reports::framework
