#pragma once

#include <QObject>

class QSlider;

namespace halvo {

class IconButton;
class PlaybackController;

// The volume bar and the Voice button. The bar sets the stream's own volume and works only while
// the open clip's sound reaches a device; Voice mutes and unmutes, its icon saying which.
class VolumeControl : public QObject {
  Q_OBJECT

 public:
  // The bar starts at the controller's volume, disabled until a clip plays sound.
  VolumeControl(QSlider& bar, IconButton& voice, PlaybackController& playback,
                QObject* parent = nullptr);

  void SetPlaysSound(bool playsSound);
  void SetVolumeFromBar();
  // Moves the bar and the stream's volume by this many twentieths of the range.
  void StepVolume(int twentieths);
  void ToggleVoice();
  // Play brings the sound back with its icon, so icon, bar and stream agree.
  void Unmute();

 private:
  QSlider& bar_;
  IconButton& voice_;
  PlaybackController& playback_;
};

}  // namespace halvo
