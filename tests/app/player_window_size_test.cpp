// The player window grown, maximised and in full screen, through the real widgets. The screen is
// 1280 x 1024 (offscreen platform configured by the test's registration).
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/player_template.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "playback/video_area_widget.h"
#include "support/made_clips.h"
#include "support/picture_compare.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

class PlayerWindowSize : public ::testing::Test {
 protected:
  PlayerWindowSize() : window_(TestPlayerServices(prompts_)) {
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  // Opens a 640 x 480 clip and waits for its first picture.
  void OpenClip() {
    const std::string clip = clips_.Make("clip.avi", {"--frames", "60"});
    ASSERT_FALSE(clip.empty());
    prompts_.openAnswers.push_back({clip});
    window_.OpenFiles();
    ASSERT_TRUE(WaitForClip(window_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Area()->HasPicture(); }, kDeadlineMs));
  }
  VideoAreaWidget* Area() const {
    return FindControl<VideoAreaWidget>(window_, ControlId::VideoArea);
  }
  QRect Geometry(ControlId id) const { return FindControl(window_, id)->geometry(); }
  QSize TemplateSize() const {
    const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
    return {client.width, client.height + window_.menuBar()->height()};
  }
  QWidget* Bar() const { return window_.findChild<QWidget*>(QStringLiteral("fullScreenBar")); }
  QString Pane(StatusPane pane) const { return window_.statusBar()->PaneText(pane); }
  QAction* Menu(MenuCommand command) const {
    return window_.menuBar()->findChild<QAction*>(
        QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  }
  bool PanBarsShown() const {
    return FindControl<QWidget>(window_, ControlId::PanHorizontalBar)->isVisible() &&
           FindControl<QWidget>(window_, ControlId::PanVerticalBar)->isVisible();
  }
  // The picture as large as its area allows, its 4:3 shape kept, in the middle.
  void ExpectFitted() const {
    const QRect area = Area()->rect();
    const QRect picture = Area()->PictureRect();
    EXPECT_TRUE(area.contains(picture)) << picture.width() << "x" << picture.height();
    EXPECT_TRUE(picture.width() == area.width() || picture.height() == area.height());
    EXPECT_NEAR(picture.width() * 3.0, picture.height() * 4.0, 4.0);
    EXPECT_LE((picture.center() - area.center()).manhattanLength(), 2);
    EXPECT_EQ(Pane(StatusPane::Zoom), "Zoom:Fit");
    EXPECT_TRUE(Menu(MenuCommand::Fit)->isChecked());
    EXPECT_FALSE(PanBarsShown());
  }
  // Whether the widget is what the user sees at its middle: nothing covers it.
  bool OnTop(const QWidget* widget) const {
    const QWidget* top = window_.childAt(widget->mapTo(&window_, widget->rect().center()));
    return top != nullptr && (top == widget || widget->isAncestorOf(top));
  }

  MadeClips clips_;
  ScriptedPrompts prompts_;
  PlayerWindow window_;
};

TEST_F(PlayerWindowSize, GrowsWithThePictureAreaTakingTheRoomAndControlsAnchored) {
  OpenClip();
  const QSize base = TemplateSize();
  const QRect seek = Geometry(ControlId::SeekBar);
  const QRect play = Geometry(ControlId::Play);
  const QRect level = Geometry(ControlId::SearchLevel);
  const QRect list = Geometry(ControlId::PlayList);
  window_.resize(base + QSize(300, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.size() == base + QSize(300, 200); }, 5000));

  EXPECT_EQ(Geometry(ControlId::VideoArea), QRect(10, 9, 938, 685));
  EXPECT_EQ(Geometry(ControlId::SeekBar), seek.adjusted(0, 200, 300, 200));
  EXPECT_EQ(Geometry(ControlId::Play), play.translated(0, 200));
  EXPECT_EQ(Geometry(ControlId::SearchLevel), level.translated(300, 200));
  EXPECT_EQ(Geometry(ControlId::PlayList), list.adjusted(300, 0, 300, 200));
  const StatusBar* status = window_.statusBar();
  EXPECT_EQ(status->geometry().bottom(), window_.height() - window_.menuBar()->height() - 1);
  EXPECT_EQ(status->width(), window_.width());
  // The 640 x 480 picture at 100 % is centred in the grown frame (940 x 680).
  EXPECT_EQ(Area()->Placement(), QRect(150, 100, 640, 480));
  EXPECT_EQ(Area()->grab().toImage().pixel(149, 300), qRgb(0, 0, 0));

  // Zoom In: 125 % still fits the larger frame, so no pan bars.
  QTest::mouseClick(FindControl(window_, ControlId::ZoomIn), Qt::LeftButton);
  EXPECT_EQ(Area()->Placement(), QRect(70, 40, 800, 600));
  EXPECT_FALSE(FindControl(window_, ControlId::PanHorizontalBar)->isVisible());

  // Never smaller than the template.
  window_.resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_GE(window_.width(), base.width());
  EXPECT_GE(window_.height(), base.height());
}

TEST_F(PlayerWindowSize, ZoomedAndPannedPictureFollowsTheGrownFrame) {
  OpenClip();
  for (int press = 0; press < 4; ++press) {  // 100 % -> 200 %
    QTest::mouseClick(FindControl(window_, ControlId::ZoomIn), Qt::LeftButton);
  }
  auto* horizontal = FindControl<QScrollBar>(window_, ControlId::PanHorizontalBar);
  EXPECT_TRUE(horizontal->isVisible());
  EXPECT_EQ(horizontal->maximum(), 640);
  const QSize larger = TemplateSize() + QSize(376, 300);
  window_.resize(larger);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.size() == larger; }, 5000));
  // The frame grew as much as the window: the bars' ranges shrink by as much, centred again.
  const int grown = window_.width() - TemplateSize().width();
  EXPECT_EQ(horizontal->maximum(), 640 - grown);
  EXPECT_EQ(horizontal->value(), (640 - grown) / 2);
  EXPECT_EQ(Area()->Placement().left(), -((640 - grown) / 2));
  EXPECT_EQ(Geometry(ControlId::PanHorizontalBar).top(),
            Geometry(ControlId::VideoArea).bottom() + 1);
}

TEST_F(PlayerWindowSize, FitShowsThePictureAsLargeAsTheAreaAllowsAndIsTheZoomOfAMaximisedWindow) {
  OpenClip();
  for (int press = 0; press < 4; ++press) {  // 100 % -> 200 %: the picture overflows its frame
    QTest::mouseClick(FindControl<QWidget>(window_, ControlId::ZoomIn), Qt::LeftButton);
  }
  ASSERT_TRUE(PanBarsShown());
  const QRect zoomed = Area()->Placement();

  // F with the level edit focused, and the menu item: on and off.
  FindControl<QWidget>(window_, ControlId::SearchLevel)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
  ExpectFitted();
  Menu(MenuCommand::Fit)->trigger();
  EXPECT_EQ(Area()->PictureRect(), zoomed);
  EXPECT_EQ(Pane(StatusPane::Zoom), "Zoom:200 %");
  EXPECT_FALSE(Menu(MenuCommand::Fit)->isChecked());
  EXPECT_TRUE(PanBarsShown());
  Menu(MenuCommand::Fit)->trigger();
  ExpectFitted();
  // Zoom In leaves Fit for the next step of the ladder.
  QTest::mouseClick(FindControl<QWidget>(window_, ControlId::ZoomIn), Qt::LeftButton);
  EXPECT_EQ(Pane(StatusPane::Zoom), "Zoom:50 %");
  EXPECT_FALSE(Menu(MenuCommand::Fit)->isChecked());
  EXPECT_EQ(Area()->PictureRect().size(), QSize(320, 240));

  // Maximised, the picture fits the grown area; restored, the zoom it had comes back.
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.width() > 1200; }, 5000));
  ExpectFitted();
  EXPECT_GT(Area()->PictureRect().width(), 640);
  window_.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.width() < 1200; }, 5000));
  EXPECT_EQ(Pane(StatusPane::Zoom), "Zoom:50 %");
  EXPECT_EQ(Area()->PictureRect().size(), QSize(320, 240));

  // The pane and the menu say Fit in the window's language too.
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.width() > 1200; }, 5000));
  Menu(MenuCommand::LanguageJapanese)->trigger();
  EXPECT_EQ(Pane(StatusPane::Zoom), "ズーム:フィット");
  EXPECT_EQ(Menu(MenuCommand::Fit)->text(), "フィット");
  EXPECT_TRUE(Menu(MenuCommand::Fit)->isChecked());
}

TEST_F(PlayerWindowSize, FullScreenFitsThePictureAndTheKeysToggleItFromAnyControl) {
  OpenClip();
  const QRect normal = window_.geometry();
  const QRect placement = Area()->Placement();
  // F11 with the level edit focused.
  FindControl(window_, ControlId::SearchLevel)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.width() == 1280; }, 5000));
  EXPECT_TRUE(window_.IsFullScreen());
  EXPECT_TRUE(window_.isFullScreen());
  EXPECT_FALSE(window_.menuBar()->isVisible());
  EXPECT_EQ(Geometry(ControlId::VideoArea), QRect(0, 0, 1280, 1024));
  EXPECT_EQ(Area()->PictureRect(), QRect(0, 32, 1280, 960));
  const QImage shot = Area()->grab().toImage();
  EXPECT_EQ(shot.pixel(640, 16), qRgb(0, 0, 0));    // black above the picture
  EXPECT_NE(shot.pixel(640, 500), qRgb(0, 0, 0));   // the picture
  EXPECT_EQ(shot.pixel(640, 1010), qRgb(0, 0, 0));  // and below it
  EXPECT_FALSE(Bar()->isVisible());
  // On screen (painted into the window's backing store) the picture is the clip's, enlarged.
  const QImage picture = ImageOfDib(window_.playback().CurrentImage().value);
  const auto onScreen = [&](int x, int y) {
    return QGuiApplication::primaryScreen()->grabWindow(window_.winId()).toImage().pixel(x, y);
  };
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return onScreen(640, 500) == picture.pixel(320, 234); }, kDeadlineMs));
  EXPECT_EQ(onScreen(3, 990), picture.pixel(1, 479));
  EXPECT_EQ(onScreen(640, 16), qRgb(0, 0, 0));

  // Moving the mouse shows the transport row and the seek bar over the picture.
  QTest::mouseMove(Area(), QPoint(600, 400));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Bar()->isVisible(); }, 5000));
  const QRect bar = Bar()->geometry();
  EXPECT_EQ(bar.bottom(), 1023);
  EXPECT_TRUE(bar.contains(Geometry(ControlId::SeekBar)));
  EXPECT_TRUE(bar.contains(Geometry(ControlId::Play)));
  EXPECT_EQ(Geometry(ControlId::SeekBar).width(), 1280 - (904 - 531));

  // Escape with the seek bar focused leaves full screen only: the window stays, as it was.
  FindControl(window_, ControlId::SeekBar)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.geometry() == normal; }, 5000));
  EXPECT_FALSE(window_.IsFullScreen());
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.menuBar()->isVisible());
  EXPECT_FALSE(Bar()->isVisible());
  EXPECT_EQ(Area()->Placement(), placement);
  EXPECT_EQ(Area()->PictureRect(), placement);

  // A double click on the picture toggles it too.
  QTest::mouseDClick(Area(), Qt::LeftButton, {}, QPoint(300, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.IsFullScreen(); }, 5000));
  QTest::mouseDClick(Area(), Qt::LeftButton, {}, QPoint(300, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.geometry() == normal; }, 5000));

  // Outside full screen Escape keeps its meaning: it closes the player.
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(PlayerWindowSize, FullScreenShowsTheSpeedTheTimeOfDayAndMotionSearchOverThePicture) {
  // 3 s at 30 fps recorded from 08:00:00; the object moves from 1.5 s on.
  const std::string clip = clips_.Make(
      "day.avi", {"--frames", "90", "--motion", "45:89", "--record-name", "2024_05_10_08_00_00"});
  ASSERT_FALSE(clip.empty());
  prompts_.openAnswers.push_back({clip});
  window_.OpenFiles();
  ASSERT_TRUE(WaitForClip(window_));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.clipSession().scanned(); }, kDeadlineMs));
  QTest::mouseClick(FindControl<QWidget>(window_, ControlId::Stop), Qt::LeftButton);
  FindControl<QWidget>(window_, ControlId::SearchLevel)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.width() == 1280; }, 5000));
  const auto showBar = [&] {
    QTest::mouseMove(Area(), QPoint(600, 200));
    return QTest::qWaitFor([&] { return Bar()->isVisible(); }, 5000);
  };
  const auto paneLabel = [&](StatusPane pane) -> QLabel* {
    for (QLabel* label : window_.statusBar()->findChildren<QLabel*>()) {
      if (label->text() == Pane(pane)) return label;
    }
    return nullptr;
  };
  ASSERT_TRUE(showBar());
  EXPECT_EQ(Pane(StatusPane::TimeOfDay), "08:00:00");
  for (QWidget* shown : {FindControl<QWidget>(window_, ControlId::SearchForward),
                         FindControl<QWidget>(window_, ControlId::SearchBack),
                         FindControl<QWidget>(window_, ControlId::Play),
                         static_cast<QWidget*>(paneLabel(StatusPane::Speed)),
                         static_cast<QWidget*>(paneLabel(StatusPane::TimeOfDay))}) {
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(OnTop(shown)) << shown->objectName().toStdString();
  }

  // The search button on the bar goes to where the object comes in; the time follows.
  QTest::mouseClick(FindControl<QWidget>(window_, ControlId::SearchForward), Qt::LeftButton);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Pane(StatusPane::TimeOfDay) == "08:00:01"; }, kDeadlineMs))
      << Pane(StatusPane::TimeOfDay).toStdString();
  ASSERT_TRUE(showBar());
  EXPECT_TRUE(OnTop(paneLabel(StatusPane::TimeOfDay)));
  // So does the speed.
  QTest::mouseClick(FindControl<QWidget>(window_, ControlId::Faster), Qt::LeftButton);
  EXPECT_EQ(Pane(StatusPane::Speed), "Speed:2 x");
  ASSERT_TRUE(showBar());
  EXPECT_TRUE(OnTop(paneLabel(StatusPane::Speed)));

  // The menu bar is hidden, its keys are not: Ctrl+Q closes the player from full screen too.
  QTest::keyClick(&window_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window_.isVisible());
}

}  // namespace
}  // namespace halvo
