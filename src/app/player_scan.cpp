// The player window's side of the clip scan: workers per clip, results on the UI thread.
#include "app/player_window.h"
#include "app/status_bar.h"
#include "clip/clip_scanner.h"
#include "clip/scan_notice.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "language/cut_short_texts.h"
#include "language/qt_text.h"

namespace halvo {

void PlayerWindow::ForgetClipScan() {
  // A scan of the previous clip hands nothing over to this one.
  scans_.CancelAll();
  PlayerState& s = *state_;
  s.frameIndex = FrameIndex();
  s.frameIndexScanned = false;
  s.clipInfo.frameRateText.clear();
  s.clipInfo.recordDateText.clear();
  s.recoveredFrames.reset();
  SetPane(StatusPane::FrameRate, s.labels.frameRateLabel, u"");
  SetPane(StatusPane::RecordDate, s.labels.recordDateLabel, u"");
  ShowMotionMarks();
}

void PlayerWindow::StartScan() {
  const PlayerState& s = *state_;
  // The window joins its workers before it goes, and Qt drops calls queued to a
  // window that is gone, so a result never reaches freed state.
  scans_.Start(s.clipPath, s.clipInfo.keyframeIndex, [this](uint64_t scan, ScanResult result) {
    QMetaObject::invokeMethod(
        this,
        [this, scan, result = std::move(result)]() mutable {
          if (scans_.IsLatest(scan)) OnScanFinished(std::move(result));
        },
        Qt::QueuedConnection);
  });
}

void PlayerWindow::ScanCurrentClip() {
  scans_.CancelAll();
  const PlayerState& s = *state_;
  OnScanFinished(ScanClip(s.clipPath, s.clipInfo.keyframeIndex));
}

void PlayerWindow::OnScanFinished(ScanResult result) {
  PlayerState& s = *state_;
  if (result.opened) {
    ApplyScanResult(result, s.clipInfo);
    s.frameIndex = std::move(result.frameIndex);
    s.frameIndexScanned = true;
    SetPane(StatusPane::FrameRate, s.labels.frameRateLabel, result.frameRatePane);
    SetPane(StatusPane::RecordDate, s.labels.recordDateLabel,
            result.recordDatePane.value_or(std::u16string()));
    if (const std::optional<std::u16string> notice = ScanNotice(s.languageId, result)) {
      s.recoveredFrames = result.videoFrames;
      ShowCutShortNotice();
    }
  }
  ShowMotionMarks();
  for (const ScanMessage& message : result.messages) ShowMessage(message.text, message.icon);
}

void PlayerWindow::ShowCutShortNotice() {
  const PlayerState& s = *state_;
  if (!s.recoveredFrames) return;
  // Beside the clip's name, which the file pane shows.
  statusBar_->SetPaneText(StatusPane::FileName,
                          QString::fromStdString(BareName(s.clipPath)) + QStringLiteral(" - ") +
                              ToQString(CutShortText(s.languageId, *s.recoveredFrames)));
}

}  // namespace halvo
