#include "playback/video_area_widget.h"

#include <QImage>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

#include "playback/direct_picture_window.h"
#include "playback/picture_placement.h"
#include "playback/picture_scaler.h"

namespace halvo {

VideoAreaWidget::VideoAreaWidget(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted by paintEvent: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  direct_ = DirectPictureWindow::Attach(this);
}

void VideoAreaWidget::SetPlacement(int left, int top, int width, int height) {
  placement_ = QRect(left, top, width, height);
  if (direct_ != nullptr) direct_->SetPlacement(placement_, fit_);
  update();
}

QRect VideoAreaWidget::Placement() const { return placement_; }

void VideoAreaWidget::SetFitToArea(bool fit) {
  fit_ = fit;
  if (direct_ != nullptr) direct_->SetPlacement(placement_, fit_);
  update();
}

QRect VideoAreaWidget::RectFor(const VideoFrame& frame) const {
  if (frame.pixels == nullptr) return {};
  if (!fit_) return placement_;
  const PicturePlacement p = FitPicture(frame.width, frame.height, width(), height());
  return {p.left, p.top, p.width, p.height};
}

QRect VideoAreaWidget::PictureRect() const {
  std::lock_guard lock(mutex_);
  return RectFor(frame_);
}

bool VideoAreaWidget::HasPicture() const {
  std::lock_guard lock(mutex_);
  return frame_.pixels != nullptr;
}

void VideoAreaWidget::Reset(uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    generation_ = generation;
    frame_ = {};
  }
  if (direct_ != nullptr) direct_->Clear();
  update();
}

void VideoAreaWidget::PresentFrame(VideoFrame frame) {
  VideoFrame replaced;  // released outside the lock
  {
    std::lock_guard lock(mutex_);
    if (frame.generation != generation_ || generation_ == 0) return;
    // A picture of another size leaves parts of the old one outside its rectangle.
    if (frame_.width != frame.width || frame_.height != frame.height) wholeRepaintDue_ = true;
    replaced = std::exchange(frame_, std::move(frame));
    if (direct_ != nullptr && direct_->Present(frame_)) return;  // on screen without a repaint
    if (repaintQueued_) return;
    repaintQueued_ = true;
  }
  // One queued repaint at a time: frames arriving meanwhile only replace the newest picture.
  QMetaObject::invokeMethod(this, &VideoAreaWidget::RepaintNewestPicture, Qt::QueuedConnection);
}

void VideoAreaWidget::RepaintNewestPicture() {
  QRect picture;
  bool whole = false;
  {
    std::lock_guard lock(mutex_);
    repaintQueued_ = false;
    whole = std::exchange(wholeRepaintDue_, false);
    picture = RectFor(frame_);
  }
  // From frame to frame only the picture changes; the black around it stays as painted.
  if (whole) {
    update();
  } else {
    update(picture & rect());
  }
}

void VideoAreaWidget::paintEvent(QPaintEvent* event) {
  VideoFrame frame;
  {
    std::lock_guard lock(mutex_);
    frame = frame_;
  }
  const QRect target = RectFor(frame);
  QPainter painter(this);
  // Black only around the picture: every pixel is painted once.
  for (const QRect& band : event->region().subtracted(target)) painter.fillRect(band, Qt::black);
  if (target.isEmpty()) return;
  if (target.size() != QSize(frame.width, frame.height) &&
      ScaleIntoDevice(painter, frame, target, event->region())) {
    return;
  }
  const QImage picture(frame.pixels.get(), frame.width, frame.height, frame.stride,
                       QImage::Format_RGB32);
  painter.setClipRegion(event->region());
  painter.drawImage(target, picture);
}

// QPainter scales pixel by pixel; ours scales each picture row once and copies it to the rows
// that repeat it, which keeps a full-screen picture close to the cost of a copy. It writes
// straight into the image the painter paints on (the window's backing store), when it is one.
bool VideoAreaWidget::ScaleIntoDevice(QPainter& painter, const VideoFrame& frame,
                                      const QRect& target, const QRegion& region) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || image->devicePixelRatio() != 1.0 ||
      (image->format() != QImage::Format_RGB32 &&
       image->format() != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
  painter.end();
  const QRect placed = target.translated(offset);
  const SourcePixels source{frame.pixels.get(), frame.width, frame.height, frame.stride};
  const TargetPixels pixels{image->bits(), image->width(), image->height(),
                            static_cast<int>(image->bytesPerLine())};
  for (const QRect& band : region) {
    const QRect clip = band.translated(offset);
    ScaleNearest(source, pixels, {placed.x(), placed.y(), placed.width(), placed.height()},
                 {clip.x(), clip.y(), clip.width(), clip.height()});
  }
  return true;
}

}  // namespace halvo
