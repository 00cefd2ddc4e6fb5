#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip/video_pictures.h"
#include "platform/media/media_graph.h"

namespace halvo {

// What the window and the timeline learn of a clip once it is ready to play.
struct ClipFacts {
  std::string path;
  int64_t durationNs = 0;
  int64_t frameCount = 0;  // 0 when the stream has no frame rate
  FrameRate frameRate;
  PictureSize pictureSize;
  bool playsSound = false;  // an audio stream reaching a sound device
};

// The shown picture: its frame and the time it starts at; both always describe the same frame.
struct PlaybackPosition {
  int64_t frame = 0;
  int64_t ns = 0;
  bool operator==(const PlaybackPosition&) const = default;
};

enum class PlaybackState { kNoClip, kOpening, kStopped, kPaused, kPlaying, kBackPlaying };

// Why a clip could not be played: the graph's code and the pipeline's messages of that clip.
struct ClipFailure {
  std::string path;
  MediaCode code = kMediaOk;
  std::vector<MediaEvent> events;
};

// The clips playback goes on to (the playlist). Each call moves the sequence's own selection.
class ClipSequence {
 public:
  virtual ~ClipSequence() = default;
  // The clip after the current one (wrapping to the first); nothing: play the current again.
  virtual std::optional<std::string> MoveToNext() = 0;
  // The clip before the current one (wrapping to the last), for Back Play reaching the start.
  virtual std::optional<std::string> MoveToPrevious() = 0;
};

struct PlaybackTiming {
  // Position updates while playing, and each step of Back Play (0.1 s of the clip).
  std::chrono::milliseconds positionInterval{100};
  // Each jump of the stepped fast forward (a fifth of a second of the chosen speed).
  std::chrono::milliseconds fastForwardInterval{200};
};

// Plays one clip at a time on a media graph: the speed ladder (half, normal, stepped 2 x to
// 32 x), Back Play, steps and seeks, the end of a clip and moving on through a ClipSequence
// with the chosen speed kept. Every change of the shown picture is signalled at once with its
// frame and time. Lives on the UI thread; the graph's events come back to it through the
// event loop, and those of a replaced clip or from before a seek are dropped.
class PlaybackController : public QObject {
  Q_OBJECT

 public:
  explicit PlaybackController(std::unique_ptr<MediaGraph> graph, PlaybackTiming timing = {},
                              QObject* parent = nullptr);
  ~PlaybackController() override;

  // Where playback goes on at the end of a clip; nullptr: the clip plays again.
  void SetSequence(ClipSequence* sequence) { sequence_ = sequence; }
  // The video area; detach (nullptr) before destroying it.
  void SetFrameSink(FrameSink* sink) { graph_->SetFrameSink(sink); }

  PlaybackState state() const { return state_; }
  // 0 half speed, 1 normal, 2..32 stepped fast forward.
  int speedStep() const { return speedStep_; }
  // Playing, fast forward or Back Play: the picture moves by itself.
  bool IsMoving() const {
    return state_ == PlaybackState::kPlaying || state_ == PlaybackState::kBackPlaying;
  }
  bool HasClip() const {
    return state_ != PlaybackState::kNoClip && state_ != PlaybackState::kOpening;
  }
  const ClipFacts& facts() const { return facts_; }
  PlaybackPosition position() const { return position_; }
  // The shown picture as a packed bitmap (Save Current).
  MediaValue<std::vector<uint8_t>> CurrentImage() { return graph_->CurrentImage(); }
  double volume() const { return volume_; }
  bool muted() const { return muted_; }

  // The timers' work; tests call them in place of the wall clock.
  void PositionTick();
  void FastForwardTick();

 public slots:
  // Opens the clip and plays it at normal speed once it is ready (clipOpened or clipFailed).
  void Open(const std::string& path);
  void Close();
  void Play();
  void Pause();
  // Pause when moving, Play otherwise.
  void TogglePlay();
  // Back to the first picture, paused; the speed stays chosen.
  void Stop();
  // The play state is kept: a paused clip stays paused, a playing one plays on from there.
  void SeekToFrame(int64_t frame);
  void SeekToTime(int64_t ns);
  void StepForward();
  // A tenth of a second back (Skip Backward), paused.
  void StepBack();
  void StepBackOneFrame();
  void BackPlay();
  void Faster();
  void Slower();
  // The stream's own volume, 0.0 to 1.0.
  void SetVolume(double volume);
  void SetMuted(bool muted);

 signals:
  void positionChanged(halvo::PlaybackPosition position);
  void stateChanged(halvo::PlaybackState state);
  void speedChanged(int speedStep);
  // A clip starts opening (the playlist's choice or moving on).
  void clipOpening(const std::string& path);
  void clipOpened(const halvo::ClipFacts& facts);
  void clipFailed(const halvo::ClipFailure& failure);
  // The clip played to its end (forward, or back to its start in Back Play).
  void clipEnded(const std::string& path);
  // A seek or step has put its picture in place (CurrentImage gives it now).
  void pictureSettled();

 private:
  // How a clip starts once it is ready.
  struct Start {
    int speedStep = 1;
    bool backPlay = false;
  };
  void OpenWith(const std::string& path, Start start);
  void OnMediaEvent(const MediaEvent& event, uint64_t seekSerial);
  void FinishOpening();
  void Fail(MediaCode code);
  void BeginPlay(int speedStep);
  void BeginBackPlay();
  void StopTimers();
  void SetState(PlaybackState state);
  void SetSpeed(int speedStep);
  void ShowFrame(int64_t frame);
  VideoPictures& Pictures();
  void ReadGraphPosition();
  void PauseHere();
  void GoOnAfterEnd();
  void GoOnBeforeStart();
  int64_t LastFrame() const;
  int64_t FrameAt(int64_t ns) const;
  int64_t TimeOf(int64_t frame) const;

  std::unique_ptr<MediaGraph> graph_;
  ClipSequence* sequence_ = nullptr;
  QTimer positionTimer_;
  QTimer fastForwardTimer_;
  PlaybackState state_ = PlaybackState::kNoClip;
  int speedStep_ = 1;
  ClipFacts facts_;
  // The open clip's pictures in file order, read at its first seek while paused: where
  // B-pictures come in, a frame is reached by counting pictures from an intra picture.
  std::optional<VideoPictures> pictures_;
  PlaybackPosition position_;
  int64_t backPlayNs_ = 0;
  Start start_;
  std::vector<MediaEvent> openingEvents_;
  // Counts seeks; an end of stream reported before the latest seek is stale.
  std::atomic<uint64_t> seekSerial_{0};
  double volume_ = 1.0;
  bool muted_ = false;
};

}  // namespace halvo

Q_DECLARE_METATYPE(halvo::PlaybackPosition)
Q_DECLARE_METATYPE(halvo::ClipFacts)
Q_DECLARE_METATYPE(halvo::ClipFailure)
