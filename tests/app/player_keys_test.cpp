// The player's keys through real key presses on a playing clip, whichever control has the focus.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/player_window.h"
#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/sounding_graph.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

struct PlayerKeys : ::testing::Test {
  void SetUp() override {
    PlayerServices services = TestPlayerServices(prompts);
    // Playback runs on a SoundingGraph, so volume and mute act on a stream.
    services.playback = std::make_unique<PlaybackController>(std::make_unique<SoundingGraph>());
    window = std::make_unique<PlayerWindow>(std::move(services));
    window->show();
    window->activateWindow();
    // Key presses reach only the focused widget of an active window, so the test waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Paused (or playing) at a frame, at normal speed, with sound.
  void StandAt(int64_t frame, bool playing) {
    // Stop comes first, so every case starts from a halted clip at speed step 1.
    QTest::mouseClick(FindControl(*window, ControlId::Stop), Qt::LeftButton);
    // ToggleVoice flips mute, so it is called only when muted.
    if (window->playback().muted()) window->volume().ToggleVoice();
    window->playback().SeekToFrame(frame);
    if (playing) QTest::mouseClick(FindControl(*window, ControlId::Play), Qt::LeftButton);
  }
  int64_t Frame() { return window->playback().position().frame; }
  bool Playing() { return window->playback().IsMoving(); }
  int Speed() { return window->playback().speedStep(); }
  // The stream's volume in hundredths, as the bar shows it.
  int Volume() { return static_cast<int>(std::lround(window->playback().volume() * 100)); }
  QAction* Menu(MenuCommand command) {
    return window->menuBar()->findChild<QAction*>(
        QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  }

  MadeClips clips;
  ScriptedPrompts prompts;
  std::unique_ptr<PlayerWindow> window;
};

struct KeyCase {
  const char* name;
  QKeyCombination key;
  // Frame to seek to before the key. playing says whether Play is clicked after the seek.
  int64_t startFrame;
  bool playing;
  // True once the key has done its work; `before` is the volume before the key.
  std::function<bool(PlayerKeys&, int before)> done;
};

TEST_F(PlayerKeys, EveryKeyWorksWhicheverControlHasTheFocus) {
  // The Page Down and Page Up cases expect to land between frames 145 and 161, around the span
  // given to --motion.
  const auto clip = clips.Make("keys.avi", {"--frames", "300", "--motion", "150:160"});
  prompts.openAnswers.push_back({clip});
  Menu(MenuCommand::Open)->trigger();
  ASSERT_TRUE(WaitForClip(*window));
  // Waits for the scan, which the search keys rely on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->clipSession().scanned(); }, kDeadlineMs));

  // Left moves back three frames, a tenth of a second at 30 fps; Shift+Left moves back one. Speed
  // step 2 is one step up from 1, and 0 is one step down. Volume moves in steps of 5 hundredths.
  const KeyCase cases[] = {
      {"Space pauses", Qt::Key_Space, 30, true, [](PlayerKeys& t, int) { return !t.Playing(); }},
      {"Space plays", Qt::Key_Space, 30, false, [](PlayerKeys& t, int) { return t.Playing(); }},
      {"Right skips one frame on", Qt::Key_Right, 60, false,
       [](PlayerKeys& t, int) { return t.Frame() == 61; }},
      {"Left skips a tenth of a second back", Qt::Key_Left, 60, false,
       [](PlayerKeys& t, int) { return t.Frame() == 57; }},
      {"Shift+Left steps one frame back", Qt::ShiftModifier | Qt::Key_Left, 60, false,
       [](PlayerKeys& t, int) { return t.Frame() == 59; }},
      {"+ is faster", Qt::Key_Plus, 30, true, [](PlayerKeys& t, int) { return t.Speed() == 2; }},
      {"] is faster", Qt::Key_BracketRight, 30, true,
       [](PlayerKeys& t, int) { return t.Speed() == 2; }},
      {"- is slower", Qt::Key_Minus, 30, true, [](PlayerKeys& t, int) { return t.Speed() == 0; }},
      {"[ is slower", Qt::Key_BracketLeft, 30, true,
       [](PlayerKeys& t, int) { return t.Speed() == 0; }},
      {"Down is quieter", Qt::Key_Down, 30, true,
       [](PlayerKeys& t, int before) { return t.Volume() == before - 5; }},
      {"Up is louder", Qt::Key_Up, 30, true,
       [](PlayerKeys& t, int before) { return t.Volume() == before + 5; }},
      {"M mutes", Qt::Key_M, 30, true,
       [](PlayerKeys& t, int) { return t.window->playback().muted(); }},
      {"Page Down searches forward", Qt::Key_PageDown, 60, true,
       [](PlayerKeys& t, int) { return t.Frame() >= 145 && t.Frame() <= 161; }},
      {"Page Up searches backward", Qt::Key_PageUp, 161, false,
       [](PlayerKeys& t, int) { return t.Frame() >= 145 && t.Frame() <= 160; }},
      {"Ctrl+O opens", Qt::ControlModifier | Qt::Key_O, 30, true,
       [](PlayerKeys& t, int) { return t.prompts.openRequests.size() == 2; }},
      {"Ctrl+S saves", Qt::ControlModifier | Qt::Key_S, 30, true,
       [](PlayerKeys& t, int) { return !t.prompts.saveRequests.empty(); }},
  };
  auto* levelEdit = FindControl<QLineEdit>(*window, ControlId::SearchLevel);
  // Every case runs three times, with the focus on the window, the seek bar and the level edit.
  for (QWidget* focus :
       {static_cast<QWidget*>(window.get()), FindControl(*window, ControlId::SeekBar),
        static_cast<QWidget*>(levelEdit)}) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with the focus on " + focus->objectName().toStdString());
      StandAt(c.startFrame, c.playing);
      // Keeps only the request from the initial open, so "Ctrl+O opens" sees exactly one new
      // request.
      prompts.openRequests.resize(1);
      prompts.saveRequests.clear();
      focus->setFocus();
      // Taken after StandAt, so the volume cases compare against the level the key started from.
      const int before = Volume();
      QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
      EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(*this, before); }, kDeadlineMs))
          << "frame " << Frame() << ", speed " << Speed();
      EXPECT_EQ(levelEdit->text(), "5");  // the edit took none of the keys
      // No key may leave the seek bar's thumb held down.
      EXPECT_EQ(FindControl<SeekBar>(*window, ControlId::SeekBar)->isSliderDown(), false);
    }
  }
  EXPECT_TRUE(window->isVisible());
}

TEST_F(PlayerKeys, TooltipsAndMenuNameTheKeysAndEscapeStillCloses) {
  const auto tooltip = [&](ControlId id) { return FindControl(*window, id)->toolTip(); };
  EXPECT_EQ(tooltip(ControlId::Play), "Play (Space)");
  EXPECT_EQ(tooltip(ControlId::Faster), "Increase Speed (+, ])");
  EXPECT_EQ(tooltip(ControlId::StepBack), "Skip Backward (←)");
  EXPECT_EQ(tooltip(ControlId::SearchForward), "Search Previous (Page Down)");
  EXPECT_EQ(tooltip(ControlId::Stop), "Stop");
  EXPECT_EQ(Menu(MenuCommand::Open)->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_O));
  EXPECT_EQ(Menu(MenuCommand::SaveCurrent)->shortcut(),
            QKeySequence(Qt::ControlModifier | Qt::Key_S));

  // Switching language rewrites the tooltips, but the menu shortcut stays Ctrl+O.
  Menu(MenuCommand::LanguageJapanese)->trigger();
  EXPECT_EQ(tooltip(ControlId::Pause), "ポーズ (スペース)");
  EXPECT_EQ(tooltip(ControlId::Voice), "音量 (M)");
  EXPECT_EQ(Menu(MenuCommand::Open)->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_O));

  // Enter keeps re-scanning (with no clip: the scan's failure), Escape closes.
  QTest::keyClick(window.get(), Qt::Key_Return);
  // Enter with no clip raises one failure message and keeps the window open.
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // Ctrl+Q closes too, and the menu names it.
  EXPECT_EQ(Menu(MenuCommand::Exit)->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));
  // Shown and activated again, because the Ctrl+Q shortcut reaches only an active window.
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace halvo
