// Transport buttons, speed ladder, frame steps, zoom, panning and volume.
#include <QLabel>
#include <QScrollBar>
#include <QSlider>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "language/qt_text.h"
#include "playback/picture_placement.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

void PlayerWindow::ShowSpeed(std::u16string_view speedText) {
  SetPane(StatusPane::Speed, state_->labels.speedLabel, speedText);
}

void PlayerWindow::BackPlay() {
  if (!PlaylistEmpty()) playback().BackPlay();
}

void PlayerWindow::Play() {
  if (PlaylistEmpty()) return;
  // Sound comes back with its icon, so icon, bar and stream agree.
  if (playback().muted()) ToggleVoice();
  playback().Play();
}

void PlayerWindow::Pause() {
  if (PlaylistEmpty()) return;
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

void PlayerWindow::Stop() {
  if (PlaylistEmpty()) return;
  playback().Stop();
  widgets_.elapsedLabel->setText(ToQString(kStoppedElapsedLabel));
}

void PlayerWindow::SpeedUp() {
  if (!PlaylistEmpty()) playback().Faster();
}

void PlayerWindow::SlowDown() {
  if (!PlaylistEmpty()) playback().Slower();
}

void PlayerWindow::StepForward() {
  if (!PlaylistEmpty()) playback().StepForward();
}

void PlayerWindow::StepBack() {
  if (!PlaylistEmpty()) playback().StepBack();
}

// Skip Backward steps a tenth of a second, several frames: reviewing needs exactly one.
void PlayerWindow::StepBackOneFrame() {
  if (!PlaylistEmpty()) playback().StepBackOneFrame();
}

void PlayerWindow::ZoomIn() {
  PlayerState& s = *state_;
  if (!PlaylistEmpty()) {
    s.zoomFactor = NextZoomFactor(s.zoomFactor, s.videoWidth);
    s.zoomFit = false;
    ApplyZoom();
  }
  update();
}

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
  const int extent = isHorizontal ? placed.width() - frame.width : placed.height() - frame.height;
  offset = PanOffset(code, offset, bar->sliderPosition(), extent);
  bar->setSliderPosition(offset);
  widgets_.videoArea->SetPlacement(-s.panX, -s.panY, placed.width(), placed.height());
}

// The bar sets the stream's own volume; it is usable once a clip's sound reaches a device.
void PlayerWindow::SetUpVolume() {
  QSlider& bar = *widgets_.volumeBar;
  bar.setRange(0, 100);
  bar.setValue(static_cast<int>(playback().volume() * 100));
  bar.setEnabled(false);
}

void PlayerWindow::SetVolumeFromBar() {
  if (widgets_.volumeBar->isEnabled())
    playback().SetVolume(widgets_.volumeBar->sliderPosition() / 100.0);
}

void PlayerWindow::StepVolume(int twentieths) {
  QSlider& bar = *widgets_.volumeBar;
  if (!bar.isEnabled()) return;
  bar.setValue(bar.value() + twentieths * 5);  // the bar keeps it within its range
  SetVolumeFromBar();
}

void PlayerWindow::ToggleVoice() {
  const bool muted = !playback().muted();
  playback().SetMuted(muted);
  SetVoiceIcon(muted ? IconId::VoiceMuted : IconId::Voice);
}

}  // namespace halvo
