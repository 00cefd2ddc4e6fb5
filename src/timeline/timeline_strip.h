#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "timeline/card_timeline.h"
#include "timeline/thumbnail_provider.h"
#include "timeline/timeline_view.h"

namespace halvo {

// The card as one strip: each clip a block, the gaps between them, motion marks, the in and
// out points, the current position, and the stretches motion-only play skips dimmed. A click
// asks to go to that time; hovering shows the time of day (with the date on a card of several
// days) and a picture of that frame; the wheel zooms from the whole card down to a minute and
// dragging pans.
class TimelineStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TimelineStrip(QWidget* parent = nullptr);

  // Shows the whole card; marks, points, position and dimming are cleared.
  void SetTimeline(CardTimeline timeline);
  void SetMarks(std::vector<CardTime> marks);
  void SetInOut(std::optional<CardTime> in, std::optional<CardTime> out);
  void SetPosition(std::optional<CardTime> position);
  void SetSkipped(std::vector<TimeSpan> skipped);
  // Where the hover pictures come from; not owned, may be null.
  void SetThumbnailProvider(ThumbnailProvider* provider);

  const CardTimeline& timeline() const { return timeline_; }
  const TimelineView& view() const { return view_; }
  const std::vector<TimeSpan>& skipped() const { return skipped_; }
  // The hover box: the time of day and the frame's picture.
  const QLabel& hoverBox() const { return *hoverBox_; }

  QSize sizeHint() const override;

 signals:
  // A click on the strip; the window finds the clip and frame with CardTimeline::At.
  void goTo(halvo::CardTime time);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Hover(double x, QPoint globalPos);
  void ShowPicture(CardPosition position, const QImage& picture);
  QString TimeText(CardTime time) const;

  CardTimeline timeline_;
  TimelineView view_;
  std::vector<CardTime> marks_;
  std::optional<CardTime> in_;
  std::optional<CardTime> out_;
  std::optional<CardTime> position_;
  std::vector<TimeSpan> skipped_;
  QPointer<ThumbnailProvider> provider_;
  QLabel* hoverBox_;
  QString hoverText_;
  std::optional<CardPosition> hovered_;
  std::optional<double> pressX_;
  bool dragging_ = false;
};

}  // namespace halvo
