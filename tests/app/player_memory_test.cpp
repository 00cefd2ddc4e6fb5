// What the player keeps across runs: the language and the last open and save folders.
#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/player_window.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/test_player.h"

namespace halvo {
namespace {

QAction* Menu(const PlayerWindow& window, MenuCommand command) {
  return window.menuBar()->findChild<QAction*>(
      QStringLiteral("menu_%1").arg(static_cast<int>(command)));
}

TEST(PlayerMemory, TheLanguageAndTheOpenFolderOutliveTheWindow) {
  ScriptedPrompts prompts;
  MadeClips clips;
  const auto clip = clips.Make("kept.avi", {"--frames", "5", "--width", "64", "--height", "48"});
  {
    PlayerWindow first(TestPlayerServices(prompts, "ja_JP.UTF-8"));
    EXPECT_EQ(first.state().languageId, LanguageId::Japanese);  // nothing kept: the locale
    EXPECT_EQ(prompts.openRequests.size(), 0u);
    Menu(first, MenuCommand::LanguageKorean)->trigger();
    prompts.openAnswers.push_back({clip});
    Menu(first, MenuCommand::Open)->trigger();
  }
  // Kept in the XDG configuration folder (of this test run, not the user's).
  const std::string config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  EXPECT_TRUE(std::filesystem::exists(config + "/Halvo/halvo-player.conf"));

  PlayerWindow second(TestPlayerServices(prompts, "en_US.UTF-8"));
  EXPECT_EQ(second.state().languageId, LanguageId::Korean);
  EXPECT_TRUE(Menu(second, MenuCommand::LanguageKorean)->isChecked());
  Menu(second, MenuCommand::Open)->trigger();
  ASSERT_EQ(prompts.openRequests.size(), 2u);
  EXPECT_EQ(prompts.openRequests[0].initialFolder, "");
  EXPECT_EQ(prompts.openRequests[1].initialFolder, std::filesystem::path(clip).parent_path());
}

}  // namespace
}  // namespace halvo
