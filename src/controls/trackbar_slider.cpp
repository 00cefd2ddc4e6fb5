/*
 * A horizontal QSlider that starts at 0..100, with its page step tied to its range.
 */
#include "controls/trackbar_slider.h"

#include <algorithm>

namespace halvo {

TrackbarSlider::TrackbarSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, 100);
}

void TrackbarSlider::sliderChange(SliderChange change) {
  // The page is a fifth of the span and at least 1, so a range of 0..3 gives 1.
  if (change == SliderRangeChange) setPageStep(std::max(1, (maximum() - minimum()) / 5));
  QSlider::sliderChange(change);
}

}  // namespace halvo
