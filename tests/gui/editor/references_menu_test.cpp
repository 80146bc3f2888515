// The references menu and the source navigator over a parsed project.
#include <QTest>

#include "analysed_project.h"
#include "gui/shell/delphi_bitmaps.h"
#include "gui/editor/references_menu.h"
#include "gui/editor/source_editor_dialogs.h"
#include "gui/editor/source_navigator.h"
#include "model/element.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

using namespace editor_testing;

namespace {

// Analyse is given Project1.dpr, and the uses clause with its file name is the link from there to
// Unit1.pas. A test that needs other unit text swaps Unit1.pas and keeps this program.
const QByteArray kProject = "program Project1;\nuses Unit1 in 'Unit1.pas';\nbegin\nend.\n";

const QByteArray kUnit1 =
    "unit Unit1;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TCounter = class\n"
    "  private\n"
    "    FCount: Integer;\n"
    "  public\n"
    "    procedure Bump;\n"
    "    function Value: Integer;\n"
    "  end;\n"
    "  TBox<T> = class\n"
    "    Item: T;\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "{$I Extra.inc}\n"
    "\n"
    "procedure TCounter.Bump;\n"
    "begin\n"
    "  FCount := FCount + 1;\n"
    "  if FCount > MaxInt then FCount := 0;\n"
    "end;\n"
    "\n"
    "function TCounter.Value: Integer;\n"
    "begin\n"
    "  Result := FCount + FCount;\n"
    "end;\n"
    "\n"
    "end.\n";

// Holds a reference to FCount outside Unit1.pas. Its caption must name Extra.inc and count lines
// within that file, so the assignment is "(3)" and not a line of the including unit.
const QByteArray kExtra =
    "procedure Reset(C: TCounter);\n"
    "begin\n"
    "  C.FCount := 0;\n"
    "end;\n";

// A unit whose variable Hits is passed by value on `uses` lines.
QByteArray HitsUnit(int uses) {
  QByteArray text =
      "unit Unit1;\n\ninterface\n\nvar\n  Hits: Integer;\n\nprocedure Use(X: Integer);\n\nimplementation\n\n"
      "procedure Use(X: Integer);\nbegin\nend;\n\nprocedure Run;\nbegin\n";
  // One call per line matters: the menu merges references of the same kind on the same line, so
  // two calls sharing a line would give fewer entries than `uses`.
  for (int i = 0; i < uses; ++i) text += "  Use(Hits);\n";
  text += "end;\n\nend.\n";
  return text;
}

// Finds the element that `word` denotes on the line of Unit1.pas containing `line_text`. `text`
// must be what was written to Unit1.pas, since both the line count and the line number are taken
// from it. Returns null when the project holds no references for that file, so callers verify the
// result before using it.
model::TAbsElement* ElementAt(TAnalysedProject& project, const QByteArray& text, const char* word,
                              const QByteArray& line_text) {
  model::TSourceCodeRefs* refs = project.Objects().FindRefs(project.Modules(), project.Path("Unit1.pas").toStdString());
  if (!refs) return nullptr;
  // The index has to exist before the lookup below. The count is one more than the number of
  // newlines, to cover the text after the last one.
  refs->BuildLineIndex(text.count('\n') + 1);
  return refs->FindElementAtLine(word, LineOf(text, line_text) - 1);
}

// Flattens a menu to one string per action, with "-" for a separator, so that order, grouping and
// wording can be compared in one step.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions << (action->isSeparator() ? "-" : action->text());
  return captions;
}

// Stands in for the editor by noting where each jump would go, in the order of the jumps.
struct TRecordedJumps {
  std::vector<source::TCodeLocation> targets;
  gui::TJumpCallback Callback() {
    // The lambda holds `this`, so the recorder must stay in place and outlive whatever keeps the
    // callback. The tests therefore declare it before the navigator, which is then destroyed
    // first.
    return [this](source::TCodeLocation target, source::TCodeLocation, bool) { targets.push_back(target); };
  }
};

}  // namespace

// Each test writes a small project to disk, analyses it, looks up an element with ElementAt and
// then either builds a menu directly or drives a navigator. Dialogs and jumps are replaced by
// callbacks, so the tests can read what would be shown or opened. Analysis must succeed before any
// lookup, as the elements come from it.
class ReferencesMenuTest : public QObject {
  Q_OBJECT
 private slots:
  // Covers the order, merging and icons of the entries for an element with references in two
  // files.
  void CaptionsOfAField() {
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    project.Write("Unit1.pas", kUnit1);
    project.Write("Extra.inc", kExtra);
    QString error;
    QVERIFY2(project.Analyse("Project1.dpr", &error), qPrintable(error));
    model::TAbsElement* field = ElementAt(project, kUnit1, "FCount", "FCount: Integer");
    QVERIFY(field);
    const gui::TDelphiBitmaps bitmaps;
    // The menu gets a pointer to an image list owned by `bitmaps`, which is declared first and so
    // outlives the menu.
    gui::TSourcePopupMenu menu([](int) {}, gui::TEditorDialogs::Default(), &bitmaps.FIdentifierImageList());
    menu.Build(*field, project.Modules());
    const QString bump = QString::number(LineOf(kUnit1, "FCount := FCount + 1"));
    const QString check = QString::number(LineOf(kUnit1, "MaxInt"));
    const QString value = QString::number(LineOf(kUnit1, "Result := FCount"));
    // One entry per kind and line, though the last line reads FCount twice.
    const QStringList expected{"FCount Unit1 (8) dec",          "-",
                               "FCount Extra.inc (3) set",      "FCount Unit1 (" + bump + ") set",
                               "FCount Unit1 (" + bump + ") read", "FCount Unit1 (" + check + ") read",
                               "FCount Unit1 (" + check + ") set", "FCount Unit1 (" + value + ") read"};
    QCOMPARE(Captions(menu), expected);
    QCOMPARE(menu.actions().first()->property("imageIndex").toInt(), 5);  // field
    QVERIFY(!menu.actions().first()->icon().isNull());
    // The declaration entry carries an icon, the entry of a reference does not.
    QVERIFY(menu.actions().last()->icon().isNull());
  }

  void CaptionsOfOtherElements_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("line");
    // A prefix is enough here, because the references that follow depend on the rest of the unit.
    QTest::addColumn<QStringList>("first");  // the first captions
    QTest::addColumn<int>("image");          // of the declaration entry
    QTest::newRow("method with body") << QByteArray("Bump") << QByteArray("procedure Bump")
                                      << QStringList{"Bump Unit1 (10) dec", "Bump Unit1 (21) impl"} << 9;
    QTest::newRow("function") << QByteArray("Value") << QByteArray("function Value")
                              << QStringList{"Value Unit1 (11) dec", "Value Unit1 (27) impl"} << 6;
    QTest::newRow("class") << QByteArray("TCounter") << QByteArray("TCounter = class")
                           << QStringList{"TCounter Unit1 (6) dec"} << 0;
    // The lookup uses the bare name TBox, while the caption adds the type parameter.
    QTest::newRow("generic class") << QByteArray("TBox") << QByteArray("TBox<T>")
                                   << QStringList{"TBox<T> Unit1 (13) dec"} << 0;
  }
  void CaptionsOfOtherElements() {
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, first);
    QFETCH(int, image);
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    project.Write("Unit1.pas", kUnit1);
    project.Write("Extra.inc", kExtra);
    QVERIFY(project.Analyse("Project1.dpr"));
    model::TAbsElement* element = ElementAt(project, kUnit1, word.constData(), line);
    QVERIFY(element);
    gui::TSourcePopupMenu menu([](int) {}, gui::TEditorDialogs::Default());
    menu.Build(*element, project.Modules());
    // Cuts the menu to the length of the expected list; a menu that is too short still fails,
    // since the lists then differ in size.
    QCOMPARE(Captions(menu).mid(0, first.size()), first);
    QCOMPARE(menu.actions().first()->property("imageIndex").toInt(), image);
  }

  // A predefined constant is declared in System; such an element shows no
  // menu of its own in the editor, but its declaration names System.
  void PredefinedConstantNamesSystem() {
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    project.Write("Unit1.pas", kUnit1);
    project.Write("Extra.inc", kExtra);
    QVERIFY(project.Analyse("Project1.dpr"));
    model::TAbsElement* max_int = ElementAt(project, kUnit1, "MaxInt", "MaxInt");
    QVERIFY(max_int);
    gui::TSourcePopupMenu menu([](int) {}, gui::TEditorDialogs::Default());
    menu.Build(*max_int, project.Modules());
    // The line number after the bracket is left open, as it belongs to System and not to the texts
    // above.
    QVERIFY(Captions(menu).first().startsWith("MaxInt System ("));
    TRecordedJumps jumps;
    gui::TSourceNavigator navigator(project.Objects(), project.Modules(), jumps.Callback(),
                                    gui::TEditorDialogs::Default(), nullptr);
    navigator.ShowReferencesMenu(max_int, QPoint(0, 0), {});
    // Asking for the menu of such an element must leave the navigator without a current element.
    QVERIFY(!navigator.CurrentElement());
  }

  void MoreEntry_data() {
    QTest::addColumn<int>("uses");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("more");
    // The two rows sit on either side of the limit: 20 references all fit, while the 21st is
    // dropped from the menu and replaced by "More..".
    QTest::newRow("20 references") << 20 << 20 << false;
    QTest::newRow("21 references") << 21 << 20 << true;
  }
  void MoreEntry() {
    QFETCH(int, uses);
    QFETCH(int, entries);
    QFETCH(bool, more);
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    const QByteArray unit = HitsUnit(uses);
    project.Write("Unit1.pas", unit);
    QVERIFY(project.Analyse("Project1.dpr"));
    model::TAbsElement* hits = ElementAt(project, unit, "Hits", "Hits: Integer");
    QVERIFY(hits);
    // The declaration is not counted as a reference. This check also keeps the rows meaningful: a
    // wrong count would move the test away from the limit.
    QCOMPARE(hits->GetReferenceCount(), uses);
    gui::TSourcePopupMenu menu([](int) {}, gui::TEditorDialogs::Default());
    menu.Build(*hits, project.Modules());
    const QStringList captions = Captions(menu);
    // Passing Hits by value gives captions ending in ") val", so the filter leaves out the
    // declaration, the separator and "More..".
    QCOMPARE(static_cast<int>(captions.filter(") val").size()), entries);
    QCOMPARE(captions.last() == "More..", more);
    QVERIFY(captions.contains(QString("Hits Unit1 (%1) val").arg(LineOf(unit, "Use(Hits)"))));
  }

  // The "More.." list holds the declaration and every reference; choosing
  // its first entry goes to the declaration, a later one to its reference.
  void MoreListChoosesTheShownPlace_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("index");
    QTest::newRow("declaration") << 0 << -1;
    // The list starts with the declaration, so a reference index is the list position minus one:
    // position 0 gives -1 and position 21 gives 20.
    QTest::newRow("last reference") << 21 << 20;
  }
  void MoreListChoosesTheShownPlace() {
    QFETCH(int, choice);
    QFETCH(int, index);
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    const QByteArray unit = HitsUnit(21);
    project.Write("Unit1.pas", unit);
    QVERIFY(project.Analyse("Project1.dpr"));
    model::TAbsElement* hits = ElementAt(project, unit, "Hits", "Hits: Integer");
    QVERIFY(hits);
    gui::TEditorDialogs dialogs;
    QString shown_caption;
    // Answers the dialog in place of a user: it sets the chosen position through `i` and returns
    // true to accept it.
    dialogs.Choose = [&](QWidget*, const QString& caption, const QString& label, const QStringList& entries, int& i) {
      shown_caption = caption + " / " + label + " / " + QString::number(entries.size());
      i = choice;
      return true;
    };
    TRecordedJumps jumps;
    gui::TSourceNavigator navigator(project.Objects(), project.Modules(), jumps.Callback(), dialogs, nullptr);
    gui::TSourcePopupMenu& menu = navigator.MenuOf(hits);
    navigator.ShowReferencesMenu(hits, QPoint(0, 0), {});
    // Closes the popup opened by the call above before the entry is picked by its text.
    menu.hide();
    QVERIFY(menu.Choose("More.."));
    QCOMPARE(shown_caption, QString("References for Hits (22) / Select a reference: / 22"));
    QCOMPARE(navigator.CurrentIndex(), index);
    // A choice must cause exactly one jump.
    QCOMPARE(jumps.targets.size(), std::size_t{1});
    // A jump target holds a module number and a line of that module; GetRealLine turns the latter
    // into the line within the file. For index 20 the expected line is 16 + 2 + 20 = 38.
    const source::TSourceModule* module = project.Modules().GetModule(jumps.targets[0].Module);
    // The uses of Hits follow "procedure Run" and "begin".
    const int expected_line = index < 0 ? LineOf(unit, "Hits: Integer") : LineOf(unit, "procedure Run") + 2 + index;
    QCOMPARE(module->GetRealLine(jumps.targets[0].Line), expected_line);
  }

  // Next walks to the last reference and then is disabled; Previous walks
  // back through reference 0 to the declaration and then is disabled.
  void WalkingReferences() {
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    const QByteArray unit = HitsUnit(3);
    project.Write("Unit1.pas", unit);
    QVERIFY(project.Analyse("Project1.dpr"));
    model::TAbsElement* hits = ElementAt(project, unit, "Hits", "Hits: Integer");
    QVERIFY(hits);
    TRecordedJumps jumps;
    gui::TSourceNavigator navigator(project.Objects(), project.Modules(), jumps.Callback(),
                                    gui::TEditorDialogs::Default(), nullptr);
    // Index -1 is the declaration, so the walk starts one step before reference 0.
    navigator.JumpTo(hits, -1, {});
    QString walk;
    while (navigator.HasNextReference()) {
      navigator.NextReference({});
      walk += QString::number(navigator.CurrentIndex());
    }
    walk += "|";
    while (navigator.HasPreviousReference()) {
      navigator.PreviousReference({});
      walk += QString::number(navigator.CurrentIndex());
    }
    // With three references the forward walk gives 0, 1, 2 and the way back 1, 0, -1; the digits
    // are written without separators, so "10-1" reads as 1, 0, -1.
    QCOMPARE(walk, QString("012|10-1"));
    const source::TSourceModule* module = project.Modules().GetModule(jumps.targets.back().Module);
    QCOMPARE(module->GetRealLine(jumps.targets.back().Line), LineOf(unit, "Hits: Integer"));
  }

  void PickLists_data() {
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");  // message, or caption / label / entries
    QTest::newRow("no classes") << HitsUnit(1) << "class" << "Message: There are no reported classes";
    // TBox<T> comes before TCounter although it is declared after it, so the list does not follow
    // the source. The number in the label is the count of entries.
    QTest::newRow("classes") << kUnit1 << "class" << "Classes / Select a class (2): / TBox<T>,TCounter";
    QTest::newRow("no interfaces") << kUnit1 << "interface" << "Message: There are no reported interfaces";
    // Reset is listed too, though its text is in Extra.inc: the list for Unit1.pas takes in
    // included subprograms.
    QTest::newRow("subprograms") << kUnit1 << "subprogram"
                                 << "Subprograms / Select a subprogram (3): / Reset,TCounter.Bump,TCounter.Value";
  }
  void PickLists() {
    QFETCH(QByteArray, unit);
    QFETCH(QString, list);
    QFETCH(QString, expected);
    TAnalysedProject project;
    project.Write("Project1.dpr", kProject);
    project.Write("Unit1.pas", unit);
    project.Write("Extra.inc", kExtra);
    QVERIFY(project.Analyse("Project1.dpr"));
    ElementAt(project, unit, "x", "x");  // builds the file's index
    QString shown;
    gui::TEditorDialogs dialogs;
    // Both callbacks write to `shown`, so one comparison covers either outcome: a message when the
    // list would be empty, a choice otherwise.
    dialogs.Ask = [&](QWidget*, const QString& caption, const QString& text, QMessageBox::Icon,
                      QMessageBox::StandardButtons) {
      shown = caption + ": " + text;
      return QMessageBox::Ok;
    };
    dialogs.Choose = [&](QWidget*, const QString& caption, const QString& label, const QStringList& entries, int&) {
      shown = caption + " / " + label + " / " + entries.join(',');
      // False means the dialog was cancelled, and a cancelled choice must not jump, as the last
      // check requires.
      return false;
    };
    TRecordedJumps jumps;
    gui::TSourceNavigator navigator(project.Objects(), project.Modules(), jumps.Callback(), dialogs, nullptr);
    const std::string file = project.Path("Unit1.pas").toStdString();
    const int module = project.Modules().IndexOf("Unit1");
    if (list == "class") navigator.SelectClass({});
    if (list == "interface") navigator.SelectInterface({});
    if (list == "subprogram") navigator.SelectSubprogram(file, module, {});
    QCOMPARE(shown, expected);
    QVERIFY(jumps.targets.empty());
  }
};

// Menus are widgets and need a QApplication, which this macro creates; the guiless variant would
// not do.
QTEST_MAIN(ReferencesMenuTest)
#include "references_menu_test.moc"
