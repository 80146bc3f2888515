#include "gui/shell/delphi_bitmaps.h"

#include <QPainter>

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
  const char* const id_letters[] = {"C", "M", "K", "c", "d", "F", "f", "I", "U", "p", "P", "T", "k", "V"};
  for (int i = 0; i < 14; ++i) identifiers_ << Tile(QColor::fromHsv(i * 25 % 360, 140, 170), id_letters[i]);
}

QPixmap SettingsGlyph(int image) {
  return image == kSettingsChangedImage ? Tile(QColor(200, 60, 40), QStringLiteral("!"))
                                        : Tile(QColor(40, 150, 70), QStringLiteral("="));
}

}  // namespace gui
