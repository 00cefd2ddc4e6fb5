// Every text of the player window fits its control, in every language, with the program's fonts.
#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_app.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/test_player.h"
#include "support/text_fit.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

TEST(PlayerTextFit, EveryTextFitsItsControlInEveryLanguage) {
  // This runs before the window is built, so every control is measured under the font it prepares.
  PlayerApp::PrepareApplication();  // the program's own font
  MadeClips clips;
  ScriptedPrompts prompts;
  PlayerWindow window(TestPlayerServices(prompts));
  window.show();
  prompts.openAnswers.push_back({clips.Make(
      "2026_12_11_0930.avi", {"--frames", "30", "--width", "1280", "--height", "720"})});
  window.OpenFiles();
  // The record date text is filled by the scan, so waiting for it means the status panes hold the
  // clip's real texts when they are measured.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.clipSession().info().recordDateText.empty(); },
                              kDeadlineMs));
  // Each language is chosen through its menu action. TextsCutOff lists every text that does not
  // fit its control, so an empty list means all of them fit.
  for (MenuCommand language :
       {MenuCommand::LanguageEnglish, MenuCommand::LanguageTraditionalChinese,
        MenuCommand::LanguageSimplifiedChinese, MenuCommand::LanguageJapanese,
        MenuCommand::LanguageKorean}) {
    SCOPED_TRACE(static_cast<int>(language));
    window.menuBar()
        ->findChild<QAction*>(QStringLiteral("menu_%1").arg(static_cast<int>(language)))
        ->trigger();
    EXPECT_EQ(TextsCutOff(window), QStringList());
  }
}

}  // namespace
}  // namespace halvo
