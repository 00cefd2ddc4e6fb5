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

#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

// Upper bound in milliseconds for each wait on playback; qWaitFor returns as soon as its condition
// holds, so this only bounds a failure.
constexpr int kDeadlineMs = 15000;

// Sends a real left click to the control's widget, so the control's own signal wiring runs, as it
// would for a user.
void Click(PlayerWindow& window, ControlId id) {
  QTest::mouseClick(FindControl(window, id), Qt::LeftButton);
}

// Menu actions are looked up by object name, "menu_" plus the command's number. The assertion
// fails the test and prints that number when no such action exists.
void Trigger(PlayerWindow& window, MenuCommand command) {
  auto* action = window.menuBar()->findChild<QAction*>(
      QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  ASSERT_NE(action, nullptr) << static_cast<int>(command);
  action->trigger();
}

// A spot of the window's own surface with no control on it.
QWidget* Surface(PlayerWindow& window) {
  // The video area's parent is the surface that the tests press and release on at kBareSpot.
  return FindControl(window, ControlId::VideoArea)->parentWidget();
}
constexpr QPoint kBareSpot{3, 3};

void ClickSeekBarAt(PlayerWindow& window, double fraction) {
  auto* bar = FindControl<SeekBar>(window, ControlId::SeekBar);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    QPoint(static_cast<int>(bar->width() * fraction), bar->height() / 2));
}

QListWidget* PlayList(PlayerWindow& window) {
  return FindControl<QListWidget>(window, ControlId::PlayList);
}

void DoubleClickEntry(PlayerWindow& window, int row) {
  QListWidget* list = PlayList(window);
  // Item rectangles are in viewport coordinates, which is why the clicks go to the viewport and
  // not the list itself.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  // The first click of the two presses the entry; the second is the double-click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Frame number of the playback position, as the controller reports it.
int64_t Frame(PlayerWindow& window) { return window.playback().position().frame; }

// Closes every modal dialog that opens above the player and notes its class.
class DialogCloser {
 public:
  // The timer fires every 10 ms, but only while an event loop runs, such as the nested loop of a
  // modal exec. The active modal widget is skipped when it is the player itself, since the player
  // is a dialog too. Rejecting the dialog ends its loop, so the call that opened it can return.
  explicit DialogCloser(QWidget* player) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this, player] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog == player) return;
      // The name includes the namespace, for example "halvo::AboutBox".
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
  // Count of prompts shown so far, so any message box a command raises makes the look differ.
  size_t messages = 0;
  // The defaulted equality compares every field, so EXPECT_EQ fails on a change in any one of
  // them.
  bool operator==(const Look&) const = default;
};

// Prints a Look in gtest failure messages: panes joined by '|', the two time labels in brackets,
// then the numbers.
void PrintTo(const Look& l, std::ostream* os) {
  *os << l.panes.join('|').toStdString() << " [" << l.elapsed.toStdString() << "]["
      << l.total.toStdString() << "] playback " << static_cast<int>(l.playback) << " speed "
      << l.speedStep << " zoom " << l.zoom << " messages " << l.messages;
}

class PlayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window is built on test services tied to the fixture's prompts, whose recorded messages
    // and scripted answers the tests read and fill.
    window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
  }

  Look Now() const {
    Look l;
    // One entry per labelled status pane, in kLabelledPanes order, so a change in any pane's text
    // shows.
    for (StatusPane pane : kLabelledPanes) l.panes << window->statusBar()->PaneText(pane);
    l.elapsed = FindControl<QLabel>(*window, ControlId::ElapsedTime)->text();
    l.total = FindControl<QLabel>(*window, ControlId::TotalTime)->text();
    l.playback = window->playback().state();
    l.speedStep = window->playback().speedStep();
    l.zoom = window->state().zoomFactor;
    l.messages = prompts.messages.size();
    return l;
  }

  ScriptedPrompts prompts;
  std::unique_ptr<PlayerWindow> window;
};

// Every command runs on the same freshly shown window with no clips. After each one the whole Look
// must still equal the one taken before; SCOPED_TRACE names the first command that changed
// something.
TEST_F(PlayerCommands, WithAnEmptyPlaylistNoCommandDoesAnything) {
  struct Command {
    const char* name;
    std::function<void(PlayerWindow&)> run;
  };
  const Command commands[] = {
      {"Back Play", [](PlayerWindow& w) { Click(w, ControlId::BackPlay); }},
      {"Play", [](PlayerWindow& w) { Click(w, ControlId::Play); }},
      {"Pause", [](PlayerWindow& w) { Click(w, ControlId::Pause); }},
      {"Stop", [](PlayerWindow& w) { Click(w, ControlId::Stop); }},
      {"Increase Speed", [](PlayerWindow& w) { Click(w, ControlId::Faster); }},
      {"Decrease Speed", [](PlayerWindow& w) { Click(w, ControlId::Slower); }},
      {"Skip Forward", [](PlayerWindow& w) { Click(w, ControlId::StepForward); }},
      {"Skip Backward", [](PlayerWindow& w) { Click(w, ControlId::StepBack); }},
      {"Zoom In", [](PlayerWindow& w) { Click(w, ControlId::ZoomIn); }},
      {"Previous file", [](PlayerWindow& w) { Click(w, ControlId::PreviousFile); }},
      {"Next file", [](PlayerWindow& w) { Click(w, ControlId::NextFile); }},
      {"Delete", [](PlayerWindow& w) { Click(w, ControlId::Delete); }},
      {"search backward", [](PlayerWindow& w) { Click(w, ControlId::SearchBack); }},
      {"search forward", [](PlayerWindow& w) { Click(w, ControlId::SearchForward); }},
      {"seek bar", [](PlayerWindow& w) { ClickSeekBarAt(w, 0.75); }},
      {"File > Save Current", [](PlayerWindow& w) { Trigger(w, MenuCommand::SaveCurrent); }},
      {"mouse held on the window",
       [](PlayerWindow& w) { QTest::mousePress(Surface(w), Qt::LeftButton, {}, kBareSpot); }},
      {"mouse let go on the window",
       [](PlayerWindow& w) { QTest::mouseRelease(Surface(w), Qt::LeftButton, {}, kBareSpot); }},
  };
  const Look before = Now();
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    command.run(*window);
    // Lets queued reactions to the click or trigger run before the look is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(Now(), before);
  }
  // No command added a playlist entry.
  EXPECT_EQ(PlayList(*window)->count(), 0);
}

TEST_F(PlayerCommands, EachCommandHasItsEffectOnAPlaylist) {
  MadeClips clips;
  // Each clip has 90 frames at 160 by 120. At the 30 fps the re-scan row expects, that is three
  // seconds.
  const std::vector<std::string> small{"--frames", "90", "--width", "160", "--height", "120"};
  const std::string a = clips.Make("a.avi", small), b = clips.Make("b.avi", small),
                    c = clips.Make("c.avi", small), d = clips.Make("d.avi", small);
  // The open answer lists c, a, b, yet the clip loaded first is a.
  prompts.openAnswers.push_back({c, a, b});
  Trigger(*window, MenuCommand::Open);
  ASSERT_TRUE(WaitForClip(*window));
  ASSERT_EQ(PlayList(*window)->count(), 3);
  ASSERT_EQ(window->state().clipPath, a);
  const auto stopped = [](PlayerWindow& w) { Click(w, ControlId::Stop); };
  // Waits until seekPosition passes 300, so rows that start from "playing" begin with playback
  // actually moving and not just requested.
  const auto playing = [](PlayerWindow& w) {
    Click(w, ControlId::Play);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.state().seekPosition > 300; }, kDeadlineMs));
  };
  const auto nothing = [](PlayerWindow&) {};
  struct Row {
    const char* name;
    std::function<void(PlayerWindow&)> before, act, effect;
  };
  // Rows run in order on one window, so each starts where the previous left it. For example, the
  // Previous and Next rows step from c, the clip the double-click row opened.
  const Row rows[] = {
      {"Play", stopped, [](PlayerWindow& w) { Click(w, ControlId::Play); },
       [](PlayerWindow& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
         EXPECT_TRUE(QTest::qWaitFor([&] { return w.state().seekPosition > 300; }, kDeadlineMs));
       }},
      {"Pause", playing, [](PlayerWindow& w) { Click(w, ControlId::Pause); },
       [](PlayerWindow& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kPaused);
         EXPECT_TRUE(FindControl(w, ControlId::SearchForward)->isEnabled());
       }},
      {"Stop", playing, [](PlayerWindow& w) { Click(w, ControlId::Stop); },
       [](PlayerWindow& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kStopped);
         EXPECT_EQ(FindControl<SeekBar>(w, ControlId::SeekBar)->value(), 0);
         EXPECT_EQ(FindControl<QLabel>(w, ControlId::ElapsedTime)->text(), "00 / 00 / 00");
         EXPECT_EQ(Frame(w), 0);
       }},
      {"Back Play from thumb 0", stopped, [](PlayerWindow& w) { Click(w, ControlId::BackPlay); },
       [](PlayerWindow& w) {
         EXPECT_EQ(w.playback().state(), PlaybackState::kBackPlaying);
         // Back play from the start wraps the thumb near the far end, above 9000.
         EXPECT_GT(FindControl<SeekBar>(w, ControlId::SeekBar)->value(), 9000);
       }},
      {"Increase Speed", stopped, [](PlayerWindow& w) { Click(w, ControlId::Faster); },
       [](PlayerWindow& w) {
         // One Faster click from stop gives speed 2 and also starts playback.
         EXPECT_EQ(w.statusBar()->PaneText(StatusPane::Speed), "Speed:2 x");
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
       }},
      {"Decrease Speed", playing, [](PlayerWindow& w) { Click(w, ControlId::Slower); },
       [](PlayerWindow& w) {
         EXPECT_EQ(w.statusBar()->PaneText(StatusPane::Speed), "Speed:0.5 x");
       }},
      {"Skip Forward", stopped, [](PlayerWindow& w) { Click(w, ControlId::StepForward); },
       [](PlayerWindow& w) { EXPECT_EQ(Frame(w), 1); }},
      {"Skip Backward",
       [](PlayerWindow& w) {
         Click(w, ControlId::Stop);
         // SeekToTime takes nanoseconds. A step back skips a tenth of a second, so 1.0 s becomes
         // 900,000,000 ns.
         w.playback().SeekToTime(1'000'000'000);  // 1 s in
       },
       [](PlayerWindow& w) { Click(w, ControlId::StepBack); },
       [](PlayerWindow& w) { EXPECT_EQ(w.playback().position().ns, 900'000'000); }},
      {"Zoom In", nothing, [](PlayerWindow& w) { Click(w, ControlId::ZoomIn); },
       [](PlayerWindow& w) { EXPECT_EQ(w.statusBar()->PaneText(StatusPane::Zoom), "Zoom:125 %"); }},
      {"Voice", nothing, [](PlayerWindow& w) { Click(w, ControlId::Voice); },
       [](PlayerWindow& w) { EXPECT_TRUE(w.playback().muted()); }},
      {"Voice again", nothing, [](PlayerWindow& w) { Click(w, ControlId::Voice); },
       [](PlayerWindow& w) { EXPECT_FALSE(w.playback().muted()); }},
      {"seek bar while stopped", stopped, [](PlayerWindow& w) { ClickSeekBarAt(w, 0.75); },
       [](PlayerWindow& w) {
         // The thumb goes under the click and the picture there shows; nothing starts playing.
         EXPECT_NEAR(FindControl<SeekBar>(w, ControlId::SeekBar)->value(), 7500, 400);
         // 0.75 of 90 frames is 67.5. The tolerance of 4 allows for pixel rounding of the click.
         EXPECT_NEAR(Frame(w), 67, 4);
         EXPECT_EQ(w.playback().state(), PlaybackState::kStopped);
         // Frame 67 at 30 fps is about 2.2 s, which the label shows in whole seconds as 00:02.
         EXPECT_EQ(FindControl<QLabel>(w, ControlId::ElapsedTime)->text(), "   00:02");
       }},
      {"seek bar while playing", playing, [](PlayerWindow& w) { ClickSeekBarAt(w, 0.25); },
       [](PlayerWindow& w) {
         // 0.25 of 90 frames is 22.5, and playback keeps running after the jump.
         EXPECT_NEAR(Frame(w), 22, 4);
         EXPECT_EQ(w.playback().state(), PlaybackState::kPlaying);
       }},
      {"Enter re-scans",
       [](PlayerWindow& w) { w.statusBar()->SetPaneText(StatusPane::FrameRate, "stale"); },
       [](PlayerWindow& w) { QTest::keyClick(&w, Qt::Key_Return); },
       [](PlayerWindow& w) {
         // Enter replaces the planted "stale" text with the rescanned rate.
         EXPECT_EQ(w.statusBar()->PaneText(StatusPane::FrameRate), "FPS:30 fps");
       }},
      {"Previous file with nothing selected",
       [](PlayerWindow& w) {
         // With no current row, Previous file leaves the clip at a and the list without a current
         // row.
         PlayList(w)->setCurrentRow(-1);
         PlayList(w)->clearSelection();
       },
       [](PlayerWindow& w) { Click(w, ControlId::PreviousFile); },
       [&](PlayerWindow& w) {
         EXPECT_EQ(w.state().clipPath, a);
         EXPECT_EQ(PlayList(w)->currentRow(), -1);
       }},
      {"double-click on an entry", nothing, [](PlayerWindow& w) { DoubleClickEntry(w, 2); },
       [&](PlayerWindow& w) {
         // Row 2 is the third entry, c, and the file-name pane shows its bare name.
         EXPECT_EQ(w.state().clipPath, c);
         EXPECT_EQ(w.statusBar()->PaneText(StatusPane::FileName), "c.avi");
       }},
      {"Previous file", nothing, [](PlayerWindow& w) { Click(w, ControlId::PreviousFile); },
       [&](PlayerWindow& w) { EXPECT_EQ(w.state().clipPath, b); }},
      {"Next file", nothing, [](PlayerWindow& w) { Click(w, ControlId::NextFile); },
       [&](PlayerWindow& w) { EXPECT_EQ(w.state().clipPath, c); }},
      {"Next file on the last entry", nothing,
       [](PlayerWindow& w) { Click(w, ControlId::NextFile); },
       [&](PlayerWindow& w) { EXPECT_EQ(w.state().clipPath, a); }},
      {"Delete", [](PlayerWindow& w) { PlayList(w)->setCurrentRow(1); },
       [](PlayerWindow& w) { Click(w, ControlId::Delete); },
       [&](PlayerWindow& w) {
         // Row 1 held b, so a and c are left. Nothing is current afterwards, and the loaded clip
         // stays a.
         ASSERT_EQ(PlayList(w)->count(), 2);
         // An entry's first text line is its file name.
         EXPECT_EQ(PlayList(w)->item(1)->text().section(u'\n', 0, 0), "c.avi");
         EXPECT_EQ(PlayList(w)->currentRow(), -1);
         EXPECT_EQ(w.state().clipPath, a);
       }},
      {"Language > Japanese", nothing,
       [](PlayerWindow& w) { Trigger(w, MenuCommand::LanguageJapanese); },
       [](PlayerWindow& w) { EXPECT_EQ(w.state().languageId, LanguageId::Japanese); }},
      {"Language > English", nothing,
       [](PlayerWindow& w) { Trigger(w, MenuCommand::LanguageEnglish); },
       [](PlayerWindow& w) { EXPECT_EQ(w.state().languageId, LanguageId::English); }},
      {"File > Open", [&](PlayerWindow&) { prompts.openAnswers.push_back({d}); },
       [](PlayerWindow& w) { Trigger(w, MenuCommand::Open); },
       [&](PlayerWindow& w) {
         // Opening replaces the whole playlist with the single answer d.
         ASSERT_EQ(PlayList(w)->count(), 1);
         EXPECT_EQ(w.state().clipPath, d);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.before(*window);
    row.act(*window);
    // Waits for any load the command started before the effect is checked.
    ASSERT_TRUE(WaitForClip(*window));
    row.effect(*window);
  }

  // Built before the trigger, so the modal About box is seen and rejected and Trigger returns.
  DialogCloser closer(window.get());
  Trigger(*window, MenuCommand::About);
  EXPECT_EQ(closer.seen, QStringList{"halvo::AboutBox"});

  // Exit must accept the window's dialog exactly once.
  QSignalSpy accepted(window.get(), &QDialog::accepted);
  Trigger(*window, MenuCommand::Exit);
  EXPECT_EQ(accepted.count(), 1);
  // The whole run raised no message box.
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace halvo
