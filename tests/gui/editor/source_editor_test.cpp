// The source editor: change marks, the line tracker, highlighting, the
// status texts, the qualified word at the caret and the font size wheel.
#include <QApplication>
#include <QWheelEvent>
#include <cstdlib>

#include "editor_fixture.h"
#include "gui/editor/backup_thread.h"
#include "gui/editor/pascal_lexer.h"
#include "options/app_options.h"
#include "options/compiler_targets.h"

using namespace editor_testing;
using gui::TPascalStyle;

namespace {

// Runs small edit scripts: "at L C" puts the caret, "sel L1 C1 L2 C2"
// selects, "key Return|Backspace|Delete", "type TEXT", "save".
void RunScript(gui::TCvxEditorDocument& document, gui::TCvxEditorView& view, const QString& script) {
  // Semicolons separate the steps and single spaces the words, so typed text can contain neither.
  // Lines and columns count from 0, as in the view.
  for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
    const QStringList w = step.trimmed().split(' ');
    if (w[0] == "at") {
      view.setCursorPosition(w[1].toInt(), w[2].toInt());
    } else if (w[0] == "sel") {
      view.setSelection(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt());
    } else if (w[0] == "key") {
      // Any name other than Return or Backspace is taken as Delete, so a misspelt key is not
      // reported.
      const Qt::Key key = w[1] == "Return" ? Qt::Key_Return : w[1] == "Backspace" ? Qt::Key_Backspace : Qt::Key_Delete;
      // Keys go through the view as real events, so marks and tracker are driven by the same
      // change notifications as in normal typing.
      QTest::keyClick(&view, key);
    } else if (w[0] == "type") {
      QTest::keyClicks(&view, w[1]);
    } else if (w[0] == "save") {
      document.Save();
    } else {
      // Stops the whole run, so a mistyped script cannot pass as one that did nothing.
      qFatal("unknown step %s", qPrintable(step));
    }
  }
}

// Nineteen lines of text; the newline at the end opens an empty twentieth, which the editor
// counts.
constexpr const char* kTwentyLines =
    "unit U;\ninterface\nconst\n  A = 1;\n  B = 2;\n  C = 3;\n  D = 4;\n  E = 5;\n  F = 6;\n  G = 7;\n"
    "  H = 8;\n  I = 9;\n  J = 10;\n  K = 11;\n  L = 12;\n  M = 13;\n  N = 14;\nimplementation\nend.\n";

}  // namespace

// Most tests open one document and view through TLoneEditor, act on them by script or direct
// calls, and compare what the view holds. Where a file is needed, the temporary directory is
// declared before the editor and so outlives it. Styles and fold levels are requested explicitly
// before they are read, because Scintilla otherwise computes them as it needs them for display.
class SourceEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void MarksAndTracker_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("script");
    // One digit per line: 0 unchanged, 1 changed and unsaved, 2 changed and saved. An empty string
    // skips this comparison.
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("mapping");  // "original>current ..."
    // Removing the line that Return created leaves no trace, neither a mark nor a shift in the
    // mapping.
    QTest::newRow("enter then backspace") << QByteArray("begin\n  x := 1;\nend.") << "at 1 4; key Return; key Backspace"
                                          << "000" << "0>0 1>1 2>2";
    // Unlike the row above, a line edited in place keeps its mark even though its text is the same
    // again.
    QTest::newRow("type and delete in a line") << QByteArray("begin\n  x := 1;\nend.") << "at 1 2; type y; key Backspace"
                                               << "010" << "1>1";
    QTest::newRow("save turns unsaved into saved") << QByteArray("begin\n  x := 1;\nend.") << "at 1 2; type y; save"
                                                   << "020" << "";
    // A saved mark falls back to unsaved when its line is edited again.
    QTest::newRow("edit after save") << QByteArray("begin\n  x := 1;\nend.") << "at 1 2; type y; save; at 1 0; type z"
                                     << "010" << "";
    QTest::newRow("enter at the end of a line") << QByteArray("a\nb\nc") << "at 0 1; key Return; type n"
                                                << "1100" << "0>0 1>2 2>3";
    QTest::newRow("two lines above line 10") << QByteArray(kTwentyLines) << "at 9 9; key Return; key Return"
                                             << "" << "9>9 10>12 18>20";
    QTest::newRow("enter at the start of a line") << QByteArray("a\nb\nc") << "at 1 0; key Return"
                                                  << "0100" << "0>0 1>2 2>3";
    QTest::newRow("three whole lines deleted") << QByteArray("a\nb\nc\nd\ne\nf") << "at 4 0; type z; sel 1 0 4 0; key Delete"
                                               << "010" << "0>0 1>-1 2>-1 3>-1 4>1 5>2";
    QTest::newRow("line joined with the next") << QByteArray("a\nb\nc") << "at 0 1; key Delete"
                                               << "10" << "0>0 1>-1 2>1";
  }
  void MarksAndTracker() {
    QFETCH(QByteArray, text);
    QFETCH(QString, script);
    QFETCH(QString, marks);
    QFETCH(QString, mapping);
    QTemporaryDir dir;
    TLoneEditor editor(WriteFile(dir, "Unit1.pas", text));
    RunScript(*editor.document, *editor.view, script);
    if (!marks.isEmpty()) QCOMPARE(MarksText(*editor.document), marks);
    // There must be one mark per line of the view after any edit, or marks would show beside the
    // wrong lines.
    QCOMPARE(static_cast<int>(editor.document->GetLineMarks().size()), editor.view->lines());
    // The change bar shows each line's mark: yellow (marker 0) unsaved, green (1) saved.
    QString shown;
    for (int line = 0; line < editor.view->lines(); ++line) {
      const unsigned bits = editor.view->markersAtLine(line);
      shown += bits & 1u ? "1" : bits & 2u ? "2" : "0";
    }
    QCOMPARE(shown, MarksText(*editor.document));
    for (const QString& pair : mapping.split(' ', Qt::SkipEmptyParts)) {
      const QStringList p = pair.split('>');
      QCOMPARE(editor.document->MapLine(p[0].toInt()), p[1].toInt());
    }
  }

  // Folding: how many syntax blocks are open at the start of each line.
  void FoldDepths_data() {
    QTest::addColumn<QByteArray>("text");
    // A text of n lines gives n + 1 digits. For "begin", "x;", "end." the line starts are at 0, 1
    // and 1 and the end of the text is at 0, hence "0110".
    QTest::addColumn<QString>("depths");  // one digit per line start, then the end
    QTest::addColumn<QString>("headers");  // lines the fold margin offers to fold
    QTest::newRow("begin end") << QByteArray("begin\n  x;\nend.") << "0110" << "0";
    QTest::newRow("any letter case, try and case")
        << QByteArray("Begin\n  try\n    case x of\n      1: ;\n    END;\n  finally\n  end;\nend.")
        << "012332210" << "012";
    // A class followed by a semicolon, with or without an ancestor, has no `end` of its own.
    // Opening a block for it would leave every later line one level too deep.
    QTest::newRow("class type; forward and class of fold nothing")
        << QByteArray("type\n  TA = class;\n  TM = class of TA;\n  TB = class(TObject);\n  TA = class(TObject)\n"
                      "    F: Integer;\n  end;")
        << "00000110" << "4";
    QTest::newRow("record with a variant part ends once")
        << QByteArray("type R = record\n  case Integer of\n    0: (A: Byte);\nend;\nx") << "011100" << "0";
    QTest::newRow("repeat until, region")
        << QByteArray("{$REGION 'r'}\nrepeat\n  x;\nuntil y;\n{$ENDREGION}") << "012210" << "01";
    QTest::newRow("subprogram heading through its body")
        << QByteArray("unit U;\ninterface\nprocedure P;\nimplementation\nprocedure P;\nvar i: Integer;\nbegin\nend;\n"
                      "procedure Q; forward;\nend.")
        << "00000111000" << "4";
    QTest::newRow("comments and strings hide words")
        << QByteArray("// begin\n{ begin }\n'begin';\nx") << "00000" << "";
  }
  void FoldDepths() {
    QFETCH(QByteArray, text);
    QFETCH(QString, depths);
    QFETCH(QString, headers);
    // Folding works on the style runs, which is how it tells words in comments and strings from
    // code.
    const auto runs = gui::StylePascalText(text.toStdString(), gui::KeywordsOfTarget(options::kDefaultCompilerTarget));
    const gui::TFoldResult fold = gui::PascalFoldDepths(text.toStdString(), runs);
    QString got;
    for (int d : fold.depths) got += QString::number(d);
    QCOMPARE(got, depths);
    // The view sets the same levels while it styles.
    QTemporaryDir dir;
    TLoneEditor editor(WriteFile(dir, "U.pas", text));
    editor.view->show();
    // Styles the whole text at once; levels of lines not yet styled would be missing from the
    // check below.
    editor.view->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    QString shown;
    for (int line = 0; line < editor.view->lines(); ++line)
      if (editor.view->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line) & QsciScintilla::SC_FOLDLEVELHEADERFLAG)
        shown += QString::number(line);
    QCOMPARE(shown, headers);
  }

  // An edit far down a long file lexes again only the block around it.
  void FoldLevelsFollowEdits() {
    QByteArray text;
    for (int i = 0; i < 200; ++i) text += "procedure P" + QByteArray::number(i) + ";\nbegin\n  x;\nend;\n";
    QTemporaryDir dir;
    TLoneEditor editor(WriteFile(dir, "U.dpr", "program U;\n" + text + "begin\nend.\n"));
    editor.view->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    // A Scintilla fold level mixes flags with a number that starts at a base value; masking and
    // subtracting leaves the plain depth.
    auto level = [&](int line) {
      return static_cast<int>(editor.view->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line) &
                              QsciScintilla::SC_FOLDLEVELNUMBERMASK) - QsciScintilla::SC_FOLDLEVELBASE;
    };
    QCOMPARE(level(403), 1);  // inside the 101st procedure
    QCOMPARE(level(405), 0);
    editor.view->setCursorPosition(403, 0);
    QTest::keyClicks(editor.view.get(), "begin ");
    editor.view->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    QCOMPARE(level(404), 2);
    QCOMPARE(level(405), 1);  // one end is missing now
  }

  // "Wrap at the ruler" wraps at the ruler's column, not at the window edge.
  void WrapAtTheRuler() {
    QTemporaryDir dir;
    // A long line with a single blank at index 9.
    TLoneEditor editor(WriteFile(dir, "U.pas", QByteArray(200, 'x').replace(9, 1, " ") + "\n"));
    options::TAppOptions o;
    o.SourceTextWrapWidth = 40;
    o.SourceTextWrapMode = options::Code(options::TSourceTextWrapMode::kRuler);
    editor.view->resize(900, 300);
    editor.view->show();
    editor.view->ApplyOptions(o);
    // The width of "0" in the default style is the unit for all bounds below, so they hold for
    // whatever font is in use.
    const int char_width = static_cast<int>(editor.view->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_DEFAULT, "0"));
    // One character of tolerance allows for rounding to pixels.
    QVERIFY(std::abs(editor.view->WrapWidthPixels() - 40 * char_width) <= char_width);
    o.SourceTextWrapMode = options::Code(options::TSourceTextWrapMode::kWindowEdge);
    editor.view->ApplyOptions(o);
    // Without the ruler the width comes from the 900 pixel window, which must leave clearly more
    // than the 40 columns of the ruler.
    QVERIFY(editor.view->WrapWidthPixels() > 60 * char_width);
    // A window narrower than the ruler wraps at its edge.
    o.SourceTextWrapMode = options::Code(options::TSourceTextWrapMode::kRuler);
    editor.view->ApplyOptions(o);
    editor.view->resize(20 * char_width + 100, 300);
    QVERIFY(editor.view->WrapWidthPixels() < 40 * char_width);
    // With the window edge as the limit, no right margin may remain to narrow the text further.
    QCOMPARE(static_cast<int>(editor.view->SendScintilla(QsciScintilla::SCI_GETMARGINRIGHT)), 0);
  }

  // A save writes the text and queues a copy dated with the old file date.
  void SaveWritesFileAndBackup() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "unit Unit1;\r\nend.\r\n");
    // Declared before the editor, which keeps a pointer to it, so that it is destroyed after the
    // editor.
    gui::TBackupThread backup;
    TLoneEditor editor(path, &backup);
    editor.document->BackupEnabled = true;
    RunScript(*editor.document, *editor.view, "at 1 0; type x; save");
    // The CRLF line ends of the file survive the save.
    QCOMPARE(ReadFile(path), QByteArray("unit Unit1;\r\nxend.\r\n"));
    // The copy is made on another thread, so reading it before the queue is empty could miss it.
    backup.WaitUntilIdle();
    // The first copy gets number 1 and holds the newly saved text, not the text it replaced.
    QCOMPARE(ReadFile(dir.filePath("__history/Unit1.pas.~1~")), QByteArray("unit Unit1;\r\nxend.\r\n"));
    QVERIFY(!editor.document->IsModified());
  }

  // A file that has gone is still written, so the edits are not lost.
  void SaveOfVanishedFileStillWrites() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "end.");
    TLoneEditor editor(path);
    // The text is already loaded, so the save has to create the file anew from the editor's
    // content.
    QFile::remove(path);
    RunScript(*editor.document, *editor.view, "at 0 0; type x; save");
    QCOMPARE(ReadFile(path), QByteArray("xend."));
  }

  void Highlighting_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("at");  // the style of the first byte of this text
    QTest::addColumn<int>("style");
    // The compiler target selects the set of keywords; rows that do not name one use 87.
    QTest::addColumn<int>("target");
    auto row = [](const char* name, const char* text, const char* at, TPascalStyle style, int target = 87) {
      QTest::newRow(name) << QByteArray(text) << QByteArray(at) << static_cast<int>(style) << target;
    };
    row("keyword", "begin end;", "begin", TPascalStyle::kKeyword);
    // Only the lower-case spelling gets the keyword style, though Pascal itself ignores case.
    row("capital keyword is plain", "Begin End;", "Begin", TPascalStyle::kDefault);
    row("identifier", "x := y;", "y", TPascalStyle::kDefault);
    row("directive", "{$IFDEF X} a {$ENDIF}", "X", TPascalStyle::kPreprocessor);
    row("directive word", "{$ifdef X}", "ifdef", TPascalStyle::kDirectiveWord);
    row("brace comment", "{ begin } end", "begin", TPascalStyle::kComment);
    row("after a brace comment", "{ begin } end", "end", TPascalStyle::kKeyword);
    row("paren comment over lines", "(* one\nbegin *) end", "begin", TPascalStyle::kComment);
    row("line comment", "x; // begin\nend", "begin", TPascalStyle::kComment);
    row("line comment ends", "x; // begin\nend", "end", TPascalStyle::kKeyword);
    // The digits of a hexadecimal constant keep the default style, unlike the decimal number in
    // the next row.
    row("hex is not a number", "x := $FF;", "FF", TPascalStyle::kDefault);
    row("number", "x := 42;", "42", TPascalStyle::kNumber);
    row("real with exponent", "x := 1.5e3;", "5e3", TPascalStyle::kNumber);
    row("string", "s := 'begin';", "begin", TPascalStyle::kString);
    // A string left open is marked as bad up to the end of its line; the next row checks that the
    // following line starts afresh.
    row("unclosed string", "s := 'abc\nend", "abc", TPascalStyle::kBadString);
    row("line after unclosed string", "s := 'abc\nend", "end", TPascalStyle::kKeyword);
    row("symbol", "x := y;", ":=", TPascalStyle::kSymbol);
    // An address has its own style inside a comment, and the comment style must resume after it.
    // An at sign with blanks around it is no address.
    row("e-mail in a comment", "// ask me@example.com now", "me@", TPascalStyle::kEmail);
    row("comment after e-mail", "// ask me@example.com now", "now", TPascalStyle::kComment);
    row("at sign alone", "// a @ b", "@", TPascalStyle::kComment);
    row("strict in Delphi 10.4", "strict private", "strict", TPascalStyle::kKeyword, 87);
    row("strict in Delphi 7", "strict private", "strict", TPascalStyle::kDefault, 7);
    row("class in Borland Pascal 7", "x = class", "class", TPascalStyle::kDefault, 0);
  }
  void Highlighting() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, at);
    QFETCH(int, style);
    QFETCH(int, target);
    // The braces matter: with parentheses, `TLoneEditor editor(QString())` would declare a
    // function.
    TLoneEditor editor{QString()};
    // The target is set before the text is styled, since it decides which words are keywords.
    editor.view->Lexer()->SetCompilerTarget(target);
    editor.view->setText(QString::fromUtf8(text));
    editor.view->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    // Takes the last match. The result is a byte offset, as Scintilla expects; the rows are plain
    // ASCII.
    const int position = text.lastIndexOf(at);
    QVERIFY(position >= 0);
    QCOMPARE(static_cast<int>(editor.view->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, position)), style);
  }

  void StatusTexts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("total");
    // The view counts from 0 and the status text from 1, so 11 and 4 read "12:5". The total
    // includes the empty line after the last newline.
    QTest::newRow("plain") << QByteArray(kTwentyLines) << 11 << 4 << "12:5" << "20";
    // The column shown is the visual one: the tab fills columns 1 to 8, "x" is in column 9, and
    // the caret after it is in column 10, though its index is 2.
    QTest::newRow("tab expanded") << QByteArray("a\n\tx := 1;") << 1 << 2 << "2:10" << "2";
  }
  void StatusTexts() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(QString, position);
    QFETCH(QString, total);
    QTemporaryDir dir;
    TLoneEditor editor(WriteFile(dir, "Unit1.pas", text));
    // Fixes the tab width that the expected column 10 depends on.
    editor.view->setTabWidth(8);
    editor.view->setCursorPosition(line, index);
    QString p, t;
    editor.view->GetCaretPosText(p, t);
    QCOMPARE(p, position);
    QCOMPARE(t, total);
  }

  void UntitledShowsDashes() {
    TLoneEditor editor{QString()};
    QString p, t;
    editor.view->GetCaretPosText(p, t);
    // Position and total are compared joined: a document without a file shows dashes for both.
    QCOMPARE(p + t, QString("--"));
  }

  void QualifiedWordAtCaret() {
    QTemporaryDir dir;
    TLoneEditor editor(WriteFile(dir, "Unit1.pas", "uses System.SysUtils, Classes;"));
    // Index 12 is just after the dot, and the word must extend over it in both directions.
    editor.view->setCursorPosition(0, 12);
    QCOMPARE(editor.view->GetQualifiedWordAtCaret(), QString("System.SysUtils"));
    // Index 24 lies inside "Classes"; the comma and the blank before it end the word.
    editor.view->setCursorPosition(0, 24);
    QCOMPARE(editor.view->GetQualifiedWordAtCaret(), QString("Classes"));
  }

  // The editor options reach the view; colours are stored blue-green-red.
  void AppliesOptions() {
    options::TAppOptions o;
    o.SourceLineNumbers = false;
    o.SourceTextTabSize = 3;
    o.SourceTextWrapMode = 0;
    o.SourceTextAutoIndent = false;
    o.SourceTextHighlightLine = false;
    o.SourceTextUseTabs = true;
    o.SourceTextFontName = "DejaVu Sans Mono";
    o.SourceTextFontSize = 13;
    o.SourceTextFontItalic = true;
    // The highest byte is blue in this order, so the expected paper colour is QColor(0, 0, 255);
    // read as red-green-blue the value would be red.
    o.SourceTextBgColor = 0xFF0000;  // blue
    TLoneEditor editor{QString()};
    editor.view->ApplyOptions(o);
    QCOMPARE(editor.view->marginWidth(0), 0);
    QCOMPARE(editor.view->tabWidth(), 3);
    QCOMPARE(editor.view->wrapMode(), QsciScintilla::WrapNone);
    QVERIFY(!editor.view->autoIndent());
    QVERIFY(editor.view->indentationsUseTabs());
    QCOMPARE(editor.view->FontSize(), 13);
    const QFont keyword = editor.view->Lexer()->font(static_cast<int>(TPascalStyle::kKeyword));
    QVERIFY(keyword.bold() && keyword.italic());
    // QFont reports the family that was asked for, so this passes even where the font is not
    // installed.
    QCOMPARE(keyword.family(), QString("DejaVu Sans Mono"));
    QCOMPARE(editor.view->Lexer()->paper(static_cast<int>(TPascalStyle::kDefault)), QColor(0, 0, 255));
    // Options can be applied again to the same view: the margin hidden above has to come back.
    o.SourceLineNumbers = true;
    editor.view->ApplyOptions(o);
    QVERIFY(editor.view->marginWidth(0) > 0);
  }

  void CtrlWheelFontSize_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("forward") << 10 << 120 << 11;
    QTest::newRow("back") << 10 << -120 << 9;
    // At 64 and at 3 a further step leaves the size as it is; these are the limits of the wheel.
    QTest::newRow("forward at 64") << 64 << 120 << 64;
    QTest::newRow("back at 3") << 3 << -120 << 3;
  }
  void CtrlWheelFontSize() {
    QFETCH(int, size);
    QFETCH(int, delta);
    QFETCH(int, expected);
    TLoneEditor editor{QString()};
    editor.view->SetFontSize(size);
    // The empty point is the pixel delta and the next one the angle delta, where 120 is one notch
    // of a common mouse wheel. Ctrl has to be held for the wheel to change the size.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // The event goes to the viewport, the child widget through which a scroll area receives wheel
    // events.
    QApplication::sendEvent(editor.view->viewport(), &wheel);
    QCOMPARE(editor.view->FontSize(), expected);
  }
};

QTEST_MAIN(SourceEditorTest)
#include "source_editor_test.moc"
