// The player window's motion marks: the seek bar shows where the forward search would stop.
#include <QLineEdit>

#include "app/player_window.h"
#include "controls/seek_bar.h"
#include "controls/seek_marks.h"
#include "language/qt_text.h"
#include "playback/time_labels.h"

namespace halvo {

void PlayerWindow::ShowMotionMarks() { widgets_.seekBar->SetMarks(MotionMarks()); }

std::vector<int32_t> PlayerWindow::MotionMarks() {
  if (!playback().HasClip()) return {};
  // The same frame count the search buttons walk to.
  const int64_t frames = playback().facts().frameCount;
  const std::vector<int64_t> events =
      clipSession_.MotionEvents(frames, ToU16(widgets_.searchLevel->text()));
  return SeekScaleMarks(events, frames, kSeekScale);
}

}  // namespace halvo
