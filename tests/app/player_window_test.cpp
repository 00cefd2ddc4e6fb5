/*
 * Opens a PlayerWindow with scripted prompts, a chosen locale and an OS version that may be
 * absent, then checks it against its control template, its start-up state, window flags, key
 * handling and language menu. Every test goes through the fixture's Open, which builds the
 * services from the fixture's prompts and os members and shows the window. A test must therefore
 * change those members before calling Open. Tests then find controls by ControlId and read
 * state(), playback() and statusBar().
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_template.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "language/qt_text.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

struct PlayerWindowTest : ::testing::Test {
  // The window is shown before it is returned, so visibility checks on its controls hold. The
  // services are built here from prompts, locale and os, so later changes to those members do not
  // reach an open window.
  std::unique_ptr<PlayerWindow> Open(const std::string& locale = "en_US.UTF-8") {
    auto window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts, locale, os));
    window->show();
    return window;
  }
  ScriptedPrompts prompts;
  // It holds a default OsVersion. Resetting it before Open makes start-up fail to read the version
  // and report it.
  std::optional<OsVersion> os = OsVersion{};
};

TEST_F(PlayerWindowTest, ControlsSitAtTheirTemplateRectangles) {
  auto window = Open();
  for (const ControlTemplate& t : PlayerControls()) {
    QWidget* widget = FindControl(*window, t.id);
    ASSERT_NE(widget, nullptr) << static_cast<int>(t.id);
    // The expected pixel rectangle comes from converting the control's dialog-unit rectangle. The
    // id is streamed as an int so a failure names the control.
    const TemplateRect r = DialogUnitsToPixels(t.units);
    EXPECT_EQ(widget->geometry(), QRect(r.x, r.y, r.width, r.height)) << static_cast<int>(t.id);
  }
  // It opens at the template's size, 603 x 381 dialog units below the menu bar, its smallest.
  EXPECT_EQ(window->minimumSize(), window->size());
  EXPECT_EQ(window->width(), 904);
  // The menu bar's own height is added because the template's 381 units lie below it.
  EXPECT_EQ(window->height(), 619 + window->menuBar()->height());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Halvo AVI Player"));
}

TEST_F(PlayerWindowTest, StartsWithNoClip) {
  auto window = Open();
  EXPECT_EQ(FindControl<QLabel>(*window, ControlId::ElapsedTime)->text(),
            QStringLiteral("00:00:00"));
  EXPECT_EQ(FindControl<QLabel>(*window, ControlId::TotalTime)->text(),
            QStringLiteral("/00:00:00"));
  EXPECT_EQ(FindControl<QLineEdit>(*window, ControlId::SearchLevel)->text(), QStringLiteral("5"));
  for (ControlId hidden :
       {ControlId::PanHorizontalBar, ControlId::PanVerticalBar, ControlId::Ok, ControlId::Cancel,
        ControlId::SearchStop, ControlId::ZoomOut, ControlId::StaticIcon}) {
    EXPECT_FALSE(FindControl(*window, hidden)->isVisible()) << static_cast<int>(hidden);
  }
  for (ControlId shown : {ControlId::MotionSearchGroup, ControlId::SearchBack,
                          ControlId::SearchForward, ControlId::SearchLevel}) {
    EXPECT_TRUE(FindControl(*window, shown)->isVisible()) << static_cast<int>(shown);
  }
  const char16_t* labels[] = {u"File name",   u"Speed:", u"Zoom:",
                              u"Resolution:", u"FPS:",   u"Record date:"};
  // kLabelledPanes[i] must name the pane whose bare label is labels[i]. Both must follow the same
  // order and have kStatusPaneCount entries.
  for (int i = 0; i < kStatusPaneCount; ++i) {
    EXPECT_EQ(window->statusBar()->PaneText(kLabelledPanes[i]), ToQString(labels[i])) << i;
  }
  EXPECT_EQ(window->state().zoomFactor, 0.5);
  EXPECT_EQ(window->playback().speedStep(), 1);
  EXPECT_EQ(window->state().videoWidth, 640);
  EXPECT_EQ(window->state().videoHeight, 480);
  EXPECT_EQ(window->playback().state(), PlaybackState::kNoClip);
}

TEST_F(PlayerWindowTest, HasMinimiseAndMaximiseButtons) {
  auto window = Open();
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(PlayerWindowTest, UnreadableOsVersionIsReportedAndStartUpGoesOn) {
  os.reset();
  auto window = Open();
  // Exactly one prompt is expected; a second message would fail here before the fields are read.
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"Get System OS Version Failed");
  EXPECT_EQ(prompts.messages[0].caption, u"halvo-player");
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::None);
  EXPECT_TRUE(window->state().quickFormat);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(PlayerWindowTest, EscapeClosesTheWindow) {
  auto window = Open();
  // Escape rejects the dialog, so rejected fires once and the window hides.
  QSignalSpy rejected(window.get(), &QDialog::rejected);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_FALSE(window->isVisible());
}

// Collects the text of each checkable, checked action under the menu bar. The tests expect this to
// be just the current language's item.
QStringList CheckedLanguageItems(const PlayerWindow& window) {
  QStringList checked;
  for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
    if (action->isCheckable() && action->isChecked()) checked << action->text();
  }
  return checked;
}

TEST_F(PlayerWindowTest, StartsInTheLocaleLanguageAndSwitchesFromTheMenu) {
  auto window = Open("ja_JP.UTF-8");
  EXPECT_EQ(window->state().languageId, LanguageId::Japanese);
  EXPECT_EQ(FindControl<QGroupBox>(*window, ControlId::MotionSearchGroup)->title(),
            QStringLiteral("ﾓｰｼｮﾝ検索"));
  EXPECT_EQ(FindControl(*window, ControlId::Play)->toolTip(), QStringLiteral("再生 (スペース)"));
  EXPECT_EQ(CheckedLanguageItems(*window), QStringList{QStringLiteral("日本語")});
  // Before any clip the panes show the bare labels of the start-up language.
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::FileName), QStringLiteral("ファイル名"));
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::FrameRate), QStringLiteral("フレーム数:"));

  // The Korean item is found by its object name, not its text, since its text depends on the
  // language in use.
  auto* korean = window->menuBar()->findChild<QAction*>(QStringLiteral("menu_32798"));
  ASSERT_NE(korean, nullptr);
  korean->trigger();
  EXPECT_EQ(window->state().languageId, LanguageId::Korean);
  EXPECT_EQ(FindControl<QPushButton>(*window, ControlId::Delete)->text(), QStringLiteral("정정"));
  EXPECT_EQ(CheckedLanguageItems(*window), QStringList{QStringLiteral("한국어")});
  // A switch rebuilds the panes from the state: label followed by the value.
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::FileName), QStringLiteral("파일명"));
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::Speed), QStringLiteral("속도:1 x"));
  EXPECT_EQ(window->statusBar()->PaneText(StatusPane::FrameRate), QStringLiteral("FPS:"));
}

TEST_F(PlayerWindowTest, ExitMenuAcceptsTheWindow) {
  auto window = Open();
  QSignalSpy accepted(window.get(), &QDialog::accepted);
  // The Exit item is also found by object name; triggering it accepts the dialog rather than
  // rejecting it.
  window->menuBar()->findChild<QAction*>(QStringLiteral("menu_32796"))->trigger();
  EXPECT_EQ(accepted.count(), 1);
}

}  // namespace
}  // namespace halvo
