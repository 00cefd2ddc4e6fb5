// The player window playing real clips through the real media graph (fake audio).
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/player_template.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "playback/video_area_widget.h"
#include "support/fifo_unblocker.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

// Each wait on the asynchronous media graph or the scan worker gives up after this many
// milliseconds, and the check that made it then fails.
constexpr int kDeadlineMs = 15000;

// Each test gets its own made clips and its own scripted prompts, so queued open answers and
// recorded message boxes never carry over from one test to the next.
class PlayerPlayback : public ::testing::Test {
 protected:
  // Shown so that visibility, geometry and mouse clicks act as on screen; the window is owned by
  // the returned pointer and goes when the test ends.
  std::unique_ptr<PlayerWindow> Open() {
    auto window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    return window;
  }
  // The answer has to be queued before OpenFiles, because the open dialog takes it from the
  // prompts; with none queued the dialog counts as cancelled. A failed wait is only an EXPECT, so
  // the test goes on to report what it finds.
  void OpenClips(PlayerWindow& window, std::vector<std::string> paths) {
    prompts.openAnswers.push_back(std::move(paths));
    window.OpenFiles();
    EXPECT_TRUE(WaitForClip(window));
  }
  static QString Pane(const PlayerWindow& window, StatusPane pane) {
    return window.statusBar()->PaneText(pane);
  }
  static int64_t FramePosition(PlayerWindow& window) { return window.playback().position().frame; }
  // The clip's name: the entry's first line, above its start, length and motion events.
  static QString EntryName(const QListWidget& list, int row) {
    return list.item(row)->text().section(u'\n', 0, 0);
  }
  // The rectangle the picture is drawn in, in the video area's coordinates; it starts at negative
  // offsets when the picture is wider or taller than the area.
  static QRect Placement(const PlayerWindow& window) {
    return FindControl<VideoAreaWidget>(window, ControlId::VideoArea)->Placement();
  }

  MadeClips clips;
  ScriptedPrompts prompts;
};

TEST_F(PlayerPlayback, OpeningSeveralClipsListsThemSortedAndPlaysTheFirst) {
  const std::vector<std::string> small{"--frames", "30", "--width", "160", "--height", "120"};
  // Made in the order c, a, B and listed a, B, c below, so the sort ignores the case of the names.
  const auto c = clips.Make("c.avi", small);
  const auto a = clips.Make("a.avi", small);
  const auto b = clips.Make("B.avi", small);
  auto window = Open();
  OpenClips(*window, {c, a, b});
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(EntryName(*list, 0), "a.avi");
  EXPECT_EQ(EntryName(*list, 1), "B.avi");
  EXPECT_EQ(EntryName(*list, 2), "c.avi");
  EXPECT_EQ(list->currentRow(), 0);
  // The first listed entry plays, not the first one given.
  EXPECT_EQ(window->state().clipPath, a);
  EXPECT_EQ(Pane(*window, StatusPane::FileName), "a.avi");
  EXPECT_EQ(Pane(*window, StatusPane::Resolution), "Resolution:160 x 120");
  EXPECT_EQ(Pane(*window, StatusPane::Zoom), "Zoom:100 %");
  EXPECT_EQ(Pane(*window, StatusPane::Speed), "Speed:1 x");
  EXPECT_EQ(window->playback().state(), PlaybackState::kPlaying);
  // The scan worker fills panes 4 and 5 on the UI thread.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Pane(*window, StatusPane::FrameRate) == "FPS:30 fps"; },
                              kDeadlineMs));
  EXPECT_EQ(Pane(*window, StatusPane::RecordDate), "Record date:2012.06.22");
  EXPECT_TRUE(prompts.messages.empty());

  // Previous on the first entry does nothing; Next on the last wraps to the first.
  window->playlist().PreviousFile();
  EXPECT_EQ(list->currentRow(), 0);
  // Selecting the last row directly makes NextFile start from it; opening is asynchronous, hence
  // the wait before reading the clip path.
  list->setCurrentRow(2);
  window->playlist().NextFile();
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(window->state().clipPath, a);

  // Delete removes only the selected name; afterwards nothing is selected.
  list->setCurrentRow(1);
  // From a, B, c this removes B, leaving a at row 0 and c at row 1.
  window->playlist().DeleteEntry();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(EntryName(*list, 1), "c.avi");
  // With no row selected, PreviousFile still opens a.avi, as the check after the wait shows.
  window->playlist().PreviousFile();
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_EQ(window->state().clipPath, a);
}

TEST_F(PlayerPlayback, DeleteWithOneEntryDoesNothingAndACancelledOpenChangesNothing) {
  const auto only = clips.Make("only.avi", {"--frames", "10", "--width", "64", "--height", "48"});
  auto window = Open();
  OpenClips(*window, {only});
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  // The folder is the path up to its last slash, so "dir/only.avi" gives "dir".
  EXPECT_EQ(window->state().clipFolder, only.substr(0, only.rfind('/')));
  // A list with a single entry refuses the delete.
  window->playlist().DeleteEntry();
  EXPECT_EQ(list->count(), 1);
  window->OpenFiles();  // no answer scripted: the dialog is cancelled
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(window->state().clipPath, only);
}

TEST_F(PlayerPlayback, EachEntryOpensFromItsOwnFolder) {
  const std::vector<std::string> small{"--frames", "5", "--width", "64", "--height", "48"};
  // A second MadeClips, so b.avi sits in a different folder from a.avi.
  MadeClips otherFolder;
  const auto b = otherFolder.Make("b.avi", small);
  const auto a = clips.Make("a.avi", small);
  auto window = Open();
  // Given as b, a; the list still sorts by name alone, whatever folder each is in.
  window->OpenClipFiles({b, a});  // as from the command line
  ASSERT_TRUE(WaitForClip(*window));
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(EntryName(*list, 0), "a.avi");
  EXPECT_EQ(EntryName(*list, 1), "b.avi");
  EXPECT_EQ(window->state().clipPath, a);
  // The untyped FindControl is enough here, since only a widget is needed to click on.
  QTest::mouseClick(FindControl(*window, ControlId::NextFile), Qt::LeftButton);
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_EQ(window->state().clipPath, b);
  // The remembered folder follows the clip that is open, not the folder of the first entry.
  EXPECT_EQ(window->state().clipFolder, b.substr(0, b.rfind('/')));
  EXPECT_EQ(Pane(*window, StatusPane::Resolution), "Resolution:64 x 48");
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PlayerPlayback, ANameThatIsNoUtf8OpensByItsBytes) {
  // The name holds a byte that is not valid UTF-8 on its own, so the path can only be kept as
  // bytes.
  const std::string name = "caf\xe9.avi";
  const auto clip = clips.Make(name, {"--frames", "5", "--width", "64", "--height", "48"});
  ASSERT_FALSE(clip.empty());
  auto window = Open();
  OpenClips(*window, {clip});
  EXPECT_EQ(window->state().clipPath, clip);
  EXPECT_EQ(Pane(*window, StatusPane::Resolution), "Resolution:64 x 48");

  // Dropped as a file URL, which carries the bytes percent-encoded.
  window->OpenClipFiles({clips.Make("other.avi", {"--frames", "5"})});
  ASSERT_TRUE(WaitForClip(*window));
  QMimeData data;
  // PathOf only builds a path in the clips folder; "%E9" percent-encodes the same byte as the made
  // name, and fromEncoded keeps that encoding as it is.
  data.setUrls({QUrl::fromEncoded(("file://" + clips.PathOf("caf%E9.avi")).c_str())});
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // QWidget::event is protected, but QObject::event is public and virtual, so the cast lets the
  // drop reach the window's own handler without a real drag.
  static_cast<QObject*>(window.get())->event(&drop);
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_EQ(window->state().clipPath, clip);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PlayerPlayback, TimeLabelsAndPlacementOnOpening) {
  struct Case {
    std::vector<std::string> options;
    QString total;
    QRect placement;
    QString zoom;
  };
  // The placements imply a 640 by 480 video area. 1280 x 720 is halved to 640 x 360 and centred,
  // (480 - 360) / 2 = 60; 320 x 240 is centred at (160, 120); 720 x 480 stays at full size with
  // (640 - 720) / 2 = -40. 65 s shows as "/ 01:05", 3725 s as "/01:02:05", and 5 frames as "/
  // 00:00".
  const Case cases[] = {
      {{"--frames", "65", "--rate", "1", "--width", "1280", "--height", "720"},
       "/ 01:05",
       {0, 60, 640, 360},
       "Zoom:50 %"},
      {{"--frames", "3725", "--rate", "1", "--width", "320", "--height", "240"},
       "/01:02:05",
       {160, 120, 320, 240},
       "Zoom:100 %"},
      {{"--frames", "5", "--width", "720", "--height", "480"},
       "/ 00:00",
       {-40, 0, 720, 480},
       "Zoom:100 %"},
  };
  auto window = Open();
  int n = 0;
  for (const Case& c : cases) {
    const auto clip = clips.Make("clip" + std::to_string(n++) + ".avi", c.options);
    // Set beforehand so the check can tell whether opening the clip rewrote the elapsed label.
    FindControl<QLabel>(*window, ControlId::ElapsedTime)->setText("unchanged");
    window->OpenClip(clip);
    ASSERT_TRUE(WaitForClip(*window));
    EXPECT_EQ(FindControl<QLabel>(*window, ControlId::TotalTime)->text(), c.total);
    // "/ 01:05" and "/ 00:00" are seven characters long and the hours form is longer, so this
    // singles out clips under an hour; only those reset the elapsed label.
    const bool shortClip = c.total.size() == 7;
    EXPECT_EQ(FindControl<QLabel>(*window, ControlId::ElapsedTime)->text(),
              shortClip ? "     00:00" : "unchanged");
    EXPECT_EQ(Placement(*window), c.placement);
    EXPECT_EQ(Pane(*window, StatusPane::Zoom), c.zoom);
    EXPECT_FALSE(FindControl(*window, ControlId::PanHorizontalBar)->isVisible());
    // The seek bar's range stays at 10000 whatever the clip's length.
    EXPECT_EQ(FindControl<SeekBar>(*window, ControlId::SeekBar)->maximum(), 10000);
  }
}

TEST_F(PlayerPlayback, TimeLabelsShowTheirTextsWhole) {
  auto window = Open();
  auto* elapsed = FindControl<QLabel>(*window, ControlId::ElapsedTime);
  auto* total = FindControl<QLabel>(*window, ControlId::TotalTime);
  QStringList shown;
  // Records both labels' texts and checks that each fits its label's contents width, in every
  // state the loop below goes through.
  const auto note = [&] {
    for (QLabel* label : {elapsed, total}) {
      shown << label->text();
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                label->contentsRect().width())
          << label->text().toStdString();
    }
  };
  note();
  // 3725 frames at 20 fps last 186.25 s; at 1 fps they last 3725 s, which is more than an hour.
  for (const char* rate : {"20", "1"}) {  // 3725 frames: 3 min, or an hour and more
    OpenClips(*window,
              {clips.Make(std::string("t") + rate + ".avi", {"--frames", "3725", "--rate", rate,
                                                             "--width", "64", "--height", "48"})});
    note();
    // Waits until playback has moved, so the elapsed label is showing a running time when it is
    // noted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->state().seekPosition > 0; }, kDeadlineMs));
    note();
    QTest::mouseClick(FindControl(*window, ControlId::Stop), Qt::LeftButton);
    note();
  }
  // The elapsed text ends left of the total text.
  EXPECT_LE(elapsed->geometry().left() + elapsed->fontMetrics().horizontalAdvance(elapsed->text()),
            total->geometry().left());
  // At least one of the noted states showed this text; on failure every text seen is printed,
  // joined by bars.
  EXPECT_TRUE(shown.contains("00 / 00 / 00")) << shown.join('|').toStdString();
}

TEST_F(PlayerPlayback, TransportSpeedStepsStopAndZoom) {
  const auto clip = clips.Make("t.avi", {"--frames", "90"});
  auto window = Open();
  OpenClips(*window, {clip});

  QStringList speeds;
  // Each SpeedUp doubles the speed, 1 to 32, and a sixth one wraps back to 1.
  for (int i = 0; i < 6; ++i) {
    window->SpeedUp();
    speeds << Pane(*window, StatusPane::Speed);
  }
  EXPECT_EQ(speeds, (QStringList{"Speed:2 x", "Speed:4 x", "Speed:8 x", "Speed:16 x", "Speed:32 x",
                                 "Speed:1 x"}));
  // Wrapping back to 1 x leaves the clip moving.
  EXPECT_TRUE(window->playback().IsMoving());
  window->SlowDown();
  EXPECT_EQ(Pane(*window, StatusPane::Speed), "Speed:0.5 x");
  window->SlowDown();
  // 0.5 x is the floor; a further SlowDown keeps it there.
  EXPECT_EQ(Pane(*window, StatusPane::Speed), "Speed:0.5 x");
  window->SpeedUp();
  EXPECT_EQ(Pane(*window, StatusPane::Speed), "Speed:1 x");

  window->Stop();
  // Stop rewinds to frame 0 and moves the seek bar back to its start.
  EXPECT_EQ(FramePosition(*window), 0);
  EXPECT_EQ(FindControl<SeekBar>(*window, ControlId::SeekBar)->value(), 0);
  EXPECT_EQ(window->playback().state(), PlaybackState::kStopped);

  // Each Skip Forward moves the picture exactly one frame on, also after a pause in play.
  for (int64_t frame : {1, 2}) {
    // Stepping is asynchronous: starting from frame 0 the picture reaches 1 and then 2, hence each
    // wait.
    window->StepForward();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FramePosition(*window) == frame; }, kDeadlineMs))
        << "at " << FramePosition(*window) << " instead of " << frame;
  }
  window->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return FramePosition(*window) > 10; }, kDeadlineMs));
  window->Pause();
  // After a stretch of play, one step has to move exactly one frame on from wherever the pause
  // fell.
  const int64_t paused = FramePosition(*window);
  window->StepForward();
  EXPECT_TRUE(QTest::qWaitFor([&] { return FramePosition(*window) == paused + 1; }, kDeadlineMs))
      << "paused at " << paused << ", now " << FramePosition(*window);
  window->Stop();

  window->ZoomIn();
  // 125 % of a 640 x 480 picture is 800 x 600, centred in the 640 x 480 area at (640 - 800) / 2 =
  // -80 and (480 - 600) / 2 = -60.
  EXPECT_EQ(Placement(*window), QRect(-80, -60, 800, 600));
  auto* horizontal = FindControl<QScrollBar>(*window, ControlId::PanHorizontalBar);
  auto* vertical = FindControl<QScrollBar>(*window, ControlId::PanVerticalBar);
  EXPECT_TRUE(horizontal->isVisible());
  // The pan range is the overhang, 800 - 640 = 160 and 600 - 480 = 120, and the bars start at half
  // of it, the centred view.
  EXPECT_EQ(horizontal->maximum(), 160);
  EXPECT_EQ(vertical->maximum(), 120);
  EXPECT_EQ(horizontal->value(), 80);
  EXPECT_EQ(vertical->value(), 60);
  EXPECT_EQ(Pane(*window, StatusPane::Zoom), "Zoom:125 %");
  // Dragging the horizontal thumb to 0 shows the picture's left edge.
  horizontal->setSliderPosition(0);
  // setSliderPosition alone sends no action; triggerAction passes the move on as a drag of the
  // thumb would.
  horizontal->triggerAction(QAbstractSlider::SliderMove);
  EXPECT_EQ(Placement(*window).left(), 0);
  // Four more zoom steps past 125 % end at 50 %, where the picture fits and the pan bar is hidden
  // again.
  for (int i = 0; i < 4; ++i) window->ZoomIn();
  EXPECT_EQ(Pane(*window, StatusPane::Zoom), "Zoom:50 %");
  EXPECT_FALSE(horizontal->isVisible());
}

TEST_F(PlayerPlayback, EndOfAOneClipListReplaysIt) {
  const auto clip = clips.Make("one.avi", {"--frames", "10", "--width", "64", "--height", "48"});
  auto window = Open();
  OpenClips(*window, {clip});
  auto& state = window->state();
  // Past the middle first, then back below 3000: the single entry started over, still playing and
  // still the same clip.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.seekPosition > 5000; }, kDeadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return state.seekPosition < 3000; }, kDeadlineMs));
  EXPECT_EQ(window->playback().state(), PlaybackState::kPlaying);
  EXPECT_EQ(state.clipPath, clip);
}

TEST_F(PlayerPlayback, EndOfAClipOpensTheNextEntry) {
  const std::vector<std::string> small{"--frames", "10", "--width", "64", "--height", "48"};
  auto window = Open();
  OpenClips(*window,
            {clips.Make("a.avi", small), clips.Make("b.avi", small), clips.Make("c.avi", small)});
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  list->setCurrentRow(2);
  // Opens c.avi, the last of three 10-frame clips, so its end has to wrap round to a.avi at row 0.
  window->playlist().OpenSelected();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Pane(*window, StatusPane::FileName) == "a.avi"; }, kDeadlineMs));
  EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(PlayerPlayback, StepsBackWhilePausedMoveTheThumbLabelsAndTimeOfDayWithThePicture) {
  const auto clip = clips.Make("steps.avi", {"--frames", "300", "--width", "64", "--height", "48",
                                             "--record-name", "2024_05_10_08_00_00"});
  auto window = Open();
  OpenClips(*window, {clip});
  // Waits until the scan has read the record date, which the time-of-day pane needs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->clipSession().info().recordDateText.empty(); },
                              kDeadlineMs));
  QTest::mouseClick(FindControl(*window, ControlId::Pause), Qt::LeftButton);
  // The last frame, 299 of 300.
  window->playback().SeekToFrame(300 - 1);
  auto* seek = FindControl<SeekBar>(*window, ControlId::SeekBar);
  auto* elapsed = FindControl<QLabel>(*window, ControlId::ElapsedTime);
  for (int i = 0; i < 30; ++i) QTest::keyClick(window.get(), Qt::Key_Left);
  // From the last frame (299, 9.97 s) 30 tenths of a second back: frame 209, 6.97 s.
  EXPECT_EQ(FramePosition(*window), 209);
  // 209 * 10000 / 300 = 6966.67, cut to 6966.
  EXPECT_EQ(seek->value(), 6966);
  // 6.97 s is shown in whole seconds, as 6.
  EXPECT_EQ(elapsed->text(), "   00:06");
  // The time of day is the time in the record name plus the 6 s shown.
  EXPECT_EQ(Pane(*window, StatusPane::TimeOfDay), "08:00:06");
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  // Resting over the bar names the position there and its time of day.
  QTest::mouseMove(seek, QPoint(seek->width() / 2, seek->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seek->toolTip().isEmpty(); }, kDeadlineMs));
  const QString at = Pane(*window, StatusPane::TimeOfDay);
  EXPECT_TRUE(seek->toolTip().startsWith("00:00:0")) << seek->toolTip().toStdString();
  EXPECT_TRUE(seek->toolTip().contains("08:00:0")) << seek->toolTip().toStdString();
  EXPECT_EQ(at, "08:00:06");  // hovering moves nothing
}

TEST_F(PlayerPlayback, EightTimesGoesOnThroughThePlaylistAtEightTimes) {
  const std::vector<std::string> clip{"--frames", "60", "--width", "64", "--height", "48"};
  auto window = Open();
  OpenClips(*window,
            {clips.Make("a.avi", clip), clips.Make("b.avi", clip), clips.Make("c.avi", clip)});
  // Three clicks take the speed from 1 x to 2, 4 and 8 x.
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(FindControl(*window, ControlId::Faster), Qt::LeftButton);
  ASSERT_EQ(Pane(*window, StatusPane::Speed), "Speed:8 x");
  QStringList played;
  // Connected after a.avi is already open, so the first names recorded are the ones opened at the
  // end of each clip.
  QObject::connect(&window->playback(), &PlaybackController::clipOpened,
                   [&](const ClipFacts& facts) {
                     played << QString::fromStdString(facts.path.substr(facts.path.rfind('/') + 1));
                   });
  // 2 s clips at 8 x: a quarter of a second each; round the list and back to the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return played.size() >= 3; }, kDeadlineMs));
  EXPECT_EQ(played.mid(0, 3), (QStringList{"b.avi", "c.avi", "a.avi"}));
  EXPECT_EQ(Pane(*window, StatusPane::Speed), "Speed:8 x");
  // The speed step carries over into each clip that is opened next.
  EXPECT_EQ(window->playback().speedStep(), 8);
}

TEST_F(PlayerPlayback, StopAtTheEndThenPlayNeverWaitsOnAStaleEnd) {
  const auto clip = clips.Make("loop.avi", {"--frames", "60", "--width", "64", "--height", "48"});
  auto window = Open();
  OpenClips(*window, {clip});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The end is reached; Stop comes right after it.
    window->playback().SeekToFrame(58);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->state().seekPosition < 3000; }, kDeadlineMs));
    // Stop comes right after the end was reached, then Play at once.
    QTest::mouseClick(FindControl(*window, ControlId::Stop), Qt::LeftButton);
    QTest::mouseClick(FindControl(*window, ControlId::Play), Qt::LeftButton);
    // It plays on from the start; a stale end would send it to the end or start it over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->state().seekPosition > 0; }, kDeadlineMs));
    // Played on from the start, the position stays well short of the end.
    EXPECT_LT(window->state().seekPosition, 8000);
    EXPECT_EQ(window->playback().state(), PlaybackState::kPlaying);
  }
}

TEST_F(PlayerPlayback, AThumbHeldStillDuringADragStaysUnderThePointer) {
  const auto clip = clips.Make("drag.avi", {"--frames", "150", "--width", "64", "--height", "48"});
  auto window = Open();
  OpenClips(*window, {clip});
  auto* seek = FindControl<SeekBar>(*window, ControlId::SeekBar);
  // Pressing at the thumb's centre grabs the thumb, so the move below drags it 120 pixels on.
  const QPoint grab = seek->thumbRect().center();
  QTest::mousePress(seek, Qt::LeftButton, Qt::NoModifier, grab);
  QTest::mouseMove(seek, grab + QPoint(120, 0));
  ASSERT_TRUE(seek->isSliderDown());
  const int held = seek->sliderPosition();
  EXPECT_GT(held, 1000);
  // Counts position updates from playback; after four of them a thumb still held has not moved
  // from where the pointer left it.
  QSignalSpy ticks(&window->playback(), &PlaybackController::positionChanged);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 4; }, kDeadlineMs));
  EXPECT_EQ(seek->sliderPosition(), held);
  EXPECT_TRUE(seek->thumbRect().contains(grab + QPoint(120, 0)));
  QTest::mouseRelease(seek, Qt::LeftButton, Qt::NoModifier, grab + QPoint(120, 0));
  // Released, the thumb follows the clip again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return seek->value() > held + 50; }, kDeadlineMs));
}

TEST_F(PlayerPlayback, BackPlayFromTheMiddleMovesBack) {
  const auto clip =
      clips.Make("back.avi", {"--frames", "150", "--width", "160", "--height", "120"});
  auto window = Open();
  OpenClips(*window, {clip});
  auto* seek = FindControl<SeekBar>(*window, ControlId::SeekBar);
  // Half of the 10000 scale; SeekFromBar then sends the clip to the bar's position.
  seek->setSliderPosition(5000);
  window->SeekFromBar();
  window->Pause();
  window->BackPlay();
  const int64_t start = window->playback().position().ns;
  // Well past 200 ms into the clip, so there is room to move back.
  EXPECT_GT(start, 200'000'000);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window->playback().position().ns < start - 100'000'000; }, kDeadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return seek->value() < 4500; }, kDeadlineMs));
}

TEST_F(PlayerPlayback, ReachingTheEndWhilePausedNeverBlocks) {
  const auto clip = clips.Make("ff.avi", {"--frames", "30", "--width", "64", "--height", "48"});
  auto window = Open();
  OpenClips(*window, {clip});
  window->Pause();
  window->playback().SeekToTime(window->playback().facts().durationNs);
  // The graph has no call that waits: the ticks return at once and leave the end on show.
  window->playback().PositionTick();
  EXPECT_EQ(window->playback().state(), PlaybackState::kPaused);
  EXPECT_GT(window->playback().position().frame, 20);
  // Stepped fast forward past the end starts over at the first frame, paused.
  window->SpeedUp();
  window->SpeedUp();
  window->SpeedUp();
  window->SpeedUp();
  // Five steps from 1 x: 2, 4, 8, 16 and then 32 x.
  window->SpeedUp();  // 32 x: 192 frames a tick, past the end of 30
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->clipSession().scanned(); }, kDeadlineMs));
  window->playback().FastForwardTick();
  window->playback().PositionTick();
  // The tick past the end leaves the clip open.
  EXPECT_TRUE(window->playback().HasClip());
}

TEST_F(PlayerPlayback, AFileThatIsNoVideoReportsTheDurationFailureAndThePlayerGoesOn) {
  const std::string bad = clips.PathOf("notes.avi");
  QFile file(QString::fromStdString(bad));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x': a file named as a clip with nothing in it that can be played.
  file.write(QByteArray(4096, 'x'));
  file.close();
  auto window = Open();
  OpenClips(*window, {bad});
  // One box: the failure, the file and why, and the code.
  ASSERT_EQ(prompts.messages.size(), 1u);
  // The message starts with the failure line and carries an error code in hex on a later line.
  EXPECT_TRUE(prompts.messages[0].text.starts_with(u"ERROR - Get Duration Failed\n"));
  EXPECT_NE(prompts.messages[0].text.find(u"\nError Code: 0x"), std::u16string::npos);
  EXPECT_EQ(Pane(*window, StatusPane::Resolution), "");  // nothing of the failed clip stays on show
  EXPECT_EQ(prompts.messages[0].caption, u"halvo-player");

  // A good clip opened afterwards plays, and its resolution reaches the pane.
  const auto good = clips.Make("good.avi", {"--frames", "10", "--width", "64", "--height", "48"});
  OpenClips(*window, {good});
  EXPECT_EQ(Pane(*window, StatusPane::Resolution), "Resolution:64 x 48");
}

TEST_F(PlayerPlayback, AFifoGivenAsAClipTakesTheCannotOpenPathAtOnce) {
  // FifoUnblocker makes a FIFO at the path; freedAReader tells whether it had to free a reader
  // stuck in the FIFO's open.
  FifoUnblocker fifo(clips.PathOf("fifo.avi"));
  ASSERT_TRUE(fifo.made());
  auto window = Open();
  window->OpenClipFiles({fifo.path()});
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_FALSE(fifo.freedAReader()) << "something waited in the FIFO's open";
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].text.starts_with(u"ERROR - Get Duration Failed\n"));
  // The same duration failure as for an unplayable file, ending in this code.
  EXPECT_TRUE(prompts.messages[0].text.ends_with(u"\nError Code: 0x80030005"));
}

TEST_F(PlayerPlayback, EnterRescansTheCurrentClip) {
  auto window = Open();
  // Enter with no clip open gives one information box with code 1001, and the window stays up.
  QTest::keyClick(window.get(), Qt::Key_Return);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Failed !! Error code:1001 ");
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Information);
  EXPECT_TRUE(window->isVisible());

  const auto clip = clips.Make("scan.avi", {"--frames", "12", "--rate", "25", "--width", "64",
                                            "--height", "48", "--record-name", "CAM\\2020_01_02"});
  OpenClips(*window, {clip});
  // Made stale so that the rescan has to write the pane again.
  window->statusBar()->SetPaneText(StatusPane::FrameRate, "stale");
  QTest::keyClick(window.get(), Qt::Key_Return);
  // Checked without a wait, so the rescan has finished by the time Enter returns; 25 fps is the
  // clip's own rate.
  EXPECT_EQ(Pane(*window, StatusPane::FrameRate), "FPS:25 fps");
  // The date pane takes the date part of the record name, after the backslash, with dots between
  // its parts.
  EXPECT_EQ(Pane(*window, StatusPane::RecordDate), "Record date:2020.01.02");
  // The rescan has rebuilt the frame index through the last frame, 11 of 12.
  EXPECT_EQ(window->clipSession().frameIndex().Get(11) > 0, true);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace halvo
