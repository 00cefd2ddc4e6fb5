// The longest stall of the UI thread while a three-clip playlist plays through at 8 x, with
// motion searches and seek-bar clicks on the way (goal: under 50 ms), against the same event
// loop left idle for as long in the same run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app/player_window.h"
#include "controls/seek_bar.h"
#include "platform/media/gst_runtime.h"
#include "support/made_clips.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"
#include "support/ui_stall_meter.h"

namespace halvo {
namespace {

constexpr int kRunMs = 12000;

qint64 IdleStall() {
  UiStallMeter meter;
  QTest::qWait(kRunMs);
  return meter.longestMs();
}

// Plays three 10 s clips (640 x 480, sound) at 8 x: each lasts about 1.25 s, so the run goes
// round the playlist several times. Every 400 ms a search or a click on the bar.
qint64 PlayingStall(int& clipsOpened, qint64 (&longestAction)[4]) {
  MadeClips clips;
  std::vector<std::string> paths;
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
    paths.push_back(clips.Make(name, {"--frames", "300", "--motion", "100:140", "--audio"}));
  }
  ScriptedPrompts prompts;
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  window.OpenClipFiles(paths);
  WaitForClip(window);
  for (int i = 0; i < 3; ++i) window.SpeedUp();
  clipsOpened = 0;
  QObject::connect(&window.playback(), &PlaybackController::clipOpened, [&] { ++clipsOpened; });
  auto* bar = FindControl<SeekBar>(window, ControlId::SeekBar);
  UiStallMeter meter;
  QElapsedTimer run;
  run.start();
  for (int action = 0; run.elapsed() < kRunMs; ++action) {
    QTest::qWait(400);
    QElapsedTimer took;
    took.start();
    switch (action % 4) {
      case 0:
        window.MotionSearch(true);
        window.SpeedUp();  // the search paused: on at 16 x, then 32 x, then 1 x ...
        break;
      case 1:
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(bar->width() * (action % 7 + 1) / 9, bar->height() / 2));
        break;
      case 2:
        window.MotionSearch(false);
        for (int i = 0; i < 3; ++i) window.SpeedUp();
        break;
      default:
        window.PlayOrPause();
        window.PlayOrPause();
        break;
    }
    longestAction[action % 4] = std::max(longestAction[action % 4], took.elapsed());
  }
  return meter.longestMs();
}

}  // namespace
}  // namespace halvo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::InitMediaRuntime(&argc, &argv);
  int status = 0;
  {
    QApplication application(argc, argv);
    const qint64 idle = halvo::IdleStall();
    int opened = 0;
    qint64 actions[4] = {};
    const qint64 playing = halvo::PlayingStall(opened, actions);
    std::printf(
        "longest UI-thread stall over %d s: %lld ms playing at 8 x (%d clips opened), "
        "%lld ms idle; goal < 50 ms\n",
        halvo::kRunMs / 1000, static_cast<long long>(playing), opened,
        static_cast<long long>(idle));
    std::printf(
        "longest single action: search forward %lld ms, seek-bar click %lld ms, search "
        "back %lld ms, pause and play %lld ms\n",
        static_cast<long long>(actions[0]), static_cast<long long>(actions[1]),
        static_cast<long long>(actions[2]), static_cast<long long>(actions[3]));
    status = playing < 50 ? 0 : 1;
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
