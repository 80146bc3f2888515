// The panes of the main window's status bars: a framed text pane, a glyph
// pane with a hint (the settings indicator), the line counter of a run and
// the compiler target of the open project.
#pragma once

#include <cstdint>

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace gui {

// A framed text; the caption is the label's text.
class TVelStatusPane : public QLabel {
  Q_OBJECT
 public:
  explicit TVelStatusPane(QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  // Shows the text at once, also in the middle of a long operation.
  void SetCaption(const QString& caption);
};

// A glyph with its own hint.
class TVelGlyphStatus : public QLabel {
  Q_OBJECT
 public:
  explicit TVelGlyphStatus(QWidget* parent = nullptr);
  void SetGlyph(const QPixmap& glyph, const QString& hint);
  void ClearGlyph();
  bool HasGlyph() const { return has_glyph_; }

 private:
  bool has_glyph_ = false;
};

// The line figure of the latest progress report and the lines parsed so
// far. The figures always take 30 characters, so a shorter text replaces a
// longer one without leaving digits behind.
class TLineCounterPane : public TVelStatusPane {
  Q_OBJECT
 public:
  explicit TLineCounterPane(QWidget* parent = nullptr);
  static QString CounterText(std::int64_t line_number, std::int64_t line_total);

  // The run's counters; a progress report sets the one and adds to the other.
  std::int64_t ParseLineNumber = 0;
  std::int64_t ParseLineTotal = 0;

  void SetPrefix(const QString& prefix);
  void DrawCounts();
  void ResetCounts();

 private:
  QString prefix_;
};

// The compiler target of the open single project with its image, or "-".
class TCompilerStatusPane : public QWidget {
  Q_OBJECT
 public:
  explicit TCompilerStatusPane(QWidget* parent = nullptr);
  // Nothing happens when this target is shown already.
  void SetCompilerTarget(int target_id, const QPixmap& glyph);
  void ClearTarget();
  bool HasTarget() const { return has_target_; }
  int TargetId() const { return target_id_; }
  QString TargetName() const;
  // How often the pane changed what it shows (a repeated target changes nothing).
  int ChangeCount() const { return change_count_; }

 private:
  QLabel* glyph_;
  QLabel* name_;
  bool has_target_ = false;
  int target_id_ = 0;
  int change_count_ = 0;
};

// The image of a compiler target in the target image list.
int TargetImageIndex(int target_id);

}  // namespace gui
