// The text report viewer and the file buffer beneath it.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "gui/reports/report_file_buffer.h"
#include "gui/reports/text_report_viewer.h"

using gui::TSourceBufferedViewer;

namespace {

// An existing file is emptied first, which lets the data rows of one test write the same name
// again. The file is closed on return, before a buffer or viewer opens it.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return file.fileName();
}

QByteArray NumberedLines(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += "line " + QByteArray::number(i) + QByteArray(i % 97, '.') + "\n";
  return text;
}

// The modifier is a parameter because the viewer zooms with Ctrl and scrolls without it.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class TextReportViewerTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void LinesAreSplitAtLineFeeds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // An empty file has no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("closed last line") << QByteArray("a\nb\n") << QStringList({"a", "b"});
    // The CR before a line feed is dropped, and text after the last line feed is a line of its
    // own.
    QTest::newRow("open last line") << QByteArray("a\r\nb") << QStringList({"a", "b"});
    // Two line feeds end two empty lines; no third one follows the last.
    QTest::newRow("blank lines") << QByteArray("\n\n") << QStringList({"", ""});
    QTest::newRow("lone CR stays") << QByteArray("a\rb\n") << QStringList({"a\rb"});
  }
  void LinesAreSplitAtLineFeeds() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    gui::TReportFileBuffer buffer;
    QVERIFY(buffer.Open(WriteFile(dir_, "split.txt", bytes)));
    // Indexing goes in steps, and true means that there is more to do. LineCount is final once
    // this has returned false.
    while (buffer.IndexMore(1 << 20)) {
    }
    QStringList read;
    for (std::int64_t i = 0; i < buffer.LineCount(); ++i) read << QString::fromUtf8(buffer.Line(i));
    QCOMPARE(read, lines);
  }

  void LargeFileKeepsOnlyItsBufferPages() {
    const int count = 300000;  // about 17 MB: more pages than the buffer keeps
    gui::TReportFileBuffer buffer;
    QVERIFY(buffer.Open(WriteFile(dir_, "large.txt", NumberedLines(count))));
    // Checks the premise of the test: with a file that fits into the buffer no page would ever
    // have to be dropped.
    QVERIFY(buffer.FileSize() > gui::TReportFileBuffer::kBufferPages * gui::TReportFileBuffer::kPageSize);
    while (buffer.IndexMore(1 << 20)) {
    }
    QCOMPARE(buffer.LineCount(), std::int64_t(count));
    for (int line : {0, 63, 64, 65, 12345, count - 1, 777, 150000, 1})
      QCOMPARE(buffer.Line(line), "line " + QByteArray::number(line + 1) + QByteArray((line + 1) % 97, '.'));
    // Reads 301 lines spread over the whole file, enough to touch more pages than are kept. The
    // count must then equal the limit exactly.
    for (std::int64_t line = 0; line < count; line += 997) buffer.Line(line);
    QCOMPARE(buffer.CachedPages(), gui::TReportFileBuffer::kBufferPages);
    // One past the last line gives an empty array, not an error.
    QCOMPARE(buffer.Line(count), QByteArray());
  }

  void ByteOrderMarkIsHiddenOnALineOfFourOrMore_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("mark before text") << QByteArray("\xEF\xBB\xBFStatus\nx\n") << QByteArray("Status")
                                      << QByteArray("x");
    // Three bytes are fewer than four, so the mark stays in the text.
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF\nx\n") << QByteArray("\xEF\xBB\xBF")
                                << QByteArray("x");
    QTest::newRow("only line 0") << QByteArray("abcd\n\xEF\xBB\xBFxyz\n") << QByteArray("abcd")
                                 << QByteArray("\xEF\xBB\xBFxyz");
  }
  void ByteOrderMarkIsHiddenOnALineOfFourOrMore() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    TSourceBufferedViewer viewer;
    QVERIFY(viewer.OpenFile(WriteFile(dir_, "bom.txt", bytes)));
    QCOMPARE(viewer.GetLineText(0), first);
    QCOMPARE(viewer.GetLineText(1), second);
  }

  void CtrlWheelZoomsWithinBounds() {
    TSourceBufferedViewer viewer;
    QList<int> reported;
    // Called after each zoom step with the resulting size.
    viewer.OnFontSizeChanged = [&reported](int size) { reported << size; };
    QFont font("Courier New");
    font.setPointSize(63);
    viewer.SetFixedFont(font);
    Wheel(viewer.viewport(), 120, Qt::ControlModifier);
    Wheel(viewer.viewport(), 120, Qt::ControlModifier);
    QCOMPARE(viewer.FontSize(), 64);
    font.setPointSize(4);
    viewer.SetFixedFont(font);
    Wheel(viewer.viewport(), -120, Qt::ControlModifier);
    Wheel(viewer.viewport(), -120, Qt::ControlModifier);
    QCOMPARE(viewer.FontSize(), 3);
    // From 63 the sizes are 64 and 64, from 4 they are 3 and 3. A notch at the bound is thus still
    // reported, while SetFixedFont reports nothing.
    QCOMPARE(reported, QList<int>({64, 64, 3, 3}));
    Wheel(viewer.viewport(), 120, Qt::NoModifier);  // scrolls, no zoom
    QCOMPARE(reported.size(), 4);
  }

  void GoToLineAsksForTheRange() {
    TSourceBufferedViewer viewer;
    QVERIFY(viewer.OpenFile(WriteFile(dir_, "lines.txt", NumberedLines(120))));
    // Away from the start in line and column, so a caret that moved, or one that kept its column,
    // can be told apart.
    viewer.SetCaret(50, 3);
    QString prompt;
    const auto answer = [&prompt](QString typed, bool ok) {
      return [&prompt, typed, ok](const QString& caption, const QString& asked, QString& value) {
        if (caption != "Go to Line Number") qFatal("caption");
        prompt = asked;
        value = typed;
        return ok;
      };
    };
    QVERIFY(!gui::GotoLineNumber(viewer, answer("x", true)));
    QVERIFY(!gui::GotoLineNumber(viewer, answer("7", false)));
    QCOMPARE(viewer.CaretLine(), std::int64_t(50));
    QVERIFY(gui::GotoLineNumber(viewer, answer("1", true)));
    QCOMPARE(prompt, QString("Enter Line Number (1 to 120)"));
    QCOMPARE(viewer.CaretLine(), std::int64_t(0));
    QCOMPARE(viewer.CaretColumn(), 0);
  }

  void FindDialogChoicesBecomeSearchOptions_data() {
    QTest::addColumn<bool>("find_next");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("match_case");
    QTest::addColumn<int>("options");
    // A first search is global, a find next is not, and searching upwards adds the backward flag.
    QTest::newRow("first search down") << false << true << false << (gui::kSearchFind | gui::kSearchGlobal);
    QTest::newRow("find next down") << true << true << false << int(gui::kSearchFind);
    QTest::newRow("find next up") << true << false << false << (gui::kSearchFind | gui::kSearchBackward);
    QTest::newRow("first search up, case")
        << false << false << true
        << (gui::kSearchFind | gui::kSearchBackward | gui::kSearchGlobal | gui::kSearchMatchCase);
  }
  void FindDialogChoicesBecomeSearchOptions() {
    QFETCH(bool, find_next);
    QFETCH(bool, down);
    QFETCH(bool, match_case);
    QFETCH(int, options);
    // The fourth choice is whole word. Both values must give the same options.
    QCOMPARE(gui::SearchOptionsFromFindDialog({find_next, down, match_case, false}), options);
    QCOMPARE(gui::SearchOptionsFromFindDialog({find_next, down, match_case, true}), options);  // whole word unused
  }

  void SearchGoesOnFromTheCaret() {
    TSourceBufferedViewer viewer;
    viewer.resize(400, 200);
    QVERIFY(viewer.OpenFile(WriteFile(dir_, "find.txt", "alpha\nBeta beta\ngamma\nbeta\n")));
    viewer.SetCaret(2, 0);
    QVERIFY(viewer.Search("beta", gui::kSearchFind | gui::kSearchGlobal));  // from the top
    QCOMPARE(viewer.CaretLine(), std::int64_t(1));
    QCOMPARE(viewer.SelectedText(), QString("Beta"));
    QVERIFY(viewer.Search("beta", gui::kSearchFind));
    // The caret goes to the end of the match, columns 5 to 9 of "Beta beta", so the next search
    // starts behind it.
    QCOMPARE(viewer.CaretColumn(), 9);
    QVERIFY(viewer.Search("beta", gui::kSearchFind));
    QCOMPARE(viewer.CaretLine(), std::int64_t(3));
    // There is no going round to the top: after the last match the search fails, and the caret
    // stays where the backward search can go on from it.
    QVERIFY(!viewer.Search("beta", gui::kSearchFind));
    QVERIFY(viewer.Search("beta", gui::kSearchFind | gui::kSearchBackward));
    QCOMPARE(viewer.CaretLine(), std::int64_t(1));
    QCOMPARE(viewer.CaretColumn(), 9);
    QVERIFY(viewer.Search("Beta", gui::kSearchFind | gui::kSearchGlobal | gui::kSearchBackward |
                                      gui::kSearchMatchCase));
    QCOMPARE(viewer.CaretLine(), std::int64_t(1));
    QCOMPARE(viewer.SelectedText(), QString("Beta"));
  }

  void DoubleClickNamesTheLineAndMissingFileShowsNothing() {
    TSourceBufferedViewer viewer;
    viewer.resize(400, 300);
    QVERIFY(viewer.OpenFile(WriteFile(dir_, "click.txt", NumberedLines(50))));
    viewer.show();
    QSignalSpy clicked(&viewer, &TSourceBufferedViewer::LineDoubleClicked);
    // Taken from the same font as the viewer's, so that rows can be worked out in pixels. If the
    // viewer starts with another font, this has to follow.
    const int height = QFontMetrics(QFont("Courier New", 10)).lineSpacing();
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, QPoint(20, height * 2 + height / 2));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().value<std::int64_t>(), std::int64_t(2));
    QVERIFY(!viewer.OpenFile(dir_.filePath("missing.txt")));
    // A failed open also lets go of the file shown before; its 50 lines must not stay.
    QCOMPARE(viewer.LineCount(), std::int64_t(0));
  }
};

// Makes the QApplication that the viewer, being a widget, needs before it can be created.
QTEST_MAIN(TextReportViewerTest)
#include "text_report_viewer_test.moc"
