/*
 * Paints the push button itself in four steps: a face colour for the hover, press and focus state,
 * a raised or sunken frame, the normal or idle icon placed by the layout helper, and the caption
 * in the room the icon leaves. Storing icons always clears the old ones first and records a size
 * for each slot. A tracker holds the hover state. Mouse moves feed it, and leaving, focus loss,
 * window deactivation or the button's own disabling end it. Each change it reports triggers a
 * repaint. Colours come from the palette at construction and again on palette or style changes.
 */
#include "controls/icon_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "controls/derived_icon.h"
#include "controls/qt_paint.h"

namespace halvo {
namespace {

constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;

}  // namespace

IconButton::IconButton(QWidget* parent) : QPushButton(parent) {
  // Moves must arrive with no button held, because hover is worked out from them.
  setMouseTracking(true);
  ReadSystemColours();
  // The button takes the focus on every click, keyboard ones included.
  connect(this, &QAbstractButton::clicked, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void IconButton::ReadSystemColours() {
  const QPalette& pal = palette();
  colours_ = ButtonColours::FromSystem(FromQColor(pal.color(QPalette::Button)),
                                       FromQColor(pal.color(QPalette::ButtonText)));
}

int IconButton::SetStateIcons(const QImage& normalIcon, const QImage& idleIcon) {
  return StoreIcons(normalIcon, idleIcon, false);
}

int IconButton::SetStateIcons(const QImage& normalIcon, IconDerivation idleIcon) {
  // With no normal icon nothing is derived and the icons are only cleared.
  if (normalIcon.isNull()) return StoreIcons(normalIcon, QImage(), false);
  // Passing true makes a failed derivation answer kIconsFailed rather than leave the normal icon
  // alone.
  return StoreIcons(normalIcon, DeriveIcon(normalIcon, idleIcon), true);
}

int IconButton::StoreIcons(const QImage& normalIcon, const QImage& idleIcon, bool idleRequested) {
  // The old icons go before any check, so a failed call leaves the button with no icons at all.
  ReleaseIcons();
  update();
  if (normalIcon.isNull()) return kIconsSet;
  if (idleRequested && idleIcon.isNull()) return kIconsFailed;
  icons_[0] = normalIcon;
  recordedSizes_[0] = RecordIconSize(normalIcon.width(), normalIcon.height());
  if (!idleIcon.isNull()) {
    icons_[1] = idleIcon;
    recordedSizes_[1] = RecordIconSize(idleIcon.width(), idleIcon.height());
  }
  return kIconsSet;
}

void IconButton::ReleaseIcons() {
  for (int slot = 0; slot < 2; ++slot) {
    icons_[slot] = QImage();
    recordedSizes_[slot] = {};
  }
}

int IconButton::ShiftHoverBackground(std::int16_t offset) {
  // The free function checks the offset and adjusts the colours; a repaint follows only an
  // accepted shift.
  const int answer = halvo::ShiftHoverBackground(colours_, offset);
  if (answer == kShiftAccepted) update();
  return answer;
}

void IconButton::SetTooltip(const QString& text) {
  if (text.isNull()) return;
  setToolTip(text);
}

void IconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ButtonPaintState state{hover_.hovering(), isDown(), hasFocus()};
  const QRect r = rect();
  PaintFace(painter, r, state);
  PaintEdge(painter, r, state);
  // This starts as the whole button; PaintIcon narrows it to what the layout leaves for the
  // caption.
  QRect caption = r;
  if (!icons_[0].isNull()) PaintIcon(painter, state, caption);
  if (!text().isEmpty()) PaintCaption(painter, caption, state);
}

void IconButton::PaintFace(QPainter& painter, const QRect& r, ButtonPaintState state) {
  painter.fillRect(r, ToQColor(FaceColour(colours_, state)));
}

void IconButton::PaintEdge(QPainter& painter, const QRect& r, ButtonPaintState state) {
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  switch (EdgeFor(state)) {
    case ButtonEdge::Sunken:
      Draw3dRect(painter, r, shadow, light);
      break;
    case ButtonEdge::Raised:
      Draw3dRect(painter, r, light, shadow);
      break;
    case ButtonEdge::None:
      break;
  }
}

void IconButton::PaintIcon(QPainter& painter, ButtonPaintState state, QRect& caption) {
  const int slot = IconSlotFor(state, !icons_[1].isNull());
  // The layout works from the size recorded when the icon was stored, not from the image.
  const IconLayout layout = PlaceIcon({.item = ToControlRect(rect()),
                                       .icon = recordedSizes_[slot],
                                       .hasCaption = !text().isEmpty(),
                                       .imageMargin = {imageMargin_.x(), imageMargin_.y()},
                                       .pressedShift = {pressedShift_.x(), pressedShift_.y()},
                                       .pressed = state.pressed});
  caption = ToQRect(layout.caption);
  const QPoint at(layout.iconTopLeft.x, layout.iconTopLeft.y);
  if (isEnabled()) {
    painter.drawImage(at, icons_[slot]);
    return;
  }
  // When disabled, the style makes a greyed copy of the icon, and the option carries this widget's
  // palette and state.
  QStyleOption option;
  option.initFrom(this);
  painter.drawPixmap(
      at, style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(icons_[slot]), &option));
}

void IconButton::PaintCaption(QPainter& painter, QRect caption, ButtonPaintState state) {
  // The caption moves by pressedShift_, (1, 1) by default, so a press moves it down and to the
  // right.
  if (state.pressed) caption.translate(pressedShift_);
  // The wrapped text is measured inside the caption box so it can be centred there as one block.
  const QRect measured = painter.fontMetrics().boundingRect(caption, kCaptionFlags, text());
  const QRect centred =
      ToQRect(CentreCaption(ToControlRect(caption), measured.width(), measured.height()));
  // Disabled text is drawn twice, a light copy one pixel down and right and then the dark text
  // over it, giving an etched look.
  if (!isEnabled()) {
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(centred.translated(1, 1), kCaptionFlags, text());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(centred, kCaptionFlags, text());
    return;
  }
  painter.setPen(ToQColor(CaptionColour(colours_, state)));
  painter.drawText(centred, kCaptionFlags, text());
}

void IconButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  const bool over = IsUnderMouse(event->globalPosition().toPoint());
  // The tracker also learns whether the left button is held; a repaint follows only when it
  // reports a change.
  if (hover_.OnMouseMove(over, event->buttons().testFlag(Qt::LeftButton))) update();
}

bool IconButton::IsUnderMouse(const QPoint& globalPos) const {
  // While the button holds the mouse its moves arrive from anywhere, so the
  // position decides, and a window lying over the button hides it.
  if (!rect().contains(mapFromGlobal(globalPos))) return false;
  // widgetAt answers the topmost widget at the point, so any other widget there, even a child,
  // means the button is not hovered.
  const QWidget* top = QApplication::widgetAt(globalPos);
  return top == nullptr || top == this;
}

void IconButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click is a press like any other.
  if (!isDown()) QPushButton::mousePressEvent(event);
}

void IconButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  EndHover();
}

void IconButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  EndHover();
}

bool IconButton::event(QEvent* event) {
  const bool handled = QPushButton::event(event);
  // Child widgets learn of their window's deactivation by this event.
  if (event->type() == QEvent::WindowDeactivate) EndHover();
  return handled;
}

void IconButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
      // Only when this button itself is disabled, not when its window is.
      if (!isEnabled() && testAttribute(Qt::WA_ForceDisabled)) {
        PassFocusOn();
        EndHover();
      }
      break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      ReadSystemColours();
      update();
      break;
    default:
      break;
  }
}

void IconButton::EndHover() {
  if (hover_.End()) update();
}

void IconButton::PassFocusOn() {
  // The next tab stop after this button takes the focus, had it the focus or
  // not; with none, the window takes it.
  QWidget* const top = window();
  // This walks the focus chain once around and stops on coming back to this button.
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    // A candidate must share this window, be enabled, be visible within it and accept tab focus.
    if (next->window() == top && next->isEnabled() && next->isVisibleTo(top) &&
        (next->focusPolicy() & Qt::TabFocus)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  // When the button is itself the window, there is nowhere else for focus to go.
  if (top != this) top->setFocus(Qt::OtherFocusReason);
}

}  // namespace halvo
