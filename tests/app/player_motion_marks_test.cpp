// The seek bar's motion marks in the player window, on made clips.
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"
#include "support/tool_run.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;
constexpr int kFrames = 90;

class PlayerMotionMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    seekBar = FindControl<SeekBar>(*window, ControlId::SeekBar);
    level = FindControl<QLineEdit>(*window, ControlId::SearchLevel);
  }

  void Open(const std::string& clip) {
    window->statusBar()->SetPaneText(StatusPane::FrameRate, QString());
    prompts.openAnswers.push_back({clip});
    window->OpenFiles();
    ASSERT_TRUE(WaitForClip(*window));
  }
  // The scan is done once it has filled the frame-rate pane.
  bool Scanned() {
    return QTest::qWaitFor(
        [&] { return window->statusBar()->PaneText(StatusPane::FrameRate) == "FPS:30 fps"; },
        kDeadlineMs);
  }

  void TypeLevel(const QString& text) {
    level->selectAll();
    QTest::keyClicks(level, text);
    ASSERT_EQ(level->text(), text);
  }

  // The seek-scale places of the clip's events at a level, as halvo-motion events finds them.
  static std::vector<int32_t> EventMarks(const std::string& clip, const std::string& level) {
    const ToolRun run =
        RunTool(ToolPath("motion/halvo-motion") + " events " + clip + " --level " + level);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    std::vector<int32_t> marks;
    for (const auto& event : report.at("events")) {
      marks.push_back(static_cast<int32_t>(event.at("frame").get<int64_t>() * 10000 / kFrames));
    }
    return marks;
  }

  MadeClips clips;
  ScriptedPrompts prompts;
  std::unique_ptr<PlayerWindow> window;
  SeekBar* seekBar = nullptr;
  QLineEdit* level = nullptr;
};

TEST_F(PlayerMotionMarks, MarksSitAtTheEventsFollowTheLevelAndGoWithTheClip) {
  const auto moving = clips.Make("moving.avi", {"--frames", std::to_string(kFrames), "--motion",
                                                "20:29", "--motion", "60:69"});
  // The same clip with its index cut off the end, and a RIFF list that claims to end before its
  // frames, so that no index can be rebuilt.
  const auto unindexed =
      clips.Make("unindexed.avi", {"--frames", std::to_string(kFrames), "--motion", "20:29",
                                   "--truncate", "1448", "--riff-size", "4"});
  const auto still = clips.Make("still.avi", {"--frames", std::to_string(kFrames)});
  ASSERT_FALSE(moving.empty());
  ASSERT_FALSE(unindexed.empty());
  ASSERT_FALSE(still.empty());

  Open(moving);
  ASSERT_TRUE(Scanned());
  // Each object enters at the first frame of its stretch; the still scene is back after it.
  const std::vector<int32_t> stretches{2222, 3333, 6666, 7777};
  EXPECT_EQ(seekBar->marks(), stretches);
  EXPECT_EQ(EventMarks(moving, "5"), stretches);
  ASSERT_EQ(seekBar->markColumns().size(), stretches.size());
  for (size_t i = 0; i < stretches.size(); ++i) {
    seekBar->setValue(stretches[i]);
    EXPECT_EQ(seekBar->markColumns()[i], seekBar->thumbRect().center().x()) << i;
  }

  TypeLevel(QStringLiteral("1"));
  const std::vector<int32_t> fine = EventMarks(moving, "1");
  EXPECT_GT(fine.size(), stretches.size()) << "the moving object's own changes count at level 1";
  EXPECT_EQ(seekBar->marks(), fine);
  TypeLevel(QStringLiteral("10"));
  EXPECT_EQ(seekBar->marks(), EventMarks(moving, "10"));
  TypeLevel(QStringLiteral("5"));
  EXPECT_EQ(seekBar->marks(), stretches);

  // A new clip starts without marks; one without an index and a still one get none from their
  // scan, at any level.
  for (const std::string& clip : {unindexed, still}) {
    Open(clip);
    EXPECT_TRUE(seekBar->marks().empty()) << clip;
    ASSERT_TRUE(Scanned()) << clip;
    EXPECT_TRUE(seekBar->marks().empty()) << clip;
    TypeLevel(QStringLiteral("1"));
    EXPECT_TRUE(seekBar->marks().empty()) << clip;
    TypeLevel(QStringLiteral("5"));
  }
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace halvo
