/*
 * Implements status panes whose captions are painted at once. The line counter builds on the text
 * pane and sends its formatted figures through SetCaption, while the glyph pane is a label of its
 * own that shows one pixmap as given and records that in a flag. The compiler pane combines a
 * picture and a name, and counts its updates.
 */
#include "gui/status_panes.h"

#include <QHBoxLayout>

#include "options/compiler_targets.h"

namespace gui {

namespace {

constexpr int kCounterWidth = 30;

void Frame(QFrame* frame) {
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Sunken);
}

}  // namespace

TVelStatusPane::TVelStatusPane(QWidget* parent) : QLabel(parent) {
  Frame(this);
  setTextFormat(Qt::PlainText);
}

void TVelStatusPane::SetCaption(const QString& caption) {
  setText(caption);
  // repaint() paints before it returns, so the caption appears even if the caller does not get
  // back to the event loop soon. Call this from outside paint events.
  repaint();
}

TVelGlyphStatus::TVelGlyphStatus(QWidget* parent) : QLabel(parent) {
  Frame(this);
  setAlignment(Qt::AlignCenter);
}

void TVelGlyphStatus::SetGlyph(const QPixmap& glyph, const QString& hint) {
  setPixmap(glyph);
  setToolTip(hint);
  has_glyph_ = true;
}

void TVelGlyphStatus::ClearGlyph() {
  clear();
  setToolTip(QString());
  has_glyph_ = false;
}

TLineCounterPane::TLineCounterPane(QWidget* parent) : TVelStatusPane(parent) {
  QFont fixed = font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  // With a fixed-pitch font, the padded figures take the same width whatever their digits.
  setFont(fixed);
}

QString TLineCounterPane::CounterText(std::int64_t line_number, std::int64_t line_total) {
  const QString text = line_number == 0 && line_total == 0
                           ? QStringLiteral("0 (0)")
                           : QString::number(line_number) + " (" + QString::number(line_total) + ")";
  // Pads to 30 characters and cuts anything beyond: "7 (950)" is 7 characters plus 23 blanks.
  return text.leftJustified(kCounterWidth, ' ', true);
}

void TLineCounterPane::SetPrefix(const QString& prefix) {
  prefix_ = prefix;
  // The prefix appears here with its blanks; DrawCounts trims them when it adds the figures.
  setText(prefix_);
}

void TLineCounterPane::DrawCounts() {
  // The prefix keeps its first word: the trailing blanks only made room for
  // figures drawn over them.
  SetCaption(prefix_.trimmed() + ' ' + CounterText(ParseLineNumber, ParseLineTotal));
}

void TLineCounterPane::ResetCounts() {
  ParseLineNumber = 0;
  ParseLineTotal = 0;
  DrawCounts();
}

TCompilerStatusPane::TCompilerStatusPane(QWidget* parent) : QWidget(parent) {
  // Parents own the widgets and layouts made here, so they go away with the pane.
  auto* frame = new QFrame(this);
  Frame(frame);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(4);
  glyph_ = new QLabel(frame);
  glyph_->setFixedSize(16, 16);
  name_ = new QLabel(QStringLiteral("-"), frame);
  name_->setObjectName(QStringLiteral("TargetName"));
  layout->addWidget(glyph_);
  layout->addWidget(name_, 1);
}

void TCompilerStatusPane::SetCompilerTarget(int target_id, const QPixmap& glyph) {
  // After ClearTarget the flag is off, so setting the same id again does update the labels.
  if (has_target_ && target_id == target_id_) return;
  target_id_ = target_id;
  has_target_ = true;
  glyph_->setPixmap(glyph);
  name_->setText(QString::fromStdString(options::GetCompilerTargetName(target_id)));
  ++change_count_;
}

void TCompilerStatusPane::ClearTarget() {
  has_target_ = false;
  glyph_->clear();
  name_->setText(QStringLiteral("-"));
  ++change_count_;
}

QString TCompilerStatusPane::TargetName() const { return name_->text(); }

int TargetImageIndex(int id) {
  // One image per family of Delphi versions.
  struct Range {
    int last_id;
    int image;
  };
  // The rows must stay in ascending order of last_id, as the loop takes the first that fits: 16
  // passes 15 and matches 17, giving image 7.
  static constexpr Range kRanges[] = {{0, 0},  {2, 1},  {4, 2},  {5, 3},  {6, 4},  {7, 5},
                                      {15, 6}, {17, 7}, {60, 9}, {85, 8}, {95, 9}, {106, 10}};
  for (const Range& r : kRanges)
    if (id <= r.last_id) return r.image;
  return 10;
}

}  // namespace gui
