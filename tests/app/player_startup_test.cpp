// Start-up work the first picture does not need comes after it.
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/deferred_icon_style.h"
#include "app/player_window.h"
#include "resources/icons.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

// The window is built but not shown, so its icon is still null; after show() the wait polls the
// event loop for up to 15 s until the icon appears. Seven sizes are expected, and its 32-pixel
// image, converted to ARGB32, must equal the application icon image at that size.
TEST(PlayerStartup, WindowIconArrivesAfterTheFirstPaint) {
  ScriptedPrompts prompts;
  PlayerWindow window(TestPlayerServices(prompts));
  EXPECT_TRUE(window.windowIcon().isNull());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }, 15000));
  const QIcon icon = window.windowIcon();
  EXPECT_EQ(icon.availableSizes().size(), 7);
  EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
            IconImage(IconId::Application, 32));
}

// For both toolbar extension buttons, the icon from DeferredIconStyle must not be null, and its
// 16-pixel image must equal the one drawn by the base style it was built from.
TEST(PlayerStartup, ExtensionIconIsTheStylesOwnWhenDrawn) {
  QStyle* base = QApplication::style();
  DeferredIconStyle style(base->name());
  for (const auto pixmap :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon deferred = style.standardIcon(pixmap);
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.pixmap(QSize(16, 16)).toImage(),
              base->standardIcon(pixmap).pixmap(QSize(16, 16)).toImage());
  }
  // Every other icon is the style's own at once.
  EXPECT_EQ(style.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(QSize(32, 32)).toImage(),
            base->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(QSize(32, 32)).toImage());
  // Putting the style on a live menu bar and adding a menu only has to return; nothing is checked
  // afterwards.
  QMenuBar bar;
  bar.setStyle(&style);
  bar.addMenu(QStringLiteral("File"));
}

}  // namespace
}  // namespace halvo
