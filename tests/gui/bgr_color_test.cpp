/*
 * Checks that an integer colour with blue in its high byte becomes the right QColor and converts
 * back unchanged; 65535 is 0x00FFFF, so blue 0, green 255 and red 255.
 */
#include "gui/shell/bgr_color.h"

#include <QTest>

class BgrColorTest : public QObject {
  Q_OBJECT
 private slots:
  void StoredIntegersMapToTheirColours() {
    struct Case {
      std::int64_t bgr;
      QColor color;
    };
    const Case cases[] = {
        {65535, QColor(255, 255, 0)},   // yellow, as Delphi writes clYellow
        {0xFF0000, QColor(0, 0, 255)},  // clBlue
        {0x0000FF, QColor(255, 0, 0)},  // clRed
        {0, QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
      QCOMPARE(gui::ColorFromBgr(c.bgr), c.color);
      QCOMPARE(gui::BgrFromColor(c.color), c.bgr);
    }
  }
};

QTEST_MAIN(BgrColorTest)
#include "bgr_color_test.moc"
