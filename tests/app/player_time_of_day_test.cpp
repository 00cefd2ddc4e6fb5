// The time of day of the shown picture in the real window: its status pane and the EXIF date of
// Save Current, on made clips whose record name carries a time.
#include <QAbstractButton>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "clip/snapshot_texts.h"
#include "support/exif_date.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

class PlayerTimeOfDay : public ::testing::Test {
 protected:
  void SetUp() override { window_->show(); }

  // Opens the clip; it plays from its start, and the scan fills the record date pane.
  void Open(const std::string& clip) {
    ASSERT_FALSE(clip.empty());
    prompts_.openAnswers.push_back({clip});
    Menu(MenuCommand::Open)->trigger();
    ASSERT_TRUE(WaitForClip(*window_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->clipSession().scanned(); }, kDeadlineMs));
  }
  // A clip of 10 s at 30 fps whose object moves from 5 s on.
  std::string MakeClip(const std::string& name, const std::string& recordName) {
    return clips_.Make(name, {"--frames", "300", "--width", "320", "--height", "240", "--motion",
                              "150:299", "--record-name", recordName});
  }
  QAction* Menu(MenuCommand command) {
    return window_->menuBar()->findChild<QAction*>(
        QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  }
  void Click(ControlId button) {
    QTest::mouseClick(FindControl<QAbstractButton>(*window_, button), Qt::LeftButton);
  }
  QString TimePane() const { return window_->statusBar()->PaneText(StatusPane::TimeOfDay); }
  bool WaitForTimePane(const QString& text) {
    return QTest::qWaitFor([&] { return TimePane() == text; }, kDeadlineMs);
  }

  MadeClips clips_;
  TempFolder out_;
  ScriptedPrompts prompts_;
  std::unique_ptr<PlayerWindow> window_ =
      std::make_unique<PlayerWindow>(TestPlayerServices(prompts_));
};

TEST_F(PlayerTimeOfDay, ThePaneFollowsTheShownPictureAndTheOtherPanesKeepTheirTexts) {
  Open(MakeClip("clip.avi", "DCIM\\2024_05_10_23_59_57"));
  Click(ControlId::Stop);
  // The forward search stops where the object comes in, frame 150: 5 s on, past midnight.
  Click(ControlId::SearchForward);
  EXPECT_TRUE(WaitForTimePane("00:00:02")) << TimePane().toStdString();
  // Back to the frame before it, 4.97 s on.
  Click(ControlId::SearchBack);
  EXPECT_TRUE(WaitForTimePane("00:00:01")) << TimePane().toStdString();
  EXPECT_EQ(window_->statusBar()->PaneText(StatusPane::RecordDate), "Record date:2024.05.10");
  // Stop shows the first picture again, and its time.
  Click(ControlId::Stop);
  EXPECT_EQ(TimePane(), "23:59:57");
}

TEST_F(PlayerTimeOfDay, AClipCutShortSaysHowManyFramesWereRecovered) {
  // The index and the last frames are gone, as when the recorder lost power.
  Open(clips_.Make("cut.avi", {"--frames", "300", "--width", "320", "--height", "240",
                               "--record-name", "2024_05_10_08_00_00", "--truncate", "60000"}));
  const QString pane = window_->statusBar()->PaneText(StatusPane::FileName);
  EXPECT_TRUE(pane.contains("This clip was cut short: ")) << pane.toStdString();
  EXPECT_TRUE(pane.endsWith(" frames recovered")) << pane.toStdString();
  // A whole clip opened after it clears the notice.
  Open(MakeClip("whole.avi", "2024_05_10_08_00_00"));
  EXPECT_FALSE(window_->statusBar()->PaneText(StatusPane::FileName).contains("cut short"));
}

TEST_F(PlayerTimeOfDay, BlankForAClipWithoutATime) {
  Open(MakeClip("timed.avi", "2024_05_10_08_00_00"));
  Click(ControlId::Stop);
  Click(ControlId::SearchForward);
  ASSERT_TRUE(WaitForTimePane("08:00:05"));
  Open(MakeClip("plain.avi", "CAM1_CLIP_0001"));
  EXPECT_TRUE(WaitForTimePane(""));
  EXPECT_EQ(window_->statusBar()->PaneText(StatusPane::RecordDate), "Record date:CAM1.CLIP.");
}

TEST_F(PlayerTimeOfDay, SaveCurrentStampsTheTimeOfTheShownPicture) {
  Open(MakeClip("clip.avi", "2024_05_10_08_00_00"));
  Click(ControlId::Stop);
  Click(ControlId::SearchForward);
  ASSERT_TRUE(WaitForTimePane("08:00:05"));
  prompts_.yesNoAnswer = true;
  prompts_.saveAnswer = out_ / "shot.jpg";
  Menu(MenuCommand::SaveCurrent)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.messages.size() >= 2; }, kDeadlineMs));
  EXPECT_EQ(prompts_.messages[1].text, kSaveSuccessText);
  EXPECT_EQ(ExifDateTimeOriginal(out_ / "shot.jpg"), "2024:05:10 08:00:05");
}

}  // namespace
}  // namespace halvo
