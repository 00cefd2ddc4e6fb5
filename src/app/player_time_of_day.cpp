// The player window's time of day: the recording's start from the clip's record date, plus
// the position of the shown picture.
#include "app/player_window.h"
#include "app/status_bar.h"

namespace halvo {

std::optional<RecordClock> PlayerWindow::RecordTimeAt(int64_t position) const {
  const std::optional<RecordClock> start = RecordStartTime(state_->clipInfo.recordDateText);
  if (!start) return std::nullopt;
  return RecordedAt(*start, position);
}

void PlayerWindow::ShowTimeOfDay(int64_t position) {
  const std::optional<RecordClock> time = RecordTimeAt(position);
  statusBar_->SetPaneText(StatusPane::TimeOfDay,
                          time ? QString::fromStdString(TimeOfDayText(*time)) : QString());
}

}  // namespace halvo
