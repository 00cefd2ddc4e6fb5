// A card of clips in the player window: recorded order, the playlist lines, the strip, Go to
// Time and the motion search across clips.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"
#include "timeline/go_to_time_dialog.h"
#include "timeline/timeline_strip.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

// Two clips of 3 s whose names sort against their record times: "a" was recorded at 09:00 with
// motion in frames 30 to 59, "b" at 08:00 without any.
class PlayerCard : public ::testing::Test {
 protected:
  void SetUp() override {
    late = clips.Make(
        "a.avi", {"--frames", "90", "--motion", "30:59", "--record-name", "2024_05_10_09_00_00"});
    early = clips.Make("b.avi", {"--frames", "90", "--width", "64", "--height", "48",
                                 "--record-name", "2024_05_10_08_00_00"});
    ASSERT_FALSE(late.empty());
    ASSERT_FALSE(early.empty());
    window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    window->OpenClipFiles({late.substr(0, late.rfind('/'))});
    ASSERT_TRUE(WaitForClip(*window));
    list = FindControl<QListWidget>(*window, ControlId::PlayList);
    strip = window->findChild<TimelineStrip*>();
    ASSERT_NE(strip, nullptr);
    // The card scan has read both clips once both lines count their motion events.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return list->count() == 2 && list->item(0)->text().contains("motion") &&
                 list->item(1)->text().contains("motion") && window->clipSession().scanned();
        },
        kDeadlineMs));
  }
  bool Shows(const std::string& path, int64_t frame) {
    return QTest::qWaitFor(
        [&] {
          return window->state().clipPath == path && window->playback().HasClip() &&
                 window->playback().position().frame == frame;
        },
        kDeadlineMs);
  }
  void GoToTime(const QString& text) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    GoToTimeDialog* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (GoToTimeDialog* open : window->findChildren<GoToTimeDialog*>()) {
            if (open->isVisible()) box = open;
          }
          return box != nullptr;
        },
        kDeadlineMs));
    box->timeEdit().setText(text);
    QTest::mouseClick(&box->okButton(), Qt::LeftButton);
  }

  MadeClips clips;
  ScriptedPrompts prompts;
  std::string late;
  std::string early;
  std::unique_ptr<PlayerWindow> window;
  QListWidget* list = nullptr;
  TimelineStrip* strip = nullptr;
};

TEST_F(PlayerCard, ListsAndPlaysInRecordedOrderWithEachClipsLine) {
  EXPECT_EQ(window->state().clipPath, early);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(list->item(0)->text(), "b.avi\n08:00:00  0:03  0 motion");
  EXPECT_EQ(list->item(1)->text(), "a.avi\n09:00:00  0:03  2 motion");
  EXPECT_EQ(list->item(1)->toolTip(), QString::fromStdString(late));
  EXPECT_TRUE(strip->isVisible());
  EXPECT_LT(strip->geometry().bottom(), FindControl(*window, ControlId::SeekBar)->geometry().top());
}

TEST_F(PlayerCard, AClickOnTheStripGoesToThatClipAndFrame) {
  const CardTime at = strip->timeline().TimeOf({1, 45});
  QTest::mouseClick(strip, Qt::LeftButton, {},
                    QPoint(static_cast<int>(strip->view().XOf(at)), strip->height() / 2));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return window->state().clipPath == late && window->playback().HasClip() &&
               std::abs(window->playback().position().frame - 45) <= 30;
      },
      kDeadlineMs))
      << window->playback().position().frame;
  EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(PlayerCard, GoToTimeShowsTheFrameAndSaysWhenItFellBetweenClips) {
  GoToTime("09:00:01");
  EXPECT_TRUE(Shows(late, 30));
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_TRUE(prompts.messages.empty());

  GoToTime("08:30:00");
  EXPECT_TRUE(Shows(late, 0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            u"Nothing was recorded at 08:30:00: showing the next clip, from 09:00:00.");
}

TEST_F(PlayerCard, PageDownGoesOnIntoTheNextClipAndFinishesOnlyAtTheCardsEnd) {
  QTest::keyClick(window.get(), Qt::Key_PageUp);  // at the card's start
  EXPECT_TRUE(Shows(early, 0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Finished");

  QTest::keyClick(window.get(), Qt::Key_PageDown);  // "b" has no motion: on into "a"
  EXPECT_TRUE(Shows(late, 30));
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace
}  // namespace halvo
