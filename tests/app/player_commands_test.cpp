// Every button and menu command of the player window, clicked or triggered through its real
// widgets, with its effect: first with an empty playlist (nothing happens), then with clips.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "app/ctamio_dlg.h"
#include "app/status_bar.h"
#include "controls/cpro_slider_ctrl.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

void Click(CTamioDlg& window, ControlId id) {
  QTest::mouseClick(window.control(id), Qt::LeftButton);
}

void Trigger(CTamioDlg& window, MenuCommand command) {
  auto* action = window.menuBar()->findChild<QAction*>(
      QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  ASSERT_NE(action, nullptr) << static_cast<int>(command);
  action->trigger();
}

// A spot of the window's own surface with no control on it.
QWidget* Surface(CTamioDlg& window) { return window.control(ControlId::VideoArea)->parentWidget(); }
constexpr QPoint kBareSpot{3, 3};

void ClickSeekBarAt(CTamioDlg& window, double fraction) {
  auto* bar = window.control<CProSliderCtrl>(ControlId::SeekBar);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    QPoint(static_cast<int>(bar->width() * fraction), bar->height() / 2));
}

QListWidget* PlayList(CTamioDlg& window) {
  return window.control<QListWidget>(ControlId::PlayList);
}

void DoubleClickEntry(CTamioDlg& window, int row) {
  QListWidget* list = PlayList(window);
  const QPoint at = list->visualItemRect(list->item(row)).center();
  // The first click of the two presses the entry; the second is the double-click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

int64_t Frame(CTamioDlg& window) { return window.playback().position().frame; }

// Closes every modal dialog that opens above the player and notes its class.
class DialogCloser {
 public:
  explicit DialogCloser(QWidget* player) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this, player] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog == player) return;
      seen << dialog->metaObject()->className();
      dialog->reject();
    });
    poll_.start();
  }
  QStringList seen;

 private:
  QTimer poll_;
};

// What a command may change, taken as a whole (the seek bar's thumb moves by itself on a click).
struct Look {
  QStringList panes;
  QString elapsed, total;
  PlaybackState playback = PlaybackState::kNoClip;
  int speedStep = 0;
  double zoom = 0;
  size_t messages = 0;
  bool operator==(const Look&) const = default;
};

void PrintTo(const Look& l, std::ostream* os) {
  *os << l.panes.join('|').toStdString() << " [" << l.elapsed.toStdString() << "]["
      << l.total.toStdString() << "] playback " << static_cast<int>(l.playback) << " speed "
      << l.speedStep << " zoom " << l.zoom << " messages " << l.messages;
}

class PlayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<CTamioDlg>(TestPlayerServices(prompts));
    window->show();
  }

  Look Now() const {
    Look l;
    for (int pane = 0; pane < 6; ++pane) l.panes << window->statusBar()->PaneText(pane);
    l.elapsed = window->control<QLabel>(ControlId::ElapsedTime)->text();
    l.total = window->control<QLabel>(ControlId::TotalTime)->text();
    l.playback = window->playback().state();
    l.speedStep = window->playback().speedStep();
    l.zoom = window->state().zoomFactor;
    l.messages = prompts.messages.size();
    return l;
  }

  ScriptedPrompts prompts;
  std::unique_ptr<CTamioDlg> window;
};

TEST_F(PlayerCommands, WithAnEmptyPlaylistNoCommandDoesAnything) {
  struct Command {
    const char* name;
    std::function<void(CTamioDlg&)> run;
  };
  const Command commands[] = {
      {"Back Play", [](CTamioDlg& w) { Click(w, ControlId::BackPlay); }},
      {"Play", [](CTamioDlg& w) { Click(w, ControlId::Play); }},
      {"Pause", [](CTamioDlg& w) { Click(w, ControlId::Pause); }},
      {"Stop", [](CTamioDlg& w) { Click(w, ControlId::Stop); }},
      {"Increase Speed", [](CTamioDlg& w) { Click(w, ControlId::Faster); }},
      {"Decrease Speed", [](CTamioDlg& w) { Click(w, ControlId::Slower); }},
      {"Skip Forward", [](CTamioDlg& w) { Click(w, ControlId::StepForward); }},
      {"Skip Backward", [](CTamioDlg& w) { Click(w, ControlId::StepBack); }},
      {"Zoom In", [](CTamioDlg& w) { Click(w, ControlId::ZoomIn); }},
      {"Previous file", [](CTamioDlg& w) { Click(w, ControlId::PreviousFile); }},
      {"Next file", [](CTamioDlg& w) { Click(w, ControlId::NextFile); }},
      {"Delete", [](CTamioDlg& w) { Click(w, ControlId::Delete); }},
      {"search backward", [](CTamioDlg& w) { Click(w, ControlId::SearchBack); }},
      {"search forward", [](CTamioDlg& w) { Click(w, ControlId::SearchForward); }},
      {"seek bar", [](CTamioDlg& w) { ClickSeekBarAt(w, 0.75); }},
      {"File > Save Current", [](CTamioDlg& w) { Trigger(w, MenuCommand::SaveCurrent); }},
      {"mouse held on the window",
       [](CTamioDlg& w) { QTest::mousePress(Surface(w), Qt::LeftButton, {}, kBareSpot); }},
      {"mouse let go on the window",
       [](CTamioDlg& w) { QTest::mouseRelease(Surface(w), Qt::LeftButton, {}, kBareSpot); }},
  };
  const Look before = Now();
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    command.run(*window);
    QCoreApplication::processEvents();
    EXPECT_EQ(Now(), before);
  }
  EXPECT_EQ(PlayList(*window)->count(), 0);
}

TEST_F(PlayerCommands, EachCommandHasItsEffectOnAPlaylist) {
  MadeClips clips;
  const std::vector<std::string> small{"--frames", "90", "--width", "160", "--height", "120"};
  const std::string a = clips.Make("a.avi", small), b = clips.Make("b.avi", small),
                    c = clips.Make("c.avi", small), d = clips.Make("d.avi", small);
  prompts.openAnswers.push_back({c, a, b});
  Trigger(*window, MenuCommand::Open);
  ASSERT_TRUE(WaitForClip(*window));
  ASSERT_EQ(PlayList(*window)->count(), 3);
  ASSERT_EQ(window->state().clipPath, a);
  const auto stopped = [](CTamioDlg& w) { Click(w, ControlId::Stop); };
  const auto playing = [](CTamioDlg& w) {
    Click(w, ControlId::Play);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.state().seekPosition > 300; }, kDeadlineMs));
  };
  const auto nothing = [](CTamioDlg&) {};
  struct Row {
    const char* name;
    std::function<void(CTamioDlg&)> before, act, effect;
  };
  const Row rows[] = {
      {"Play", stopped, [](CTamioDlg& w) { Click(w, ControlId::Play); },
       [](CTamioDlg& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
         EXPECT_TRUE(QTest::qWaitFor([&] { return w.state().seekPosition > 300; }, kDeadlineMs));
       }},
      {"Pause", playing, [](CTamioDlg& w) { Click(w, ControlId::Pause); },
       [](CTamioDlg& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kPaused);
         EXPECT_TRUE(w.control(ControlId::SearchForward)->isEnabled());
       }},
      {"Stop", playing, [](CTamioDlg& w) { Click(w, ControlId::Stop); },
       [](CTamioDlg& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kStopped);
         EXPECT_EQ(w.control<CProSliderCtrl>(ControlId::SeekBar)->value(), 0);
         EXPECT_EQ(w.control<QLabel>(ControlId::ElapsedTime)->text(), "00 / 00 / 00");
         EXPECT_EQ(Frame(w), 0);
       }},
      {"Back Play from thumb 0", stopped, [](CTamioDlg& w) { Click(w, ControlId::BackPlay); },
       [](CTamioDlg& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kBackPlaying);
         EXPECT_GT(w.control<CProSliderCtrl>(ControlId::SeekBar)->value(), 9000);
       }},
      {"Increase Speed", stopped, [](CTamioDlg& w) { Click(w, ControlId::Faster); },
       [](CTamioDlg& w) {
         EXPECT_EQ(w.statusBar()->PaneText(1), "Speed:2 x");
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
       }},
      {"Decrease Speed", playing, [](CTamioDlg& w) { Click(w, ControlId::Slower); },
       [](CTamioDlg& w) { EXPECT_EQ(w.statusBar()->PaneText(1), "Speed:0.5 x"); }},
      {"Skip Forward", stopped, [](CTamioDlg& w) { Click(w, ControlId::StepForward); },
       [](CTamioDlg& w) { EXPECT_EQ(Frame(w), 1); }},
      {"Skip Backward",
       [](CTamioDlg& w) {
         Click(w, ControlId::Stop);
         w.playback().SeekToTime(1'000'000'000);  // 1 s in
       },
       [](CTamioDlg& w) { Click(w, ControlId::StepBack); },
       [](CTamioDlg& w) { EXPECT_EQ(w.playback().position().ns, 900'000'000); }},
      {"Zoom In", nothing, [](CTamioDlg& w) { Click(w, ControlId::ZoomIn); },
       [](CTamioDlg& w) { EXPECT_EQ(w.statusBar()->PaneText(2), "Zoom:125 %"); }},
      {"Voice", nothing, [](CTamioDlg& w) { Click(w, ControlId::Voice); },
       [](CTamioDlg& w) { EXPECT_TRUE(w.playback().muted()); }},
      {"Voice again", nothing, [](CTamioDlg& w) { Click(w, ControlId::Voice); },
       [](CTamioDlg& w) { EXPECT_FALSE(w.playback().muted()); }},
      {"seek bar while stopped", stopped, [](CTamioDlg& w) { ClickSeekBarAt(w, 0.75); },
       [](CTamioDlg& w) {
         // The thumb goes under the click and the picture there shows; nothing starts playing.
         EXPECT_NEAR(w.control<CProSliderCtrl>(ControlId::SeekBar)->value(), 7500, 400);
         EXPECT_NEAR(Frame(w), 67, 4);
         EXPECT_EQ(w.playback().state(), PlaybackState::kStopped);
         EXPECT_EQ(w.control<QLabel>(ControlId::ElapsedTime)->text(), "   00:02");
       }},
      {"seek bar while playing", playing, [](CTamioDlg& w) { ClickSeekBarAt(w, 0.25); },
       [](CTamioDlg& w) {
         EXPECT_NEAR(Frame(w), 22, 4);
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
       }},
      {"Enter re-scans", [](CTamioDlg& w) { w.statusBar()->SetPaneText(4, "stale"); },
       [](CTamioDlg& w) { QTest::keyClick(&w, Qt::Key_Return); },
       [](CTamioDlg& w) { EXPECT_EQ(w.statusBar()->PaneText(4), "FPS:30 fps"); }},
      {"Previous file with nothing selected",
       [](CTamioDlg& w) {
         PlayList(w)->setCurrentRow(-1);
         PlayList(w)->clearSelection();
       },
       [](CTamioDlg& w) { Click(w, ControlId::PreviousFile); },
       [&](CTamioDlg& w) {
         EXPECT_EQ(w.state().clipPath, a);
         EXPECT_EQ(PlayList(w)->currentRow(), -1);
       }},
      {"double-click on an entry", nothing, [](CTamioDlg& w) { DoubleClickEntry(w, 2); },
       [&](CTamioDlg& w) {
         EXPECT_EQ(w.state().clipPath, c);
         EXPECT_EQ(w.statusBar()->PaneText(0), "c.avi");
       }},
      {"Previous file", nothing, [](CTamioDlg& w) { Click(w, ControlId::PreviousFile); },
       [&](CTamioDlg& w) { EXPECT_EQ(w.state().clipPath, b); }},
      {"Next file", nothing, [](CTamioDlg& w) { Click(w, ControlId::NextFile); },
       [&](CTamioDlg& w) { EXPECT_EQ(w.state().clipPath, c); }},
      {"Next file on the last entry", nothing, [](CTamioDlg& w) { Click(w, ControlId::NextFile); },
       [&](CTamioDlg& w) { EXPECT_EQ(w.state().clipPath, a); }},
      {"Delete", [](CTamioDlg& w) { PlayList(w)->setCurrentRow(1); },
       [](CTamioDlg& w) { Click(w, ControlId::Delete); },
       [&](CTamioDlg& w) {
         ASSERT_EQ(PlayList(w)->count(), 2);
         EXPECT_EQ(PlayList(w)->item(1)->text().section(u'\n', 0, 0), "c.avi");
         EXPECT_EQ(PlayList(w)->currentRow(), -1);
         EXPECT_EQ(w.state().clipPath, a);
       }},
      {"Language > Japanese", nothing,
       [](CTamioDlg& w) { Trigger(w, MenuCommand::LanguageJapanese); },
       [](CTamioDlg& w) { EXPECT_EQ(w.state().languageId, LanguageId::Japanese); }},
      {"Language > English", nothing,
       [](CTamioDlg& w) { Trigger(w, MenuCommand::LanguageEnglish); },
       [](CTamioDlg& w) { EXPECT_EQ(w.state().languageId, LanguageId::English); }},
      {"File > Open", [&](CTamioDlg&) { prompts.openAnswers.push_back({d}); },
       [](CTamioDlg& w) { Trigger(w, MenuCommand::Open); },
       [&](CTamioDlg& w) {
         ASSERT_EQ(PlayList(w)->count(), 1);
         EXPECT_EQ(w.state().clipPath, d);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.before(*window);
    row.act(*window);
    ASSERT_TRUE(WaitForClip(*window));
    row.effect(*window);
  }

  DialogCloser closer(window.get());
  Trigger(*window, MenuCommand::About);
  EXPECT_EQ(closer.seen, QStringList{"halvo::CHelpDlg"});

  QSignalSpy accepted(window.get(), &QDialog::accepted);
  Trigger(*window, MenuCommand::Exit);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace halvo
