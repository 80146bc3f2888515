#pragma once
// Small controls the option dialogs share: a radio group addressed by item
// index, a report label that can act as a link, a colour button whose
// caption shows its colour, and a number edit that takes digits only.

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "options/format_options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

namespace gui {

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);
  // -1 when no item is selected.
  int ItemIndex() const;
  // Selects an item without raising Clicked; -1 clears the selection.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  int Count() const { return static_cast<int>(items_.size()); }

 signals:
  // The user picked an item.
  void Clicked();

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> items_;
};

// A report's short name; as a link it is bold and underlined, shows the
// hand cursor and raises Clicked.
class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  TLinkLabel(const QString& caption, bool link, QWidget* parent = nullptr);
  bool IsLink() const { return link_; }
  void SetLink(bool link);
  QColor FontColor() const { return color_; }
  void SetFontColor(const QColor& color);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool link_;
  QColor color_ = Qt::black;
};

// A button whose caption text has the colour it stands for.
class TColorButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TColorButton(const QString& caption, QWidget* parent = nullptr);
  QColor CaptionColor() const { return color_; }
  void SetCaptionColor(const QColor& color);

 private:
  QColor color_ = Qt::black;
};

// A decimal number edit; it takes digits only.
class TNumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumberEdit(QWidget* parent = nullptr);
  void SetValue(int value) { setText(QString::number(value)); }
  // nullopt for an empty edit or a number out of range.
  std::optional<int> Value() const;
};

// The "Display" group of ten check boxes and the sort mode under it, over
// the display flags both project records have.
class TDisplayPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TDisplayPanel(QWidget* parent = nullptr);
  void LoadControls(const options::TDisplayOptions& o);
  void SaveControls(options::TDisplayOptions& o) const;
  static constexpr int kFlagCount = 10;
  std::array<QCheckBox*, kFlagCount> checks{};
  QComboBox* cbSortMode;

 signals:
  void Changed();
};

// The narrow ".." button beside an edit that opens a chooser.
QPushButton* NewDotsButton(QWidget* parent);

// The validation text of a number edit that holds no integer, as Delphi's
// conversion words it.
QString NotAnIntegerText(const QString& text);

}  // namespace gui
