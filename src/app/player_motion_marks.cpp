// The player window's motion marks: the seek bar shows where the forward search would stop.
#include <QLineEdit>

#include "app/player_window.h"
#include "clip/motion_events.h"
#include "controls/seek_bar.h"
#include "controls/seek_marks.h"
#include "language/qt_text.h"
#include "playback/time_labels.h"

namespace halvo {

void PlayerWindow::ShowMotionMarks() { widgets_.seekBar->SetMarks(MotionMarks()); }

std::vector<int32_t> PlayerWindow::MotionMarks() {
  const PlayerState& s = *state_;
  if (!s.frameIndexScanned || !playback().HasClip()) return {};
  // The same frame count the search buttons walk to.
  const int64_t frames = playback().facts().frameCount;
  if (frames <= 0) return {};
  const std::u16string level = ToU16(widgets_.searchLevel->text());
  const std::vector<int64_t> events =
      MotionEvents(s.frameIndex, s.clipInfo.keyframeIndex, frames, level);
  return SeekScaleMarks(events, frames, kSeekScale);
}

}  // namespace halvo
