/*
 * Draws the card's strip and turns mouse input into view changes, hover boxes and goTo requests.
 * The setters only store what to draw and call update(); paintEvent draws everything through the
 * shared TimelineView mapping of times to x. A press starts a possible click; a move past
 * kClickSlop turns it into a drag that pans the view, and release emits goTo only for a click.
 * Hover asks the thumbnail provider for the frame under the mouse, and ShowPicture puts the answer
 * into the hover box only while that frame is still the one hovered.
 */
#include "timeline/timeline_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace halvo {
namespace {

using namespace std::chrono;

const QColor kBackground(0x30, 0x30, 0x30);
const QColor kBlock(0x4a, 0x7d, 0xb8);
const QColor kUntimedBlock(0x6b, 0x6b, 0x8a);
const QColor kMark(0xff, 0xa0, 0x20);
const QColor kInOutSpan(0xff, 0xff, 0xff, 0x40);
const QColor kIn(0x40, 0xd0, 0x40);
const QColor kOut(0xe0, 0x40, 0x40);
const QColor kPosition(0xff, 0xff, 0xff);
const QColor kSkipped(0x00, 0x00, 0x00, 0xa0);
const QColor kText(0xe0, 0xe0, 0xe0);

// A press that moves less than this is a click, not a drag.
constexpr double kClickSlop = 4;
// Time labels at least this far apart.
constexpr double kLabelSpacing = 70;

// The spacing of the time labels: the first step at least kLabelSpacing pixels wide.
microseconds LabelStep(const TimelineView& view) {
  static constexpr std::array<seconds, 11> kSteps{seconds(10), seconds(30), minutes(1),  minutes(5),
                                                  minutes(10), minutes(15), minutes(30), hours(1),
                                                  hours(3),    hours(6),    hours(12)};
  // perPixel is microseconds per pixel. For example, a visible hour over 600 px is 6 s per pixel,
  // so 10 s, 30 s, 1 min and 5 min come out as 1.7, 5, 10 and 50 px, and 10 min at 100 px is the
  // first step of at least 70.
  const double perPixel =
      static_cast<double>((view.visible().to - view.visible().from).count()) / view.width();
  for (const seconds step : kSteps) {
    if (static_cast<double>(microseconds(step).count()) / perPixel >= kLabelSpacing) return step;
  }
  // When even 12 hours is narrower than kLabelSpacing, labels fall once a day.
  return days(1);
}

// Clip boundaries show only where blocks are at least this wide.
constexpr double kNarrowestOutlinedBlock = 8;

}  // namespace

TimelineStrip::TimelineStrip(QWidget* parent)
    : QWidget(parent), hoverBox_(new QLabel(this, Qt::ToolTip)) {
  // Tracking delivers mouseMoveEvent with no button held, which the hover box needs.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  hoverBox_->setAlignment(Qt::AlignCenter);
  hoverBox_->setMargin(3);
}

QSize TimelineStrip::sizeHint() const { return {600, 36}; }

void TimelineStrip::SetTimeline(CardTimeline timeline) {
  timeline_ = std::move(timeline);
  view_.SetSpan(timeline_.span());
  // The width is passed on here too, since the view may not have had a resize event since its span
  // changed.
  view_.SetWidth(width());
  marks_.clear();
  in_.reset();
  out_.reset();
  position_.reset();
  skipped_.clear();
  update();
}

void TimelineStrip::SetMarks(std::vector<CardTime> marks) {
  marks_ = std::move(marks);
  update();
}

void TimelineStrip::SetInOut(std::optional<CardTime> in, std::optional<CardTime> out) {
  in_ = in;
  out_ = out;
  update();
}

void TimelineStrip::SetPosition(std::optional<CardTime> position) {
  // An unchanged position costs no repaint.
  if (position == position_) return;
  position_ = position;
  update();
}

void TimelineStrip::SetSkipped(std::vector<TimeSpan> skipped) {
  skipped_ = std::move(skipped);
  update();
}

void TimelineStrip::SetThumbnailProvider(ThumbnailProvider* provider) {
  // Only this strip's connections to the old provider are cut, so its late ready() answers no
  // longer reach ShowPicture; QPointer turns provider_ null if the provider is destroyed.
  if (provider_) disconnect(provider_, nullptr, this, nullptr);
  provider_ = provider;
  if (provider_) connect(provider_, &ThumbnailProvider::ready, this, &TimelineStrip::ShowPicture);
}

QString TimelineStrip::TimeText(CardTime time) const {
  // The date is included only when the card covers more than one day.
  return QString::fromStdString(CardTimeText(time, timeline_.Days().size() > 1));
}

void TimelineStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  // An empty timeline shows just the background, and nothing below maps times to x.
  if (timeline_.empty()) return;
  const int h = height();
  const bool severalDays = timeline_.Days().size() > 1;
  const int labelHeight = fontMetrics().height();
  // The top fontMetrics().height() pixels hold the time labels; the band below holds the blocks
  // and lines.
  const QRectF band(0, labelHeight, width(), h - labelHeight);
  const auto x = [&](CardTime t) { return view_.XOf(t); };
  const auto fillSpan = [&](CardTime from, CardTime to, const QColor& colour) {
    // Edges are clamped to a pixel beyond the widget so far zoom gives no huge coordinates, and
    // the width is at least one pixel so a very short span still shows.
    const double left = std::max(x(from), -1.0), right = std::min(x(to), width() + 1.0);
    if (right > left)
      painter.fillRect(QRectF(left, band.top(), std::max(right - left, 1.0), band.height()),
                       colour);
  };

  for (size_t clip = 0; clip < timeline_.clipCount(); ++clip) {
    fillSpan(timeline_.Clip(clip).from, timeline_.Clip(clip).to,
             timeline_.timed(clip) ? kBlock : kUntimedBlock);
  }
  // Clip boundaries inside a run of clips.
  painter.setPen(kBackground);
  for (size_t clip = 1; clip < timeline_.clipCount(); ++clip) {
    const double at = x(timeline_.Clip(clip).from);
    const double before = at - x(timeline_.Clip(clip - 1).from);
    // The boundary is drawn only when the previous clip's block is at least 8 px wide, so a run of
    // many short clips is not painted over with background lines.
    if (at >= 0 && at <= width() && before >= kNarrowestOutlinedBlock)
      painter.drawLine(QPointF(at, band.top()), QPointF(at, band.bottom()));
  }
  painter.setPen(QPen(kMark, 2));
  for (const CardTime mark : marks_) {
    const double at = x(mark);
    if (at >= 0 && at <= width())
      painter.drawLine(QPointF(at, band.top() + band.height() / 3), QPointF(at, band.bottom()));
  }
  // Dimming is painted after the blocks and marks so it darkens them, while in/out and the
  // position come after it and stay bright.
  for (const TimeSpan& s : skipped_) fillSpan(s.from, s.to, kSkipped);
  if (in_ && out_) fillSpan(*in_, *out_, kInOutSpan);
  for (const auto& [point, colour] : {std::pair{in_, kIn}, std::pair{out_, kOut}}) {
    if (point) {
      painter.setPen(QPen(colour, 2));
      painter.drawLine(QPointF(x(*point), band.top()), QPointF(x(*point), band.bottom()));
    }
  }
  if (position_) {
    painter.setPen(QPen(kPosition, 2));
    // Unlike the other lines, the position runs the full height, through the label row.
    painter.drawLine(QPointF(x(*position_), 0), QPointF(x(*position_), h));
  }

  // Time labels along the top; each midnight is labelled with its date.
  painter.setPen(kText);
  const microseconds step = LabelStep(view_);
  const CardTime dayStart = floor<days>(view_.visible().from);
  // The first label is the first whole multiple of step after the left edge, counted from that
  // day's midnight. For example, a view from 08:07 with a 10-minute step gives 7/10 = 0, plus 1,
  // so 08:10.
  for (CardTime t = dayStart + ((view_.visible().from - dayStart) / step + 1) * step;
       t < view_.visible().to; t += step) {
    const RecordClock second = floor<seconds>(t);
    const bool midnight = floor<days>(t) == t;
    // On a card of several days, midnight shows the first ten characters of the ISO text, the
    // date. Steps under a minute show seconds; other steps show only hours and minutes.
    const std::string text = midnight && severalDays ? IsoRecordText(second).substr(0, 10)
                             : step < minutes(1)     ? TimeOfDayText(second)
                                                     : TimeOfDayText(second).substr(0, 5);
    painter.drawLine(QPointF(x(t), labelHeight - 3), QPointF(x(t), labelHeight));
    painter.drawText(QPointF(x(t) + 2, labelHeight - 4), QString::fromStdString(text));
  }
  if (severalDays) {
    // The date of the left edge, so that every view names its day.
    painter.drawText(
        QPointF(2, h - 3),
        QString::fromStdString(IsoRecordText(floor<seconds>(view_.visible().from)).substr(0, 10)));
  }
}

// Only the width changes; the visible span stays as it was.
void TimelineStrip::resizeEvent(QResizeEvent*) { view_.SetWidth(width()); }

void TimelineStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressX_ = event->position().x();
  dragging_ = false;
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* event) {
  const double at = event->position().x();
  if (pressX_ && (event->buttons() & Qt::LeftButton)) {
    // Once a drag has begun every move pans. Before that, moves under kClickSlop leave the press a
    // click. pressX_ follows the mouse so DragBy gets only the step since the last move.
    if (dragging_ || std::abs(at - *pressX_) >= kClickSlop) {
      dragging_ = true;
      view_.DragBy(at - *pressX_);
      pressX_ = at;
      hoverBox_->hide();
      update();
    }
    return;
  }
  // Moves without the left button held from a press on the strip are hover.
  Hover(at, event->globalPosition().toPoint());
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressX_) return;
  const bool click = !dragging_;
  pressX_.reset();
  dragging_ = false;
  // The time comes from the release point; for a click it lies within kClickSlop of the press.
  if (click && !timeline_.empty()) emit goTo(view_.TimeAtX(event->position().x()));
}

void TimelineStrip::wheelEvent(QWheelEvent* event) {
  if (timeline_.empty()) return;
  // One notch narrows the view by a fifth; turning back widens it again.
  view_.Zoom(std::pow(0.8, event->angleDelta().y() / 120.0), event->position().x());
  update();
  // Accepting keeps the wheel event from reaching the parent.
  event->accept();
}

void TimelineStrip::leaveEvent(QEvent*) {
  hoverBox_->hide();
  // Clearing hovered_ makes ShowPicture drop a picture that arrives after the mouse left.
  hovered_.reset();
}

void TimelineStrip::Hover(double x, QPoint globalPos) {
  if (timeline_.empty()) return;
  const CardTime time = view_.TimeAtX(x);
  hoverText_ = TimeText(time);
  const std::optional<TimeTarget> target = timeline_.At(time);
  hovered_.reset();
  // In a gap between clips no frame is requested, and the box shows only the time.
  if (target && !target->betweenClips) hovered_ = target->position;
  // The old picture is cleared so the box shows text until the new frame's picture arrives.
  hoverBox_->setPixmap({});
  hoverBox_->setText(hoverText_);
  hoverBox_->adjustSize();
  hoverBox_->move(globalPos + QPoint(12, -hoverBox_->height() - 8));
  hoverBox_->show();
  // A newer request replaces one not yet started, so quick moves end up asking only for the latest
  // frame.
  if (hovered_ && provider_) provider_->Request(*hovered_);
}

void TimelineStrip::ShowPicture(CardPosition position, const QImage& picture) {
  // Answers for an earlier hover, for a hidden box or for a failed decode are dropped, so a late
  // picture never replaces the current one.
  if (!hoverBox_->isVisible() || hovered_ != position || picture.isNull()) return;
  // The picture with the time under it.
  QImage shown(picture.width(), picture.height() + fontMetrics().height() + 4,
               QImage::Format_RGB32);
  shown.fill(kBackground);
  QPainter painter(&shown);
  painter.drawImage(0, 0, picture);
  painter.setPen(kText);
  painter.drawText(QRect(0, picture.height(), shown.width(), shown.height() - picture.height()),
                   Qt::AlignCenter, hoverText_);
  painter.end();
  hoverBox_->setPixmap(QPixmap::fromImage(shown));
  hoverBox_->adjustSize();
}

}  // namespace halvo
