#pragma once

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <mutex>

#include "platform/media/video_frame_sink.h"

namespace halvo {

class DirectPictureWindow;

// The video area: black, with the newest decoded picture scaled into the placement rectangle.
// The rectangle may reach beyond the area (negative left/top); what lies outside is clipped.
// Fitted to the area (full screen), the picture is as large as fits with its aspect kept instead.
// Frames may arrive on any thread; painting happens on the UI thread.
class VideoAreaWidget : public QWidget, public FrameSink {
  Q_OBJECT

 public:
  explicit VideoAreaWidget(QWidget* parent = nullptr);

  // Where the picture goes, in the area's coordinates.
  void SetPlacement(int left, int top, int width, int height);
  QRect Placement() const;
  // Fitted, the placement is kept but not used until the fit is turned off again.
  void SetFitToArea(bool fit);
  // Where the held picture is painted now (empty without a picture).
  QRect PictureRect() const;
  // Whether a picture of the current generation is held (it is painted at the next repaint).
  bool HasPicture() const;

  void Reset(uint64_t generation) override;
  void PresentFrame(VideoFrame frame) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect RectFor(const VideoFrame& frame) const;
  bool ScaleIntoDevice(QPainter& painter, const VideoFrame& frame, const QRect& target,
                       const QRegion& region);
  void RepaintNewestPicture();

  QRect placement_;
  bool fit_ = false;
  DirectPictureWindow* direct_ = nullptr;  // child; nullptr where this widget paints pictures
  mutable std::mutex mutex_;               // guards the four below
  uint64_t generation_ = 0;
  VideoFrame frame_;
  bool repaintQueued_ = false;
  bool wholeRepaintDue_ = false;
};

}  // namespace halvo
