/*
 * A seek slider that paints itself: a two-level sunken groove, marks at chosen values, a progress
 * fill from cached pixmaps, and a thumb whose colour the model picks from the mouse and drag
 * state. The model holds the progress value, maximum and colours, and the widget turns them into
 * rectangles through channelRect, FillArea and thumbRect. thumbArea_ keeps the thumb's last
 * rectangle, so value changes, blinks and hover colour changes repaint only the old and new thumb.
 * Mark columns are recomputed after a resize or any slider change other than a value change.
 */
#include "controls/seek_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "controls/qt_paint.h"
#include "controls/seek_marks.h"
#include "controls/shaded_bands.h"

namespace halvo {
namespace {

// The fill's rounded end reaches a little past its right edge when it shrinks.
constexpr int kFillEndMargin = 4;

}  // namespace

SeekBar::SeekBar(QWidget* parent) : TrackbarSlider(parent) {
  setMouseTracking(true);
  // This is recorded so the first value change knows which old area to clear.
  thumbArea_ = thumbRect();
}

std::int32_t SeekBar::SetProgress(std::int32_t value) {
  const std::int32_t previous = model_.SetProgress(value);
  const QRect before = FillArea(previous);
  const QRect after = FillArea(value);
  if (before != after) {
    // The strip runs between the two right edges and reaches kFillEndMargin further left for the
    // rounded end: edges 50 and 80 give columns 46..81.
    const int left = std::min(before.right(), after.right()) - kFillEndMargin;
    const int right = std::max(before.right(), after.right()) + 1;
    update(QRect(QPoint(left, after.top()), QPoint(right, after.bottom())));
  }
  return previous;
}

void SeekBar::SetMarks(std::vector<std::int32_t> values) {
  if (values == marks_) return;
  marks_ = std::move(values);
  PlaceMarks();
  update();
}

void SeekBar::PlaceMarks() {
  const QRect thumb = thumbRect();
  const int span = width() - thumb.width();
  // Columns are counted from where the thumb centre stands at the range's start.
  const int firstColumn = thumb.center().x() - QStyle::sliderPositionFromValue(
                                                   minimum(), maximum(), sliderPosition(), span);
  std::vector<std::int32_t> fromStart;
  fromStart.reserve(marks_.size());
  for (const std::int32_t value : marks_) fromStart.push_back(value - minimum());
  markColumns_ = MarkColumns(fromStart, maximum() - minimum(), firstColumn, span);
}

void SeekBar::TimerTick() {
  model_.OnTimer();
  RepaintThumb();
}

void SeekBar::Repaint() { update(); }

void SeekBar::RepaintThumb() { update(thumbArea_); }

QRect SeekBar::thumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect SeekBar::channelRect() const {
  return ToQRect(ChannelFor(width(), height(), thumbRect().width()));
}

QRect SeekBar::FillArea(std::int32_t value) const {
  return ToQRect(ProgressFillRect(ToControlRect(channelRect()), value, model_.progressMaximum));
}

void SeekBar::sliderChange(SliderChange change) {
  // Value changes skip the base class, whose handling would repaint the whole slider. Other
  // changes can move the whole layout, so the marks and the thumb area are worked out again.
  if (change != SliderValueChange) {
    TrackbarSlider::sliderChange(change);
    PlaceMarks();
    thumbArea_ = thumbRect();
    return;
  }
  // Only the thumb moved: its old and its new place are all that change.
  const QRect now = thumbRect();
  // The old and new thumb rectangles are joined into one region so a single repaint covers both.
  if (now != thumbArea_) update(QRegion(thumbArea_) + now);
  thumbArea_ = now;
}

void SeekBar::resizeEvent(QResizeEvent* event) {
  TrackbarSlider::resizeEvent(event);
  PlaceMarks();
  thumbArea_ = thumbRect();
}

void SeekBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  PaintGroove(painter, area);
  PaintThumb(painter);
}

void SeekBar::PaintGroove(QPainter& painter, const QRect& area) {
  const ControlRect channel = ToControlRect(channelRect());
  const GrooveGeometry groove = GrooveFor(channel);
  const QRect edge = ToQRect(groove.edge);
  const QPalette& pal = palette();
  Draw3dRect(painter, edge, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  Draw3dRect(painter, edge.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow),
             pal.color(QPalette::Midlight));
  PaintMarks(painter, area);
  const QRect fill = FillArea(model_.progressValue);
  // A paint that touches only the thumb or the marks skips the fill.
  if (!fill.intersects(area)) return;
  // fullWidth is the fill's length at the maximum, so one cached bar size serves every progress
  // value.
  const int fullWidth =
      ProgressFillRight(groove.inner.Width(), model_.progressMaximum, model_.progressMaximum) -
      kProgressFillLeft;
  pixmaps_.PaintBar(painter, model_.progressColour, kProgressFirstStep, fill, fullWidth);
}

void SeekBar::PaintMarks(QPainter& painter, const QRect& area) {
  // The binary search relies on markColumns_ ascending, which holds for marks given in order.
  const auto first = std::lower_bound(markColumns_.begin(), markColumns_.end(), area.left());
  const auto last = std::upper_bound(first, markColumns_.end(), area.right());
  const QColor colour = ToQColor(kMarkColour);
  for (auto column = first; column != last; ++column) {
    painter.fillRect(*column, 0, 1, height(), colour);
  }
}

void SeekBar::PaintThumb(QPainter& painter) {
  // The model settles the thumb colour for the drag state at paint time, before the rectangle is
  // read again.
  model_.OnThumbPaint(isSliderDown());
  thumbArea_ = thumbRect();
  pixmaps_.PaintBlock(painter, model_.thumbColour, thumbArea_);
}

void SeekBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const Colour before = model_.thumbColour;
  model_.OnMouseMove(ThumbHoverRect(ToControlRect(thumbRect())).Contains({p.x(), p.y()}));
  if (model_.thumbColour != before) RepaintThumb();
  TrackbarSlider::mouseMoveEvent(event);
  // Hover values go out only when no drag is under way, after the base class has handled the move.
  if (!isSliderDown()) emit hovered(ValueAt(p.x()));
}

int SeekBar::ValueAt(int x) const {
  const QRect channel = channelRect();
  const int span = channel.width() - thumbRect().width();
  // Taking half the thumb width makes x the thumb centre. The span is kept at 1 or more so that a
  // bar no wider than its thumb still gives a value.
  return QStyle::sliderValueFromPosition(
      minimum(), maximum(), x - channel.left() - thumbRect().width() / 2, std::max(1, span));
}

// A click on the groove puts the thumb under the pointer, and the press goes on as a drag of it.
void SeekBar::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() != Qt::LeftButton || thumbRect().contains(p)) {
    TrackbarSlider::mousePressEvent(event);
    return;
  }
  // The thumb jumps to the click and the move action fires. Then a press is built at the thumb's
  // new centre, so the base class starts a drag from there.
  setSliderPosition(ValueAt(p.x()));
  triggerAction(QAbstractSlider::SliderMove);
  const QPointF onThumb = thumbRect().center();
  QMouseEvent press(event->type(), onThumb, mapToGlobal(onThumb), event->button(), event->buttons(),
                    event->modifiers());
  TrackbarSlider::mousePressEvent(&press);
}

void SeekBar::timerEvent(QTimerEvent* event) {
  // Every timer event counts as a tick, whichever timer sent it; the base class then handles its
  // own repeat timer.
  TimerTick();
  TrackbarSlider::timerEvent(event);
}

}  // namespace halvo
