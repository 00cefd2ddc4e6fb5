// The player window's time of day: the clip's record start plus the position of the shown
// picture.
#include "app/player_window.h"
#include "app/status_bar.h"

namespace halvo {

void PlayerWindow::ShowTimeOfDay(int64_t position) {
  const std::optional<RecordClock> time = clipSession_.TimeOfDayAt(position);
  statusBar_->SetPaneText(StatusPane::TimeOfDay,
                          time ? QString::fromStdString(TimeOfDayText(*time)) : QString());
}

}  // namespace halvo
