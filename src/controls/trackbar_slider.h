#pragma once

#include <QSlider>

namespace halvo {

// A horizontal slider that keys and groove clicks move like a trackbar: from 0 to 100 until a
// range is given, one page a fifth of the range.
class TrackbarSlider : public QSlider {
  Q_OBJECT

 public:
  explicit TrackbarSlider(QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
};

}  // namespace halvo
