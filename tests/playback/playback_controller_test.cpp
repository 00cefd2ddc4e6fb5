// The playback rules against a fake media graph: no pipeline, no wall clock.
#include "playback/playback_controller.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>

#include "support/fake_media_graph.h"

namespace halvo {
namespace {

// Nanoseconds in a second, the unit of positions and durations.
constexpr int64_t kSecond = 1'000'000'000;

// A playlist of paths that wraps both ways, as the window's list does.
class ListSequence final : public ClipSequence {
 public:
  // Starts on the first path, so the first MoveToNext gives the second.
  explicit ListSequence(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  std::optional<std::string> MoveToNext() override {
    // Wraps past the end: with three paths, index 2 goes to 0.
    current_ = (current_ + 1) % paths_.size();
    return paths_[current_];
  }
  std::optional<std::string> MoveToPrevious() override {
    // Adds the size before subtracting so the unsigned index never goes below zero; index 0
    // becomes the last index.
    current_ = (current_ + paths_.size() - 1) % paths_.size();
    return paths_[current_];
  }

 private:
  std::vector<std::string> paths_;
  size_t current_ = 0;
};

class PlaybackControllerTest : public ::testing::Test {
 protected:
  // The controller owns the fake graph; the raw pointer stays valid while the controller lives.
  PlaybackControllerTest() {
    auto fake = std::make_unique<FakeMediaGraph>();
    graph = fake.get();
    // Timers that never fire during a test: the test ticks.
    controller = std::make_unique<PlaybackController>(
        std::move(fake), PlaybackTiming{std::chrono::hours(1), std::chrono::hours(1)});
    // Records every position the controller reports, in order.
    QObject::connect(controller.get(), &PlaybackController::positionChanged,
                     [this](PlaybackPosition p) { positions.push_back(p); });
  }
  // The graph's events reach the controller through the event loop.
  static void Deliver() { QCoreApplication::processEvents(); }
  // Open alone leaves the controller opening; the preroll event must be delivered before it plays.
  void OpenReady(const std::string& path) {
    controller->Open(path);
    graph->Preroll();
    Deliver();
  }

  FakeMediaGraph* graph = nullptr;
  std::unique_ptr<PlaybackController> controller;
  std::vector<PlaybackPosition> positions;
};

TEST_F(PlaybackControllerTest, AnOpenedClipTellsItsFactsAndPlays) {
  // 90 frames over 3 seconds is 30 frames a second, so frame 45 is 1.5 s.
  graph->clips["a.avi"] = {.frames = 90, .sound = false};
  QSignalSpy opened(controller.get(), &PlaybackController::clipOpened);
  controller->Open("a.avi");
  EXPECT_EQ(controller->state(), PlaybackState::kOpening);
  EXPECT_FALSE(graph->running);  // nothing plays before the preroll
  graph->Preroll();
  Deliver();
  ASSERT_EQ(opened.count(), 1);
  const ClipFacts& facts = controller->facts();
  EXPECT_EQ(facts.path, "a.avi");
  EXPECT_EQ(facts.frameCount, 90);
  EXPECT_EQ(facts.durationNs, 3 * kSecond);
  EXPECT_FALSE(facts.playsSound);
  EXPECT_EQ(controller->state(), PlaybackState::kPlaying);
  EXPECT_TRUE(graph->running);

  // A position is reported on the tick, not as the graph advances.
  graph->Advance(45);
  controller->PositionTick();
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), (PlaybackPosition{45, kSecond * 3 / 2}));
}

TEST_F(PlaybackControllerTest, StepsAndSeeksWhilePausedSayWhereThePictureIs) {
  OpenReady("a.avi");
  // A clip not named in graph->clips is expected to hold 300 frames at 30 a second.
  controller->SeekToFrame(300 - 1);
  controller->Pause();
  controller->SeekToTime(10 * kSecond);  // frame 300 of 300 is past the end: the last one
  EXPECT_EQ(controller->position().frame, 299);
  controller->SeekToFrame(150);
  EXPECT_EQ(controller->state(), PlaybackState::kPaused);
  positions.clear();
  // Each StepBack goes back 3 frames: 150 − 30 × 3 = 60, which is 2 s.
  for (int i = 0; i < 30; ++i) controller->StepBack();  // a tenth of a second each
  ASSERT_EQ(positions.size(), 30u);
  EXPECT_EQ(positions.back(), (PlaybackPosition{60, 2 * kSecond}));
  EXPECT_EQ(graph->frame, 60);
  EXPECT_EQ(controller->state(), PlaybackState::kPaused);

  // StepForward and StepBackOneFrame move one frame and take the graph along.
  controller->StepForward();
  EXPECT_EQ(positions.back().frame, 61);
  EXPECT_EQ(graph->frame, 61);
  controller->StepBackOneFrame();
  EXPECT_EQ(positions.back().frame, 60);
  // 60 − 90 would be −30; the position stops at 0.
  for (int i = 0; i < 30; ++i) controller->StepBack();
  EXPECT_EQ(positions.back(), (PlaybackPosition{0, 0}));  // never before the first picture
}

TEST_F(PlaybackControllerTest, ASeekKeepsThePlayState) {
  OpenReady("a.avi");
  controller->SeekToFrame(200);
  EXPECT_EQ(controller->state(), PlaybackState::kPlaying);
  EXPECT_TRUE(graph->running);
  controller->Pause();
  controller->SeekToFrame(20);
  EXPECT_EQ(controller->state(), PlaybackState::kPaused);
  EXPECT_FALSE(graph->running);
  EXPECT_EQ(graph->frame, 20);
  // Stop puts the position back at the start.
  controller->Stop();
  EXPECT_EQ(positions.back(), (PlaybackPosition{0, 0}));
  EXPECT_EQ(controller->state(), PlaybackState::kStopped);
}

TEST_F(PlaybackControllerTest, TheSpeedLadder) {
  OpenReady("a.avi");
  std::vector<int> speeds;
  // Faster doubles the step up to 32, then wraps back to 1.
  for (int i = 0; i < 6; ++i) {
    controller->Faster();
    speeds.push_back(controller->speedStep());
  }
  EXPECT_EQ(speeds, (std::vector<int>{2, 4, 8, 16, 32, 1}));
  EXPECT_TRUE(graph->running);
  // Two Slower calls from step 1 reach step 0, which plays at half rate; one Faster from there
  // gives normal rate again.
  controller->Slower();
  controller->Slower();
  EXPECT_EQ(controller->speedStep(), 0);
  EXPECT_EQ(graph->playRate, 0.5);
  controller->Faster();
  EXPECT_EQ(graph->playRate, 1.0);
}

TEST_F(PlaybackControllerTest, EightTimesGoesThroughAThreeClipPlaylistAndWraps) {
  // 100 frames each; every clip end opens the next list entry at the same speed.
  for (const char* path : {"a.avi", "b.avi", "c.avi"}) graph->clips[path] = {.frames = 100};
  ListSequence list({"a.avi", "b.avi", "c.avi"});
  controller->SetSequence(&list);
  OpenReady("a.avi");
  for (int i = 0; i < 3; ++i) controller->Faster();
  ASSERT_EQ(controller->speedStep(), 8);
  EXPECT_FALSE(graph->running);  // stepped: the paused picture jumps
  for (int round = 0; round < 4; ++round) {
    // 8 x at 30 fps: 48 frames a tick; 100 frames end on the third.
    for (int tick = 0; tick < 3 && controller->state() == PlaybackState::kPlaying; ++tick) {
      controller->FastForwardTick();
    }
    // The end of each clip leaves the controller opening the next entry until its preroll arrives.
    EXPECT_EQ(controller->state(), PlaybackState::kOpening);
    graph->Preroll();
    Deliver();
    EXPECT_EQ(controller->speedStep(), 8);
    EXPECT_EQ(controller->state(), PlaybackState::kPlaying);
  }
  // a.avi is opened by hand, then the four rounds move through the wrapping list.
  EXPECT_EQ(graph->opened, (std::vector<std::string>{"a.avi", "b.avi", "c.avi", "a.avi", "b.avi"}));
}

TEST_F(PlaybackControllerTest, TheEndOfStreamGoesOnAtTheSameSpeedAndAStaleOneIsDropped) {
  ListSequence list({"a.avi", "b.avi"});
  controller->SetSequence(&list);
  OpenReady("a.avi");
  controller->Slower();  // half speed runs the graph to its end too
  // The end is queued but not yet delivered when the seek comes, so it must be ignored.
  graph->Send(MediaEvent::Kind::kEndOfStream);
  controller->SeekToFrame(10);  // the end was left behind before it arrived
  Deliver();
  EXPECT_EQ(graph->opened.size(), 1u);

  // An end that is still current opens the next entry, which keeps the half speed after its
  // preroll.
  graph->Send(MediaEvent::Kind::kEndOfStream);
  Deliver();
  ASSERT_EQ(graph->opened.size(), 2u);
  graph->Preroll();
  Deliver();
  EXPECT_EQ(controller->speedStep(), 0);
  EXPECT_EQ(graph->playRate, 0.5);

  // The end of a replaced clip never moves the new one on.
  graph->Send(MediaEvent::Kind::kEndOfStream);
  // Opening c before the queued end is delivered makes that end stale.
  controller->Open("c.avi");
  Deliver();
  EXPECT_EQ(graph->opened.back(), "c.avi");
  EXPECT_EQ(controller->state(), PlaybackState::kOpening);
}

TEST_F(PlaybackControllerTest, AnOnlyClipPlaysAgainFromItsStart) {
  ListSequence list({"only.avi"});
  controller->SetSequence(&list);
  OpenReady("only.avi");
  controller->Faster();
  // Puts the graph at frame 290, near the end of a 300-frame clip.
  graph->frame = 290;
  controller->Pause();
  controller->Faster();  // 4 x from the paused picture at 290
  // One tick at 4× passes the end. With a single entry, the clip restarts at frame 0 without a new
  // open and keeps its speed.
  controller->FastForwardTick();
  EXPECT_EQ(controller->position().frame, 0);
  EXPECT_EQ(graph->opened.size(), 1u);
  EXPECT_EQ(controller->speedStep(), 4);
}

TEST_F(PlaybackControllerTest, BackPlayGoesBackIntoThePreviousClipFromItsEnd) {
  graph->clips["a.avi"] = {.frames = 30};
  graph->clips["b.avi"] = {.frames = 60};
  ListSequence list({"a.avi", "b.avi"});
  controller->SetSequence(&list);
  OpenReady("a.avi");
  // Back play moves 3 frames a tick: from 6 to 3 at 0.1 s, then to 0, then past the start.
  controller->SeekToFrame(6);
  controller->BackPlay();
  EXPECT_EQ(controller->state(), PlaybackState::kBackPlaying);
  controller->PositionTick();
  EXPECT_EQ(positions.back(), (PlaybackPosition{3, kSecond / 10}));
  controller->PositionTick();
  EXPECT_EQ(positions.back().frame, 0);
  controller->PositionTick();  // past the start: the previous entry wraps to the last
  EXPECT_EQ(graph->opened.back(), "b.avi");
  graph->Preroll();
  // The previous clip starts from its last frame, 59 of 60, and back play carries on.
  Deliver();
  EXPECT_EQ(controller->state(), PlaybackState::kBackPlaying);
  EXPECT_EQ(controller->position().frame, 59);
  controller->PositionTick();
  EXPECT_EQ(controller->position().frame, 56);
}

TEST_F(PlaybackControllerTest, AFailedClipSaysWhyAndLeavesNoClip) {
  QSignalSpy failed(controller.get(), &PlaybackController::clipFailed);
  controller->Open("bad.avi");
  // Both events are collected, and the error's code becomes the failure code.
  graph->Send(MediaEvent::Kind::kMissingDecoder);
  graph->Send(MediaEvent::Kind::kError, 0x80040004);
  Deliver();
  ASSERT_EQ(failed.count(), 1);
  const auto failure = failed.at(0).at(0).value<ClipFailure>();
  EXPECT_EQ(failure.path, "bad.avi");
  EXPECT_EQ(failure.code, 0x80040004u);
  EXPECT_EQ(failure.events.size(), 2u);
  // After the failure the graph is closed, so Play has nothing to start.
  EXPECT_EQ(controller->state(), PlaybackState::kNoClip);
  EXPECT_FALSE(graph->IsOpen());
  controller->Play();  // nothing to play
  EXPECT_FALSE(graph->running);
}

TEST_F(PlaybackControllerTest, VolumeAndMuteReachTheStreamAndOutliveTheClip) {
  controller->SetVolume(0.25);
  controller->SetMuted(true);
  // A volume above 1 is clamped to 1.0; volume and mute are taken even with no clip open.
  controller->SetVolume(3.0);
  EXPECT_EQ(graph->volume, 1.0);
  EXPECT_TRUE(graph->muted);
  graph->volume = 0.5;  // as if a new pipeline forgot it
  OpenReady("a.avi");
  // Opening a clip sets the kept volume on the new graph again.
  EXPECT_EQ(graph->volume, 1.0);
  EXPECT_TRUE(controller->muted());
}

}  // namespace
}  // namespace halvo
