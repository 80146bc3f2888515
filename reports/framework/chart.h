#pragma once

// Charts of HTML reports: a small chart model that a report fills, drawn with
// cairo and saved as a JPEG file beside the report, with the image line that
// shows it on the page.
//
// A report that draws charts implements IChartSource; WriteChartImage makes a
// chart, lets the source create, fill and set it up, renders it, saves the file
// and writes the image line. The chart and its bitmap live only for that call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reports::framework {

class TAbstractReport;

// kBar stands upright over its label; kHorizontalBar grows to the right
// from its label, the first point at the bottom.
enum class TChartSeriesStyle : std::uint8_t { kBar, kLine, kPie, kHorizontalBar };

struct TChartPoint {
  std::string Label;
  double Value = 0;
};

struct TChartSeries {
  std::string Title;
  TChartSeriesStyle Style = TChartSeriesStyle::kBar;
  std::uint32_t Color = 0x3366CC;  // 0xRRGGBB
  std::vector<TChartPoint> Points;

  void Add(double value, std::string_view label = {}) {
    Points.push_back({std::string(label), value});
  }
};

// What a chart shows. Bars of several series stand side by side per point; a
// pie shows the first pie series alone; horizontal bars, of the first such
// series, are drawn alone as well.
struct TChart {
  int Width = 500;
  int Height = 300;
  std::string Title;
  std::string TitleFont = "DejaVu Sans";  // a family fontconfig may replace
  double TitleFontSize = 14;
  std::uint32_t TitleColor = 0x000000;
  bool BackGradient = false;  // a light gradient from the top instead of BackColor
  std::string BottomAxisTitle;
  std::string LeftAxisTitle;
  bool ShowLegend = true;
  std::uint32_t BackColor = 0xFFFFFF;
  std::vector<TChartSeries> Series;

  TChartSeries& AddSeries(std::string_view title, TChartSeriesStyle style, std::uint32_t color);
};

// An encoded JPEG image; the caller owns it.
struct TJpegImage {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Bytes;

  // Through a temporary file: throws foundation::EOwnHandledError when the
  // file cannot be written, leaving no partial file.
  void SaveToFile(const std::string& file_name) const;
};

// Renders the chart into a bitmap of its size and compresses it: colour,
// progressive, quality 95, 24-bit, best-quality DCT with optimised coding.
// Throws std::invalid_argument for a size below 1x1 or above 16000 pixels.
std::unique_ptr<TJpegImage> GetChartJPEG(const TChart& chart);

// The three chart operations of a report, called in this order:
// CreateChartSeries, FillChartSeries, SetupChart.
class IChartSource {
 public:
  virtual ~IChartSource() = default;
  virtual void CreateChartSeries(TChart& chart, int Number) = 0;
  virtual void FillChartSeries(TChart& chart, int Number) = 0;
  virtual void SetupChart(TChart& chart, int Number) = 0;
};

// The file name of chart Number: Prefix "_" title (after the subprogram word
// replacement) Number ".jpg", e.g. "CVX_Complexity Report1.jpg".
std::string ChartFileName(std::string_view Prefix, std::string_view title, int Number);

// Renders chart Number of the report into its JPEG file in the report's output
// folder and writes the left-aligned image line. Only HTML reports get charts:
// for other formats nothing is made and "" is returned; else the file name.
// Throws when the file cannot be written.
std::string WriteChartImage(TAbstractReport& report, IChartSource& source, int Number,
                            std::string_view Prefix);

}  // namespace reports::framework
