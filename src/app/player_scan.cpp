// The player window's side of the clip scan: the session reads the clip, the window shows
// what it found.
#include "app/player_window.h"
#include "app/status_bar.h"
#include "clip/scan_notice.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "language/cut_short_texts.h"
#include "language/qt_text.h"

namespace halvo {

void PlayerWindow::ClearScanPanes() {
  const PlayerState& s = *state_;
  SetPane(StatusPane::FrameRate, s.labels.frameRateLabel, u"");
  SetPane(StatusPane::RecordDate, s.labels.recordDateLabel, u"");
  ShowMotionMarks();
}

void PlayerWindow::ScanCurrentClip() {
  // A clip still being opened is read too.
  if (clipSession_.path() != state_->clipPath) clipSession_.Open(state_->clipPath);
  clipSession_.Rescan();
}

void PlayerWindow::OnScanDone() {
  const PlayerState& s = *state_;
  const ScanResult& result = *clipSession_.result();
  if (result.opened) {
    SetPane(StatusPane::FrameRate, s.labels.frameRateLabel, result.frameRatePane);
    SetPane(StatusPane::RecordDate, s.labels.recordDateLabel,
            result.recordDatePane.value_or(std::u16string()));
    ShowCutShortNotice();
  }
  ShowMotionMarks();
  for (const ScanMessage& message : result.messages) ShowMessage(message.text, message.icon);
}

void PlayerWindow::ShowCutShortNotice() {
  const PlayerState& s = *state_;
  const ScanResult* result = clipSession_.result();
  if (result == nullptr || !result->opened || !ScanNotice(s.languageId, *result)) return;
  // Beside the clip's name, which the file pane shows.
  statusBar_->SetPaneText(StatusPane::FileName,
                          QString::fromStdString(BareName(clipSession_.path())) +
                              QStringLiteral(" - ") +
                              ToQString(CutShortText(s.languageId, result->videoFrames)));
}

}  // namespace halvo
