/*
 * Shows video frames in a native X11 child window over a video area, drawing through an X11
 * shared-memory presenter instead of Qt. Attach makes one only on the xcb platform unless the
 * environment asks for the widget path; the presenter opens on show or on a new window ID, and if
 * it cannot, the window hides for good and the area paints instead. The mutex serializes Present,
 * SetPlacement and Clear with the Qt event handlers. Redraw paints the black around the picture,
 * and ShowPicture copies or scales the frame into the presenter's canvas.
 */
#include "playback/direct_picture_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRegion>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/media/x11_shm_presenter.h"
#include "playback/picture_placement.h"
#include "playback/picture_scaler.h"

namespace halvo {
namespace {

bool WidgetPathChosen() {
  const char* choice = std::getenv("HALVO_VIDEO_OUTPUT");
  // Only the exact value "widget" selects the widget path.
  return choice != nullptr && std::strcmp(choice, "widget") == 0;
}

std::vector<X11ShmPresenter::Rect> RectsOf(const QRegion& region) {
  std::vector<X11ShmPresenter::Rect> rects;
  // A region with a hole splits into several rectangles: an 800x600 area minus a centred 800x450
  // picture gives two strips.
  for (const QRect& r : region) rects.push_back({r.x(), r.y(), r.width(), r.height()});
  return rects;
}

}  // namespace

DirectPictureWindow* DirectPictureWindow::Attach(QWidget* area) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || WidgetPathChosen()) {
    // Null tells the caller to paint the pictures itself.
    return nullptr;
  }
  return new DirectPictureWindow(area);
}

DirectPictureWindow::DirectPictureWindow(QWidget* area) : QWidget(area) {
  // Our own X window, painted by us alone: Qt neither clears it nor flushes its backing store
  // into it.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(area->rect());
  size_ = area->size();
  // The filter keeps this window the size of the area whenever the area is resized.
  area->installEventFilter(this);
}

DirectPictureWindow::~DirectPictureWindow() {
  std::lock_guard lock(mutex_);
  presenter_.reset();
}

// With WA_PaintOnScreen, a null engine keeps Qt from painting into the window at all.
QPaintEngine* DirectPictureWindow::paintEngine() const { return nullptr; }

bool DirectPictureWindow::event(QEvent* event) {
  // A new X window (the window was made again): the old one's connection shows nothing.
  if (event->type() == QEvent::WinIdChange && isVisible()) {
    {
      std::lock_guard lock(mutex_);
      // OpenPresenter returns early while a presenter exists, so the old one must go first.
      presenter_.reset();
    }
    OpenPresenter();
  }
  return QWidget::event(event);
}

void DirectPictureWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  OpenPresenter();
}

void DirectPictureWindow::OpenPresenter() {
  // The pointer goes to the area below, as if this window were not there.
  if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowTransparentForInput);
  std::lock_guard lock(mutex_);
  // failed_ is never cleared: after one failure no presenter is tried again.
  if (presenter_ || failed_) return;
  presenter_ = X11ShmPresenter::Open(static_cast<uint32_t>(winId()));
  if (presenter_) {
    Redraw();
    return;
  }
  failed_ = true;
  // The area paints the pictures itself from now on, the one it holds included.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Runs from the event loop after the current event handler has returned.
        hide();
        parentWidget()->update();
      },
      Qt::QueuedConnection);
}

void DirectPictureWindow::SetPlacement(const QRect& placement, bool fit) {
  std::lock_guard lock(mutex_);
  placement_ = placement;
  fit_ = fit;
  Redraw();
}

bool DirectPictureWindow::Present(const VideoFrame& frame) {
  std::lock_guard lock(mutex_);
  // The frame is kept even without a presenter, so one opened later draws it; false tells the
  // caller to paint it itself.
  frame_ = frame;
  if (!presenter_) return false;
  ShowPicture();
  return true;
}

void DirectPictureWindow::Clear() {
  std::lock_guard lock(mutex_);
  frame_ = {};
  Redraw();
}

void DirectPictureWindow::paintEvent(QPaintEvent*) {
  std::lock_guard lock(mutex_);
  Redraw();
}

void DirectPictureWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  std::lock_guard lock(mutex_);
  // size_ is the copy the drawing code reads under the lock.
  size_ = size();
  Redraw();
}

bool DirectPictureWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

QRect DirectPictureWindow::TargetFor(const VideoFrame& frame) const {
  // No frame gives no target; with fit off, the placement from SetPlacement is used as is.
  if (frame.pixels == nullptr) return {};
  if (!fit_) return placement_;
  const PicturePlacement p = FitPicture(frame.width, frame.height, size_.width(), size_.height());
  return {p.left, p.top, p.width, p.height};
}

void DirectPictureWindow::Redraw() {
  if (!presenter_) return;
  // Forgetting the shown target makes ShowPicture paint the black border again.
  shown_ = QRect();
  if (frame_.pixels == nullptr) {
    presenter_->FillBlack(RectsOf(QRegion(QRect(QPoint(0, 0), size_))));
    return;
  }
  ShowPicture();
}

void DirectPictureWindow::ShowPicture() {
  const QRect target = TargetFor(frame_);
  const QRect area(QPoint(0, 0), size_);
  if (target != shown_) {
    // Only when the picture moves: from frame to frame the black around it stays as painted.
    presenter_->FillBlack(RectsOf(QRegion(area).subtracted(target)));
    shown_ = target;
  }
  // The target is clipped to the window: a 1000x600 picture at x -100 in an 800x600 window leaves
  // 800x600 visible at 0,0.
  const QRect visible = target & area;
  if (visible.isEmpty()) return;
  const std::optional<X11ShmPresenter::Canvas> canvas =
      presenter_->Draw(visible.width(), visible.height());
  if (!canvas) return;
  const SourcePixels source{frame_.pixels.get(), frame_.width, frame_.height, frame_.stride};
  if (target.size() == QSize(frame_.width, frame_.height)) {
    const int rowBytes = visible.width() * 4;
    // For that clipped picture left is 100: each row copies 800 pixels of 4 bytes, starting at
    // pixel 100.
    const int left = visible.left() - target.left();
    for (int y = 0; y < visible.height(); ++y) {
      const uint8_t* in =
          source.data + int64_t{source.stride} * (visible.top() - target.top() + y) + left * 4;
      std::memcpy(canvas->data + int64_t{canvas->stride} * y, in, rowBytes);
    }
  } else {
    const TargetPixels pixels{canvas->data, canvas->width, canvas->height, canvas->stride};
    // Relative to the canvas the picture may start left of or above 0; the scaler fills only the
    // canvas rectangle.
    const QRect placed = target.translated(-visible.topLeft());
    ScaleNearest(source, pixels, {placed.x(), placed.y(), placed.width(), placed.height()},
                 {0, 0, canvas->width, canvas->height});
  }
  // The canvas goes to the window at the visible part's top-left corner.
  presenter_->Show(visible.left(), visible.top());
}

}  // namespace halvo
