#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "foundation/app_version.h"
#include "gui/periphery/about_box.h"

class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void ShowsNameVersionAndBuildDate() {
    gui::TAppAboutBox box("Copyright (c) 2026 Velmora", "9.2.0.0", "Corvexa", "2026-12-19");
    QCOMPARE(box.windowTitle(), QString("About Corvexa"));
    QCOMPARE(box.findChild<QLabel*>("lblAppName")->text(), QString("Corvexa (64-bits)"));
    QCOMPARE(box.findChild<QLabel*>("lblVer")->text(), QString("Version 9.2.0.0 (built 2026-12-19)"));
    QCOMPARE(box.findChild<QLabel*>("lblCopyright")->text(), QString("Copyright (c) 2026 Velmora"));
    QVERIFY(box.findChild<QLabel*>("LblMailLink")->text().contains("mailto:"));
    auto* close = box.findChild<QPushButton*>("OKButton");
    QCOMPARE(close->text(), QString("Close"));
    box.show();
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!box.isVisible());
  }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
