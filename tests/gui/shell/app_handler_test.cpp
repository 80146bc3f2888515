// The application controller: captions, save questions, the error log of an
// exception out of an event, the external editor and the IDE hand-over.
#include "gui/shell/app_handler.h"

#include <QColorDialog>
#include <QDir>
#include <QProcess>

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTreeWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <sys/mman.h>

#include <optional>
#include <stdexcept>

#include "foundation/app_version.h"
#include "gui/shell/exception_application.h"
#include "gui/actions/project_factory.h"
#include "ideplugin/shared_source_location.h"
#include "options/report_kinds.h"
#include "shell_test_env.h"

namespace {

// Answers every message box with one button and remembers what was shown.
struct BoxRecorder {
  // Read when a box is asked for, so a test may set it before or after Install.
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  QStringList titles, texts;
  // The hook keeps a pointer to this recorder, so the recorder must still exist whenever the
  // handler shows a box.
  void Install(gui::TAppHandler& handler) {
    handler.Dialogs.MessageBox = [this](QWidget*, const QString& title, const QString& text, QMessageBox::Icon,
                                        QMessageBox::StandardButtons) {
      titles << title;
      texts << text;
      return answer;
    };
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name. Where a test uses both, ShellTestEnv is created before the handler
// and so is destroyed after it. The dialogs are replaced through the handler's hooks or answered
// by a timer, so no test waits for a user.
class AppHandlerTest : public QObject {
  Q_OBJECT
 private slots:
  void MainCaption_data() {
    QTest::addColumn<int>("project");  // 0 none, 1 unnamed, 2 named
    QTest::addColumn<QString>("expected");
    QTest::newRow("no project") << 0 << "CVX - Corvexa";
    QTest::newRow("unnamed project") << 1 << "CVX - Corvexa - [noname]";
    // %1 stands for the project path, which is known only once the test has created its
    // environment.
    QTest::newRow("named project") << 2 << "CVX - Corvexa - [%1]";
  }
  void MainCaption() {
    QFETCH(int, project);
    QFETCH(QString, expected);
    ShellTestEnv env;
    gui::TAppHandler handler;
    const QString file = env.WriteProject("App.cvp");
    if (project > 0)
      handler.SetSession(gui::CreateProjectHandler(project == 2 ? file.toStdString() : "", handler.AppOptions()));
    QCOMPARE(handler.GetMainCaption(), QString(expected).replace("%1", file));
  }

  void ExceptionOutOfAnEventIsLoggedWithTheProject_data() {
    QTest::addColumn<bool>("with_project");
    QTest::newRow("project open") << true;
    QTest::newRow("no project") << false;
  }
  // The exception has to leave an event handler to take the route under test. That works only with
  // the application object main() creates; the handler is then expected to write the log and show
  // one box.
  void ExceptionOutOfAnEventIsLoggedWithTheProject() {
    QFETCH(bool, with_project);
    ShellTestEnv env;
    gui::TAppHandler handler;
    BoxRecorder boxes;
    boxes.Install(handler);
    const QString file = env.WriteProject("App.cvp");
    if (with_project) handler.SetSession(gui::CreateProjectHandler(file.toStdString(), handler.AppOptions()));
    // Nothing is thrown on this line. The timer fires when QTRY_COMPARE below processes events,
    // and that macro goes on doing so until the box has been recorded or its time is up.
    QTimer::singleShot(0, [] { throw std::runtime_error("boom"); });
    QTRY_COMPARE(boxes.texts.size(), 1);

    const QString version = QString::fromStdString(foundation::GetAppVersionText());
    // With a project the text reads "Exception (version): boom for project .../App.cvp Target:
    // Delphi 10.4 (Win64) Mode: All"; without one it ends after "boom".
    const QString expected_first = "Exception (" + version + "): boom" +
                                   (with_project ? " for project " + file + " Target: Delphi 10.4 (Win64) Mode: All"
                                                 : QString());
    // The log is found by pattern because its full name is not fixed here. Exactly one match is
    // required, so a second log for the same exception would fail the test.
    const QStringList logs = QDir(env.DataFolder()).entryList({"CVX*.txt"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    const QString log_path = env.DataFolder() + "/" + logs[0];
    // Only the first line of the log is compared; what follows it may change freely.
    QCOMPARE(ShellTestEnv::ReadFile(log_path).section('\n', 0, 0), expected_first);
    QCOMPARE(boxes.titles[0], QString("Error"));
    QCOMPARE(boxes.texts[0], expected_first + "\n\nSee log in \"" + log_path + "\"");
  }

  void ExternalProgramArguments_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    // The space in the path must not split it: two arguments come out, not three.
    QTest::newRow("line then file") << "%2 %1" << "/tmp/a b/u.pas" << QStringList{"10", "/tmp/a b/u.pas"};
    QTest::newRow("both in one argument") << "+%2 --file=%1" << "/x.pas" << QStringList{"+10", "--file=/x.pas"};
    // A file name that holds "%2" is no line place.
    QTest::newRow("file holding %2") << "%1 %2" << "/tmp/%2.pas" << QStringList{"/tmp/%2.pas", "10"};
    // Without the C++ escapes the command is "-g %1:%2" in double quotes. The quotes keep the
    // space inside one argument and are themselves dropped.
    QTest::newRow("quotes group") << "\"-g %1:%2\"" << "/a.pas" << QStringList{"-g /a.pas:10"};
    // Quotes group only when they stand in the command. One that comes in with the file name is an
    // ordinary character.
    QTest::newRow("a quote in the name stays") << "%1" << "/a\"b.pas" << QStringList{"/a\"b.pas"};
    QTest::newRow("empty command") << "" << "/a.pas" << QStringList{};
  }
  void ExternalProgramArguments() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QCOMPARE(gui::ExternalProgramArguments(command, file, 9), expected);
  }

  void ExternalProgramGetsItsArgumentsWithoutAShell() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    const QString args_file = env.Root() + "/args.txt";
    // Set before the start, because a child process takes its environment from this one at that
    // moment. The arguments are expected in the file named here.
    qputenv("CVX_ARGS_FILE", args_file.toUtf8());
    handler.Options().SourceExternalPath = CVX_TEST_DATA_DIR "/gui_shell/record_arguments.sh";
    handler.Options().SourceExternalCommand = "%2 %1";
    QVERIFY(handler.OpenInExternalProgram("/tmp/a b/u.pas", 9));
    // The program runs as a process of its own, so its output may appear some time after the call
    // has returned.
    QTRY_VERIFY(QFileInfo::exists(args_file));
    // One argument per line: the path with its space on a single line shows that it arrived as one
    // argument.
    QCOMPARE(ShellTestEnv::ReadFile(args_file), QString("10\n/tmp/a b/u.pas\n"));
  }

  void EmptyExternalPathStartsNothing() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.Options().SourceExternalPath.clear();
    // The command is filled in on purpose, so that only the empty path can be the reason for the
    // refusal.
    handler.Options().SourceExternalCommand = "%2 %1";
    QVERIFY(!handler.OpenInExternalProgram("/tmp/u.pas", 0));
  }

  void IdeGetsTheOneBasedLineAndAtMost255Bytes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("expected_bytes");
    QTest::newRow("short") << "/p/u.pas" << 8;
    // A slash and 299 letters make 300 bytes, which must be cut to 255.
    QTest::newRow("300 characters") << "/" + QString(299, 'a') << 255;
    // "é" is two bytes; byte 255 would split the one at bytes 254 and 255.
    QTest::newRow("no split character") << "/" + QString(253, 'a') + QString(10, QChar(0xE9)) << 254;
  }
  void IdeGetsTheOneBasedLineAndAtMost255Bytes() {
    QFETCH(QString, file);
    QFETCH(int, expected_bytes);
    ShellTestEnv env;
    // A block of the test's own, read back as the plug-in takes it.
    const QByteArray block_name = "/cvx-test-app-handler-" + QByteArray::number(QCoreApplication::applicationPid());
    // Set before the handler is created and before OpenSharedData, so that both sides work on the
    // test's block. The process id in the name keeps test runs at the same time apart.
    qputenv(ideplugin::kSharedDataNameVariable, block_name);
    // Declared outside the inner block because the result is checked after the handler and the
    // plug-in side are gone.
    std::optional<ideplugin::SourceRequest> r;
    {
      gui::TAppHandler handler;
      // The plug-in's side is opened before the request is made and stays open until the request
      // has been taken.
      auto plugin = ideplugin::OpenSharedData();
      handler.OpenInIde(file.toStdString(), 9);
      r = ideplugin::TakeSourceRequest(plugin->Block());
    }
    // The clean-up comes before the checks: a failing QVERIFY or QCOMPARE returns from the test at
    // once, which would leave the variable and the shared memory block behind.
    qunsetenv(ideplugin::kSharedDataNameVariable);
    ::shm_unlink(block_name.constData());
    QVERIFY(r.has_value());
    QCOMPARE(r->line, 10);
    QCOMPARE(static_cast<int>(r->file_name.size()), expected_bytes);
    QVERIFY(file.toStdString().starts_with(r->file_name));
    // Decoding replaces invalid bytes with U+FFFD, which encodes to other bytes. Half an "é" at
    // the end would therefore not survive the way there and back, and the comparison would fail.
    QVERIFY(QString::fromStdString(r->file_name).toStdString() == r->file_name);  // still valid UTF-8
  }

  void QuerySaveProject_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("save_as_done");
    QTest::addColumn<bool>("expected_cancelled");
    QTest::addColumn<int>("expected_boxes");
    QTest::addColumn<bool>("expected_saved");
    // The answer is Yes although no box is expected: if the question were asked after all, the
    // project would be saved and the last column would show it.
    QTest::newRow("unchanged: no question") << false << true << int(QMessageBox::Yes) << false << false << 0 << false;
    QTest::newRow("Cancel saves nothing") << true << true << int(QMessageBox::Cancel) << false << true << 1 << false;
    QTest::newRow("No saves nothing") << true << true << int(QMessageBox::No) << false << false << 1 << false;
    QTest::newRow("Yes saves") << true << true << int(QMessageBox::Yes) << false << false << 1 << true;
    QTest::newRow("Yes, unnamed, Save As done") << true << false << int(QMessageBox::Yes) << true << false << 1 << true;
    // The user wanted to keep his project: a cancelled Save As is no "go on".
    QTest::newRow("Yes, unnamed, Save As cancelled") << true << false << int(QMessageBox::Yes) << false << true << 1
                                                     << false;
  }
  void QuerySaveProject() {
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, save_as_done);
    QFETCH(bool, expected_cancelled);
    QFETCH(int, expected_boxes);
    QFETCH(bool, expected_saved);
    ShellTestEnv env;
    gui::TAppHandler handler;
    BoxRecorder boxes;
    boxes.answer = static_cast<QMessageBox::StandardButton>(answer);
    boxes.Install(handler);
    // The project file starts out empty, so any content found in it at the end was written by a
    // save.
    const QString file = env.WriteProject("App.cvp", "");
    const QString save_as_file = env.Root() + "/Other.cvp";
    // Takes the place of the Save As dialog. It does the saving itself through the handler and
    // reports whether it was done; false means the user backed out.
    handler.Dialogs.SaveProjectAs = [&] {
      if (save_as_done) handler.SaveProjectAs(save_as_file.toStdString());
      return save_as_done;
    };
    handler.SetSession(gui::CreateProjectHandler(named ? file.toStdString() : "", handler.AppOptions()));
    // Set after SetSession, so that the row alone decides whether the project counts as modified.
    handler.Project()->SetModified(modified);
    // True means cancelled: the caller must not go on with closing or replacing the project.
    QCOMPARE(handler.QuerySaveProject(), expected_cancelled);
    QCOMPARE(boxes.texts.size(), expected_boxes);
    if (expected_boxes > 0)
      QCOMPARE(boxes.texts[0], "Do you want to save \"" + (named ? file : QString("[noname]")) + "\"?");
    // A named project is saved to its own file, an unnamed one to the file picked in Save As. That
    // second file does not exist until the hook has saved it.
    const QString written = named ? file : save_as_file;
    QCOMPARE(!ShellTestEnv::ReadFile(written).isEmpty(), expected_saved);
  }

  void SettingsChangedAfterProjectProperties_data() {
    QTest::addColumn<bool>("prefix_report_on");
    QTest::addColumn<bool>("change_prefixes");
    QTest::addColumn<bool>("change_description");
    QTest::addColumn<bool>("expected");
    QTest::newRow("prefix report on, prefixes changed") << true << true << false << true;
    QTest::newRow("nothing changed") << true << false << false << false;
    QTest::newRow("another option changed") << true << false << true << true;
    // With the Prefix report off the comparison of the whole record decides.
    QTest::newRow("prefix report off, prefixes changed") << false << true << false << true;
  }
  // Two results are kept apart here. SettingsChanged() follows what was really edited, while
  // IsProjectModified() is true after every OK, even in the row where nothing changed.
  void SettingsChangedAfterProjectProperties() {
    QFETCH(bool, prefix_report_on);
    QFETCH(bool, change_prefixes);
    QFETCH(bool, change_description);
    QFETCH(bool, expected);
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.SetSession(gui::CreateProjectHandler(env.WriteProject("App.cvp").toStdString(), handler.AppOptions()));
    options::TProjectOptions& current = handler.Project()->ProjectOptions().Options();
    // Switched before the dialog opens, so that the flag itself is not among the changes the
    // handler detects.
    current.ReportOn[options::Code(options::TReportKind::kPrefix)] = prefix_report_on;
    // Taken as a number now, because the list may have grown by the time it is compared.
    const int prefixes_before = current.TypeAndPrefix->Count();
    // Plays a user who edits and presses OK. The page is passed by reference, and the 3 written to
    // it must turn up in handler.PropertiesPage.
    handler.Dialogs.ProjectProperties = [&](options::TAppOptions&, options::TProjectOptions& o, int& page) {
      if (change_prefixes) o.TypeAndPrefix->Add("TSpinEdit;spn");
      if (change_description) o.Description = "changed";
      page = 3;
      return true;
    };
    QVERIFY(handler.EditProjectProperties());
    QCOMPARE(handler.SettingsChanged(), expected);
    QVERIFY(handler.IsProjectModified());
    QCOMPARE(handler.PropertiesPage, 3);
    QCOMPARE(handler.Project()->ProjectOptions().Options().TypeAndPrefix->Count(),
             prefixes_before + (change_prefixes ? 1 : 0));
  }

  // The lists are reached through pointers, so a working copy that shared them with the project
  // would let these edits through in spite of Cancel. One list is added to and the other cleared,
  // and both counts must stay as they were.
  void CancelledPropertiesLeaveEveryListAlone() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.SetSession(gui::CreateProjectHandler(env.WriteProject("App.cvp").toStdString(), handler.AppOptions()));
    const options::TProjectOptions& current = handler.Project()->ProjectOptions().Options();
    const int prefixes = current.TypeAndPrefix->Count();
    const int switches = current.Parser.Switches->Count();
    handler.Dialogs.ProjectProperties = [](options::TAppOptions&, options::TProjectOptions& o, int&) {
      o.TypeAndPrefix->Add("TSpinEdit;spn");
      o.Parser.Switches->Clear();
      return false;
    };
    QVERIFY(!handler.EditProjectProperties());
    QCOMPARE(current.TypeAndPrefix->Count(), prefixes);
    QCOMPARE(current.Parser.Switches->Count(), switches);
    QVERIFY(!handler.IsProjectModified());
  }

  void UnnamedProjectOpensPropertiesOnTheFirstPage() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    // A page remembered from before. It must be ignored for a project without a name.
    handler.PropertiesPage = 4;
    handler.SetSession(gui::CreateProjectHandler("", handler.AppOptions()));
    // No valid page, so the test also fails if the dialog hook is not called.
    int seen = -1;
    handler.Dialogs.ProjectProperties = [&](options::TAppOptions&, options::TProjectOptions&, int& page) {
      seen = page;
      return false;
    };
    handler.EditProjectProperties();
    QCOMPARE(seen, 0);
  }

  void SaveProjectAsRemembersTheFileAndFolder() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.SetSession(gui::CreateProjectHandler("", handler.AppOptions()));
    QDir(env.Root()).mkpath("sub");
    const QString file = env.Root() + "/sub/New.cvp";
    // One call has to update three things: the current project path, the folder proposed next time
    // and the caption.
    handler.SaveProjectAs(file.toStdString());
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(QString::fromStdString(handler.Options().CurrentProjectPath), file);
    QCOMPARE(QString::fromStdString(handler.Options().ProjectDir), env.Root() + "/sub");
    QCOMPARE(handler.GetMainCaption(), "CVX - Corvexa - [" + file + "]");
  }

  void SetAsTemplate_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("expected_copied");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
  }
  void SetAsTemplate() {
    QFETCH(int, answer);
    QFETCH(bool, expected_copied);
    ShellTestEnv env;
    gui::TAppHandler handler;
    BoxRecorder boxes;
    boxes.answer = static_cast<QMessageBox::StandardButton>(answer);
    boxes.Install(handler);
    // The description shows whether the options were copied. The main file path is there because
    // it must not come along.
    handler.SetSession(gui::CreateProjectHandler(
        env.WriteProject("App.cvp", "[General]\nDescription=template\n[Project]\nPath=/p/App.dpr\n").toStdString(),
        handler.AppOptions()));
    handler.SetAsTemplate();
    // Comparing the whole list also checks that the question is asked exactly once.
    QCOMPARE(boxes.texts, QStringList{"Do you want to set as template for new projects?"});
    const options::TProjectOptions& defaults = handler.AppOptions().DefaultProjectOptions().Options();
    // Compares two truth values, so the rows No and Cancel prove that the defaults did not take
    // over the description.
    QCOMPARE(defaults.Description == "template", expected_copied);
    QVERIFY(defaults.Parser.Path.empty());  // a template names no main file
  }

  void SaveDialogProposal_data() {
    QTest::addColumn<QString>("project");       // "" unnamed
    QTest::addColumn<QString>("main_file");
    QTest::addColumn<bool>("suggest_main_folder");
    // "@" alone is the environment's root folder, and text after it is a path below that:
    // "@src/app" becomes root + "/src/app".
    QTest::addColumn<QString>("expected_dir");  // "@" the project folder
    QTest::addColumn<QString>("expected_name");
    QTest::newRow("named project") << "Named.cvp" << "" << true << "@" << "Named.cvp";
    // The proposed name is that of the main file with the project extension: Main.dpr gives
    // Main.cvp. SuggestMainFileFolder only chooses between the main file's folder and ProjectDir.
    QTest::newRow("main file, its folder") << "" << "src/app/Main.dpr" << true << "@src/app" << "Main.cvp";
    QTest::newRow("main file, project folder") << "" << "src/app/Main.dpr" << false << "@proj" << "Main.cvp";
  }
  void SaveDialogProposal() {
    QFETCH(QString, project);
    QFETCH(QString, main_file);
    QFETCH(bool, suggest_main_folder);
    QFETCH(QString, expected_dir);
    QFETCH(QString, expected_name);
    ShellTestEnv env;
    gui::TAppHandler handler;
    // Both candidate folders exist before the dialog is prepared, so either can become its
    // directory. The main file itself is not created; its path is enough.
    QDir(env.Root()).mkpath("proj");
    QDir(env.Root()).mkpath("src/app");
    handler.Options().ProjectDir = (env.Root() + "/proj").toStdString();
    handler.Options().SuggestMainFileFolder = suggest_main_folder;
    const QString file = project.isEmpty() ? QString() : env.WriteProject(project);
    handler.SetSession(gui::CreateProjectHandler(file.toStdString(), handler.AppOptions()));
    if (!main_file.isEmpty()) handler.Project()->ProjectOptions().Options().Parser.Path = (env.Root() + "/" + main_file).toStdString();
    QFileDialog dialog;
    // Qt's own dialog keeps its folder and selection in widgets, so they can be read back without
    // showing it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    handler.PrepareSaveDialog(dialog);
    const QString dir = expected_dir == "@" ? env.Root() : env.Root() + "/" + expected_dir.mid(1);
    QCOMPARE(dialog.directory().absolutePath(), dir);
    // value(0) gives an empty string when nothing is selected, so that case fails the comparison
    // instead of stopping the program.
    QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), expected_name);
    QCOMPARE(dialog.defaultSuffix(), QString("cvp"));
  }

  // The answer depends on an application option, the view mode, and a project option, the report
  // format. Either one can rule the editor out.
  void CanShowSourceEditor_data() {
    QTest::addColumn<int>("view_mode");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("expected");
    QTest::newRow("editor, text") << 1 << 0 << true;
    QTest::newRow("editor, HTML") << 1 << 1 << true;
    QTest::newRow("editor, XML") << 1 << 2 << false;
    QTest::newRow("external program") << 3 << 0 << false;
  }
  void CanShowSourceEditor() {
    QFETCH(int, view_mode);
    QFETCH(int, format);
    QFETCH(bool, expected);
    ShellTestEnv env;
    gui::TAppHandler handler;
    // Asked before SetSession, as this is the only moment in the test without a project.
    QVERIFY(!handler.CanShowSourceEditor());  // no project
    handler.Options().SourceViewMode = view_mode;
    handler.SetSession(gui::CreateProjectHandler("", handler.AppOptions()));
    handler.Project()->ProjectOptions().Options().ReportFormat = format;
    QCOMPARE(handler.CanShowSourceEditor(), expected);
  }

  void ColourChoices_data() {
    QTest::addColumn<int>("which");  // 0 editor, 1 read-only editor, 2 viewer, 3 tree
    QTest::addColumn<bool>("accept");
    // Four choices, each with OK and Cancel, give eight rows.
    for (int which = 0; which < 4; ++which) {
      QTest::newRow(qPrintable(QString("choice %1 OK").arg(which))) << which << true;
      QTest::newRow(qPrintable(QString("choice %1 Cancel").arg(which))) << which << false;
    }
  }
  void ColourChoices() {
    QFETCH(int, which);
    QFETCH(bool, accept);
    ShellTestEnv env;
    gui::TAppHandler handler;
    options::TAppOptions& o = handler.Options();
    // The order must match the numbers in the "which" column and the cases of the switch below.
    int* const stored[] = {&o.SourceTextBgColor, &o.SourceTextReadOnlyBgColor, &o.ViewerColor, &o.TreeBackColor};
    const int before = *stored[which];
    int told = 0;
    // Both hooks add to the same counter, so a total of 1 after OK also rules out a second
    // notification.
    handler.ViewHooks.EditorColorsChanged = [&] { ++told; };
    handler.ViewHooks.ViewerColorChanged = [&] { ++told; };
    QTreeWidget tree;
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Must be queued before the Select call. That call runs the dialog and returns only when it is
    // closed, so the timer is what picks the colour and closes it.
    QTimer::singleShot(0, [&] {
      dialog.setCurrentColor(QColor(255, 0, 0));
      accept ? dialog.accept() : dialog.reject();
    });
    switch (which) {
      case 0: handler.SelectEditorColor(dialog); break;
      case 1: handler.SelectEditorReadOnlyColor(dialog); break;
      case 2: handler.SelectReportViewerColor(dialog); break;
      default: handler.SelectReportTreeColor(&tree, dialog); break;
    }
    // Red is in the lowest byte: QColor(255, 0, 0) is stored as 0x0000FF = 255, where the usual
    // RGB order would give 0xFF0000.
    QCOMPARE(*stored[which], accept ? 0x0000FF : before);  // red, stored blue-green-red
    // The tree is handed to the handler directly and has no hook here, so its palette is checked
    // instead.
    if (which < 3) QCOMPARE(told, accept ? 1 : 0);
    if (which == 3 && accept) QCOMPARE(tree.palette().color(QPalette::Base), QColor(255, 0, 0));
  }

  void EditorFontChoiceStoresNameSizeAndStyle() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    int told = 0;
    handler.ViewHooks.EditorFontChanged = [&] { ++told; };
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Bold and underline are on, italic and strike-out off. With this pattern a mix-up of
    // neighbouring flags shows in the comparison below.
    QFont chosen(QStringLiteral("DejaVu Sans Mono"), 13);
    chosen.setBold(true);
    chosen.setUnderline(true);
    QTimer::singleShot(0, [&] {
      dialog.setCurrentFont(chosen);
      dialog.accept();
    });
    handler.SelectEditorFont(dialog);
    const options::TAppOptions& o = handler.Options();
    // The option is not set by the test: the handler must have limited the dialog to fixed-pitch
    // fonts.
    QVERIFY(dialog.testOption(QFontDialog::MonospacedFonts));
    QCOMPARE(o.SourceTextFontSize, 13);
    QCOMPARE(QList<bool>({o.SourceTextFontBold, o.SourceTextFontItalic, o.SourceTextFontUnderline,
                          o.SourceTextFontStrikeOut}),
             QList<bool>({true, false, true, false}));
    QCOMPARE(told, 1);
  }

  // OK on the font dialog keeps the stored font as it is, whatever family
  // the stored name resolves to on this machine (it has opened with a style
  // of its own choosing, "Oblique", and turned every report italic).
  void ReportViewerFontSurvivesOk_data() {
    QTest::addColumn<QString>("family");  // "": the stored default name
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // Two families with three styles each give six rows. The empty family leaves the stored name
    // alone, whether or not that font is installed.
    for (const QString& family : {QString(), fixed}) {
      const QString name = family.isEmpty() ? QStringLiteral("default") : family;
      QTest::newRow(qPrintable(name + ", plain")) << family << false << false;
      QTest::newRow(qPrintable(name + ", bold")) << family << true << false;
      QTest::newRow(qPrintable(name + ", italic")) << family << false << true;
    }
  }
  void ReportViewerFontSurvivesOk() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    ShellTestEnv env;
    gui::TAppHandler handler;
    options::TAppOptions& o = handler.Options();
    if (!family.isEmpty()) o.FontName = family.toStdString();
    o.FontBold = bold;
    o.FontItalic = italic;
    // The plain rows always run. Bold and italic are skipped where the font has no such style,
    // since the dialog could not show it.
    if (italic || bold) {
      QFont wanted(QString::fromStdString(o.FontName));
      wanted.setStyleHint(QFont::Monospace);
      wanted.setFixedPitch(true);
      // The family actually used, which may be a substitute for the stored one. The styles have to
      // be looked up under this name.
      const QString real = QFontInfo(wanted).family();
      bool has_style = false;
      for (const QString& style : QFontDatabase::styles(real)) {
        const QFont f = QFontDatabase::font(real, style, 10);
        has_style |= f.bold() == bold && f.italic() == italic;
      }
      if (!has_style) QSKIP("the font has no such style here");
    }
    // Copies, because o refers to the live options that the dialog call may change.
    const std::string name = o.FontName;
    const int size = o.FontSize;
    int told = 0;
    handler.ViewHooks.ViewerFontChanged = [&] { ++told; };
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QList<bool> shown;
    // With the dialog as context object the call is dropped if the dialog is destroyed first. The
    // style is recorded before accept(), as the dialog opened with it.
    QTimer::singleShot(0, &dialog, [&] {
      // What a user who changes only the size would keep: the stored style.
      shown = {dialog.currentFont().bold(), dialog.currentFont().italic()};
      dialog.accept();
    });
    handler.SelectReportViewerFont(dialog);
    QCOMPARE(told, 1);
    QCOMPARE(shown, QList<bool>({bold, italic}));
    QCOMPARE(QList<bool>({o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut}),
             QList<bool>({bold, italic, false, false}));
    // The stored name stays even where the machine shows another family in its place.
    QCOMPARE(o.FontName, name);
    QCOMPARE(o.FontSize, size);
  }

  // A text report is printed in a fixed-pitch font, also when the stored
  // name is a proportional font here.
  void TextReportsPrintInAFixedPitch_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("the stored default") << QString();
    QTest::newRow("a proportional font") << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }
  void TextReportsPrintInAFixedPitch() {
    QFETCH(QString, family);
    // Without any fixed-pitch font on the machine there is nothing the handler could fall back on.
    if (!QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch())
      QSKIP("this machine has no fixed-pitch font");
    ShellTestEnv env;
    gui::TAppHandler handler;
    if (!family.isEmpty()) handler.Options().FontName = family.toStdString();
    QVERIFY(QFontInfo(handler.TextReportPrintFont()).fixedPitch());
    QCOMPARE(handler.TextReportPrintFont().pointSize(), handler.Options().FontSize);
  }

  void NewVersionIsToldOnce_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("newest");
    QTest::addColumn<QString>("expected");
    QTest::newRow("newer") << "9.2.0.0" << "9.3.0.0" << "9.3.0.0";
    // The two versions differ only in the case of the last letter and count as the same, so there
    // is nothing to tell.
    QTest::newRow("told already, other case") << "9.3.0.0b" << "9.3.0.0B" << "";
    QTest::newRow("nothing came back") << "9.2.0.0" << "" << "";
  }
  void NewVersionIsToldOnce() {
    QFETCH(QString, last);
    QFETCH(QString, newest);
    QFETCH(QString, expected);
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.Options().LastInformedVersion = last.toStdString();
    QCOMPARE(QString::fromStdString(handler.GetNewVersionNotice(newest.toStdString())), expected);
    // The stored version moves on only together with a notice. Otherwise it stays exactly as it
    // was, also when nothing came back.
    QCOMPARE(QString::fromStdString(handler.Options().LastInformedVersion), expected.isEmpty() ? last : expected);
  }

  void ToggleReadOnlyGivesTheStateItsBackground() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    QsciScintilla view;
    view.setReadOnly(false);
    handler.ToggleReadOnly(view);
    QVERIFY(view.isReadOnly());
    // 65535 is 0x00FFFF: red 255 in the low byte, green 255, blue 0, which is yellow.
    QCOMPARE(view.paper(), QColor(255, 255, 0));  // the stored 65535
    handler.ToggleReadOnly(view);
    QVERIFY(!view.isReadOnly());
    QCOMPARE(view.paper(), QColor(255, 255, 255));
  }

  void PrintTextFileSkipsTheByteOrderMark() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    const QString text_file = env.Root() + "/Status.txt";
    ShellTestEnv::WriteFile(text_file, QString(QChar(0xFEFF)) + "Corvexa Status Report\nParsed lines: 1234\n");
    const QString pdf = env.Root() + "/out.pdf";
    QsciPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Chosen before printing so that the check below can tell whether the handler put the mode
    // back.
    printer.setWrapMode(QsciScintilla::WrapNone);
    // Starts as the opposite of what is passed below, so the check also fails if the hook is not
    // called.
    bool asked_preview = true;
    // Skips the dialog and paints straight to the given printer, which writes the PDF file.
    handler.Dialogs.Print = [&](QPrinter& p, bool preview, const std::function<void(QPrinter*)>& paint) {
      asked_preview = preview;
      paint(&p);
      return true;
    };
    handler.PrintTextFile(text_file.toStdString(), printer, false);
    QVERIFY(!asked_preview);
    QCOMPARE(printer.wrapMode(), QsciScintilla::WrapNone);  // as before
    QProcess pdftotext;
    // The "-" sends the text to standard output, where the test can read it.
    pdftotext.start("pdftotext", {pdf, "-"});
    QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext (poppler-utils) must be installed");
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // startsWith matters here: a byte order mark printed as a character would come before the
    // title.
    QVERIFY2(printed.startsWith("Corvexa Status Report"), qPrintable(printed));
    QVERIFY(printed.contains("Parsed lines: 1234"));
  }

  void PrintTextFileRestoresThePrinterAfterAnError() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    const QString text_file = env.Root() + "/Status.txt";
    ShellTestEnv::WriteFile(text_file, "x\n");
    QsciPrinter printer;
    printer.setWrapMode(QsciScintilla::WrapCharacter);
    // The return type has to be written out. A body that only throws would give void, which does
    // not fit a hook returning bool.
    handler.Dialogs.Print = [](QPrinter&, bool, const std::function<void(QPrinter*)>&) -> bool {
      throw std::runtime_error("printer gone");
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, handler.PrintTextFile(text_file.toStdString(), printer, true));
    QCOMPARE(printer.wrapMode(), QsciScintilla::WrapCharacter);
  }

  void CloseSessionForgetsTheProject() {
    ShellTestEnv env;
    gui::TAppHandler handler;
    handler.SetSession(gui::CreateProjectHandler(env.WriteProject("App.cvp").toStdString(), handler.AppOptions()));
    // Checked first, so that the empty path after CloseSession is known to be its work.
    QVERIFY(!handler.Options().CurrentProjectPath.empty());
    handler.CloseSession();
    QVERIFY(!handler.HasSession());
    QVERIFY(handler.Options().CurrentProjectPath.empty());
    QCOMPARE(handler.GetMainCaption(), QString("CVX - Corvexa"));
  }
};

int main(int argc, char** argv) {
  // The program's own application object: it hands exceptions to the controller.
  gui::TExceptionApplication app(argc, argv);
  AppHandlerTest test;
  // qExec returns the number of failed tests, so the exit code is 0 only when all passed. The
  // application object must already exist here, since the tests and their tables use fonts and
  // widgets.
  return QTest::qExec(&test, argc, argv);
}

#include "app_handler_test.moc"
