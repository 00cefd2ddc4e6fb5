#pragma once

#include <cstdint>
#include <vector>

#include "controls/progress_slider_model.h"
#include "controls/shaded_pixmaps.h"
#include "controls/trackbar_slider.h"

namespace halvo {

inline constexpr Colour kMarkColour = MakeColour(224, 32, 32);

// The seek bar: a horizontal slider that paints a sunken groove with a shaded
// progress fill growing from x = 9, and a shaded thumb whose colour tells the
// mouse state (green at rest, orange under the mouse, purple while dragged).
// The fill has its own value and maximum; a click on the groove puts the thumb under the
// pointer and drags it from there; range, keys and signals are the trackbar's own. Thin marks at
// chosen positions of the range lie under the fill and the thumb. Every change repaints only what
// it moved: the old and new thumb, the fill between its old and new right edge.
class SeekBar : public TrackbarSlider {
  Q_OBJECT

 public:
  explicit SeekBar(QWidget* parent = nullptr);

  // Stores the fill value, repaints, answers the previous value.
  std::int32_t SetProgress(std::int32_t value);
  std::int32_t progressValue() const { return model_.progressValue; }
  // The value that fills the whole groove (0: no fill). Written as a field:
  // no repaint of its own.
  std::int32_t progressMaximum() const { return model_.progressMaximum; }
  void setProgressMaximum(std::int32_t maximum) { model_.progressMaximum = maximum; }
  const ProgressSliderModel& model() const { return model_; }

  // A thin mark at each of these slider values, in order; empty: none.
  void SetMarks(std::vector<std::int32_t> values);
  const std::vector<std::int32_t>& marks() const { return marks_; }
  // The pixel column of each mark (one per column): where the thumb centre stands at its value.
  const std::vector<int>& markColumns() const { return markColumns_; }

  // One timer message of the slider: the thumb blinks light grey / blue-violet.
  // The slider's own repeat timer (a held click on the groove) arrives here.
  void TimerTick();
  void Repaint();

  QRect thumbRect() const;
  QRect channelRect() const;
  // The value whose thumb centre stands at column x.
  int ValueAt(int x) const;

 signals:
  // The pointer rests over the bar at this value (not while dragging).
  void hovered(int value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  void PaintGroove(QPainter& painter, const QRect& area);
  void PaintMarks(QPainter& painter, const QRect& area);
  void PaintThumb(QPainter& painter);
  void PlaceMarks();
  void RepaintThumb();
  QRect FillArea(std::int32_t value) const;

  ProgressSliderModel model_;
  std::vector<std::int32_t> marks_;
  std::vector<int> markColumns_;
  QRect thumbArea_;  // where the thumb was last painted or moved to
  ShadedPixmaps pixmaps_;
};

}  // namespace halvo
