// The stepped fast forward moves at the speed its label says, measured on the wall clock.
#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

TEST(PlayerSpeed, FourTimesMovesFourSecondsOfClipASecond) {
  MadeClips clips;
  ScriptedPrompts prompts;
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  const auto clip = clips.Make(
      "speed.avi", {"--frames", "900", "--rate", "30", "--width", "160", "--height", "120"});
  prompts.openAnswers.push_back({clip});
  window.menuBar()
      ->findChild<QAction*>(QStringLiteral("menu_%1").arg(static_cast<int>(MenuCommand::Open)))
      ->trigger();
  // The step comes from the frame rate the scan reads.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.clipSession().scanned(); }, kDeadlineMs));
  const auto frame = [&] { return window.playback().position().frame; };
  for (int i = 0; i < 2; ++i)
    QTest::mouseClick(FindControl(window, ControlId::Faster), Qt::LeftButton);
  ASSERT_EQ(window.statusBar()->PaneText(StatusPane::Speed), "Speed:4 x");

  // Measured from one step to the first step two seconds later.
  int64_t start = frame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame() != start; }, kDeadlineMs));
  start = frame();
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() >= 2000; }, kDeadlineMs));
  const int64_t last = frame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame() != last; }, kDeadlineMs));
  const int64_t moved = frame() - start;
  const double seconds = clock.elapsed() / 1000.0;
  // 4 x of 30 fps is 120 frames a second, in steps of 24; a busy machine's late ticks only
  // make it slower (the old half speed gave 60).
  EXPECT_GE(moved, 0.65 * 120 * seconds) << moved << " frames in " << seconds << " s";
  EXPECT_LE(moved, 1.1 * 120 * seconds + 24) << moved << " frames in " << seconds << " s";
}

}  // namespace
}  // namespace halvo
