/*
 * Implements the status bar panes on top of QLabel and QFrame. Text reaches the screen through
 * SetCaption, which also refits the width when automatic sizing is on; the fitting goes through
 * the virtual CalcAutoWidth, so the glyph pane can add room for its picture. The line counter
 * formats its two public counters into a caption on request. The compiler pane is a separate
 * widget with two labels and skips a target it already shows.
 */
#include "gui/shell/status_panes.h"

#include <QEvent>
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
  // Plain text keeps QLabel from reading a caption that looks like markup as rich text.
  setTextFormat(Qt::PlainText);
}

void TVelStatusPane::SetCaption(const QString& caption) {
  // setText only schedules a paint. A synchronous repaint() here would paint
  // inside whatever is painting now: the editor reports its caret from its
  // own paint, and a nested paint of the same window crashes on X. The event
  // loop keeps running during a run, so the text still shows at once.
  setText(caption);
  AdjustAutoWidth();
}

void TVelStatusPane::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  AdjustAutoWidth();
}

void TVelStatusPane::SetDefaultWidth(int width) {
  default_width_ = width;
  AdjustAutoWidth();
}

int TVelStatusPane::CalcAutoWidth(int caption_pixels) const {
  if (caption_pixels == 0) return default_width_;
  // With the initial border of 1 and offset of 2, a caption of 50 pixels gives 2 + 50 + 2 + 6 =
  // 60.
  return 2 * border_width_ + caption_pixels + caption_offset_ + 6;
}

void TVelStatusPane::AdjustAutoWidth() {
  if (!auto_size_) return;
  // Only the first 255 characters are measured. An empty caption passes 0, which selects the
  // default width.
  const QString caption = text().left(255);
  setFixedWidth(CalcAutoWidth(caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption)));
}

TVelGlyphStatus::TVelGlyphStatus(QWidget* parent) : TVelStatusPane(parent) { setAlignment(Qt::AlignCenter); }

void TVelGlyphStatus::SetGlyph(const QPixmap& glyph, const QString& hint) {
  glyph_ = glyph;
  // The height test also prevents a division by zero for a null pixmap. A 32x16 strip holds 2
  // images; an 80x16 one would hold 5 and so counts as a single image.
  if (glyph.height() > 0 && glyph.width() % glyph.height() == 0) {
    const int n = glyph.width() / glyph.height();
    num_glyphs_ = n > 4 ? 1 : n;
  }
  setToolTip(hint);
  // The image count must be settled first, since both calls below divide the strip width by it.
  ShowImage();
  AdjustAutoWidth();
}

void TVelGlyphStatus::ClearGlyph() {
  glyph_ = QPixmap();
  num_glyphs_ = 1;
  clear();
  setToolTip(QString());
}

QPixmap TVelGlyphStatus::ShownImage() const {
  if (glyph_.isNull()) return {};
  const int w = glyph_.width() / num_glyphs_;
  // A single image serves both states. In a 32x16 strip the disabled image starts at x = 16; a
  // third or fourth image is never picked.
  const int index = num_glyphs_ >= 2 && !isEnabled() ? 1 : 0;
  return glyph_.copy(index * w, 0, w, glyph_.height());
}

int TVelGlyphStatus::CalcAutoWidth(int caption_pixels) const {
  const int glyph = glyph_.isNull() ? 0 : glyph_.width() / num_glyphs_;
  return TVelStatusPane::CalcAutoWidth(caption_pixels) + glyph_offset_ + glyph;
}

void TVelGlyphStatus::changeEvent(QEvent* event) {
  TVelStatusPane::changeEvent(event);
  // The image depends on isEnabled(), so it has to be chosen again whenever that state changes.
  if (event->type() == QEvent::EnabledChange) ShowImage();
}

void TVelGlyphStatus::ShowImage() {
  // Setting a pixmap drops a QLabel's text, so without a glyph the caption is left alone.
  if (!glyph_.isNull()) setPixmap(ShownImage());
}

TLineCounterPane::TLineCounterPane(QWidget* parent) : TVelStatusPane(parent) {
  QFont fixed = font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  setFont(fixed);
}

QString TLineCounterPane::CounterText(std::int64_t line_number, std::int64_t line_total) {
  const QString text = line_number == 0 && line_total == 0
                           ? QStringLiteral("0 (0)")
                           : QString::number(line_number) + " (" + QString::number(line_total) + ")";
  // "120 (4500)" has 10 characters and gets 20 blanks; the last argument cuts a text longer than
  // 30.
  return text.leftJustified(kCounterWidth, ' ', true);
}

void TLineCounterPane::SetPrefix(const QString& prefix) {
  prefix_ = prefix;
  setText(prefix_);
}

// Changing the counters shows nothing by itself; call this afterwards.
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
  // Only the id is compared, so a new picture for the same id is ignored. The flag is needed
  // because target_id_ starts at 0, which is also an id that TargetImageIndex maps.
  if (has_target_ && target_id == target_id_) return;
  target_id_ = target_id;
  has_target_ = true;
  glyph_->setPixmap(glyph);
  name_->setText(QString::fromStdString(options::GetCompilerTargetName(target_id)));
  ++change_count_;
}

void TCompilerStatusPane::ClearTarget() {
  // target_id_ keeps its old value, so it means something only while has_target_ is set.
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
  // Upper bounds are inclusive and must ascend, because the first match wins: 50 passes 17 and
  // stops at 60, giving image 9. Negative ids give 0, and ids above 106 fall through to 10.
  static constexpr Range kRanges[] = {{0, 0},  {2, 1},  {4, 2},  {5, 3},  {6, 4},  {7, 5},
                                      {15, 6}, {17, 7}, {60, 9}, {85, 8}, {95, 9}, {106, 10}};
  for (const Range& r : kRanges)
    if (id <= r.last_id) return r.image;
  return 10;
}

}  // namespace gui
