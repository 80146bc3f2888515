#include "gui/shell/delphi_bitmaps.h"

#include <QPainter>

#include "gui/shell/theme_icons.h"

namespace gui {

namespace {

QPixmap Tile(const QColor& color, const QString& letter) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(color);
  p.setPen(color.darker(150));
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
  return pixmap;
}

}  // namespace

TDelphiBitmaps::TDelphiBitmaps() {
  const char* const target_letters[] = {"P", "1", "3", "5", "6", "7", "8", "N", "X", "D", "A"};
  for (int i = 0; i < 11; ++i) targets_ << Tile(QColor::fromHsv(i * 32 % 360, 160, 180), target_letters[i]);
  // The identifier kinds take pictures of the icon theme, each with a
  // standard picture of the style where the theme has none.
  using SP = QStyle::StandardPixmap;
  const struct {
    const char* theme;
    SP fallback;
  } kinds[] = {
      {"x-office-document", SP::SP_FileIcon},            // class or object type
      {"application-x-executable", SP::SP_ComputerIcon},  // main block
      {"changes-prevent", SP::SP_DialogNoButton},         // constant
      {"list-add", SP::SP_DialogYesButton},               // constructor
      {"list-remove", SP::SP_DialogDiscardButton},        // destructor
      {"insert-object", SP::SP_DirLinkIcon},              // field
      {"system-run", SP::SP_MediaPlay},                   // function
      {"insert-link", SP::SP_FileLinkIcon},               // interface type
      {"text-x-script", SP::SP_FileDialogContentsView},   // module
      {"media-playback-start", SP::SP_ArrowRight},        // procedure
      {"document-properties", SP::SP_FileDialogDetailedView},  // property
      {"x-office-spreadsheet", SP::SP_FileDialogListView},     // other type
      {"changes-allow", SP::SP_DialogApplyButton},        // typed constant
      {"insert-text", SP::SP_FileDialogInfoView},         // variable
  };
  for (const auto& k : kinds) identifiers_ << ThemeIcon({k.theme}, k.fallback).pixmap(16, 16);
}

QPixmap SettingsGlyph(int image) { return ReportImage(image).pixmap(16, 16); }

}  // namespace gui
