// The program's two image lists: one image per family of compiler targets
// (the compiler pane) and one per kind of identifier (the references menu).
// The compiler families are small lettered tiles (no icon theme has
// pictures of them); the identifier kinds come from the icon theme.
#pragma once

#include <QPixmap>
#include <QVector>

namespace gui {

class TDelphiBitmaps {
 public:
  TDelphiBitmaps();
  // 11 images, 16 by 16.
  const QVector<QPixmap>& FTargetImageList() const { return targets_; }
  // 14 images, 16 by 16: 0 class, 1 main block, 2 constant, 3 constructor,
  // 4 destructor, 5 field, 6 function, 7 interface, 8 module, 9 procedure,
  // 10 property, 11 other type, 12 typed constant, 13 variable.
  const QVector<QPixmap>& FIdentifierImageList() const { return identifiers_; }

 private:
  QVector<QPixmap> targets_;
  QVector<QPixmap> identifiers_;
};

// The main window's image list: the settings pane uses images 45 (reports
// in synch) and 46 (settings changed).
inline constexpr int kSettingsInSynchImage = 45;
inline constexpr int kSettingsChangedImage = 46;
QPixmap SettingsGlyph(int image);

}  // namespace gui
