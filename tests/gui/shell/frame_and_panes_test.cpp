// Frame drawing, the bordered panel's client rule and the status panes'
// widths and glyphs.
#include <QPainter>
#include <QTest>

#include "gui/shell/bordered_panel.h"
#include "gui/shell/frame_drawing.h"
#include "gui/shell/status_panes.h"

namespace {

using gui::TSide;
using gui::TSides;

// Folds the listed sides into one TSides bit mask. The cast takes an enumerator to the mask's
// integer type before the OR, and an empty list gives 0, which means no side.
constexpr TSides Sides(std::initializer_list<TSide> list) {
  TSides s = 0;
  for (TSide side : list) s |= static_cast<TSides>(side);
  return s;
}

// A new QImage has undefined pixels, so the fill is what lets a test tell a drawn pixel from an
// untouched one.
QImage White(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A strip of n images of 16 by 16, image i filled with colours[i].
QPixmap Strip(const QList<QColor>& colours) {
  // A new pixmap is uninitialised as well. The loop covers it completely: two colours give 32 by
  // 16, with image 0 on columns 0 to 15 and image 1 on 16 to 31.
  QPixmap pixmap(16 * colours.size(), 16);
  QPainter p(&pixmap);
  for (int i = 0; i < colours.size(); ++i) p.fillRect(16 * i, 0, 16, 16, colours[i]);
  return pixmap;
}

}  // namespace

// Qt Test calls the private slots one after another. A slot with a twin named _data runs once for
// each row that the twin adds, and QFETCH reads the row's columns by name. Widgets, images and
// painters are local to a slot, so no test depends on what another one drew.
class FrameAndPanesTest : public QObject {
  Q_OBJECT
 private slots:
  void DrawSidesOnAllSides() {
    QImage image = White(10, 10);
    QPainter p(&image);
    // The first colour belongs to the left and top, the second to the right and bottom. Two
    // different colours make a swap visible in the pixel checks below.
    const QRect inner = gui::DrawSides(p, QRect(0, 0, 10, 10), Qt::red, Qt::blue, gui::kAllSides);
    // The painter is ended before the image is read, so that the drawing is complete.
    p.end();
    // One line on each of the four sides: the origin moves to 1, 1 and the size drops from 10 to
    // 10 - 1 - 1 = 8.
    QCOMPARE(inner, QRect(1, 1, 8, 8));
    QCOMPARE(QColor(image.pixel(0, 5)), QColor(Qt::red));   // left column
    QCOMPARE(QColor(image.pixel(5, 0)), QColor(Qt::red));   // top row
    QCOMPARE(QColor(image.pixel(9, 5)), QColor(Qt::blue));  // right column
    QCOMPARE(QColor(image.pixel(5, 9)), QColor(Qt::blue));  // bottom row
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white));
  }

  // Style and sides travel as int, a type that the test data tables already know, and BorderInsets
  // casts them back.
  void BorderInsets_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("sides");
    QTest::addColumn<QRect>("expected");
    const QRect r(10, 10, 50, 40);
    QTest::newRow("none") << int(gui::TFrameStyle::kNone) << int(gui::kAllSides) << r;
    // A groove is two pixels thick, so 50 by 40 at 10, 10 becomes 46 by 36 at 12, 12.
    QTest::newRow("groove on all sides") << int(gui::TFrameStyle::kGroove) << int(gui::kAllSides) << r.adjusted(2, 2, -2, -2);
    // Sides left out of the mask keep their edge: the origin moves to 12, 12 while the right and
    // bottom edges stay, which leaves 48 by 38.
    QTest::newRow("bump left and top") << int(gui::TFrameStyle::kBump) << int(Sides({TSide::kLeft, TSide::kTop}))
                                       << r.adjusted(2, 2, 0, 0);
    QTest::newRow("raised") << int(gui::TFrameStyle::kRaised) << int(gui::kAllSides) << r.adjusted(2, 2, -2, -2);
    // The status style takes one pixel a side, not two, which gives 48 by 38 at 11, 11.
    QTest::newRow("status") << int(gui::TFrameStyle::kStatus) << int(gui::kAllSides) << r.adjusted(1, 1, -1, -1);
  }
  void BorderInsets() {
    QFETCH(int, style);
    QFETCH(int, sides);
    QFETCH(QRect, expected);
    QImage image = White(80, 80);
    QPainter p(&image);
    // Here the returned rectangle alone is checked; the colours of the lines are the matter of
    // GrooveIsEtched.
    QCOMPARE(gui::DrawBorderSides(p, QRect(10, 10, 50, 40), QPalette(), static_cast<gui::TFrameStyle>(style),
                                  static_cast<TSides>(sides)),
             expected);
  }

  void DrawBevelWithThreeLines() {
    QImage image = White(20, 20);
    QPainter p(&image);
    // Three lines on the left move x from 0 to 3 and cut the width to 17. Three at the bottom cut
    // the height to 17 and leave y at 0.
    QCOMPARE(gui::DrawBevel(p, QRect(0, 0, 20, 20), Qt::black, Qt::black, 3, Sides({TSide::kLeft, TSide::kBottom})),
             QRect(3, 0, 17, 17));
  }

  void GrooveIsEtched() {
    QImage image = White(10, 10);
    QPainter p(&image);
    // Dark and Light get colours that differ from each other and from the white ground, so a pixel
    // tells which role drew it.
    QPalette pal;
    pal.setColor(QPalette::Dark, Qt::darkGray);
    pal.setColor(QPalette::Light, Qt::yellow);
    gui::DrawBorder(p, QRect(0, 0, 10, 10), pal, gui::TFrameStyle::kGroove);
    p.end();
    // A shadow line outside a highlight line on the left, the reverse on the right.
    QCOMPARE(QColor(image.pixel(0, 5)), QColor(Qt::darkGray));
    QCOMPARE(QColor(image.pixel(1, 5)), QColor(Qt::yellow));
    // The right side of the two-pixel groove covers columns 8 and 9 of the ten.
    QCOMPARE(QColor(image.pixel(8, 5)), QColor(Qt::darkGray));
    QCOMPARE(QColor(image.pixel(9, 5)), QColor(Qt::yellow));
  }

  // The three pixels fit a board that is white where x + y is even: 0 + 0 and 7 + 7 are even, 1 +
  // 0 is odd.
  void MaskBitmapIsAChecker() {
    const QImage mask = gui::CreateMaskBitmap();
    QCOMPARE(mask.size(), QSize(8, 8));
    QCOMPARE(QColor(mask.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(mask.pixel(1, 0)), QColor(Qt::black));
    QCOMPARE(QColor(mask.pixel(7, 7)), QColor(Qt::white));
  }

  // The two sides in FrameSides lose one pixel more than the others. Passing true takes
  // BorderWidth off as well: 2 + 2 = 4 at the left and top, 1 + 2 = 3 at the right and bottom. So
  // 100 by 50 leaves 93 by 43, against 97 by 47 with false.
  void PanelClientRule() {
    gui::TPanelBorders b;
    b.FrameSides = Sides({TSide::kLeft, TSide::kTop});
    b.BorderOuter = gui::TFrameStyle::kFlat;
    b.BorderWidth = 2;
    const QRect r(0, 0, 100, 50);
    QCOMPARE(gui::AdjustRectForBorders(b, r, true), r.adjusted(4, 4, -3, -3));
    QCOMPARE(gui::AdjustRectForBorders(b, r, false), r.adjusted(2, 2, -1, -1));
    gui::TVelCustomPanel panel;
    panel.SetBorders(b);
    // The panel's margins are the insets of the true case, written as positive widths, so a layout
    // inside the panel keeps to the same rectangle.
    QCOMPARE(panel.contentsMargins(), QMargins(4, 4, 3, 3));
  }

  void PanelCaptionPlacement_data() {
    QTest::addColumn<int>("placement");
    QTest::newRow("top") << 0;
    QTest::newRow("centre") << 1;
    QTest::newRow("bottom") << 2;
  }
  void PanelCaptionPlacement() {
    QFETCH(int, placement);
    gui::TVelCustomPanel panel;
    gui::TPanelBorders none;
    // Without an outer border the caption is placed in the full 200 by 100, and the expected tops
    // need no border widths.
    none.BorderOuter = gui::TFrameStyle::kNone;
    panel.SetBorders(none);
    panel.resize(200, 100);
    panel.SetCaption("Caption");
    panel.SetCaptionPlacement(static_cast<gui::TCaptionPlacement>(placement));
    const QRect caption = panel.CaptionRect();
    const int h = caption.height();
    // The height comes from the caption itself, so the test holds for any font. With h = 15 the
    // tops are 0, 85 / 2 = 42 and 84: the bottom placement leaves one pixel free below the text.
    const int expected_top = placement == 0 ? 0 : placement == 1 ? (100 - h) / 2 : 100 - h - 1;
    QCOMPARE(caption.top(), expected_top);
  }

  // The width is the caption plus 10, but not less than 40. No caption would give 10 and is raised
  // to 40, 30 pixels reach 40 exactly, and 100 give 110.
  void AutoWidth_data() {
    QTest::addColumn<int>("caption_pixels");
    QTest::addColumn<int>("expected");
    QTest::newRow("no caption") << 0 << 40;
    QTest::newRow("30 pixels") << 30 << 40;  // 2 + 30 + 2 + 6
    QTest::newRow("100 pixels") << 100 << 110;
  }
  void AutoWidth() {
    QFETCH(int, caption_pixels);
    QFETCH(int, expected);
    gui::TVelStatusPane pane;
    QCOMPARE(pane.CalcAutoWidth(caption_pixels), expected);
  }

  void AutoSizeFollowsTheCaption() {
    gui::TVelStatusPane pane;
    pane.SetAutoSize(true);
    QCOMPARE(pane.width(), 40);
    pane.SetCaption("Writable");
    // The 10 is the same 2 + 2 + 6 as in AutoWidth_data. The text is measured with the pane's own
    // font, so the expected width follows whatever font the platform picks.
    QCOMPARE(pane.width(), pane.fontMetrics().horizontalAdvance("Writable") + 10);
  }

  // The count comes from the strip's shape. Four and two square images are recognised, while a
  // strip of five is taken as a single glyph.
  void GlyphStrip_data() {
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("expected_glyphs");
    QTest::newRow("64 by 16") << 4 << 4;
    QTest::newRow("80 by 16") << 5 << 1;
    QTest::newRow("32 by 16") << 2 << 2;
  }
  void GlyphStrip() {
    QFETCH(int, images);
    QFETCH(int, expected_glyphs);
    QList<QColor> colours;
    // Steps of 60 degrees keep the hues of up to five images apart: 0 to 240.
    for (int i = 0; i < images; ++i) colours << QColor::fromHsv(i * 60, 255, 255);
    gui::TVelGlyphStatus pane;
    pane.SetGlyph(Strip(colours), "hint");
    QCOMPARE(pane.NumGlyphs(), expected_glyphs);
    QCOMPARE(pane.toolTip(), QString("hint"));
  }

  void DisabledGlyphShowsTheSecondImage() {
    gui::TVelGlyphStatus pane;
    pane.SetGlyph(Strip({Qt::green, Qt::gray}), "hint");
    // Pixel 8, 8 lies in the middle of a 16 by 16 image, away from its edges.
    QCOMPARE(QColor(pane.ShownImage().toImage().pixel(8, 8)), QColor(Qt::green));
    pane.setEnabled(false);
    QCOMPARE(QColor(pane.ShownImage().toImage().pixel(8, 8)), QColor(Qt::gray));
    // With a glyph, even an empty caption needs more than the 40 of a plain pane: 2 and the 16 of
    // one image come on top, 58 in all. The strip's full width of 32 does not count.
    QCOMPARE(pane.CalcAutoWidth(0), 40 + 2 + 16);
  }
};

QTEST_MAIN(FrameAndPanesTest)
#include "frame_and_panes_test.moc"
