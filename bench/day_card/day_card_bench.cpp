// A day's card opened as a folder in the window: when the first picture shows, when every
// clip's playlist line counts its motion events (the strip's marks are all in), the UI thread's
// longest stall meanwhile; then Go to Time and clicks on the strip, each until its picture is
// shown. Peers in the same run: one clip of the card opened alone, the same event loop left idle,
// and seek-bar clicks inside one clip.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/player_window.h"
#include "controls/seek_bar.h"
#include "platform/media/gst_runtime.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"
#include "support/ui_stall_meter.h"
#include "timeline/go_to_time_dialog.h"
#include "timeline/timeline_strip.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 60000;
constexpr int kJumps = 15;

qint64 Median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

bool PictureShown(const PlayerWindow& window) {
  return window.playback().HasClip() && window.playback().state() != PlaybackState::kOpening;
}

// Waits until the window shows the frame of that clip; the milliseconds it took from `since`.
qint64 UntilShown(PlayerWindow& window, const QElapsedTimer& since, const std::string& path,
                  int64_t frame) {
  QTest::qWaitFor(
      [&] {
        return window.state().clipPath == path && PictureShown(window) &&
               window.playback().position().frame == frame;
      },
      kDeadlineMs);
  return since.elapsed();
}

qint64 SingleClipFirstPicture(const std::string& clip) {
  ScriptedPrompts prompts;
  QElapsedTimer since;
  since.start();
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  window.OpenClipFiles({clip});
  QTest::qWaitFor([&] { return PictureShown(window); }, kDeadlineMs);
  return since.elapsed();
}

struct CardFigures {
  qint64 firstPicture = 0;
  qint64 marksComplete = 0;
  qint64 longestStall = 0;
  std::vector<qint64> goToTime;
  std::vector<qint64> stripClick;
  std::vector<qint64> seekBarClick;
};

CardFigures OpenCard(const std::string& folder) {
  CardFigures figures;
  ScriptedPrompts prompts;
  UiStallMeter meter;
  QElapsedTimer since;
  since.start();
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  window.OpenClipFiles({folder});
  QTest::qWaitFor([&] { return PictureShown(window); }, kDeadlineMs);
  figures.firstPicture = since.elapsed();
  auto* list = window.control<QListWidget>(ControlId::PlayList);
  QTest::qWaitFor(
      [&] {
        for (int row = 0; row < list->count(); ++row) {
          if (!list->item(row)->text().contains(QStringLiteral("motion"))) return false;
        }
        return list->count() > 0;
      },
      kDeadlineMs);
  figures.marksComplete = since.elapsed();
  figures.longestStall = meter.longestMs();

  auto* strip = window.findChild<TimelineStrip*>();
  const CardTimeline& timeline = strip->timeline();
  std::mt19937 random(24);
  const auto pathOf = [&](size_t clip) {
    return list->item(static_cast<int>(clip))->toolTip().toStdString();
  };
  window.activateWindow();
  QTest::qWaitForWindowActive(&window);
  for (int i = 0; i < kJumps; ++i) {
    const TimeSpan card = timeline.span();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(card.to - card.from);
    const CardTime at = card.from + std::chrono::seconds(random() % seconds.count());
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    GoToTimeDialog* box = nullptr;
    QTest::qWaitFor(
        [&] {
          for (GoToTimeDialog* open : window.findChildren<GoToTimeDialog*>()) {
            if (open->isVisible()) box = open;
          }
          return box != nullptr;
        },
        kDeadlineMs);
    box->timeEdit().setText(QString::fromStdString(CardTimeText(at, false)));
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(&box->okButton(), Qt::LeftButton);
    // The box reads whole seconds: the frame of the second asked for.
    const std::optional<TimeTarget> shown =
        timeline.At(std::chrono::floor<std::chrono::seconds>(at));
    figures.goToTime.push_back(
        UntilShown(window, took, pathOf(shown->position.clip), shown->position.frame));
    QTest::qWaitFor([&] { return window.isActiveWindow(); }, kDeadlineMs);
  }
  for (int i = 0; i < kJumps; ++i) {
    const int x = static_cast<int>(random() % static_cast<unsigned>(strip->width()));
    const std::optional<TimeTarget> target = timeline.At(strip->view().TimeAtX(x));
    if (!target) continue;
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, strip->height() / 2));
    figures.stripClick.push_back(
        UntilShown(window, took, pathOf(target->position.clip), target->position.frame));
  }
  window.Pause();
  auto* bar = window.control<SeekBar>(ControlId::SeekBar);
  for (int i = 0; i < kJumps; ++i) {
    const int x = bar->width() * static_cast<int>(random() % 90 + 5) / 100;
    const int64_t before = window.playback().position().frame;
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    QTest::qWaitFor([&] { return window.playback().position().frame != before; }, kDeadlineMs);
    figures.seekBarClick.push_back(took.elapsed());
  }
  return figures;
}

}  // namespace
}  // namespace halvo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::InitMediaRuntime(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvo-bench-day-card FOLDER (made by make_card.sh)\n");
    return 2;
  }
  const std::string folder = argv[1];
  int status = 0;
  {
    QApplication application(argc, argv);
    std::vector<std::string> clips;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      clips.push_back(entry.path().string());
    }
    std::sort(clips.begin(), clips.end());
    const qint64 single = halvo::SingleClipFirstPicture(clips.front());
    const halvo::CardFigures card = halvo::OpenCard(folder);
    halvo::UiStallMeter idle;
    QTest::qWait(static_cast<int>(card.marksComplete));
    std::printf("card of %zu clips opened as a folder\n", clips.size());
    std::printf(
        "first picture: %lld ms (one clip alone: %lld ms, ratio %.2f); goal <= 1000 ms\n",
        static_cast<long long>(card.firstPicture), static_cast<long long>(single),
        static_cast<double>(card.firstPicture) / static_cast<double>(std::max<qint64>(single, 1)));
    std::printf("every clip's marks in: %lld ms; goal <= 3000 ms\n",
                static_cast<long long>(card.marksComplete));
    std::printf(
        "longest UI-thread stall meanwhile: %lld ms (idle loop as long: %lld ms); goal < 50 ms\n",
        static_cast<long long>(card.longestStall), static_cast<long long>(idle.longestMs()));
    std::printf(
        "picture shown, median of %d: Go to Time %lld ms, strip click %lld ms (seek-bar click "
        "inside one clip: %lld ms); goal <= 100 ms\n",
        halvo::kJumps, static_cast<long long>(halvo::Median(card.goToTime)),
        static_cast<long long>(halvo::Median(card.stripClick)),
        static_cast<long long>(halvo::Median(card.seekBarClick)));
    status = card.firstPicture <= 1000 && card.marksComplete <= 3000 && card.longestStall < 50 &&
                     halvo::Median(card.goToTime) <= 100 && halvo::Median(card.stripClick) <= 100
                 ? 0
                 : 1;
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
