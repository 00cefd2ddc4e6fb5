// Transport buttons, speed ladder, frame steps, zoom and panning.
#include <QLabel>
#include <QScrollBar>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "language/qt_text.h"
#include "playback/picture_placement.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

// Written with the active language's speed label, like the other labelled panes.
void PlayerWindow::ShowSpeed(std::u16string_view speedText) {
  SetPane(StatusPane::Speed, state_->labels.speedLabel, speedText);
}

void PlayerWindow::BackPlay() {
  if (!playlist_->empty()) playback().BackPlay();
}

void PlayerWindow::Play() {
  if (playlist_->empty()) return;
  // Sound comes back with its icon, so icon, bar and stream agree.
  volume_->Unmute();
  playback().Play();
}

// The search buttons are re-enabled only on this path; MotionSearch pauses through playback()
// directly and leaves them as they are.
void PlayerWindow::Pause() {
  if (playlist_->empty()) return;
  playback().Pause();
  widgets_.searchBack->setEnabled(true);
  widgets_.searchForward->setEnabled(true);
}

void PlayerWindow::PlayOrPause() {
  if (playback().IsMoving()) {
    Pause();
  } else {
    Play();
  }
}

// The elapsed label is set here because OnPosition leaves it alone for a stopped position at zero.
void PlayerWindow::Stop() {
  if (playlist_->empty()) return;
  playback().Stop();
  widgets_.elapsedLabel->setText(ToQString(kStoppedElapsedLabel));
}

void PlayerWindow::SpeedUp() {
  if (!playlist_->empty()) playback().Faster();
}

void PlayerWindow::SlowDown() {
  if (!playlist_->empty()) playback().Slower();
}

void PlayerWindow::StepForward() {
  if (!playlist_->empty()) playback().StepForward();
}

void PlayerWindow::StepBack() {
  if (!playlist_->empty()) playback().StepBack();
}

// Skip Backward steps a tenth of a second, several frames: reviewing needs exactly one.
void PlayerWindow::StepBackOneFrame() {
  if (!playlist_->empty()) playback().StepBackOneFrame();
}

// update() runs even with an empty playlist, so the window repaints either way; a zoom step leaves
// fit mode, since zoomFactor is then the size in force.
void PlayerWindow::ZoomIn() {
  PlayerState& s = *state_;
  if (!playlist_->empty()) {
    s.zoomFactor = NextZoomFactor(s.zoomFactor, s.videoWidth);
    s.zoomFit = false;
    ApplyZoom();
  }
  update();
}

// Ranges are set before values: setValue clamps to the current range, so a value set first could
// be cut to the old maximum.
void PlayerWindow::PlaceZoomedPicture() {
  PlayerState& s = *state_;
  PlacePicture();
  const QRect placed = widgets_.videoArea->Placement();
  const PanBars bars = PanBarsFor({placed.x(), placed.y(), placed.width(), placed.height()},
                                  s.videoWidth, s.videoHeight, s.zoomFactor, CurrentPictureFrame());
  ShowPanBars(bars.visible);
  if (bars.visible) {
    auto* horizontal = widgets_.panHorizontalBar;
    auto* vertical = widgets_.panVerticalBar;
    vertical->setRange(0, bars.verticalMaximum);
    horizontal->setRange(0, bars.horizontalMaximum);
    horizontal->setValue(bars.horizontalThumb);
    vertical->setValue(bars.verticalThumb);
  }
}

// Both bars are read into the state first, so the axis not being moved also has its current offset
// when the placement is rebuilt.
void PlayerWindow::PanPicture(QScrollBar* bar, int action) {
  PlayerState& s = *state_;
  const QRect placed = widgets_.videoArea->Placement();
  auto* horizontal = widgets_.panHorizontalBar;
  auto* vertical = widgets_.panVerticalBar;
  s.panX = horizontal->value();
  s.panY = vertical->value();
  ScrollCode code = ScrollCode::EndScroll;
  switch (action) {
    case -1:  // the thumb was dropped
      code = ScrollCode::ThumbPosition;
      break;
    case QAbstractSlider::SliderMove:
      code = ScrollCode::ThumbTrack;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = ScrollCode::Top;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = ScrollCode::Bottom;
      break;
    default:  // arrow and page clicks leave the offset as it is
      code = ScrollCode::LineUp;
      break;
  }
  const bool isHorizontal = bar == horizontal;
  int& offset = isHorizontal ? s.panX : s.panY;
  const PictureFrame frame = CurrentPictureFrame();
  // The extent passed to PanOffset is placement minus frame size on this axis: a placement 1280
  // wide over a frame 640 wide gives 640.
  const int extent = isHorizontal ? placed.width() - frame.width : placed.height() - frame.height;
  // sliderPosition, not value: when actionTriggered fires, the position has already moved but the
  // value has not.
  offset = PanOffset(code, offset, bar->sliderPosition(), extent);
  bar->setSliderPosition(offset);
  // Offsets are applied negated, so a panX of 100 shifts the placement 100 to the left.
  widgets_.videoArea->SetPlacement(-s.panX, -s.panY, placed.width(), placed.height());
}

}  // namespace halvo
