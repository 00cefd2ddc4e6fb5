#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player_controls.h"
#include "app/player_state.h"
#include "app/player_template.h"
#include "app/playlist.h"
#include "app/save_folder.h"
#include "app/volume_control.h"
#include "clip/clip_session.h"
#include "clip/export_picture.h"
#include "clip/export_worker.h"
#include "clip/record_time.h"
#include "common/control_ids.h"
#include "language/menu_bar_builder.h"
#include "language/os_version.h"
#include "platform/media/media_graph.h"
#include "platform/media/video_frame_sink.h"
#include "playback/picture_placement.h"
#include "playback/playback_controller.h"
#include "timeline/card_export.h"
#include "timeline/card_model.h"

class QAbstractButton;
class QMenuBar;
class QProgressDialog;
class QScrollBar;

namespace halvo {

class CardFormatter;
class FullScreenMode;
class Prompts;
class RemovableDrives;
class StatusBar;
class ThumbnailProvider;
class TimelineStrip;

// What the player window needs from outside; main() gives the real ones, tests their own.
struct PlayerServices {
  Prompts* prompts = nullptr;
  std::string localeName = "C";
  std::function<std::optional<OsVersion>()> readOsVersion;
  // Plays the clips; the window hands it its video area.
  std::unique_ptr<PlaybackController> playback;
  // The message naming missing decoders, or nothing.
  std::function<std::optional<std::u16string>()> checkDecoders;
  // The recorder's card, for the camera settings.
  RemovableDrives* drives = nullptr;
  CardFormatter* formatter = nullptr;
};

// The player window: holds PlayerState, lays out the controls, routes commands.
// Handlers live in files of their subsystem (playlist, playback graph, transport,
// position timer, clip scan, language); the playlist's entries and the volume bar have owners of
// their own.
class PlayerWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PlayerWindow(PlayerServices services, QWidget* parent = nullptr);
  ~PlayerWindow() override;

  PlayerState& state() { return *state_; }
  const PlayerState& state() const { return *state_; }
  StatusBar* statusBar() const { return statusBar_; }
  QMenuBar* menuBar() const { return menuBar_; }
  PlaybackController& playback() const { return *services_.playback; }
  const ClipSession& clipSession() const { return clipSession_; }
  Playlist& playlist() { return *playlist_; }
  VolumeControl& volume() { return *volume_; }

  // Language
  void ApplyLanguage(LanguageId id);
  void RefreshStatusPanes();

  // Playlist and clip opening
  void OpenFiles();
  // The clips are listed and the first of them opened once the card scan has put them in
  // recorded order: CardOpening() until then.
  void OpenClipFiles(const std::vector<std::string>& paths);
  bool CardOpening() const { return fillingPlaylist_; }

  // Opening a clip: ready once the controller says clipOpened or clipFailed.
  void OpenClip(const std::string& path);

  // Transport, speed and zoom
  void BackPlay();
  void Play();
  void Pause();
  // Pause when playing (also stepped fast forward and Back Play), Play otherwise.
  void PlayOrPause();
  void Stop();
  void SpeedUp();
  void SlowDown();
  void StepForward();
  void StepBack();
  void StepBackOneFrame();
  void ZoomIn();
  // Fit on and off: the picture as large as the picture area allows, its shape kept.
  void ToggleFit();
  void PanPicture(QScrollBar* bar, int action);

  // Seek bar: to the frame under the thumb, keeping the play state.
  void SeekFromBar();

  // Clip scan: the Enter key re-scans the current clip on this thread.
  void ScanCurrentClip();

  // Motion search: to the next (forward) or previous place where the picture changes.
  void MotionSearch(bool forward);
  // Marks on the seek bar where forward searches from the start stop, at the typed level, once
  // the clip's scan has finished.
  void ShowMotionMarks();

  // The card: Go to Time asks for a time of day and shows that frame.
  void GoToTime();
  // The in and out points at the frame shown; Export Clip writes the frames between them.
  void SetInPoint();
  void SetOutPoint();
  void ExportClip();
  // Motion only: play skips what has no motion, across the card's clips.
  void SetMotionOnly(bool on);

  // Save Current: the shown picture as an image file.
  void SaveCurrentPicture();

  // Full screen: the picture alone, with the transport bar over it while the mouse moves.
  bool IsFullScreen() const;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void OnInitDialog();
  void CreateStatusBar();
  void SetUpFullScreen();
  void SetUpButtonIcons();
  void WireRoutes();
  void WireKeys();
  void ConnectMenu(MenuCommand command, void (PlayerWindow::*handler)());
  void ConnectClick(QAbstractButton* button, void (PlayerWindow::*handler)());
  void SetIconButtonTooltip(const ControlText& tooltip);
  void ShowAboutBox();
  void ShowCameraSettings();
  void ShowMessage(std::u16string_view text, PromptIcon icon = PromptIcon::None);

  bool IsPlaying() const;
  void SetPane(StatusPane pane, std::u16string_view label, std::u16string_view value);
  void ShowSpeed(std::u16string_view speedText);
  // Window size and full screen.
  void LayOutControls();
  PictureFrame CurrentPictureFrame() const;
  void PlacePicture();
  // The picture placed by the zoom, with the pan bars that go with it (as after Zoom In).
  void PlaceZoomedPicture();
  // The picture placed for the zoom state (fitted in full screen too), its pane and menu check.
  void SetFit(bool fit);
  void ApplyZoom();
  void ShowZoom();
  void ShowPanBars(bool visible);
  void ShowMotionSearch(bool visible);
  void SetSeekThumb(int position);
  void WirePlayback();
  void OnClipOpening(const std::string& path);
  void OnClipOpened(const ClipFacts& facts);
  void OnClipFailed(const ClipFailure& failure);
  void OnPosition(PlaybackPosition position);
  void ShowSeekHover(int value);
  // The panes and marks the clip's scan fills, empty until it is done.
  void ClearScanPanes();
  void OnScanDone();
  // A clip cut short says so beside its name, with the frames recovered.
  void ShowCutShortNotice();
  std::vector<int32_t> MotionMarks();
  void SavePendingPicture();
  void OnExportFinished(const std::string& path, const ExportResult& result);
  void ShowTimeOfDay(int64_t position);
  // The frame at seek-bar value.
  int64_t FrameOfSeek(int value) const;

  // The card's clips in recorded order, read on a worker: the playlist lines, the strip's
  // blocks and marks, the search across clips.
  void StartCardScan(std::vector<std::string> clips);
  void OnCardLayout(CardLayout layout);
  void OnCardClip(CardClipIndex index);
  void FillPlaylist(const std::vector<std::string>& clips);
  // The card's summary of the clip below its name in the playlist.
  std::u16string PlaylistSummary(const std::string& path) const;
  void ShowCardMarks();
  std::optional<CardPosition> CardPositionNow() const;
  // Shows the frame, opening its clip first when another one is on show; paused or in the
  // play state the window is in.
  void GoToCardPosition(CardPosition position, bool pause);
  void OnStripClick(CardTime time);
  void ShowInOut();
  void ShowMotionOnlyPlan();
  // Jumps over what motion-only play skips, from the position shown.
  void FollowMotionOnly();
  // The export's file, asked for; nothing when the user gave none.
  std::optional<std::string> ChooseExportPath(CardPosition in, bool& replace);
  void StartCardExport(CardExportRequest request);
  void OnCardExportFinished(const std::string& path, bool replaced, const ExportOutcome& outcome);

  PlayerServices services_;
  std::unique_ptr<PlayerState> state_;
  ClipSession clipSession_;
  ExportWorker exports_;  // closing waits for the exports still running
  SaveFolder saveFolder_;
  // Save Current's file, waiting for the picture of a seek still on its way.
  struct PendingSave {
    std::string path;
    std::optional<RecordClock> recordedAt;
  };
  std::optional<PendingSave> pendingSave_;
  QWidget* client_ = nullptr;
  PlayerWidgets widgets_;
  std::unique_ptr<Playlist> playlist_;
  std::unique_ptr<VolumeControl> volume_;
  QMenuBar* menuBar_ = nullptr;
  MenuActions menuActions_;
  StatusBar* statusBar_ = nullptr;
  FullScreenMode* fullScreen_ = nullptr;  // a child of the window
  PictureFrame laidOutFrame_;
  bool fitBeforeMaximised_ = false;  // the zoom state comes back when the window is restored
  CardModel card_;
  std::unique_ptr<CardScan> cardScan_;
  uint64_t cardScanSerial_ = 0;
  // The playlist waits for the card's layout.
  bool fillingPlaylist_ = false;
  // The frame to show once the clip being opened is ready.
  struct PendingFrame {
    std::string path;
    int64_t frame = 0;
    bool pause = false;
  };
  std::optional<PendingFrame> pendingFrame_;
  TimelineStrip* strip_ = nullptr;
  // The strip's hover pictures, decoded on a thread of their own.
  std::unique_ptr<ThumbnailProvider> thumbnails_;
  InOutPoints inOut_;
  std::unique_ptr<CardExport> cardExport_;
  QProgressDialog* exportProgress_ = nullptr;
  bool exportCancelled_ = false;
  bool motionOnly_ = false;
  std::optional<MotionOnlyPlan> motionPlan_;
  // Where the last jump of motion-only play went, until play gets there.
  std::optional<CardTime> motionJump_;
};

}  // namespace halvo
