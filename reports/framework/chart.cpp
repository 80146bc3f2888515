/*
 * Turns a chart model into a JPEG file beside an HTML report. WriteChartImage has the report's
 * source fill a chart, GetChartJPEG checks the size, draws into a cairo bitmap and compresses it
 * in memory, and the bytes are saved before the image line is written. DrawChart picks one layout:
 * a horizontal bar series wins over a pie, and a pie over axes with upright bars and lines. The
 * drawing functions share one cairo context whose font, colour and line width persist between
 * calls, so each sets what it needs before it measures or draws.
 */
#include "reports/framework/chart.h"

#include <cairo.h>
// jpeglib.h needs the stdio types declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

#include "foundation/path_utils.h"
#include "foundation/text_file.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/report_base.h"

namespace reports::framework {

namespace {

// Applies to each side. At the limit the bitmap takes 16000 x 16000 x 4 bytes, about 1 GB.
constexpr int kMaxChartSide = 16000;
constexpr char kFont[] = "DejaVu Sans";

// Splits 0xRRGGBB into cairo's 0 to 1 components: 0x3366CC becomes 0.2, 0.4, 0.8.
void SetColor(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// Returns the advance, not the inked width, so trailing spaces count. The result depends on the
// font face and size current on the context; set both before measuring.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance;
}

// y is the baseline of the text, not its top, hence the small downward offsets the callers add.
void ShowText(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

std::string NumberText(double v) {
  char buf[32];
  // The tolerance absorbs the rounding residue of ticks made by repeated addition: 3 plus a tiny
  // error prints as "3", while 2.5 prints as "2.50".
  if (std::fabs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A tick step of 1, 2 or 5 times a power of ten giving about five ticks.
double NiceStep(double range) {
  // A chart whose values are all 0 gets step 1; log10 of 0 would give no usable step.
  if (range <= 0) return 1;
  const double raw = range / 5;
  // For a range of 37, raw is 7.4, mag 1 and f 7.4, so the step is 10. For a range of 12, f is 2.4
  // and the step 5.
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * mag;
}

// Values that cannot be drawn count as 0, negative ones too (bars start at 0).
double Drawable(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

struct TRect {
  double x, y, w, h;
};

void DrawLegend(cairo_t* cr, const TChart& chart, const TRect& area) {
  double y = area.y + 4;
  cairo_set_font_size(cr, 11);
  for (const auto& s : chart.Series) {
    SetColor(cr, s.Color);
    cairo_rectangle(cr, area.x + 4, y, 10, 10);
    cairo_fill(cr);
    SetColor(cr, 0x000000);
    ShowText(cr, area.x + 18, y + 9, s.Title);
    y += 16;
  }
}

void DrawPie(cairo_t* cr, const TChartSeries& s, const TRect& plot) {
  double total = 0;
  for (const auto& p : s.Points) total += Drawable(p.Value);
  // Nothing to share out, and the sweep below divides by total.
  if (total <= 0) return;
  const double cx = plot.x + plot.w / 2, cy = plot.y + plot.h / 2;
  const double r = std::max(1.0, std::min(plot.w, plot.h) / 2 - 4);
  // Cairo's angle 0 points right and angles grow clockwise on the page, so the first slice starts
  // at twelve o'clock.
  double angle = -std::numbers::pi / 2;
  std::uint32_t color = s.Color;
  for (const auto& p : s.Points) {
    // Values 1 and 3 give a quarter and three quarters of the circle.
    const double sweep = 2 * std::numbers::pi * Drawable(p.Value) / total;
    // Starting at the centre makes cairo_arc add the first straight edge of the slice; closing the
    // path adds the second.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, angle, angle + sweep);
    cairo_close_path(cr);
    SetColor(cr, color);
    // Keeps the path, so that the same slice can be outlined in white.
    cairo_fill_preserve(cr);
    SetColor(cr, 0xFFFFFF);
    cairo_stroke(cr);
    angle += sweep;
    color = (color * 7 + 0x3F2A91) & 0xFFFFFF;  // a different shade per slice
  }
}

void DrawAxes(cairo_t* cr, const TChart& chart, const TRect& plot, double max_value,
              std::size_t point_count) {
  const double step = NiceStep(max_value);
  // The axis ends at a whole number of steps: a maximum of 37 with step 10 gives 40. The lower
  // bound of one step keeps top above 0 when all values are 0, as it is a divisor below.
  const double top = std::max(step, std::ceil(max_value / step) * step);
  cairo_set_font_size(cr, 10);
  cairo_set_line_width(cr, 1);
  // The extra half step keeps the last tick even when the summed v ends slightly above top.
  for (double v = 0; v <= top + step / 2; v += step) {
    // Cairo's y grows downwards, so a value's height is taken off the bottom edge of the plot.
    const double y = plot.y + plot.h - plot.h * v / top;
    SetColor(cr, 0xDDDDDD);
    // The half pixel centres the 1-pixel line on one pixel row; on a whole coordinate it would
    // blur over two.
    cairo_move_to(cr, plot.x, y + 0.5);
    cairo_line_to(cr, plot.x + plot.w, y + 0.5);
    cairo_stroke(cr);
    SetColor(cr, 0x000000);
    const std::string t = NumberText(v);
    ShowText(cr, plot.x - 4 - TextWidth(cr, t), y + 4, t);
  }
  SetColor(cr, 0x000000);
  cairo_move_to(cr, plot.x + 0.5, plot.y);
  cairo_line_to(cr, plot.x + 0.5, plot.y + plot.h + 0.5);
  cairo_line_to(cr, plot.x + plot.w, plot.y + plot.h + 0.5);
  cairo_stroke(cr);
  // Point labels come from the first series that has them.
  if (point_count > 0 && !chart.Series.empty()) {
    const double slot = plot.w / static_cast<double>(point_count);
    const auto& first = chart.Series.front();
    for (std::size_t i = 0; i < first.Points.size() && i < point_count; ++i) {
      const std::string& label = first.Points[i].Label;
      // A label may reach a little into the neighbouring slots: with slots of 20 pixels, one wider
      // than 30 is left out.
      if (label.empty() || TextWidth(cr, label) > slot * 1.5) continue;
      ShowText(cr, plot.x + slot * (i + 0.5) - TextWidth(cr, label) / 2, plot.y + plot.h + 14,
               label);
    }
  }
  if (!chart.BottomAxisTitle.empty())
    ShowText(cr, plot.x + plot.w / 2 - TextWidth(cr, chart.BottomAxisTitle) / 2,
             plot.y + plot.h + 30, chart.BottomAxisTitle);
  if (!chart.LeftAxisTitle.empty()) {
    cairo_save(cr);
    // The start is placed before the rotation, while coordinates are still those of the page. The
    // text then runs upwards, so it begins half its width below the middle.
    cairo_move_to(cr, 12, plot.y + plot.h / 2 + TextWidth(cr, chart.LeftAxisTitle) / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    cairo_show_text(cr, chart.LeftAxisTitle.c_str());
    cairo_restore(cr);
  }
}

// Needs point_count and top above 0, since both are divisors; DrawChart returns early when there
// are no points. top must be the value DrawAxes scaled its ticks with.
void DrawSeries(cairo_t* cr, const TChart& chart, const TRect& plot, double top,
                std::size_t point_count) {
  const double slot = plot.w / static_cast<double>(point_count);
  std::size_t bar_series = 0;
  for (const auto& s : chart.Series) bar_series += s.Style == TChartSeriesStyle::kBar;
  // The bar series share 80% of a slot, leaving 10% free at each side. With slots of 100 pixels
  // and two bar series, each bar gets 40, and the second series starts 50 into the slot.
  const double bar_w = bar_series ? slot * 0.8 / static_cast<double>(bar_series) : 0;
  std::size_t bar_index = 0;
  for (const auto& s : chart.Series) {
    SetColor(cr, s.Color);
    if (s.Style == TChartSeriesStyle::kBar) {
      for (std::size_t i = 0; i < s.Points.size(); ++i) {
        const double h = plot.h * Drawable(s.Points[i].Value) / top;
        cairo_rectangle(cr, plot.x + slot * i + slot * 0.1 + bar_w * bar_index,
                        plot.y + plot.h - h, std::max(1.0, bar_w - 1), h);
      }
      // Fills all bars of the series at once; they were gathered in one path.
      cairo_fill(cr);
      // Counts bar series only, so a line series between two of them leaves no gap.
      ++bar_index;
    } else if (s.Style == TChartSeriesStyle::kLine) {
      cairo_set_line_width(cr, 2);
      for (std::size_t i = 0; i < s.Points.size(); ++i) {
        // Line points sit in the middle of their slot, above the label and the group of bars.
        const double x = plot.x + slot * (i + 0.5);
        const double y = plot.y + plot.h - plot.h * Drawable(s.Points[i].Value) / top;
        if (i == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      cairo_stroke(cr);
    }
  }
}

void PaintBackground(cairo_t* cr, const TChart& chart) {
  if (!chart.BackGradient) {
    SetColor(cr, chart.BackColor);
    cairo_paint(cr);
    return;
  }
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, chart.Height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0xD0 / 255.0, 0xDA / 255.0, 0xEC / 255.0);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  // Drops only this function's reference; the context holds its own while the gradient is its
  // source.
  cairo_pattern_destroy(gradient);
}

// The text cut (at a character boundary) with "..." so that it fits width.
std::string FittedText(cairo_t* cr, const std::string& text, double width) {
  // Widths of one text may differ in the last bits between two measurings:
  // the widest label must fit the width measured from it.
  width += 0.5;
  if (TextWidth(cr, text) <= width) return text;
  // The longest start that fits: doubling from the start, then halving, so
  // the text measured is never much longer than what fits, however long the
  // label (one measuring a character made a long name quadratic).
  std::vector<std::size_t> starts{0};  // the lengths that end at a character boundary
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so starts[k] is the byte
  // length of the first k characters. "aéb" gives 0, 1, 3.
  for (std::size_t i = 1; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  // Measures the first k characters with the dots included, as they take room too.
  const auto fits = [&](std::size_t k) { return TextWidth(cr, text.substr(0, starts[k]) + "...") <= width; };
  const std::size_t count = starts.size();
  std::size_t probe = 1;
  while (probe < count && fits(probe)) probe *= 2;
  // starts[0..low) fit, starts[high..) do not.
  std::size_t low = probe == 1 ? 0 : probe / 2 + 1, high = std::min(probe, count);
  // Halves the open range until low equals high. With 10 entries of which starts[0] to starts[5]
  // fit, probing stops at 8, the search runs from 5 to 8 and ends with low at 6, so five
  // characters are kept.
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (fits(mid)) low = mid + 1;
    else high = mid;
  }
  return low == 0 ? std::string() : text.substr(0, starts[low - 1]) + "...";  // none fits: no label
}

// One horizontal bar per point, the first at the bottom, its label on the
// left; the value axis runs along the bottom.
void DrawHorizontalBars(cairo_t* cr, const TChartSeries& s, double top_margin, const TChart& chart) {
  // Must precede the measuring of the labels, which uses the current size.
  cairo_set_font_size(cr, 10);
  double label_w = 0;
  for (const auto& p : s.Points) label_w = std::max(label_w, TextWidth(cr, p.Label));
  // Long labels may take at most 45% of the chart, 225 of 500 pixels; FittedText shortens the
  // wider ones.
  label_w = std::min(label_w, chart.Width * 0.45);
  const TRect plot{label_w + 12, top_margin, std::max(10.0, chart.Width - label_w - 32),
                   std::max(10.0, chart.Height - top_margin - 28)};
  double max_value = 0;
  for (const auto& p : s.Points) max_value = std::max(max_value, Drawable(p.Value));
  // Same scale rule as in DrawAxes, with the values running to the right.
  const double step = NiceStep(max_value);
  const double top = std::max(step, std::ceil(max_value / step) * step);
  cairo_set_line_width(cr, 1);
  for (double v = 0; v <= top + step / 2; v += step) {
    const double x = plot.x + plot.w * v / top;
    SetColor(cr, 0xBBBBBB);
    cairo_move_to(cr, x + 0.5, plot.y);
    cairo_line_to(cr, x + 0.5, plot.y + plot.h);
    cairo_stroke(cr);
    SetColor(cr, 0x000000);
    const std::string t = NumberText(v);
    ShowText(cr, x - TextWidth(cr, t) / 2, plot.y + plot.h + 14, t);
  }
  SetColor(cr, 0x000000);
  cairo_move_to(cr, plot.x + 0.5, plot.y);
  cairo_line_to(cr, plot.x + 0.5, plot.y + plot.h + 0.5);
  cairo_line_to(cr, plot.x + plot.w, plot.y + plot.h + 0.5);
  cairo_stroke(cr);
  // An empty series still gets its axes; the slot height below divides by the number of points.
  if (s.Points.empty()) return;
  const double slot = plot.h / static_cast<double>(s.Points.size());
  for (std::size_t i = 0; i < s.Points.size(); ++i) {
    // Counts slots up from the bottom edge: with a plot 200 high and 4 points, point 0 starts 150
    // below the plot's top and point 3 at the top.
    const double slot_top = plot.y + plot.h - slot * static_cast<double>(i + 1);
    const double w = plot.w * Drawable(s.Points[i].Value) / top;
    SetColor(cr, s.Color);
    // The bar fills the middle 70% of its slot, and stays at least 1 pixel high when many points
    // squeeze the slots.
    cairo_rectangle(cr, plot.x + 1, slot_top + slot * 0.15, w, std::max(1.0, slot * 0.7));
    cairo_fill(cr);
    SetColor(cr, 0x000000);
    const std::string label = FittedText(cr, s.Points[i].Label, label_w);
    ShowText(cr, plot.x - 6 - TextWidth(cr, label), slot_top + slot / 2 + 4, label);
  }
}

void DrawChart(cairo_t* cr, const TChart& chart) {
  PaintBackground(cr, chart);
  double top_margin = 8;
  if (!chart.Title.empty()) {
    cairo_select_font_face(cr, chart.TitleFont.empty() ? kFont : chart.TitleFont.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, chart.TitleFontSize);
    SetColor(cr, chart.TitleColor);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Puts the top of the font 6 pixels below the chart's edge, since the baseline lies one ascent
    // lower.
    ShowText(cr, chart.Width / 2.0 - TextWidth(cr, chart.Title) / 2, 6 + font.ascent, chart.Title);
    top_margin = 12 + font.ascent + font.descent;
  }
  // The title's font would otherwise stay selected for all labels, and their widths would be
  // measured with it.
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const auto horizontal = std::find_if(chart.Series.begin(), chart.Series.end(), [](const auto& s) {
    return s.Style == TChartSeriesStyle::kHorizontalBar;
  });
  if (horizontal != chart.Series.end()) {
    DrawHorizontalBars(cr, *horizontal, top_margin, chart);
    return;
  }
  const double legend_w = chart.ShowLegend && !chart.Series.empty() ? 130 : 0;
  // Leaves 50 pixels at the left for tick labels and axis title, 10 at the right, and 40 below for
  // point labels and the bottom title. A 500-pixel chart with a legend gets a plot 310 wide. The
  // minimum of 10 keeps sizes positive in tiny charts.
  const TRect plot{50, top_margin, std::max(10.0, chart.Width - 60 - legend_w),
                   std::max(10.0, chart.Height - top_margin - 40)};
  if (legend_w > 0) DrawLegend(cr, chart, {chart.Width - legend_w, top_margin, legend_w, plot.h});
  const auto pie = std::find_if(chart.Series.begin(), chart.Series.end(), [](const auto& s) {
    return s.Style == TChartSeriesStyle::kPie;
  });
  if (pie != chart.Series.end()) {
    DrawPie(cr, *pie, plot);
    return;
  }
  // Bars and lines share one scale, so the maximum is taken over every series.
  double max_value = 0;
  std::size_t point_count = 0;
  for (const auto& s : chart.Series) {
    point_count = std::max(point_count, s.Points.size());
    for (const auto& p : s.Points) max_value = std::max(max_value, Drawable(p.Value));
  }
  DrawAxes(cr, chart, plot, max_value, point_count);
  // The axes are drawn even without points, but DrawSeries would divide by the count.
  if (point_count == 0) return;
  // Must stay the same computation as in DrawAxes, or bars and lines would no longer match the
  // tick labels.
  const double step = NiceStep(max_value);
  const double top = std::max(step, std::ceil(max_value / step) * step);
  DrawSeries(cr, chart, plot, top, point_count);
}

// Owns a cairo surface and its context for one rendering.
struct TBitmap {
  // Declared before cr because members are initialised in declaration order and the context is
  // created from the surface.
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  TBitmap(int w, int h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surface)) {}
  ~TBitmap() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // A copy would release the same surface and context twice.
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
};

// libjpeg reports errors through a callback that must not return.
struct TJpegError {
  jpeg_error_mgr mgr;
};
// Replaces libjpeg's default handler, which ends the process. The exception reaches the catch
// block of CompressRgb24, which frees the compressor and the buffer.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  throw std::runtime_error(std::string("JPEG compression failed: ") + text);
}

std::vector<unsigned char> CompressRgb24(cairo_surface_t* surface, int w, int h) {
  jpeg_compress_struct cinfo{};
  TJpegError err{};
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors.
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = ThrowJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<unsigned char> out;
  try {
    jpeg_create_compress(&cinfo);
    // With a null buffer libjpeg allocates the output itself and enlarges it as needed. The memory
    // comes from malloc, so it is released with std::free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so that is set first; the quality, progression and
    // coding choices follow because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_simple_progression(&cinfo);
    cinfo.dct_method = JDCT_ISLOW;  // the most exact transform
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no counter of its
    // own.
    while (cinfo.next_scanline < cinfo.image_height) {
      // RGB24 keeps each pixel as a native-endian 32-bit 0x00RRGGBB word.
      const auto* px = reinterpret_cast<const std::uint32_t*>(data + stride * cinfo.next_scanline);
      for (int x = 0; x < w; ++x) {
        // Drops the unused top byte: the pixel 0x003366CC becomes the bytes 33, 66, CC.
        row[x * 3] = static_cast<unsigned char>(px[x] >> 16);
        row[x * 3 + 1] = static_cast<unsigned char>(px[x] >> 8);
        row[x * 3 + 2] = static_cast<unsigned char>(px[x]);
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress.
    out.assign(buffer, buffer + size);
  } catch (...) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw;
  }
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace

// The returned reference holds only until the next series is added, as the vector may then move
// its elements.
TChartSeries& TChart::AddSeries(std::string_view title, TChartSeriesStyle style,
                                std::uint32_t color) {
  Series.push_back({std::string(title), style, color, {}});
  return Series.back();
}

void TJpegImage::SaveToFile(const std::string& file_name) const {
  foundation::WriteFileAtomic(file_name, std::string_view(reinterpret_cast<const char*>(Bytes.data()),
                                                          Bytes.size()),
                              foundation::TLinkRule::kReplace);
}

std::unique_ptr<TJpegImage> GetChartJPEG(const TChart& chart) {
  if (chart.Width < 1 || chart.Height < 1 || chart.Width > kMaxChartSide ||
      chart.Height > kMaxChartSide)
    throw std::invalid_argument("Chart size " + std::to_string(chart.Width) + "x" +
                                std::to_string(chart.Height) + " cannot be drawn");
  TBitmap bitmap(chart.Width, chart.Height);
  DrawChart(bitmap.cr, chart);
  // Cairo requires pending drawing to be finished before the pixels are read directly.
  cairo_surface_flush(bitmap.surface);
  auto image = std::make_unique<TJpegImage>();
  image->Width = chart.Width;
  image->Height = chart.Height;
  image->Bytes = CompressRgb24(bitmap.surface, chart.Width, chart.Height);
  return image;
}

std::string ChartFileName(std::string_view Prefix, std::string_view title, int Number) {
  return std::string(Prefix) + "_" + std::string(title) + std::to_string(Number) + ".jpg";
}

std::string WriteChartImage(TAbstractReport& report, IChartSource& source, int Number,
                            std::string_view Prefix) {
  if (report.Format() != TReportFormat::kHtml) return {};
  const std::string name =
      ChartFileName(Prefix, report.ReplaceSubprogramWord(report.Title()), Number);
  const std::string path = foundation::IncludeTrailingPathDelimiter(report.OutputFolder()) + name;
  TChart chart;
  source.CreateChartSeries(chart, Number);
  source.FillChartSeries(chart, Number);
  source.SetupChart(chart, Number);
  // Saved before the image line is written: when saving throws, the page gets no link to a missing
  // picture.
  GetChartJPEG(chart)->SaveToFile(path);
  // The bare name suffices because the picture lies in the report's own output folder.
  report.WriteTextLine(HtmlImage(name, "left", 0, 0));
  return name;
}

}  // namespace reports::framework
