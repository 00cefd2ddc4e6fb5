/*
 * Puts IconButton in a real, shown and active window and checks four things: when hover starts and
 * ends, how focus moves, how double clicks are counted, and the pixels it paints. ButtonWindow
 * fixes the palette, so the painted pixels can be named exactly. Button (240) is the background,
 * and Light (255) and Dark (160) are the bevel edges, which swap when the button is pressed. Move
 * sends mouse moves straight to a button, so a move outside its rectangle still reaches it. The
 * tests without a fixture check icon derivation, the recorded icon size and tooltips on buttons
 * that are never shown.
 */
#include "controls/icon_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

namespace halvo {
namespace {

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

QImage FilledIcon(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A shown window with three buttons in a row; b sits between a and c.
class ButtonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(100, 100, 200, 60);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Button, Rgb(240, 240, 240));
    pal.setColor(QPalette::Light, Rgb(255, 255, 255));
    pal.setColor(QPalette::Dark, Rgb(160, 160, 160));
    window.setPalette(pal);
    for (int i = 0; i < 3; ++i) {
      buttons[i] = new IconButton(&window);
      // The buttons are 27 x 24 and start at x = 10, 50 and 90, so buttons[1] lies between the
      // other two.
      buttons[i]->setGeometry(10 + 40 * i, 10, 27, 24);
    }
    window.show();
    window.activateWindow();
    // Hover and focus depend on the window being active, so the test stops here if it never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // A move at a point of the button with the given buttons held.
  void Move(IconButton* b, QPoint local, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, local, b->mapToGlobal(local), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &event);
  }

  QImage Paint(IconButton* b) { return b->grab().toImage(); }

  QWidget window;
  IconButton* buttons[3] = {};
};

// A move made with the left button held cannot start a hover, but once a hover has started it
// survives such moves. A move to x = 40 lies outside the 27-pixel-wide button and ends the hover.
TEST_F(ButtonWindow, HoverBeginsOnlyOnAMoveWithoutTheLeftButton) {
  IconButton* b = buttons[0];
  Move(b, {5, 5}, Qt::LeftButton);
  EXPECT_FALSE(b->hovering());
  Move(b, {6, 5});
  EXPECT_TRUE(b->hovering());
  Move(b, {7, 5}, Qt::LeftButton);
  EXPECT_TRUE(b->hovering());
  // Moves keep arriving outside while the button holds the mouse.
  Move(b, {40, 5}, Qt::LeftButton);
  EXPECT_FALSE(b->hovering());
}

TEST_F(ButtonWindow, LeaveFocusLossDeactivationAndDisablingEndTheHover) {
  IconButton* b = buttons[0];
  Move(b, {5, 5});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(b, &leave);
  EXPECT_FALSE(b->hovering());

  b->setFocus();
  Move(b, {5, 5});
  // Moving focus to another button ends b's hover.
  buttons[1]->setFocus();
  EXPECT_FALSE(b->hovering());

  Move(b, {5, 5});
  QWidget other;
  other.setGeometry(400, 100, 50, 50);
  other.show();
  other.activateWindow();
  // Making another window active ends the hover, and the main window is made active again before
  // the next step.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(b->hovering());
  other.hide();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  Move(b, {5, 5});
  b->setEnabled(false);
  EXPECT_FALSE(b->hovering());
}

TEST_F(ButtonWindow, DisablingPassesTheFocusToTheNextTabStopEvenWithoutHavingIt) {
  buttons[2]->setFocus();
  // buttons[0] never had focus, yet disabling it still moves focus from buttons[2] to buttons[1],
  // the next tab stop after buttons[0].
  buttons[0]->setEnabled(false);
  EXPECT_EQ(window.focusWidget(), buttons[1]);
}

TEST_F(ButtonWindow, DoubleClickGivesTwoClicks) {
  QSignalSpy clicks(buttons[1], &QAbstractButton::clicked);
  // A double click on the window gives two clicked signals.
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, buttons[1]->geometry().center());
  EXPECT_EQ(clicks.count(), 2);
  // A lone double-click event (no press before it) still counts as a press.
  QTest::mouseDClick(buttons[1], Qt::LeftButton);
  QTest::mouseRelease(buttons[1], Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 3);
  // Clicking gives the button focus.
  EXPECT_EQ(window.focusWidget(), buttons[1]);
}

TEST_F(ButtonWindow, PaintShowsIdleHoverAndPressedLooks) {
  IconButton* b = buttons[0];
  // ICON_DERIVE_DIMMED makes the idle icon from the normal one: (200, 100, 40) becomes (150, 75,
  // 30), three quarters of each channel.
  ASSERT_EQ(b->SetStateIcons(FilledIcon(16, 16, Rgb(200, 100, 40)), ICON_DERIVE_DIMMED), 0);
  // 16 x 16 in 27 x 24 starts at (5, 4).
  QImage idle = Paint(b);
  EXPECT_EQ(idle.pixelColor(0, 0), Rgb(240, 240, 240));
  EXPECT_EQ(idle.pixelColor(4, 4), Rgb(240, 240, 240));
  EXPECT_EQ(idle.pixelColor(5, 4), Rgb(150, 75, 30));

  // Hovered, the button is raised: Light at the top left, Dark at the bottom right, and the icon
  // at full colour.
  Move(b, {1, 1});
  ASSERT_TRUE(b->hovering());
  QImage hover = Paint(b);
  EXPECT_EQ(hover.pixelColor(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(hover.pixelColor(26, 23), Rgb(160, 160, 160));
  EXPECT_EQ(hover.pixelColor(5, 4), Rgb(200, 100, 40));

  // Pressed, the bevel edges swap and the icon moves one pixel down and right, so (5, 4) shows the
  // background and the icon starts at (6, 5).
  b->setDown(true);
  QImage pressed = Paint(b);
  EXPECT_EQ(pressed.pixelColor(0, 0), Rgb(160, 160, 160));
  EXPECT_EQ(pressed.pixelColor(26, 23), Rgb(255, 255, 255));
  EXPECT_EQ(pressed.pixelColor(5, 4), Rgb(240, 240, 240));
  EXPECT_EQ(pressed.pixelColor(6, 5), Rgb(200, 100, 40));
  b->setDown(false);

  b->setEnabled(false);
  QImage disabled = Paint(b);
  // Disabled, the button paints neither the full-colour icon nor the dimmed one.
  EXPECT_NE(disabled.pixelColor(8, 8), Rgb(200, 100, 40));
  EXPECT_NE(disabled.pixelColor(8, 8), Rgb(150, 75, 30));
}

TEST_F(ButtonWindow, WideIconStartsLeftOfTheEdge) {
  // Left half red, right half blue: a 32-pixel icon in a 27-pixel button
  // starts at -2, so column 0 shows the icon's column 2 and column 14 its 16.
  QImage icon = FilledIcon(32, 32, Rgb(255, 0, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) icon.setPixelColor(x, y, Rgb(0, 0, 255));
  IconButton* b = buttons[0];
  // A null second image means there is no idle icon.
  b->SetStateIcons(icon, QImage());
  QImage shown = Paint(b);
  EXPECT_EQ(shown.pixelColor(13, 10), Rgb(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(14, 10), Rgb(0, 0, 255));
}

TEST_F(ButtonWindow, ShiftHoverBackgroundAndColourResetOnPaletteChange) {
  IconButton* b = buttons[0];
  EXPECT_EQ(b->colours().hoverBackground, MakeColour(240, 240, 240));
  // A shift of -1 returns 0 and lowers each channel of the hover background by one, leaving the
  // idle background unchanged.
  EXPECT_EQ(b->ShiftHoverBackground(-1), 0);
  EXPECT_EQ(b->colours().hoverBackground, MakeColour(239, 239, 239));
  EXPECT_EQ(b->colours().idleBackground, MakeColour(240, 240, 240));
  // A shift that would take the channels below 0 gives a non-zero result and leaves the colour as
  // it was.
  EXPECT_EQ(b->ShiftHoverBackground(-256), 5);
  EXPECT_EQ(b->colours().hoverBackground, MakeColour(239, 239, 239));
  Move(b, {1, 1});
  // The hovered button paints the shifted colour.
  EXPECT_EQ(Paint(b).pixelColor(5, 5), Rgb(239, 239, 239));

  QPalette pal = window.palette();
  pal.setColor(QPalette::Button, Rgb(220, 221, 222));
  window.setPalette(pal);
  // A palette change drops the shift: both the hover and the focus backgrounds go back to the new
  // Button colour.
  EXPECT_EQ(b->colours().hoverBackground, MakeColour(220, 221, 222));
  EXPECT_EQ(b->colours().focusBackground, MakeColour(220, 221, 222));
}

TEST(IconButtonIconsTest, DerivedIdleIconIsCutToTheRecordedSize) {
  // The icon is 23 x 23. Its last row and column hold only the blue pixel at (22, 22), and the
  // recorded size of 22 x 22 leaves them out of the idle copy.
  QImage icon = FilledIcon(23, 23, Rgb(255, 255, 255));
  icon.setPixelColor(1, 0, QColor(0, 0, 0, 255));
  icon.setPixelColor(21, 21, Rgb(255, 0, 0));
  icon.setPixelColor(2, 0, QColor(0, 255, 0, 0));
  icon.setPixelColor(22, 22, Rgb(0, 0, 255));
  IconButton b;
  ASSERT_EQ(b.SetStateIcons(icon, ICON_DERIVE_DIMMED), 0);
  EXPECT_EQ(b.recordedIconSize(0), (RecordedSize{22, 22}));
  EXPECT_EQ(b.normalIcon().size(), QSize(23, 23));
  ASSERT_EQ(b.idleIcon().size(), QSize(22, 22));
  // Dimming turns 255 into 191. Black stays black, and the fully transparent green pixel keeps its
  // alpha of 0 while its colour is dimmed.
  EXPECT_EQ(b.idleIcon().pixelColor(0, 0), Rgb(191, 191, 191));
  EXPECT_EQ(b.idleIcon().pixelColor(1, 0), Rgb(0, 0, 0));
  EXPECT_EQ(b.idleIcon().pixelColor(21, 21), Rgb(191, 0, 0));
  EXPECT_EQ(b.idleIcon().pixelColor(2, 0), QColor(0, 191, 0, 0));

  ASSERT_EQ(b.SetStateIcons(icon, ICON_DERIVE_GREY), 0);
  EXPECT_EQ(b.idleIcon().pixelColor(0, 0), Rgb(255, 255, 255));
  // ICON_DERIVE_GREY leaves white as white and turns pure red into the grey level 76.
  EXPECT_EQ(b.idleIcon().pixelColor(21, 21), Rgb(76, 76, 76));
}

TEST(IconButtonIconsTest, NullOrUnderivableIconsLeaveNoIcons) {
  IconButton b;
  const QImage icon = FilledIcon(21, 21, Rgb(0, 0, 255));
  ASSERT_EQ(b.SetStateIcons(icon, ICON_DERIVE_DIMMED), 0);
  // A null icon clears both the normal icon and the idle icon, and the call still returns 0.
  EXPECT_EQ(b.SetStateIcons(QImage(), ICON_DERIVE_DIMMED), 0);
  EXPECT_TRUE(b.normalIcon().isNull());
  EXPECT_TRUE(b.idleIcon().isNull());

  // A one-pixel icon has no recorded size, so no copy can be made of it.
  ASSERT_EQ(b.SetStateIcons(icon, ICON_DERIVE_DIMMED), 0);
  EXPECT_EQ(b.SetStateIcons(FilledIcon(1, 1, Rgb(0, 0, 255)), ICON_DERIVE_GREY), 1);
  EXPECT_TRUE(b.normalIcon().isNull());
  EXPECT_TRUE(b.idleIcon().isNull());

  // With a null second image only the normal icon is kept.
  EXPECT_EQ(b.SetStateIcons(icon, QImage()), 0);
  EXPECT_EQ(b.normalIcon().size(), QSize(21, 21));
  EXPECT_TRUE(b.idleIcon().isNull());
}

TEST(IconButtonTooltipTest, NullTextIsIgnoredAndTheLastTextWins) {
  IconButton b;
  b.SetTooltip(QStringLiteral("Play"));
  // A null QString does not replace the earlier tooltip.
  b.SetTooltip(QString());
  EXPECT_EQ(b.toolTip(), QStringLiteral("Play"));
  b.SetTooltip(QStringLiteral("Pause"));
  EXPECT_EQ(b.toolTip(), QStringLiteral("Pause"));
}

}  // namespace
}  // namespace halvo
