// Opening and closing a clip's media graph.
#include <QLabel>
#include <QScrollBar>

#include "app/ctamio_dlg.h"
#include "app/player_template.h"
#include "app/status_bar.h"
#include "clip/clip_file_check.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "controls/cpro_slider_ctrl.h"
#include "language/clip_problem_texts.h"
#include "language/qt_text.h"
#include "language/status_panes.h"
#include "language/text.h"
#include "platform/media/playback_problem.h"
#include "playback/picture_placement.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"

namespace halvo {

// The message heads OpenClip shows: the first when the graph could not be built, the second ahead
// of the reason the duration could not be read.
inline constexpr std::u16string_view kSetFormatFailed = u"ERROR - Set Format Failed\n";
inline constexpr std::u16string_view kGetDurationFailed = u"ERROR - Get Duration Failed\n";

void CTamioDlg::OpenClip(const std::string& path) {
  PlayerState& s = *state_;
  const QString name = QString::fromStdString(BareName(path));
  statusBar_->SetPaneText(0, name);
  setWindowTitle(ToQString(PlayerWindowTitle(ToU16(name))));
  // The previous clip's graph is stopped and closed before the new path opens, and its scan
  // results are dropped, so nothing of the old clip survives into the new one.
  CloseClip(true);
  ForgetClipScan();
  // The build result is only checked further down, so the panes, zoom and picture placement are
  // updated even when the graph could not be built.
  const MediaResult built = graph_->Open(path);

  // When the size cannot be read, the previous clip's width and height stay in the state and drive
  // the resolution pane and zoom.
  if (const auto size = graph_->VideoSize(); size.ok()) {
    s.videoWidth = size.value.width;
    s.videoHeight = size.value.height;
  }
  SetPane(3, s.labels.resolutionLabel, ResolutionText(s.videoWidth, s.videoHeight));
  ShowPanBars(false);
  s.zoomFactor = OpeningZoomFactor(s.videoWidth);
  SetPane(2, s.labels.zoomLabel, ZoomText(s.zoomFactor));
  PlacePicture();
  graph_->Run();
  // Running and then pausing leaves the graph paused rather than stopped.
  graph_->Pause();
  update();

  if (!built.ok()) {
    ShowMessage(kSetFormatFailed);
    return;
  }
  const MediaValue<int64_t> duration = graph_->Duration();
  if (!duration.ok()) {
    // The file and why: what the file system says first, then what the pipeline missed.
    std::optional<ClipProblem> problem = ClipFileProblem(path);
    // The pipeline's pending events are asked only when the file system reports no problem with
    // the file.
    if (!problem) problem = PlaybackProblem(graph_->PollEvents());
    ShowMessage(std::u16string(kGetDurationFailed) + ClipProblemText(s.languageId, path, *problem));
    ShowMessage(FormatText("Error Code: 0x%x", duration.code));
    return;
  }
  // The seek bar and its progress both span 0..kSeekScale, the scale that SeekScalePosition maps
  // media positions onto.
  seekBar()->setRange(0, kSeekScale);
  seekBar()->setProgressMaximum(kSeekScale);
  const OpeningTimeLabels labels = OpeningLabels(duration.value);
  control<QLabel>(ControlId::TotalTime)->setText(ToQString(labels.total));
  // The elapsed label is written only for clips under an hour; longer clips leave it as it was.
  if (labels.elapsed) control<QLabel>(ControlId::ElapsedTime)->setText(ToQString(*labels.elapsed));
  s.speedStep = 1;
  ShowSpeed(SpeedText(1));

  StartScan();
  // The motion search is offered when the clip info holds no keyframe index.
  if (!s.clipInfo.keyframeIndex) ShowMotionSearch(true);
  update();
}

void CTamioDlg::CloseClip(bool stopFirst) {
  // With no graph, or none open, this returns at once, so it can run before any clip was ever
  // opened.
  if (graph_ == nullptr || !graph_->IsOpen()) return;
  if (stopFirst) graph_->Stop();
  graph_->Close();
}

void CTamioDlg::PlacePicture() {
  const PicturePlacement p = halvo::PlacePicture(state_->videoWidth, state_->videoHeight,
                                                 state_->zoomFactor, CurrentPictureFrame());
  videoArea()->SetPlacement(p.left, p.top, p.width, p.height);
}

void CTamioDlg::ShowPanBars(bool visible) {
  control(ControlId::PanHorizontalBar)->setVisible(visible);
  control(ControlId::PanVerticalBar)->setVisible(visible);
}

}  // namespace halvo
