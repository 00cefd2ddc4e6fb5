#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>
#include <mutex>

#include "platform/media/video_frame_sink.h"

namespace halvo {

class X11ShmPresenter;

// The video area's own X11 window, laid over the whole area: each picture goes to the screen
// from the decoding thread through shared memory, so the UI thread does nothing per picture.
// It paints exactly what the area would (black with the picture in its rectangle); mouse and
// keys pass through to the area. Elsewhere (Wayland, no shared memory) the area paints itself.
class DirectPictureWindow : public QWidget {
  Q_OBJECT

 public:
  // A new child over the area, or nullptr where pictures cannot go this way (not X11, or
  // HALVO_VIDEO_OUTPUT=widget).
  static DirectPictureWindow* Attach(QWidget* area);
  ~DirectPictureWindow() override;

  // UI thread: where the picture goes, as the area's placement and fit.
  void SetPlacement(const QRect& placement, bool fit);
  // Any thread: shows the picture; false when it cannot go this way (the area must paint it).
  bool Present(const VideoFrame& frame);
  // UI thread: no picture, only black.
  void Clear();

  QPaintEngine* paintEngine() const override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DirectPictureWindow(QWidget* area);
  void OpenPresenter();
  QRect TargetFor(const VideoFrame& frame) const;
  // With the mutex held.
  void ShowPicture();
  void Redraw();

  std::mutex mutex_;  // guards all below
  std::unique_ptr<X11ShmPresenter> presenter_;
  bool failed_ = false;
  VideoFrame frame_;
  QRect placement_;
  bool fit_ = false;
  QSize size_;
  QRect shown_;  // where the picture was shown; everything else in the window is black
};

}  // namespace halvo
