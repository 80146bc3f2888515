// Checks that a web page renders on this machine's X server: every report view
// test depends on it, and a blank grab is the usual failure.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

class WebEngineSmokeTest : public QObject {
  Q_OBJECT
 private slots:
  void LocalPageRendersItsColour() {
    QWebEngineView view;
    view.resize(200, 100);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml("<html><body style='margin:0;background:#ff0000'></body></html>");
    view.show();
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    QImage image;
    QTRY_VERIFY_WITH_TIMEOUT(
        (image = view.grab().toImage(), image.pixelColor(100, 50) == QColor(255, 0, 0)), 10000);
  }
};

QTEST_MAIN(WebEngineSmokeTest)
#include "webengine_smoke_test.moc"
