// The main window's action table: every command with its caption,
// shortcut and help context number, the menus, the toolbar and the context
// menus that show them, and the rules that set each command's enabled (and
// checked) state. Qt has no idle-time update of actions, so the rules run
// after every command, on focus changes and on a short timer; while a run
// goes on they do not run at all, so that the states set when the run
// started hold until it ends.
//
// Window thread only.
#pragma once

#include <functional>
#include <map>

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QTimer;
class QToolBar;

namespace gui {

class TMF;

// The help context number an action carries (-1: none).
inline constexpr const char* kHelpContextProperty = "helpContext";
// The hint of a toolbar button (kept on the button).
inline constexpr const char* kHintProperty = "hint";
int HelpContextOf(const QAction* action);
// What a menu shows as an action's keys: all of them, the first one first.
QString MenuShortcutText(const QAction* action);
// The second keys of actions whose first keys common Linux desktops keep for
// themselves (Ctrl+Alt+Left/Right switch workspaces): name, key.
struct TSubstituteKey {
  const char* action;
  const char* key;
};
inline constexpr TSubstituteKey kSubstituteKeys[] = {{"acPrevRef", "Ctrl+Alt+,"}, {"acNextRef", "Ctrl+Alt+."}};

class TMainActions : public QObject {
  Q_OBJECT
 public:
  explicit TMainActions(TMF& window);

  // Makes the menus, the actions, the toolbar and the context menus.
  void Create();
  QToolBar* ToolBar() const { return tool_bar_; }
  QMenu* ReopenMenu() const { return reopen_menu_; }
  QMenu* PopupMenu(const QString& name) const;

  // Runs the rules. While a run goes on only a forced update runs them.
  void UpdateAll(bool force = false);
  // How often the rules ran.
  int UpdateCount() const { return update_count_; }

  // The rule of one action: its enabled state. Replaceable by the parts
  // that own the views (the editor tabs, the report pages).
  using TRule = std::function<bool()>;
  void SetRule(const QString& action, TRule rule) { rules_[action] = std::move(rule); }

 private:
  void CreateRules();
  void UpdateCloseCaption();

  TMF& window_;
  QToolBar* tool_bar_ = nullptr;
  QMenu* reopen_menu_ = nullptr;
  QTimer* update_timer_ = nullptr;
  std::map<QString, TRule> rules_;
  int update_count_ = 0;
};

}  // namespace gui
