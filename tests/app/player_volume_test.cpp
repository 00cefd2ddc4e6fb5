// The volume bar and the Voice button set the stream's own volume; dropping clips on the window.
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "controls/icon_button.h"
#include "resources/icons.h"
#include "support/made_clips.h"
#include "support/sounding_graph.h"
#include "support/test_player.h"

namespace halvo {
namespace {

struct PlayerVolume : ::testing::Test {
  // sounding: a graph whose sound reaches a device; otherwise the real one without a device.
  std::unique_ptr<PlayerWindow> Open(bool sounding) {
    PlayerServices services = TestPlayerServices(prompts);
    if (sounding) {
      services.playback = std::make_unique<PlaybackController>(std::make_unique<SoundingGraph>());
    }
    auto window = std::make_unique<PlayerWindow>(std::move(services));
    window->show();
    window->OpenClipFiles(
        {clips.Make("a.avi", {"--frames", "30", "--width", "64", "--height", "48"})});
    EXPECT_TRUE(WaitForClip(*window));
    return window;
  }
  static QSlider* VolumeBar(const PlayerWindow& window) {
    return FindControl<QSlider>(window, ControlId::VolumeBar);
  }
  MadeClips clips;
  ScriptedPrompts prompts;
};

TEST_F(PlayerVolume, TheBarAndVoiceSetTheStreamsVolume) {
  auto window = Open(true);
  QSlider* bar = VolumeBar(*window);
  PlaybackController& playback = window->playback();
  ASSERT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 100);

  bar->setSliderPosition(40);
  bar->triggerAction(QAbstractSlider::SliderMove);
  EXPECT_DOUBLE_EQ(playback.volume(), 0.4);
  QTest::keyClick(window.get(), Qt::Key_Down);  // a twentieth of the range
  EXPECT_EQ(bar->value(), 35);
  EXPECT_DOUBLE_EQ(playback.volume(), 0.35);

  auto* voice = FindControl<IconButton>(*window, ControlId::Voice);
  QTest::mouseClick(voice, Qt::LeftButton);
  EXPECT_TRUE(playback.muted());
  EXPECT_EQ(voice->normalIcon(), IconImage(IconId::VoiceMuted));
  EXPECT_DOUBLE_EQ(playback.volume(), 0.35);  // muting keeps the volume for later
  // Play brings the sound back with its icon.
  QTest::mouseClick(FindControl(*window, ControlId::Play), Qt::LeftButton);
  EXPECT_FALSE(playback.muted());
  EXPECT_EQ(voice->normalIcon(), IconImage(IconId::Voice));
}

TEST_F(PlayerVolume, WithoutASoundDeviceTheBarIsDisabledAndVoiceStillToggles) {
  auto window = Open(false);
  EXPECT_FALSE(window->playback().facts().playsSound);
  EXPECT_FALSE(VolumeBar(*window)->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(window->playback().volume(), 1.0);
  window->volume().ToggleVoice();
  EXPECT_TRUE(window->playback().muted());
  window->volume().ToggleVoice();
  EXPECT_FALSE(window->playback().muted());
}

TEST_F(PlayerVolume, DroppedClipsOpenLikeFileOpen) {
  const std::vector<std::string> small{"--frames", "5", "--width", "64", "--height", "48"};
  const auto b = clips.Make("b.avi", small);
  const auto a = clips.Make("c.avi", small);
  auto window = Open(false);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(b)),
                QUrl::fromLocalFile(QString::fromStdString(clips.PathOf("notes.txt"))),
                QUrl::fromLocalFile(QString::fromStdString(a))});
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the window: outside a real drag the application does not route drops.
  static_cast<QObject*>(window.get())->event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  ASSERT_TRUE(WaitForClip(*window));
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().section(u'\n', 0, 0), "b.avi");
  EXPECT_EQ(window->state().clipPath, b);
}

}  // namespace
}  // namespace halvo
