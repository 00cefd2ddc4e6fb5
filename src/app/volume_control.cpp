/*
 * Maps the slider's 0–100 range onto the controller's 0.0–1.0 volume and keeps the Voice icon
 * matching the controller's mute state. Volume changes reach the stream only while the bar is
 * enabled.
 */
#include "app/volume_control.h"

#include <QSlider>

#include "controls/icon_button.h"
#include "playback/playback_controller.h"
#include "resources/icons.h"

namespace halvo {

VolumeControl::VolumeControl(QSlider& bar, IconButton& voice, PlaybackController& playback,
                             QObject* parent)
    : QObject(parent), bar_(bar), voice_(voice), playback_(playback) {
  bar_.setRange(0, 100);
  bar_.setValue(static_cast<int>(playback_.volume() * 100));
  bar_.setEnabled(false);
}

void VolumeControl::SetPlaysSound(bool playsSound) { bar_.setEnabled(playsSound); }

void VolumeControl::SetVolumeFromBar() {
  if (bar_.isEnabled()) playback_.SetVolume(bar_.sliderPosition() / 100.0);
}

void VolumeControl::StepVolume(int twentieths) {
  if (!bar_.isEnabled()) return;
  // From 50, StepVolume(-2) sets 40, and SetVolumeFromBar passes 0.4 to the stream.
  bar_.setValue(bar_.value() + twentieths * 5);  // the bar keeps it within its range
  SetVolumeFromBar();
}

void VolumeControl::ToggleVoice() {
  const bool muted = !playback_.muted();
  playback_.SetMuted(muted);
  // The icon follows the mute state just set, so ToggleVoice and Unmute keep it in step with
  // playback.
  voice_.SetStateIcons(IconImage(muted ? IconId::VoiceMuted : IconId::Voice), ICON_DERIVE_DIMMED);
}

void VolumeControl::Unmute() {
  if (playback_.muted()) ToggleVoice();
}

}  // namespace halvo
