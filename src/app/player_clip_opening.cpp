// The window's side of opening a clip: the controller opens it, the window shows what it learns.
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include "app/player_template.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "clip/clip_file_check.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "controls/seek_bar.h"
#include "language/clip_problem_texts.h"
#include "language/qt_text.h"
#include "language/status_panes.h"
#include "language/text.h"
#include "platform/media/gst_decoder_check.h"
#include "platform/media/playback_problem.h"
#include "playback/picture_placement.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

// Headings of the failure box; a missing media element gets kSetFormatFailed alone.
inline constexpr std::u16string_view kSetFormatFailed = u"ERROR - Set Format Failed\n";
inline constexpr std::u16string_view kGetDurationFailed = u"ERROR - Get Duration Failed\n";

// Connects the controller's and the clip session's signals to this window, which reacts to them.
void PlayerWindow::WirePlayback() {
  PlaybackController& p = playback();
  connect(&p, &PlaybackController::clipOpening, this, &PlayerWindow::OnClipOpening);
  connect(&p, &PlaybackController::clipOpened, this, &PlayerWindow::OnClipOpened);
  connect(&p, &PlaybackController::clipFailed, this, &PlayerWindow::OnClipFailed);
  connect(&p, &PlaybackController::positionChanged, this, &PlayerWindow::OnPosition);
  connect(&p, &PlaybackController::pictureSettled, this, &PlayerWindow::SavePendingPicture);
  connect(&p, &PlaybackController::speedChanged, this,
          [this](int speedStep) { ShowSpeed(SpeedText(speedStep)); });
  connect(&clipSession_, &ClipSession::scanDone, this, &PlayerWindow::OnScanDone);
}

// Only asks the controller; the window updates when its signals arrive.
void PlayerWindow::OpenClip(const std::string& path) { playback().Open(path); }

void PlayerWindow::OnClipOpening(const std::string& path) {
  PlayerState& s = *state_;
  s.clipPath = path;
  s.clipFolder = FolderOf(path);
  // The previous clip's scan session and any pending picture save are dropped before the new clip
  // shows.
  clipSession_.Close();
  pendingSave_.reset();
  const QString name = QString::fromStdString(BareName(path));
  statusBar_->SetPaneText(StatusPane::FileName, name);
  setWindowTitle(ToQString(PlayerWindowTitle(ToU16(name))));
  ClearScanPanes();
}

void PlayerWindow::OnClipOpened(const ClipFacts& facts) {
  PlayerState& s = *state_;
  // When the width is not positive, the previous clip's size stays.
  if (facts.pictureSize.width > 0) {
    s.videoWidth = facts.pictureSize.width;
    s.videoHeight = facts.pictureSize.height;
  }
  SetPane(StatusPane::Resolution, s.labels.resolutionLabel,
          ResolutionText(s.videoWidth, s.videoHeight));
  ShowPanBars(false);
  // The zoom is reset for each clip from its picture width.
  s.zoomFactor = OpeningZoomFactor(s.videoWidth);
  ShowZoom();
  PlacePicture();
  // The seek bar runs over the fixed kSeekScale range, not over the clip's frames.
  widgets_.seekBar->setRange(0, kSeekScale);
  widgets_.seekBar->setProgressMaximum(kSeekScale);
  const OpeningTimeLabels labels = OpeningLabels(MediaTimeFromNanoseconds(facts.durationNs));
  widgets_.totalLabel->setText(ToQString(labels.total));
  // The elapsed label changes only when OpeningLabels gives a value for it.
  if (labels.elapsed) widgets_.elapsedLabel->setText(ToQString(*labels.elapsed));
  volume_->SetPlaysSound(facts.playsSound);
  ShowSpeed(SpeedText(playback().speedStep()));
  // Read once the clip plays: a clip that fails gets its one message box, no scan's.
  clipSession_.Open(s.clipPath);
  // Without a keyframe index, the motion-search controls are shown.
  if (!clipSession_.keyframeIndex()) ShowMotionSearch(true);
  // pendingFrame_ is set when a frame of a clip that is not yet open was asked for. The seek is
  // queued so it runs after the controller starts the clip playing.
  if (pendingFrame_ && pendingFrame_->path == s.clipPath) {
    // The controller starts the clip playing once it is open; the frame asked for follows.
    QMetaObject::invokeMethod(
        this,
        [this, pending = *pendingFrame_] {
          // The clip may have changed or closed before the queued call runs.
          if (state_->clipPath != pending.path || !playback().HasClip()) return;
          if (pending.pause) playback().Pause();
          playback().SeekToFrame(pending.frame);
        },
        Qt::QueuedConnection);
  }
  // A pending frame for another path is dropped too.
  pendingFrame_.reset();
  update();
}

void PlayerWindow::OnClipFailed(const ClipFailure& failure) {
  PlayerState& s = *state_;
  // Nothing of the failed clip stays on show.
  pendingFrame_.reset();
  clipSession_.Close();
  ClearScanPanes();
  // Clears the zoom, resolution and time-of-day panes of the failed clip.
  for (StatusPane pane : {StatusPane::Zoom, StatusPane::Resolution, StatusPane::TimeOfDay}) {
    statusBar_->SetPaneText(pane, QString());
  }
  SetSeekThumb(0);
  volume_->SetPlaysSound(false);
  // A missing media element gets only the set-format message, with no file reason and no code.
  if (failure.code == kMediaElementMissing) {
    ShowMessage(kSetFormatFailed);
    return;
  }
  // One box: the file and why (what the file system says first, then what the pipeline
  // missed), and the code.
  std::optional<ClipProblem> problem = ClipFileProblem(failure.path);
  // The file system's reason comes first; only when it finds none are the pipeline's events read.
  if (!problem) problem = PlaybackProblem(failure.events, ElementInstalled);
  // The code is printed in hex, e.g. code 31 shows as "Error Code: 0x1f".
  ShowMessage(std::u16string(kGetDurationFailed) +
              ClipProblemText(s.languageId, failure.path, *problem) + u"\n" +
              FormatText("Error Code: 0x%x", failure.code));
}

void PlayerWindow::PlacePicture() {
  // The namespace qualifier calls the free placement function, not this member.
  const PicturePlacement p = halvo::PlacePicture(state_->videoWidth, state_->videoHeight,
                                                 state_->zoomFactor, CurrentPictureFrame());
  widgets_.videoArea->SetPlacement(p.left, p.top, p.width, p.height);
}

void PlayerWindow::ShowPanBars(bool visible) {
  widgets_.panHorizontalBar->setVisible(visible);
  widgets_.panVerticalBar->setVisible(visible);
}

}  // namespace halvo
