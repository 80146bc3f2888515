// The main window as a user sees it across a session, in a real X window
// (Xvfb, xcb platform) driven by keys: the first web page opening without
// the window going black, the maximized state kept from one start to the
// next, and the go-to-line dialog's title shown whole.
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QWindow>

#include "gui/reports/report_pages.h"
#include "gui/reports/report_web_browser.h"
#include "tests/gui/actions/real_window_steps.h"

class WindowLookXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }
  void TheFirstWebPageLeavesTheWindowAsItIs();
  void AWindowClosedMaximizedStartsMaximized();
  void TheGoToLineDialogShowsItsTitleWhole();
};

namespace {

// The share of black pixels in the window's area of the screen.
double BlackShare(QWidget& window) {
  const QImage shot = window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage();
  if (shot.isNull()) return 1;
  qint64 black = 0;
  for (int y = 0; y < shot.height(); y += 4)
    for (int x = 0; x < shot.width(); x += 4)
      if ((shot.pixel(x, y) & 0xffffff) == 0) ++black;
  return double(black) / (((shot.height() + 3) / 4) * ((shot.width() + 3) / 4));
}

}  // namespace

// The first HTML page makes the view's render widget; the window keeps its
// native window (a new one is black until it is painted) and the screen
// never shows it black.
void WindowLookXvfbTest::TheFirstWebPageLeavesTheWindowAsItIs() {
  Opened o;
  QVERIFY(o.Open());
  QTest::qWait(200);
  QVERIFY(BlackShare(*o.window) < 0.5);
  const WId before = o.window->winId();
  const QString file = o.env.Root() + "/Warnings.html";
  ShellTestEnv::WriteFile(file, "<html><body><p>a report</p></body></html>");
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QSignalSpy loaded(web->View(), &QWebEngineView::loadFinished);
  QVERIFY(web->NavigateToFile(file));
  double darkest = 0;
  QElapsedTimer watched;
  watched.start();
  while (watched.elapsed() < 1500 || loaded.isEmpty()) {
    darkest = std::max(darkest, BlackShare(*o.window));
    QTest::qWait(20);
    if (watched.elapsed() > 30000) break;
  }
  QVERIFY(!loaded.isEmpty());
  QVERIFY2(darkest < 0.5, qPrintable(QStringLiteral("%1% of the window black").arg(int(darkest * 100))));
  QCOMPARE(o.window->winId(), before);
}

// File > Exit from the keyboard with the window maximized: the next start
// opens maximized; closed at its normal size, it starts at that size.
void WindowLookXvfbTest::AWindowClosedMaximizedStartsMaximized() {
  Opened o;
  const auto exit_from_the_menu = [](gui::TMF& window) {
    if (!Activate(&window)) return false;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F, Qt::AltModifier);
    QMenu* file = ShownMenu(window, "File");
    if (!file) return false;
    QTest::keyClick(file, Qt::Key_Up);
    if (file->activeAction() != window.Action(QStringLiteral("acExit"))) return false;
    QTest::keyClick(file, Qt::Key_Return);
    return QTest::qWaitFor([&window] { return !window.isVisible(); }, kWaitMs);
  };
  o.window->showMaximized();
  QVERIFY(exit_from_the_menu(*o.window));
  o.window.reset();  // the options are written as the window goes
  auto again = std::make_unique<gui::TMF>();
  again->show();
  QVERIFY(Activate(again.get()));
  QVERIFY(again->isMaximized());
  again->showNormal();
  again->resize(900, 640);
  QTest::qWait(100);
  QVERIFY(exit_from_the_menu(*again));
  again.reset();
  gui::TMF normal;
  normal.show();
  QVERIFY(Activate(&normal));
  QVERIFY(!normal.isMaximized());
  QCOMPARE(normal.size(), QSize(900, 640));
}

// Ctrl+G in a text report: the dialog is wide enough for its title as a
// title bar shows it, in a bold face beside the window's icon and its
// buttons (four squares of the bar's height), and typing a line goes there.
void WindowLookXvfbTest::TheGoToLineDialogShowsItsTitleWhole() {
  Opened o;
  QVERIFY(o.Open());
  QString lines;
  for (int i = 1; i <= 400; ++i) lines += QStringLiteral("line %1\n").arg(i);
  const QString report = o.env.Root() + "/Warnings.txt";
  ShellTestEnv::WriteFile(report, lines);
  gui::TSourceBufferedViewer* text = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  QVERIFY(text);
  text->FinishIndexing();
  QVERIFY(Focus(text));
  QString title;
  int width = 0;
  int needed = 0;
  auto* poll = new QTimer(o.window.get());
  connect(poll, &QTimer::timeout, poll, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
    if (!edit || !dialog->isVisible()) return;
    poll->stop();
    title = dialog->windowTitle();
    width = dialog->frameGeometry().width();
    QFont bold = dialog->font();
    bold.setBold(true);
    const QFontMetrics bar(bold);
    needed = bar.horizontalAdvance(title) + 4 * (bar.height() + 8);
    QVERIFY(Focus(edit));
    edit->selectAll();
    QTest::keyClicks(edit, "250");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  poll->start(50);
  QTest::keyClick(text, Qt::Key_G, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty() && !QApplication::activeModalWidget(), kWaitMs);
  QCOMPARE(title, QStringLiteral("Go to Line Number"));
  QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(width).arg(needed)));
  QCOMPARE(text->CaretLine(), 249);
}

QTEST_MAIN(WindowLookXvfbTest)
#include "window_look_xvfb_test.moc"
