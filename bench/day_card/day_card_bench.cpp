// A day's card opened as a folder in the window: when the first picture shows, when every
// clip's playlist line counts its motion events (the strip's marks are all in), the UI thread's
// longest stall meanwhile; then Go to Time and clicks on the strip, each until its picture is
// shown. The peer in the same run: one clip of the card opened alone in a window of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/player_window.h"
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

// Waits for the condition; a run that never gets there has no figure to give.
template <typename Condition>
void Await(Condition condition, const char* what) {
  if (!QTest::qWaitFor(condition, kDeadlineMs)) {
    std::fprintf(stderr, "halvo-bench-day-card: timed out waiting for %s\n", what);
    std::exit(1);
  }
}

qint64 Median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

bool PictureShown(const PlayerWindow& window) {
  return window.playback().HasClip() && window.playback().state() != PlaybackState::kOpening;
}

// Counts the paints of a widget.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Waits until the window is at the frame of that clip and the video area has painted since the
// action (`paintsBefore`); the milliseconds it took from `since`.
qint64 UntilShown(PlayerWindow& window, const PaintCount& paints, int paintsBefore,
                  const QElapsedTimer& since, const std::string& path, int64_t frame) {
  Await(
      [&] {
        return window.state().clipPath == path && PictureShown(window) &&
               window.playback().position().frame == frame && paints.count > paintsBefore;
      },
      "the frame gone to");
  return since.elapsed();
}

struct Opening {
  qint64 firstPicture = 0;  // from before the window is made
  qint64 longestStall = 0;  // from the window on screen to the first picture
};

Opening OpenSingleClip(const std::string& clip) {
  ScriptedPrompts prompts;
  QElapsedTimer since;
  since.start();
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  Await([&] { return QTest::qWaitForWindowExposed(&window); }, "the window");
  UiStallMeter meter;
  window.OpenClipFiles({clip});
  Await([&] { return PictureShown(window); }, "the clip's first picture");
  return {since.elapsed(), meter.longestMs()};
}

struct CardFigures {
  qint64 firstPicture = 0;
  qint64 marksComplete = 0;
  qint64 longestStall = 0;
  std::vector<qint64> goToTime;
  std::vector<qint64> stripClick;
};

CardFigures OpenCard(const std::string& folder) {
  CardFigures figures;
  ScriptedPrompts prompts;
  QElapsedTimer since;
  since.start();
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  Await([&] { return QTest::qWaitForWindowExposed(&window); }, "the window");
  UiStallMeter meter;
  window.OpenClipFiles({folder});
  Await([&] { return PictureShown(window); }, "the card's first picture");
  figures.firstPicture = since.elapsed();
  auto* list = FindControl<QListWidget>(window, ControlId::PlayList);
  Await(
      [&] {
        for (int row = 0; row < list->count(); ++row) {
          if (!list->item(row)->text().contains(QStringLiteral("motion"))) return false;
        }
        return list->count() > 0;
      },
      "every clip's motion events");
  figures.marksComplete = since.elapsed();
  figures.longestStall = meter.longestMs();

  const PaintCount paints(*FindControl(window, ControlId::VideoArea));
  auto* strip = window.findChild<TimelineStrip*>();
  const CardTimeline& timeline = strip->timeline();
  std::mt19937 random(24);
  const auto pathOf = [&](size_t clip) {
    return list->item(static_cast<int>(clip))->toolTip().toStdString();
  };
  for (int i = 0; i < kJumps; ++i) {
    const TimeSpan card = timeline.span();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(card.to - card.from);
    const CardTime at = card.from + std::chrono::seconds(random() % seconds.count());
    window.GoToTime();
    GoToTimeDialog* box = nullptr;
    Await(
        [&] {
          for (GoToTimeDialog* open : window.findChildren<GoToTimeDialog*>()) {
            if (open->isVisible()) box = open;
          }
          return box != nullptr;
        },
        "the Go to Time box");
    box->timeEdit().setText(QString::fromStdString(CardTimeText(at, false)));
    const int paintsBefore = paints.count;
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(&box->okButton(), Qt::LeftButton);
    // The box reads whole seconds: the frame of the second asked for.
    const std::optional<TimeTarget> shown =
        timeline.At(std::chrono::floor<std::chrono::seconds>(at));
    figures.goToTime.push_back(UntilShown(window, paints, paintsBefore, took,
                                          pathOf(shown->position.clip), shown->position.frame));
  }
  for (int i = 0; i < kJumps; ++i) {
    const int x = static_cast<int>(random() % static_cast<unsigned>(strip->width()));
    const std::optional<TimeTarget> target = timeline.At(strip->view().TimeAtX(x));
    if (!target) continue;
    const int paintsBefore = paints.count;
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, strip->height() / 2));
    figures.stripClick.push_back(UntilShown(window, paints, paintsBefore, took,
                                            pathOf(target->position.clip), target->position.frame));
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
    const halvo::Opening single = halvo::OpenSingleClip(clips.front());
    const halvo::CardFigures card = halvo::OpenCard(folder);
    std::printf("card of %zu clips opened as a folder\n", clips.size());
    std::printf("first picture: %lld ms from start (one clip alone: %lld ms); goal <= 1000 ms\n",
                static_cast<long long>(card.firstPicture),
                static_cast<long long>(single.firstPicture));
    std::printf("every clip's marks in: %lld ms from start; goal <= 3000 ms\n",
                static_cast<long long>(card.marksComplete));
    std::printf(
        "longest UI-thread stall from opening to every mark in: %lld ms (one clip alone, to its "
        "first picture: %lld ms); goal < 50 ms\n",
        static_cast<long long>(card.longestStall), static_cast<long long>(single.longestStall));
    std::printf(
        "picture shown, median of %d: Go to Time %lld ms, strip click %lld ms; goal <= 100 ms\n",
        halvo::kJumps, static_cast<long long>(halvo::Median(card.goToTime)),
        static_cast<long long>(halvo::Median(card.stripClick)));
    status = card.firstPicture <= 1000 && card.marksComplete <= 3000 && card.longestStall < 50 &&
                     halvo::Median(card.goToTime) <= 100 && halvo::Median(card.stripClick) <= 100
                 ? 0
                 : 1;
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
