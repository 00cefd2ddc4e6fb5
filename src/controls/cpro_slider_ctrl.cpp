/*
 * A slider that paints its own sunken groove, a shaded progress fill and a shaded thumb, while
 * model_ holds the progress, the colours and the hover and press state. Mouse moves, timer ticks
 * and thumb painting feed that state into model_ and then request a repaint. paintEvent draws the
 * groove before the thumb, so the thumb lies over the fill. The channel and hover area are derived
 * from the style's handle rectangle, and events still reach TrackbarSlider for its own handling.
 */
#include "controls/cpro_slider_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "controls/qt_paint.h"
#include "controls/shaded_bands.h"

namespace halvo {
namespace {

// Each band is a rounded rectangle with a 2 x 2 corner; empty ones paint nothing.
void PaintBands(QPainter& painter, const std::vector<ShadedBand>& bands) {
  // save and restore keep the antialiasing, pen and brush set here from leaking into later
  // painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const ShadedBand& band : bands) {
    if (band.rect.IsEmpty()) continue;
    painter.setBrush(ToQColor(band.colour));
    // Radii of 1.0 on each side give the 2 x 2 corner.
    painter.drawRoundedRect(QRectF(ToQRect(band.rect)), 1.0, 1.0);
  }
  painter.restore();
}

}  // namespace

CProSliderCtrl::CProSliderCtrl(QWidget* parent) : TrackbarSlider(parent) { setMouseTracking(true); }

std::int32_t CProSliderCtrl::SetProgress(std::int32_t value) {
  // The model's earlier progress value is returned unchanged to the caller.
  const std::int32_t previous = model_.SetProgress(value);
  Repaint();
  return previous;
}

void CProSliderCtrl::TimerTick() {
  model_.OnTimer();
  Repaint();
}

void CProSliderCtrl::Repaint() { update(); }

// The thumb's geometry comes from the current style, so the channel and the hover test follow the
// style's handle size.
QRect CProSliderCtrl::thumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect CProSliderCtrl::channelRect() const {
  return ToQRect(ChannelFor(width(), height(), thumbRect().width()));
}

void CProSliderCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGroove(painter);
  PaintThumb(painter);
}

void CProSliderCtrl::PaintGroove(QPainter& painter) {
  const ControlRect channel = ToControlRect(channelRect());
  const QRect edge = ToQRect(GrooveFor(channel).edge);
  const QPalette& pal = palette();
  // Two nested frames, dark and light outside and shadow and midlight inside, make the groove look
  // sunken.
  Draw3dRect(painter, edge, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  Draw3dRect(painter, edge.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow),
             pal.color(QPalette::Midlight));
  PaintBands(painter,
             ShadedBar(model_.progressColour, kProgressFirstStep,
                       ProgressFillRect(channel, model_.progressValue, model_.progressMaximum)));
}

void CProSliderCtrl::PaintThumb(QPainter& painter) {
  // Each paint tells the model whether the slider is pressed before the thumb colour is read.
  model_.OnThumbPaint(isSliderDown());
  PaintBands(painter, ShadedBlock(model_.thumbColour, ToControlRect(thumbRect())));
}

void CProSliderCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Hover is true only while the pointer is inside the hover area around the thumb.
  model_.OnMouseMove(ThumbHoverRect(ToControlRect(thumbRect())).Contains({p.x(), p.y()}));
  Repaint();
  // The base class still gets the move, so dragging keeps working.
  TrackbarSlider::mouseMoveEvent(event);
}

void CProSliderCtrl::timerEvent(QTimerEvent* event) {
  TimerTick();
  // Passing the tick on keeps TrackbarSlider's own timers running.
  TrackbarSlider::timerEvent(event);
}

}  // namespace halvo
