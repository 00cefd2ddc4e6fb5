// Transport buttons, speed ladder, frame steps, zoom, panning and volume.
#include <QLabel>
#include <QScrollBar>
#include <QSlider>

#include "app/ctamio_dlg.h"
#include "app/status_bar.h"
#include "controls/cbutton_st.h"
#include "controls/cpro_slider_ctrl.h"
#include "language/qt_text.h"
#include "language/status_panes.h"
#include "playback/picture_placement.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

void CTamioDlg::ShowSpeed(std::u16string_view speedText) {
  SetPane(1, state_->labels.speedLabel, speedText);
}

void CTamioDlg::BackPlay() {
  if (!PlaylistEmpty()) playback().BackPlay();
}

void CTamioDlg::Play() {
  if (PlaylistEmpty()) return;
  // Sound comes back with its icon, so icon, bar and stream agree.
  if (playback().muted()) ToggleVoice();
  playback().Play();
}

void CTamioDlg::Pause() {
  if (PlaylistEmpty()) return;
  playback().Pause();
  control(ControlId::SearchBack)->setEnabled(true);
  control(ControlId::SearchForward)->setEnabled(true);
}

void CTamioDlg::PlayOrPause() {
  if (playback().IsMoving()) {
    Pause();
  } else {
    Play();
  }
}

void CTamioDlg::Stop() {
  if (PlaylistEmpty()) return;
  playback().Stop();
  control<QLabel>(ControlId::ElapsedTime)->setText(ToQString(kStoppedElapsedLabel));
}

void CTamioDlg::SpeedUp() {
  if (!PlaylistEmpty()) playback().Faster();
}

void CTamioDlg::SlowDown() {
  if (!PlaylistEmpty()) playback().Slower();
}

void CTamioDlg::StepForward() {
  if (!PlaylistEmpty()) playback().StepForward();
}

void CTamioDlg::StepBack() {
  if (!PlaylistEmpty()) playback().StepBack();
}

// Skip Backward steps a tenth of a second, several frames: reviewing needs exactly one.
void CTamioDlg::StepBackOneFrame() {
  if (!PlaylistEmpty()) playback().StepBackOneFrame();
}

void CTamioDlg::ZoomIn() {
  PlayerState& s = *state_;
  if (!PlaylistEmpty()) {
    s.zoomFactor = NextZoomFactor(s.zoomFactor, s.videoWidth);
    PlaceZoomedPicture();
    SetPane(2, s.labels.zoomLabel, ZoomText(s.zoomFactor));
  }
  update();
}

void CTamioDlg::PlaceZoomedPicture() {
  PlayerState& s = *state_;
  PlacePicture();
  const QRect placed = videoArea()->Placement();
  const PanBars bars = PanBarsFor({placed.x(), placed.y(), placed.width(), placed.height()},
                                  s.videoWidth, s.videoHeight, s.zoomFactor, CurrentPictureFrame());
  ShowPanBars(bars.visible);
  if (bars.visible) {
    auto* horizontal = control<QScrollBar>(ControlId::PanHorizontalBar);
    auto* vertical = control<QScrollBar>(ControlId::PanVerticalBar);
    vertical->setRange(0, bars.verticalMaximum);
    horizontal->setRange(0, bars.horizontalMaximum);
    horizontal->setValue(bars.horizontalThumb);
    vertical->setValue(bars.verticalThumb);
  }
}

void CTamioDlg::PanPicture(QScrollBar* bar, int action) {
  PlayerState& s = *state_;
  const QRect placed = videoArea()->Placement();
  auto* horizontal = control<QScrollBar>(ControlId::PanHorizontalBar);
  auto* vertical = control<QScrollBar>(ControlId::PanVerticalBar);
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
  videoArea()->SetPlacement(-s.panX, -s.panY, placed.width(), placed.height());
}

// The bar sets the stream's own volume; it is usable once a clip's sound reaches a device.
void CTamioDlg::SetUpVolume() {
  QSlider& bar = *volumeBar();
  bar.setRange(0, 100);
  bar.setValue(static_cast<int>(playback().volume() * 100));
  bar.setEnabled(false);
}

void CTamioDlg::SetVolumeFromBar() {
  if (volumeBar()->isEnabled()) playback().SetVolume(volumeBar()->sliderPosition() / 100.0);
}

void CTamioDlg::StepVolume(int twentieths) {
  QSlider& bar = *volumeBar();
  if (!bar.isEnabled()) return;
  bar.setValue(bar.value() + twentieths * 5);  // the bar keeps it within its range
  SetVolumeFromBar();
}

void CTamioDlg::ToggleVoice() {
  const bool muted = !playback().muted();
  playback().SetMuted(muted);
  SetVoiceIcon(muted ? IconId::VoiceMuted : IconId::Voice);
}

}  // namespace halvo
