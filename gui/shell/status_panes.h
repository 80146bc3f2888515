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

// A framed text; the caption is the label's text. With AutoSize the width
// follows the caption: DefaultWidth for none, else the text, the border
// band on both sides, the caption offset and room for the frame.
class TVelStatusPane : public QLabel {
  Q_OBJECT
 public:
  explicit TVelStatusPane(QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  // Shows the text with the next paint; never paints synchronously, so it
  // may be called from inside another widget's paint.
  void SetCaption(const QString& caption);

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  int DefaultWidth() const { return default_width_; }
  void SetDefaultWidth(int width);
  int BorderWidth() const { return border_width_; }
  int CaptionOffset() const { return caption_offset_; }
  // The width AutoSize gives for a caption this many pixels wide (0: none).
  virtual int CalcAutoWidth(int caption_pixels) const;

 protected:
  void AdjustAutoWidth();

 private:
  bool auto_size_ = false;
  int default_width_ = 40;
  int border_width_ = 1;
  int caption_offset_ = 2;
};

// A pane with a glyph beside its caption, and its own hint. The glyph is a
// strip of one to four equal images: the first shows while the pane is
// enabled, the second while it is disabled.
class TVelGlyphStatus : public TVelStatusPane {
  Q_OBJECT
 public:
  explicit TVelGlyphStatus(QWidget* parent = nullptr);
  // A strip whose width is a multiple of its height holds that many images
  // (one when that is more than four).
  void SetGlyph(const QPixmap& glyph, const QString& hint);
  void ClearGlyph();
  bool HasGlyph() const { return !glyph_.isNull(); }
  int NumGlyphs() const { return num_glyphs_; }
  int GlyphOffset() const { return glyph_offset_; }
  // The image on show.
  QPixmap ShownImage() const;
  int CalcAutoWidth(int caption_pixels) const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowImage();

  QPixmap glyph_;
  int num_glyphs_ = 1;
  int glyph_offset_ = 2;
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
