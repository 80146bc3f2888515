// Steps of the tests that drive the main window in a real X window (Xvfb,
// xcb platform) with keys and the mouse: activating and focusing, the
// window opened on the fixture project, menus opened from the keyboard, the
// find dialog, the save dialog answered by typing, and projects made and
// reopened as a user does.
#pragma once

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "gui/actions/edit_commands.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/source_editor.h"
#include "gui/reports/find_dialog.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/shell/reopen_menu.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"
#include "tests/gui/actions/actions_test_env.h"

namespace {

constexpr int kWaitMs = 10000;

inline bool Activate(QWidget* window) {
  if (!window->isVisible()) window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

inline bool HasFocus(QWidget* widget) {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w == widget) return true;
  return false;
}

inline bool Focus(QWidget* widget) {
  QApplication::setActiveWindow(widget->window());
  widget->setFocus(Qt::OtherFocusReason);
  return QTest::qWaitFor([widget] { return HasFocus(widget); }, kWaitMs);
}

inline gui::TEditorsPageControl* Editors(gui::TMF& window) {
  return qobject_cast<gui::TEditorsPageControl*>(window.EditorsPage());
}

// The window with the fixture project open and shown.
struct Opened {
  explicit Opened(const QString& common = {}) {
    env.WriteCommon(common);
    window = std::make_unique<gui::TMF>();
    window->resize(1100, 720);
  }
  bool Open(const QString& project_extra = {}) {
    return window->OpenProjectFile(env.WriteAppProject(project_extra)) && Activate(window.get());
  }
  // A unit of the fixture program in the editor, the editor focused.
  gui::TCvxEditorView* Edit(const QString& name, int line = 0) {
    gui::TCvxEditorView* view = Editors(*window)->OpenFileAt(env.ProgramFolder() + "/" + name, line, false);
    if (!view) return nullptr;
    // As a report line opens the editor: its pane shows.
    QAction* show = window->Action(QStringLiteral("acShowEditors"));
    show->setEnabled(true);
    if (!show->isChecked()) show->trigger();
    if (!QTest::qWaitFor([view] { return view->isVisible() && view->height() > 50; }, kWaitMs) || !Focus(view))
      return nullptr;
    return view;
  }
  ActionsTestEnv env;
  std::unique_ptr<gui::TMF> window;
};

// The menu of the menu bar with this object name, once it is shown.
inline QMenu* ShownMenu(gui::TMF& window, const char* name) {
  QMenu* menu = window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
  if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitMs)) return nullptr;
  return menu;
}

inline QStringList Disabled(const gui::TMF& window, const QStringList& names) {
  QStringList off;
  for (const QString& name : names)
    if (!window.Action(name)->isEnabled()) off << name;
  return off;
}

// Opens the find dialog on the focused view with Ctrl+F and finds the text.
inline bool FindWithTheDialog(gui::TMF& window, QWidget* view, const QString& text) {
  QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
  gui::TFindDialog* dialog = window.EditCommands().FindDialog();
  if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, kWaitMs)) return false;
  if (!Focus(dialog->TextEdit())) return false;
  dialog->TextEdit()->selectAll();
  QTest::keyClicks(dialog->TextEdit(), text);
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
  return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, kWaitMs);
}

// Runs act on the next modal widget of type T once it shows, inside its own
// event loop; gives up (with a warning) after a while. The poll goes once it
// has acted or given up.
template <typename T>
QPointer<QTimer> WhenShown(std::function<void(T*)> act) {
  auto* poll = new QTimer(qApp);
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, act] {
    auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!shown || !shown->isVisible()) {
      if (waited->elapsed() > 4 * kWaitMs) {
        qWarning("the awaited dialog never came up");
        poll->stop();
        poll->deleteLater();
        delete waited;
      }
      return;
    }
    poll->stop();
    poll->deleteLater();
    delete waited;
    act(shown);
  });
  poll->start(50);
  return poll;
}

// Once the next file dialog is up, types the name into it and presses
// Return, as a user saving under that name does. It acts inside the
// dialog's own event loop whenever that starts (a wait here would sit below it).
inline void AnswerSaveDialogLater(const QString& name) {
  WhenShown<QFileDialog>([name](QFileDialog* shown) {
    auto* edit = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit || !Focus(edit)) {
      shown->reject();
      return;
    }
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

// File > New Multi-project (Ctrl+M) with these members, then Ctrl+S with
// the name typed in Save As; the file the project was saved as.
inline QString SaveNewMultiProject(gui::TMF& window, const QStringList& members, const QString& name) {
  window.AppHandler().Dialogs.MultiProjectProperties = [members](options::TAppOptions&,
                                                                 options::TMultiProjectOptions& multi, int&) {
    for (const QString& member : members) multi.ProjectPaths->Add(member.toStdString());
    return true;
  };
  const auto keys = [&window] {
    return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&window);
  };
  if (!Activate(&window)) return {};
  QTest::keyClick(keys(), Qt::Key_M, Qt::ControlModifier);
  if (!QTest::qWaitFor([&window] { return window.AppHandler().IsMultiProject(); }, kWaitMs)) {
    qWarning("Ctrl+M made no multi-project");
    return {};
  }
  // Save is enabled by the idle-time rules once the project is changed.
  if (!QTest::qWaitFor([&window] { return window.Action(QStringLiteral("acSave"))->isEnabled(); }, kWaitMs)) {
    qWarning("Save stays disabled");
    return {};
  }
  AnswerSaveDialogLater(name);
  if (!Activate(&window)) return {};
  QTest::keyClick(keys(), Qt::Key_S, Qt::ControlModifier);
  // An empty name tells the caller the save did not happen.
  (void)QTest::qWaitFor([&window] { return !window.AppHandler().GetProjectFileName().empty(); }, kWaitMs);
  return QString::fromStdString(window.AppHandler().GetProjectFileName());
}

// File > Reopen > 1 from the keyboard; true once a project is open again.
inline bool ReopenFirst(gui::TMF& window) {
  if (!Activate(&window)) return false;
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  QTest::keyClick(keys, Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(window, "File");
  if (!file) {
    qWarning("File menu not shown");
    return false;
  }
  QTest::keyClick(file, Qt::Key_R);
  QMenu* reopen = window.ReopenMenu();
  if (!QTest::qWaitFor([reopen] { return reopen->isVisible(); }, kWaitMs)) {
    qWarning("Reopen menu not shown");
    return false;
  }
  QTest::keyClick(reopen, Qt::Key_1);
  return QTest::qWaitFor([&window] { return window.AppHandler().HasSession(); }, kWaitMs);
}

// What the wizard's pages leave in the project: the main file, and text
// reports into the folder.
inline void FillAsTheWizard(options::TProjectOptions& project, const QString& main_file, const QString& report_dir) {
  project.Parser.Path = main_file.toStdString();
  project.ReportDir = report_dir.toStdString();
  project.ReportFormat = 0;
}

}  // namespace
