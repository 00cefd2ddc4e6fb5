// The Motion Search buttons of the player window on a made clip with an object crossing it.
#include <QAbstractButton>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "language/motion_search_texts.h"
#include "playback/time_labels.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;
constexpr int kFrames = 90;
constexpr int kMotionFrom = 30;  // the object crosses the scene in frames 30 to 59
constexpr int kMotionTo = 59;

class PlayerMotionSearch : public ::testing::Test {
 protected:
  std::unique_ptr<PlayerWindow> Open() {
    auto window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    return window;
  }
  static void Click(PlayerWindow& window, ControlId button) {
    QTest::mouseClick(FindControl<QAbstractButton>(window, button), Qt::LeftButton);
  }
  static int64_t FramePosition(PlayerWindow& window) { return window.playback().position().frame; }

  // Opens the clips (the first plays) and waits for the first one's scan.
  std::unique_ptr<PlayerWindow> OpenScanned(std::vector<std::string> paths) {
    auto window = Open();
    prompts.openAnswers.push_back(std::move(paths));
    window->OpenFiles();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->clipSession().scanned(); }, kDeadlineMs));
    return window;
  }
  // A clip whose index was cut off and whose RIFF list claims to end before its frames: it
  // plays, but its scan finds no record and rebuilds none.
  std::string ClipWithoutIndex(const std::string& name) {
    return clips.Make(name, {"--frames", "300", "--width", "64", "--height", "48", "--truncate",
                             std::to_string(8 + 16 * 300), "--riff-size", "4"});
  }

  MadeClips clips;
  ScriptedPrompts prompts;
};

TEST_F(PlayerMotionSearch, ButtonsPauseOnTheChangesAndFinishAtTheEnd) {
  const auto clip =
      clips.Make("motion.avi", {"--frames", std::to_string(kFrames), "--motion",
                                std::to_string(kMotionFrom) + ":" + std::to_string(kMotionTo)});
  ASSERT_FALSE(clip.empty());
  auto window = Open();
  prompts.openAnswers.push_back({clip});
  window->OpenFiles();
  // The index is complete once the scan has filled the frame-rate pane.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->statusBar()->PaneText(StatusPane::FrameRate) == "FPS:30 fps"; },
      kDeadlineMs));
  window->Stop();
  window->SpeedUp();  // the search pauses the stepped fast forward too
  auto* seekBar = FindControl<SeekBar>(*window, ControlId::SeekBar);

  Click(*window, ControlId::SearchForward);
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_NEAR(FramePosition(*window), kMotionFrom, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(seekBar->value() - 3333) < 150; }, kDeadlineMs))
      << seekBar->value();
  EXPECT_NEAR(FramePosition(*window), kMotionFrom, 1) << "playback stays paused";

  Click(*window, ControlId::SearchForward);
  EXPECT_NEAR(FramePosition(*window), kMotionTo + 1, 1);
  Click(*window, ControlId::SearchBack);
  EXPECT_NEAR(FramePosition(*window), kMotionTo, 1);
  EXPECT_TRUE(prompts.messages.empty());

  // From the object's last frame the still scene after it differs; from there on nothing does.
  Click(*window, ControlId::SearchForward);
  Click(*window, ControlId::SearchForward);
  EXPECT_EQ(FramePosition(*window), kFrames - 1);  // the last picture
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Finished");
  EXPECT_EQ(prompts.messages[0].caption, kApplicationName);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Information);
}

TEST_F(PlayerMotionSearch, AClipPausedAtItsEndStaysThereOverManyTicks) {
  // Long enough to be still playing when its scan has finished.
  const std::vector<std::string> still{"--frames", "300", "--width", "64", "--height", "48"};
  const auto first = clips.Make("a.avi", still);
  const auto second = clips.Make("b.avi", still);
  auto window = OpenScanned({first, second});
  Click(*window, ControlId::Pause);

  // Nothing moves in still clips: the search runs to the last clip's end and says so.
  Click(*window, ControlId::SearchForward);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Finished");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return window->state().clipPath == second && window->playback().HasClip() &&
               FramePosition(*window) == 299 &&
               window->playback().state() == PlaybackState::kPaused;
      },
      kDeadlineMs));

  for (int tick = 0; tick < 6; ++tick) window->playback().PositionTick();
  EXPECT_EQ(window->state().clipPath, second) << "the first clip was not opened again";
  EXPECT_EQ(FramePosition(*window), 299) << "the clip was not played again";
  EXPECT_GE(window->state().seekPosition, kSeekScale - 50);
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
}

TEST_F(PlayerMotionSearch, AClipWithoutIndexAfterOneWithMotionHasNoneAndSaysSo) {
  const auto moving = clips.Make("a.avi", {"--frames", "300", "--width", "64", "--height", "48",
                                           "--motion", "100:119", "--motion", "200:219"});
  const auto bare = ClipWithoutIndex("b.avi");
  auto window = OpenScanned({moving, bare});
  ASSERT_EQ(window->clipSession().frameIndex().size(), 300);

  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  list->setCurrentRow(1);
  window->playlist().OpenSelected();
  ASSERT_TRUE(WaitForClip(*window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->clipSession().scanned(); }, kDeadlineMs));
  EXPECT_EQ(window->state().clipPath, bare);
  EXPECT_TRUE(window->clipSession().frameIndex().empty()) << "none of the previous clip's sizes";
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::FrameRate), "FPS:30 fps");

  Click(*window, ControlId::Pause);
  const int64_t paused = FramePosition(*window);
  for (ControlId button : {ControlId::SearchForward, ControlId::SearchBack}) {
    Click(*window, button);
    EXPECT_EQ(FramePosition(*window), paused) << "no jump";
  }
  ASSERT_EQ(prompts.messages.size(), 2u);
  for (const auto& message : prompts.messages) {
    EXPECT_EQ(message.text, NoFrameIndexText(LanguageId::English));
    EXPECT_EQ(message.icon, PromptIcon::Information);
  }
}

TEST_F(PlayerMotionSearch, EmptyPlaylistChangesNothing) {
  auto window = Open();
  for (ControlId button : {ControlId::SearchBack, ControlId::SearchForward}) {
    Click(*window, button);
    EXPECT_EQ(window->playback().state(), PlaybackState::kNoClip);
  }
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace halvo
