// Transport buttons, speed ladder, frame steps, zoom, panning and volume.
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>

#include "app/ctamio_dlg.h"
#include "app/status_bar.h"
#include "controls/cbutton_st.h"
#include "controls/cpro_slider_ctrl.h"
#include "language/qt_text.h"
#include "language/status_panes.h"
#include "playback/picture_placement.h"
#include "playback/speed_ladder.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

// One million ticks; Skip Backward moves back by this much at a time.
inline constexpr int64_t kTenthOfASecond = kTicksPerSecond / 10;

void CTamioDlg::ShowSpeed(std::u16string_view speedText) {
  SetPane(1, state_->labels.speedLabel, speedText);
}

void CTamioDlg::SetSeekThumb(int position) {
  seekBar()->setValue(position);
  seekBar()->SetProgress(position);
}

// Back Play runs with the graph paused: PositionTick seeks backwards on each tick while
// backPlaying is set. The speed is reset and the speed timer stopped, so a stepped fast forward
// does not seek as well.
void CTamioDlg::BackPlay() {
  if (PlaylistEmpty()) return;
  PlayerState& s = *state_;
  graph_->SetRate(1.0);
  s.speedStep = 1;
  ShowSpeed(SpeedText(1));
  speedTimer_.stop();
  positionTimer_.stop();
  s.backPlaying = true;
  graph_->SetTimeFormat(TimeFormat::kMediaTime);
  const int64_t duration = graph_->Duration().value;
  // At the very start there is nothing behind, so the thumb and the graph jump to the end first.
  if (seekBar()->value() == 0) {
    SetSeekThumb(kSeekScale);
    graph_->SetTimeFormat(TimeFormat::kMediaTime);
    graph_->SeekTo(duration);
  }
  graph_->Pause();
  // The starting point comes from the thumb: for example, thumb 5000 in a 60 s clip gives 5000 *
  // 600,000,000 / 10000 = 300,000,000 ticks.
  s.backPlayPosition = MediaPositionOfSeek(seekBar()->value(), duration);
  // The timer restarts only after backPlaying is set, so its first tick already takes the
  // back-play branch.
  positionTimer_.start();
}

void CTamioDlg::Play() {
  if (PlaylistEmpty()) return;
  PlayerState& s = *state_;
  s.backPlaying = false;
  // Both timers stop before the rate resets; the position timer restarts just before Run, so no
  // tick sees the old speed state.
  positionTimer_.stop();
  speedTimer_.stop();
  graph_->SetRate(1.0);
  s.speedStep = 1;
  ShowSpeed(SpeedText(1));
  // Sound comes back with its icon and volume, so icon, bar and mixer agree.
  if (s.muted) ToggleVoice();
  positionTimer_.start();
  graph_->Run();
}

void CTamioDlg::Pause() {
  if (PlaylistEmpty()) return;
  positionTimer_.stop();
  graph_->Pause();
  // Clearing the flag makes SpeedTick return at once and keeps IsPlaying from counting the speed
  // timer, which is not stopped here.
  state_->fastForwardActive = false;
  graph_->StopWhenReady();
  control(ControlId::SearchBack)->setEnabled(true);
  control(ControlId::SearchForward)->setEnabled(true);
}

// Playback counts in three ways: the graph is running, the stepped fast forward is ticking, or
// Back Play is ticking.
bool CTamioDlg::IsPlaying() const {
  const PlayerState& s = *state_;
  return graph_->IsRunning() || (s.fastForwardActive && speedTimer_.isActive()) ||
         (s.backPlaying && positionTimer_.isActive());
}

void CTamioDlg::PlayOrPause() {
  if (IsPlaying()) {
    Pause();
  } else {
    Play();
  }
}

void CTamioDlg::Stop() {
  if (PlaylistEmpty()) return;
  // Stop, seek to 0, then run and pause: the graph ends paused at the start instead of stopped,
  // ready for Play.
  graph_->Stop();
  graph_->SetTimeFormat(TimeFormat::kMediaTime);
  graph_->SeekTo(0);
  graph_->Run();
  graph_->Pause();
  // The moment of running may already have shown the next frame: back to the first.
  graph_->SeekTo(0);
  graph_->StopWhenReady();
  positionTimer_.stop();
  speedTimer_.stop();
  graph_->SetRate(1.0);
  // The labels, seek position and thumb are reset directly, because the position timer is stopped
  // and would not update them.
  control<QLabel>(ControlId::ElapsedTime)->setText(ToQString(kStoppedElapsedLabel));
  state_->seekPosition = 0;
  SetSeekThumb(0);
  ShowTimeOfDay(0);
}

void CTamioDlg::SpeedUp() {
  if (PlaylistEmpty()) return;
  PlayerState& s = *state_;
  graph_->SetTimeFormat(TimeFormat::kFrame);
  // The current frame is read and sought back to, so the stepped fast forward starts from where
  // the picture is.
  s.fastForwardFrame = graph_->CurrentPosition().value;
  graph_->SeekTo(s.fastForwardFrame);
  // The ladder goes 0 -> 1, 1 -> 2, 16 -> 32, and 32 wraps back to 1, which returns to normal
  // playback at rate 1.
  s.speedStep = NextFasterStep(s.speedStep);
  positionTimer_.start();
  s.fastForwardActive = true;
  s.backPlaying = false;
  if (s.speedStep == kNormalSpeed) {
    ShowSpeed(SpeedText(1));
    speedTimer_.stop();
    graph_->SetRate(1.0);
    graph_->Run();
  } else {
    ShowSpeed(SpeedText(s.speedStep));
    // For steps 2..32 the graph keeps its state, and SpeedTick does the moving on each tick of the
    // speed timer.
    speedTimer_.start();
  }
}

void CTamioDlg::SlowDown() {
  if (PlaylistEmpty()) return;
  PlayerState& s = *state_;
  // For example, 2 -> 1 resumes normal play, 1 -> 0 plays at half rate, and 0 stays at 0.
  s.speedStep = NextSlowerStep(s.speedStep);
  if (s.speedStep == kNormalSpeed) {
    ShowSpeed(SpeedText(1));
    speedTimer_.stop();
    graph_->SetRate(1.0);
    graph_->Run();
  } else if (s.speedStep == kHalfSpeed) {
    speedTimer_.stop();
    positionTimer_.start();
    graph_->SetRate(0.5);
    graph_->Run();
    ShowSpeed(SpeedText(kHalfSpeed));
  } else {
    ShowSpeed(SpeedText(s.speedStep));
    speedTimer_.start();
  }
}

// Each tick reads the current frame, adds FastForwardFrames and seeks there, paused. Read in frame
// format, the duration is the clip's length in frames. For example, at 30 fps and step 8 a tick
// jumps 48 frames; from frame 1000 of 1030 the next frame, 1048, is past the end, so it wraps to
// 0.
void CTamioDlg::SpeedTick() {
  PlayerState& s = *state_;
  if (!s.fastForwardActive || graph_ == nullptr || !graph_->IsOpen()) return;
  graph_->SetTimeFormat(TimeFormat::kFrame);
  s.fastForwardFrame = graph_->CurrentPosition().value;
  const int64_t clipFrames = graph_->Duration().value;
  s.fastForwardFrame = NextFastForwardFrame(
      s.fastForwardFrame, FastForwardFrames(s.clipInfo.frameRateText, s.speedStep), clipFrames);
  graph_->SeekTo(s.fastForwardFrame);
  graph_->Pause();
}

void CTamioDlg::StepForward() {
  if (PlaylistEmpty()) return;
  graph_->Pause();
  graph_->SetRate(1.0);
  state_->speedStep = 1;
  ShowSpeed(SpeedText(1));
  speedTimer_.stop();
  // The graph is paused and the speed reset first, so the step moves exactly one frame and then
  // holds.
  graph_->StepOneFrame();
}

void CTamioDlg::StepBack() {
  if (PlaylistEmpty()) return;
  graph_->SetRate(1.0);
  state_->speedStep = 1;
  ShowSpeed(SpeedText(1));
  speedTimer_.stop();
  state_->backPlaying = false;
  graph_->SetTimeFormat(TimeFormat::kMediaTime);
  const int64_t position = graph_->CurrentPosition().value - kTenthOfASecond;
  graph_->SetTimeFormat(TimeFormat::kMediaTime);
  graph_->SeekTo(position);
  graph_->Pause();
}

// Skip Backward steps a tenth of a second, several frames: reviewing needs exactly one.
void CTamioDlg::StepBackOneFrame() {
  if (PlaylistEmpty()) return;
  PlayerState& s = *state_;
  graph_->Pause();
  graph_->SetRate(1.0);
  s.speedStep = 1;
  ShowSpeed(SpeedText(1));
  speedTimer_.stop();
  s.fastForwardActive = false;
  s.backPlaying = false;
  graph_->SetTimeFormat(TimeFormat::kFrame);
  const MediaValue<int64_t> frame = graph_->CurrentPosition();
  // At frame 0, or when the position cannot be read, the picture stays where it is.
  if (frame.ok() && frame.value > 0) graph_->SeekTo(frame.value - 1);
  graph_->SetTimeFormat(TimeFormat::kMediaTime);
}

void CTamioDlg::ZoomIn() {
  PlayerState& s = *state_;
  if (!PlaylistEmpty()) {
    // The next zoom factor depends on the video width; pane 2 then shows it.
    s.zoomFactor = NextZoomFactor(s.zoomFactor, s.videoWidth);
    PlaceZoomedPicture();
    SetPane(2, s.labels.zoomLabel, ZoomText(s.zoomFactor));
  }
  update();
}

void CTamioDlg::PlaceZoomedPicture() {
  PlayerState& s = *state_;
  // The picture is placed first; the pan bars are then sized from the rectangle the video area
  // actually holds.
  PlacePicture();
  const QRect placed = videoArea()->Placement();
  const PanBars bars = PanBarsFor({placed.x(), placed.y(), placed.width(), placed.height()},
                                  s.videoWidth, s.videoHeight, s.zoomFactor, CurrentPictureFrame());
  ShowPanBars(bars.visible);
  if (bars.visible) {
    auto* horizontal = control<QScrollBar>(ControlId::PanHorizontalBar);
    auto* vertical = control<QScrollBar>(ControlId::PanVerticalBar);
    // Ranges are set before values, because a scroll bar clamps a value to its current range.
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
  // Both offsets are re-read from their bars, so the axis not being moved keeps what its bar
  // shows.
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
  // The extent is how far the placed picture exceeds the visible frame along this bar's axis;
  // PanOffset keeps the offset within it.
  const int extent = isHorizontal ? placed.width() - frame.width : placed.height() - frame.height;
  offset = PanOffset(code, offset, bar->sliderPosition(), extent);
  bar->setSliderPosition(offset);
  // The offsets are negated, so moving a thumb right or down shows more of the picture's right or
  // bottom.
  videoArea()->SetPlacement(-s.panX, -s.panY, placed.width(), placed.height());
}

void CTamioDlg::SetUpVolume() {
  PlayerState& s = *state_;
  // Every mixer field is reset, so nothing is left over from an earlier setup.
  s.mixer = MixerFields{};
  QSlider& bar = *volumeBar();
  VolumeMixer* mixer = services_.mixer.get();
  // A missing mixer service counts as no device.
  const MixerOpenResult opened = mixer != nullptr ? mixer->Open() : MixerOpenResult::kNoDevice;
  // A failed open counts one device and leaves the bar enabled, but mixerOpen stays false, so the
  // volume methods do nothing.
  if (opened == MixerOpenResult::kOpenFailed) {
    s.mixer.mixerDeviceCount = 1;
  } else if (opened != MixerOpenResult::kOpened) {
    // Any other result that is not an open mixer disables the bar; only kNoDevice counts zero
    // devices.
    s.mixer.mixerDeviceCount = opened == MixerOpenResult::kNoDevice ? 0 : 1;
    bar.setEnabled(false);
  } else {
    s.mixer.mixerDeviceCount = 1;
    s.mixer.mixerOpen = true;
    s.mixer.volumeMinimum = mixer->Minimum();
    s.mixer.volumeMaximum = mixer->Maximum();
    bar.setRange(static_cast<int>(s.mixer.volumeMinimum), static_cast<int>(s.mixer.volumeMaximum));
    // When the volume cannot be read, the bar keeps its value.
    if (const auto volume = mixer->Volume()) bar.setValue(static_cast<int>(*volume));
  }
  // This saved volume is what ToggleVoice restores on unmute; it is 0 when unreadable.
  if (s.mixer.mixerOpen) s.savedVolume = mixer->Volume().value_or(0);
}

void CTamioDlg::SetVolumeFromBar() {
  if (!state_->mixer.mixerOpen) return;
  services_.mixer->SetVolume(static_cast<uint32_t>(volumeBar()->sliderPosition()));
}

void CTamioDlg::StepVolume(int twentieths) {
  QSlider& bar = *volumeBar();
  if (!state_->mixer.mixerOpen) return;
  // One step is a twentieth of the bar's range, at least 1: for example, 0..65535 gives 3276, and
  // 0..10 gives 10 / 20 = 0, raised to 1.
  const int step = std::max(1, (bar.maximum() - bar.minimum()) / 20);
  bar.setValue(bar.value() + twentieths * step);  // the bar keeps it within its range
  SetVolumeFromBar();
}

void CTamioDlg::ToggleVoice() {
  PlayerState& s = *state_;
  VolumeMixer* mixer = s.mixer.mixerOpen ? services_.mixer.get() : nullptr;
  // Unmuting restores the saved volume; muting first saves the current one, then sets 0. The icon
  // and the flag change even without an open mixer.
  if (s.muted) {
    SetVoiceIcon(IconId::Voice);
    if (mixer != nullptr) mixer->SetVolume(s.savedVolume);
    s.muted = false;
  } else {
    if (mixer != nullptr) {
      if (const auto volume = mixer->Volume()) s.savedVolume = *volume;
      mixer->SetVolume(0);
    }
    SetVoiceIcon(IconId::VoiceMuted);
    s.muted = true;
  }
}

}  // namespace halvo
