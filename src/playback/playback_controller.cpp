/*
 * Drives a MediaGraph from the UI thread through a small state machine. OpenWith starts the graph,
 * and the queued kPrerolled event runs FinishOpening, which reads the clip's facts and begins play
 * or Back Play. At normal and half speed the graph runs and positionTimer_ polls its position.
 * Stepped fast forward and Back Play keep the graph paused and seek it on a timer instead. Each
 * seek bumps seekSerial_, which the event handler captures so that a late end of stream is
 * ignored. At a clip's end or start, playback moves on through the ClipSequence or loops the same
 * clip.
 */
#include "playback/playback_controller.h"

#include <algorithm>
#include <utility>

#include "clip/shown_frame_seek.h"
#include "playback/speed_ladder.h"

namespace halvo {
namespace {

// Used both for each Back Play tick and for the Skip Backward distance.
constexpr int64_t kTenthOfASecondNs = 100'000'000;

}  // namespace

PlaybackController::PlaybackController(std::unique_ptr<MediaGraph> graph, PlaybackTiming timing,
                                       QObject* parent)
    : QObject(parent), graph_(std::move(graph)) {
  positionTimer_.setInterval(timing.positionInterval);
  fastForwardTimer_.setInterval(timing.fastForwardInterval);
  connect(&positionTimer_, &QTimer::timeout, this, &PlaybackController::PositionTick);
  connect(&fastForwardTimer_, &QTimer::timeout, this, &PlaybackController::FastForwardTick);
  // Any thread: the event crosses to this object's thread, remembering the seeks made so far.
  graph_->SetEventHandler([this](MediaEvent event) {
    // The serial is read on the posting thread before queuing. A seek made on the UI thread while
    // the event waits therefore makes the two serials differ in OnMediaEvent.
    const uint64_t serial = seekSerial_.load();
    QMetaObject::invokeMethod(
        this, [this, event = std::move(event), serial] { OnMediaEvent(event, serial); },
        Qt::QueuedConnection);
  });
}

// The graph goes first: once it is gone no event reaches this object any more.
PlaybackController::~PlaybackController() { graph_.reset(); }

void PlaybackController::Open(const std::string& path) { OpenWith(path, Start{}); }

// Everything of the previous clip is reset before graph_->Open. A failure returned at once goes
// straight to Fail. Success waits for kPrerolled, which uses start_.
void PlaybackController::OpenWith(const std::string& path, Start start) {
  StopTimers();
  start_ = start;
  openingEvents_.clear();
  facts_ = ClipFacts{};
  facts_.path = path;
  pictures_.reset();
  position_ = {};
  SetState(PlaybackState::kOpening);
  emit clipOpening(path);
  const MediaResult built = graph_->Open(path);
  if (!built.ok()) Fail(built.code);
}

void PlaybackController::Close() {
  StopTimers();
  graph_->Close();
  facts_ = {};
  pictures_.reset();
  position_ = {};
  SetState(PlaybackState::kNoClip);
}

void PlaybackController::OnMediaEvent(const MediaEvent& event, uint64_t seekSerial) {
  // Events from an earlier Open (an older generation) or arriving after Close or Fail are dropped.
  if (event.generation != graph_->Generation() || state_ == PlaybackState::kNoClip) return;
  switch (event.kind) {
    case MediaEvent::Kind::kPrerolled:
      if (state_ == PlaybackState::kOpening) FinishOpening();
      break;
    case MediaEvent::Kind::kSettled:
      if (HasClip()) emit pictureSettled();
      break;
    case MediaEvent::Kind::kMissingDecoder:
      // Missing-decoder messages are only gathered; they reach the user in the ClipFailure if an
      // error follows.
      openingEvents_.push_back(event);
      break;
    case MediaEvent::Kind::kError:
      openingEvents_.push_back(event);
      Fail(event.code);
      break;
    case MediaEvent::Kind::kEndOfStream:
      // Only normal and half speed run the graph to its end; an end from before a seek is stale.
      if (state_ == PlaybackState::kPlaying && speedStep_ <= kNormalSpeed &&
          seekSerial == seekSerial_.load()) {
        GoOnAfterEnd();
      }
      break;
  }
}

void PlaybackController::FinishOpening() {
  // A missing duration fails the whole clip, while frame rate and picture size are optional.
  // Without a rate, frameCount stays at the 0 set in OpenWith.
  const MediaValue<int64_t> duration = graph_->Duration(MediaUnit::kNanoseconds);
  if (!duration.ok()) {
    Fail(duration.code);
    return;
  }
  facts_.durationNs = duration.value;
  if (const MediaValue<FrameRate> rate = graph_->VideoFrameRate(); rate.ok()) {
    facts_.frameRate = rate.value;
    facts_.frameCount = graph_->Duration(MediaUnit::kFrames).value;
  }
  if (const MediaValue<PictureSize> size = graph_->VideoSize(); size.ok()) {
    facts_.pictureSize = size.value;
  }
  facts_.playsSound = graph_->PlaysSound();
  // Volume and mute chosen before this clip opened are applied to its new stream.
  graph_->SetVolume(volume_);
  graph_->SetMuted(muted_);
  SetState(PlaybackState::kStopped);
  // clipOpened is emitted in kStopped at position zero, before play begins.
  emit clipOpened(facts_);
  emit positionChanged(position_);
  if (start_.backPlay) {
    BeginBackPlay();
  } else {
    BeginPlay(start_.speedStep);
  }
}

void PlaybackController::Fail(MediaCode code) {
  // The gathered events move into the failure; clearing afterwards leaves the moved-from vector
  // empty for the next clip.
  ClipFailure failure{facts_.path, code, std::move(openingEvents_)};
  openingEvents_.clear();
  StopTimers();
  graph_->Close();
  facts_ = {};
  position_ = {};
  SetState(PlaybackState::kNoClip);
  emit clipFailed(failure);
}

void PlaybackController::Play() {
  if (HasClip()) BeginPlay(kNormalSpeed);
}

void PlaybackController::BeginPlay(int speedStep) {
  StopTimers();
  SetSpeed(speedStep);
  // Steps 2 and above never run the graph; FastForwardTick seeks it instead.
  if (speedStep_ >= 2) {
    // Stepped fast forward: the paused picture jumps on.
    graph_->Pause();
    fastForwardTimer_.start();
  } else {
    graph_->SetRate(speedStep_ == kHalfSpeed ? 0.5 : 1.0);
    graph_->Run();
    positionTimer_.start();
  }
  SetState(PlaybackState::kPlaying);
}

void PlaybackController::Pause() {
  if (!HasClip()) return;
  PauseHere();
}

void PlaybackController::PauseHere() {
  // This is read before StopTimers and Pause change anything, because only a running graph has
  // moved the picture since position_ was last updated.
  const bool running = state_ == PlaybackState::kPlaying && speedStep_ <= kNormalSpeed;
  StopTimers();
  graph_->Pause();
  if (running) ReadGraphPosition();
  SetState(PlaybackState::kPaused);
  // The stamps a decoder of pictures coded from others hands out after a seek may be pictures
  // off (B-pictures): the paused picture is fetched again by counting, to be the frame the
  // position names.
  if (running && facts_.frameRate.valid() && Pictures().count() > 0) ShowFrame(position_.frame);
}

void PlaybackController::TogglePlay() {
  if (IsMoving()) {
    Pause();
  } else {
    Play();
  }
}

void PlaybackController::Stop() {
  if (!HasClip()) return;
  StopTimers();
  graph_->Pause();
  graph_->SetRate(1.0);
  // Bumped before the seek so that an end of stream queued from the old position is dropped.
  ++seekSerial_;
  graph_->Seek(0, MediaUnit::kNanoseconds);
  position_ = {};
  emit positionChanged(position_);
  SetState(PlaybackState::kStopped);
}

void PlaybackController::SeekToFrame(int64_t frame) {
  if (!HasClip()) return;
  // The clamp keeps seeks inside 0..LastFrame(). Setting backPlayNs_ lets Back Play continue from
  // the sought picture.
  ShowFrame(std::clamp<int64_t>(frame, 0, LastFrame()));
  backPlayNs_ = position_.ns;
}

void PlaybackController::SeekToTime(int64_t ns) {
  if (!HasClip()) return;
  // Without a frame rate there are no frames: the position keeps frame 0 and the time clamped to
  // the duration.
  if (!facts_.frameRate.valid()) {
    ++seekSerial_;
    position_ = {0, std::clamp<int64_t>(ns, 0, facts_.durationNs)};
    graph_->Seek(position_.ns, MediaUnit::kNanoseconds);
    emit positionChanged(position_);
    return;
  }
  SeekToFrame(FrameAt(ns));
}

void PlaybackController::ShowFrame(int64_t frame) {
  ++seekSerial_;
  position_ = {frame, TimeOf(frame)};
  if (!facts_.frameRate.valid()) {
    graph_->Seek(frame, MediaUnit::kNanoseconds);
  } else if (state_ == PlaybackState::kPlaying && speedStep_ <= kNormalSpeed) {
    // The picture moves on at once: its stamp is close enough.
    graph_->Seek(frame, MediaUnit::kFrames);
  } else {
    // Paused, stopped or fast forwarding: the exact picture is reached by counting through the
    // file's pictures.
    SeekToShownFrame(*graph_, Pictures(), frame);
  }
  emit positionChanged(position_);
}

VideoPictures& PlaybackController::Pictures() {
  // Built on first use only; OpenWith and Close reset it.
  if (!pictures_) pictures_.emplace(facts_.path);
  return *pictures_;
}

void PlaybackController::StepForward() {
  if (!HasClip()) return;
  PauseHere();
  SetSpeed(kNormalSpeed);
  graph_->SetRate(1.0);
  // At the last frame only the pause takes effect.
  if (position_.frame >= LastFrame()) return;
  graph_->StepOneFrame();
  // The position advances by one frame without reading the graph back.
  position_ = {position_.frame + 1, TimeOf(position_.frame + 1)};
  emit positionChanged(position_);
}

void PlaybackController::StepBack() {
  if (!HasClip()) return;
  PauseHere();
  SetSpeed(kNormalSpeed);
  graph_->SetRate(1.0);
  // For example, at 2.35 s this seeks to 2.25 s, which FrameAt turns into a frame; near the start
  // it clamps to 0.
  SeekToTime(std::max<int64_t>(0, position_.ns - kTenthOfASecondNs));
}

void PlaybackController::StepBackOneFrame() {
  if (!HasClip()) return;
  PauseHere();
  SetSpeed(kNormalSpeed);
  graph_->SetRate(1.0);
  if (position_.frame > 0) ShowFrame(position_.frame - 1);
}

void PlaybackController::BackPlay() {
  if (!HasClip()) return;
  PauseHere();
  BeginBackPlay();
}

void PlaybackController::BeginBackPlay() {
  StopTimers();
  SetSpeed(kNormalSpeed);
  graph_->Pause();
  graph_->SetRate(1.0);
  // From the start there is nothing behind: Back Play begins at the end.
  if (position_.frame == 0 && position_.ns == 0) ShowFrame(LastFrame());
  // Back Play's clock starts at the shown picture's time.
  backPlayNs_ = position_.ns;
  positionTimer_.start();
  SetState(PlaybackState::kBackPlaying);
}

void PlaybackController::Faster() {
  if (!HasClip()) return;
  const int next = NextFasterStep(speedStep_);
  // Outside kPlaying the graph's position is read first, so the new speed starts from the
  // picture's place.
  if (state_ != PlaybackState::kPlaying) ReadGraphPosition();
  BeginPlay(next);
}

void PlaybackController::Slower() {
  if (!HasClip()) return;
  const int next = NextSlowerStep(speedStep_);
  if (state_ != PlaybackState::kPlaying) ReadGraphPosition();
  BeginPlay(next);
}

void PlaybackController::SetVolume(double volume) {
  // Out-of-range volumes are clamped, so 1.4 becomes 1.0.
  volume_ = std::clamp(volume, 0.0, 1.0);
  graph_->SetVolume(volume_);
}

void PlaybackController::SetMuted(bool muted) {
  muted_ = muted;
  graph_->SetMuted(muted_);
}

void PlaybackController::PositionTick() {
  if (state_ == PlaybackState::kBackPlaying) {
    // For example, from 0.25 s the ticks show 0.15 s and then 0.05 s; the next tick reaches -0.05
    // s and goes on before the start.
    backPlayNs_ -= kTenthOfASecondNs;
    if (backPlayNs_ < 0) {
      GoOnBeforeStart();
      return;
    }
    // SeekToFrame overwrites backPlayNs_ with the shown frame's start time, so the exact value is
    // kept and restored.
    const int64_t keep = backPlayNs_;
    SeekToTime(backPlayNs_);
    backPlayNs_ = keep;  // the picture goes back by whole frames, the clock by tenths
    return;
  }
  // Normal and half speed poll the graph here; fast forward moves only in FastForwardTick.
  if (state_ == PlaybackState::kPlaying && speedStep_ <= kNormalSpeed) ReadGraphPosition();
}

void PlaybackController::FastForwardTick() {
  if (state_ != PlaybackState::kPlaying || speedStep_ < 2) return;
  // A fifth of a second's worth at the chosen speed: "4 x" moves four seconds a second.
  const int64_t step = std::max<int64_t>(
      1, static_cast<int64_t>(facts_.frameRate.valid() ? speedStep_ * facts_.frameRate.numerator /
                                                             (5.0 * facts_.frameRate.denominator)
                                                       : 1));
  // For example, speed 8 at 30000/1001 fps gives 240000 / 5005 ≈ 47.95, truncated to 47 frames a
  // tick. Without a rate the step is one frame.
  const int64_t next = position_.frame + step;
  // Passing the last frame goes on to the next clip rather than clamping.
  if (next > LastFrame()) {
    GoOnAfterEnd();
    return;
  }
  ShowFrame(next);
}

void PlaybackController::ReadGraphPosition() {
  const MediaUnit unit = facts_.frameRate.valid() ? MediaUnit::kFrames : MediaUnit::kNanoseconds;
  const MediaValue<int64_t> read = graph_->Position(unit);
  if (!read.ok()) return;
  // With a rate, the read frame is clamped and its time recomputed, so frame and ns name the same
  // picture. Without a rate only the time is kept.
  const PlaybackPosition now =
      facts_.frameRate.valid()
          ? PlaybackPosition{std::clamp<int64_t>(read.value, 0, LastFrame()), 0}
          : PlaybackPosition{0, read.value};
  const PlaybackPosition shown =
      facts_.frameRate.valid() ? PlaybackPosition{now.frame, TimeOf(now.frame)} : now;
  // Signals only on a change, so repeated polls at the same picture emit nothing.
  if (shown == position_) return;
  position_ = shown;
  emit positionChanged(position_);
}

void PlaybackController::GoOnAfterEnd() {
  const std::string ended = facts_.path;
  emit clipEnded(ended);
  const std::optional<std::string> next =
      sequence_ != nullptr ? sequence_->MoveToNext() : std::nullopt;
  // A sequence that returns the same path (a one-clip playlist) loops in place instead of
  // reopening. The Start passed keeps the chosen speed.
  if (next && *next != ended) {
    OpenWith(*next, Start{.speedStep = speedStep_});
    return;
  }
  // The only clip plays again from its start, at the same speed.
  ShowFrame(0);
  backPlayNs_ = 0;
  // ShowFrame only seeks, so the graph is set running again for normal and half speed. Fast
  // forward's timer keeps jumping on by itself.
  if (speedStep_ <= kNormalSpeed) graph_->Run();
}

void PlaybackController::GoOnBeforeStart() {
  const std::string ended = facts_.path;
  emit clipEnded(ended);
  const std::optional<std::string> previous =
      sequence_ != nullptr ? sequence_->MoveToPrevious() : std::nullopt;
  if (previous && *previous != ended) {
    // The previous clip opens straight into Back Play, which starts at its end because its
    // position is zero.
    OpenWith(*previous, Start{.backPlay = true});
    return;
  }
  ShowFrame(LastFrame());
  // Back Play of the only clip carries on from its last picture.
  backPlayNs_ = position_.ns;
}

void PlaybackController::StopTimers() {
  positionTimer_.stop();
  fastForwardTimer_.stop();
}

void PlaybackController::SetState(PlaybackState state) {
  if (state == state_) return;
  state_ = state;
  emit stateChanged(state_);
}

void PlaybackController::SetSpeed(int speedStep) {
  if (speedStep == speedStep_) return;
  speedStep_ = speedStep;
  emit speedChanged(speedStep_);
}

int64_t PlaybackController::LastFrame() const {
  // A frameCount of 0 (no rate) still gives last frame 0, never -1.
  return std::max<int64_t>(0, facts_.frameCount - 1);
}

int64_t PlaybackController::FrameAt(int64_t ns) const {
  // Without a frame rate both conversions yield 0, so every frame position collapses to the start.
  return facts_.frameRate.valid() ? FrameFromNanoseconds(ns, facts_.frameRate) : 0;
}

int64_t PlaybackController::TimeOf(int64_t frame) const {
  return facts_.frameRate.valid() ? NanosecondsFromFrame(frame, facts_.frameRate) : 0;
}

}  // namespace halvo
