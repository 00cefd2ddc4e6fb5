// A card of clips in the player window: recorded order, the playlist lines, the strip, Go to
// Time and the motion search across clips.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "common/path_rules.h"
#include "language/text.h"
#include "support/frame_md5s.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"
#include "timeline/go_to_time_dialog.h"
#include "timeline/timeline_strip.h"

namespace halvo {
namespace {

// Each wait gives up after this many milliseconds.
constexpr int kDeadlineMs = 15000;

// Two clips of 3 s whose names sort against their record times: "a" was recorded at 09:00 with
// motion in frames 30 to 59, "b" at 08:00 without any.
class PlayerCard : public ::testing::Test {
 protected:
  virtual void MakeClips() {
    // "a" sorts first by name but was recorded an hour later, so the record order differs from the
    // name order.
    late = clips.Make(
        "a.avi", {"--frames", "90", "--motion", "30:59", "--record-name", "2024_05_10_09_00_00"});
    // The smaller frame size gives "b" a different format from "a", which the two-format export
    // test depends on.
    early = clips.Make("b.avi", {"--frames", "90", "--width", "64", "--height", "48",
                                 "--record-name", "2024_05_10_08_00_00"});
  }
  void SetUp() override {
    MakeClips();
    ASSERT_FALSE(late.empty());
    ASSERT_FALSE(early.empty());
    window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    // The folder holding the clips is opened, so both clips load as one card.
    window->OpenClipFiles({late.substr(0, late.rfind('/'))});
    ASSERT_TRUE(WaitForClip(*window));
    list = FindControl<QListWidget>(*window, ControlId::PlayList);
    strip = window->findChild<TimelineStrip*>();
    ASSERT_NE(strip, nullptr);
    // The card scan has read both clips once both lines count their motion events.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Tests that read motion counts, skipped spans or motion searches need the whole scan
          // done before they start.
          return list->count() == 2 && list->item(0)->text().contains("motion") &&
                 list->item(1)->text().contains("motion") && window->clipSession().scanned();
        },
        kDeadlineMs));
  }
  bool Shows(const std::string& path, int64_t frame) {
    return QTest::qWaitFor(
        [&] {
          // True once the window has the clip at path loaded and stands on that frame.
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
          // Only a visible box counts, so a box that is closed but still among the children is not
          // used.
          for (GoToTimeDialog* open : window->findChildren<GoToTimeDialog*>()) {
            if (open->isVisible()) box = open;
          }
          return box != nullptr;
        },
        kDeadlineMs));
    box->timeEdit().setText(text);
    // OK runs the dialog's accept(), which reads the text and closes only on a usable time.
    QTest::mouseClick(&box->okButton(), Qt::LeftButton);
  }

  // Sets the in point at one time of day and the out point at another.
  void MarkSpan(const QString& in, const QString& out) {
    GoToTime(in);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->playback().state() == PlaybackState::kPaused; }, kDeadlineMs));
    Press(Qt::Key_I);
    GoToTime(out);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->playback().state() == PlaybackState::kPaused; }, kDeadlineMs));
    Press(Qt::Key_O);
  }
  // A key of the window, once the window is active again.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), key, modifiers);
  }
  // Ctrl+E into `path`; waits until the export is over.
  void Export(const std::string& path) {
    prompts.saveAnswer = path;
    Press(Qt::Key_E, Qt::ControlModifier);
    // Either result of the export, success or error, ends with a message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.empty(); }, kDeadlineMs));
  }

  MadeClips clips;
  TempFolder out;
  ScriptedPrompts prompts;
  std::string late;
  std::string early;
  std::unique_ptr<PlayerWindow> window;
  QListWidget* list = nullptr;
  TimelineStrip* strip = nullptr;
};

TEST_F(PlayerCard, ListsAndPlaysInRecordedOrderWithEachClipsLine) {
  // "b", recorded at 08:00, is opened first even though its name sorts after "a".
  EXPECT_EQ(window->state().clipPath, early);
  EXPECT_EQ(list->currentRow(), 0);
  // Each line holds the name, then the record time, length and motion count.
  EXPECT_EQ(list->item(0)->text(), "b.avi\n08:00:00  0:03  0 motion");
  EXPECT_EQ(list->item(1)->text(), "a.avi\n09:00:00  0:03  2 motion");
  EXPECT_EQ(list->item(1)->toolTip(), QString::fromStdString(late));
  EXPECT_TRUE(strip->isVisible());
  // The strip sits above the seek bar.
  EXPECT_LT(strip->geometry().bottom(), FindControl(*window, ControlId::SeekBar)->geometry().top());
}

TEST_F(PlayerCard, AClickOnTheStripGoesToThatClipAndFrame) {
  // Clip 1 in record order is "a"; frame 45 is its middle.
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

TEST_F(PlayerCard, HoveringOnTheStripShowsThePictureOfThatFrame) {
  const CardTime at = strip->timeline().TimeOf({1, 45});
  const QPointF over(strip->view().XOf(at), strip->height() / 2.0);
  // A move with no button held takes the hover path, which asks the provider for frame 45 of "a".
  QMouseEvent move(QEvent::MouseMove, over, strip->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(strip, &move);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->hoverBox().pixmap().isNull(); }, kDeadlineMs));
  EXPECT_TRUE(strip->hoverBox().isVisible());
}

TEST_F(PlayerCard, GoToTimeShowsTheFrameAndSaysWhenItFellBetweenClips) {
  GoToTime("09:00:01");
  // At 30 frames a second (90 frames in 3 s), one second into "a" is frame 30.
  EXPECT_TRUE(Shows(late, 30));
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_TRUE(prompts.messages.empty());

  GoToTime("08:30:00");
  // 08:30 falls between the end of "b" (08:00:03) and the start of "a" (09:00:00), so the first
  // frame of "a" is shown with a message.
  EXPECT_TRUE(Shows(late, 0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            u"Nothing was recorded at 08:30:00: showing the next clip, from 09:00:00.");
}

TEST_F(PlayerCard, PageDownGoesOnIntoTheNextClipAndFinishesOnlyAtTheCardsEnd) {
  // There is no motion before the card's start, so the window says Finished.
  QTest::keyClick(window.get(), Qt::Key_PageUp);  // at the card's start
  EXPECT_TRUE(Shows(early, 0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Finished");

  // Page Down skips "b", which has no motion, and lands on the first motion frame of "a" with no
  // further message.
  QTest::keyClick(window.get(), Qt::Key_PageDown);  // "b" has no motion: on into "a"
  EXPECT_TRUE(Shows(late, 30));
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(PlayerCard, MotionOnlyPlaysFromAStillClipStraightIntoTheMotion) {
  QTest::mouseClick(FindControl(*window, ControlId::Pause), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->playback().state() == PlaybackState::kPaused; },
                              kDeadlineMs));
  Press(Qt::Key_M, Qt::ControlModifier);
  QAction* item = window->findChild<QAction*>(
      QStringLiteral("menu_%1").arg(static_cast<int>(MenuCommand::MotionOnly)));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  // "b" and the hour after it have no motion; "a" moves from its second second.
  const TimeSpan card = strip->timeline().span();
  // The motion in frames 30 to 59 runs 09:00:01 to 09:00:02; with one-second margins it covers
  // 09:00:00 to 09:00:03, the whole of "a". So the only skipped span runs from the card's start to
  // the start of "a".
  EXPECT_EQ(strip->skipped(), (std::vector<TimeSpan>{{card.from, strip->timeline().Clip(1).from}}));
  ASSERT_EQ(window->state().clipPath, early);
  // Motion-only play jumps straight from "b" into the motion in "a".
  Press(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return window->state().clipPath == late && window->playback().HasClip() &&
               window->playback().state() == PlaybackState::kPlaying;
      },
      kDeadlineMs));
}

TEST_F(PlayerCard, AnExportOfClipsOfTwoFormatsSaysSoAndLeavesNoFile) {
  // The span covers part of both clips, whose frame sizes differ.
  MarkSpan("08:00:01", "09:00:01");
  Export(out / "span.avi");
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].text.starts_with(u"The clip could not be exported: "))
      << ToUtf8(prompts.messages[0].text);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Error);
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

// Two clips of one format, recorded one after the other: "b" at 08:00:00, "a" at 08:00:03.
class PlayerCardExport : public PlayerCard {
 protected:
  void MakeClips() override {
    // "b" runs 08:00:00 to 08:00:03 and "a" starts right at its end, both at the default size.
    early = clips.Make("b.avi", {"--frames", "90", "--record-name", "2024_05_10_08_00_00"});
    late = clips.Make(
        "a.avi", {"--frames", "90", "--motion", "30:59", "--record-name", "2024_05_10_08_00_03"});
  }
};

TEST_F(PlayerCardExport, ASpanAcrossTwoClipsIsWrittenFrameForFrame) {
  if (!std::filesystem::exists("/usr/bin/ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  MarkSpan("08:00:01", "08:00:04");  // frame 30 of "b" to frame 30 of "a"
  const std::string path = out / "span.avi";
  Export(path);
  ASSERT_EQ(prompts.saveRequests.size(), 1u);
  // The suggested name comes from the in point's record time.
  EXPECT_EQ(BareName(prompts.saveRequests[0].initialName), "2024-05-10_08-00-01.avi");
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"The clip was exported to " + FromUtf8(path) + u".");
  const std::vector<std::string> source = FrameMd5s({early, late});
  ASSERT_EQ(source.size(), 180u);
  // In is frame 30 of "b" and out is frame 30 of "a", index 90+30 = 120 of the joined 180; both
  // ends are included, giving 91 frames.
  EXPECT_EQ(FrameMd5s({path}), std::vector<std::string>(source.begin() + 30, source.begin() + 121));
}

TEST_F(PlayerCardExport, CancelLeavesNoFileAndTheWindowPlaysOn) {
  MarkSpan("08:00:00", "08:00:05");
  prompts.saveAnswer = out / "span.avi";
  Press(Qt::Key_E, Qt::ControlModifier);
  auto* progress = window->findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  // The progress dialog is not modal, so the window still takes keys during the export.
  EXPECT_FALSE(progress->isModal());
  // The dialog's only push button is taken to be Cancel.
  QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QProgressDialog*>() == nullptr; },
                              kDeadlineMs));
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  // Play works again after the cancel, so the window is still usable.
  Press(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->playback().state() == PlaybackState::kPlaying; },
                              kDeadlineMs));
}

}  // namespace
}  // namespace halvo
