#pragma once
// The 27 check boxes of the single-letter compiler switches $A to $Z and
// $YD, over the parser option Switches ("A+", "B-", "YD", ...), from which
// directive evaluation starts. Saving replaces only the letter entries: the
// other entries ("HINTS ON", "SCOPEDENUMS OFF") stay where they were, since
// directive evaluation reads them too.

#include <QWidget>
#include <array>
#include <string_view>

#include "foundation/auto_lists.h"

class QCheckBox;

namespace gui {

class TCompilerSwitchFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSwitchCount = 27;

  explicit TCompilerSwitchFrame(QWidget* parent = nullptr);

  // Enables each box for the compiler target; a disabled box keeps its mark
  // and is still saved.
  void EnableForTarget(int target);
  void LoadFromSwitches(const foundation::TAutoStringList& switches);
  void SaveToSwitches(foundation::TAutoStringList& switches) const;

  // The box of a switch ("A".."Z", "YD"); nullptr for another text.
  QCheckBox* Box(std::string_view name) const;

 signals:
  void OnChange(QObject* sender);

 private:
  std::array<QCheckBox*, kSwitchCount> boxes_{};  // in the order of the switch table
};

}  // namespace gui
