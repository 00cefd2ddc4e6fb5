// The card's strip and the go-to-time box, through real mouse and key events.
#include "timeline/timeline_strip.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "clip/recorded_order.h"
#include "language/timeline_texts.h"
#include "timeline/go_to_time_dialog.h"

namespace halvo {
namespace {

using namespace std::chrono;

CardTime T(const char* name) { return CardTime(*RecordTimeOfPath(name)); }

// 08:00-08:05 and 08:10-08:15 at 30 fps.
CardTimeline TwoClips() {
  return CardTimeline({{RecordTimeOfPath("2024_05_10_08_00_00"), 9000, 30},
                       {RecordTimeOfPath("2024_05_10_08_10_00"), 9000, 30}});
}

// Records each request instead of decoding anything; Answer emits ready by hand, so a test decides
// which picture arrives and when.
class FakeThumbnails : public ThumbnailProvider {
 public:
  void Request(CardPosition position) override { requests.push_back(position); }
  void Answer(CardPosition position, const QImage& picture) { emit ready(position, picture); }
  std::vector<CardPosition> requests;
};

void SendMouse(QWidget& widget, QEvent::Type type, double x, Qt::MouseButtons buttons) {
  const QPointF at(x, widget.height() / 2.0);
  // Presses and releases name the left button as the one that changed; moves name none and carry
  // the held buttons in buttons.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

void Click(QWidget& widget, double x) {
  SendMouse(widget, QEvent::MouseButtonPress, x, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, x, Qt::NoButton);
}

void Wheel(QWidget& widget, double x, int notches) {
  const QPointF at(x, widget.height() / 2.0);
  // 120 units is one wheel notch; positive notches narrow the strip's visible time, as the zoom
  // test shows.
  QWheelEvent event(at, widget.mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

class Strip : public ::testing::Test {
 protected:
  Strip() {
    // The card runs 08:00 to 08:15, 900 seconds, so x 150 is 08:02:30, x 420 is 08:07:00 and x 600
    // is 08:10:00.
    strip.resize(900, 40);  // a second a pixel over the card's 15 minutes
    strip.SetTimeline(TwoClips());
    strip.show();
    // Collects every goTo, so tests can tell a click, which asks for a time, from a drag, which
    // must not.
    QObject::connect(&strip, &TimelineStrip::goTo, [this](CardTime t) { asked.push_back(t); });
  }
  TimelineStrip strip;
  std::vector<CardTime> asked;
};

TEST_F(Strip, AClickAsksForThatTimeAndItsClipAndFrame) {
  Click(strip, 150);
  Click(strip, 600);
  ASSERT_EQ(asked.size(), 2u);
  // x 150 is 08:02:30, 150 s into clip 0: frame 4500. x 600 is 08:10:00, clip 1's first frame, so
  // it is not flagged.
  EXPECT_EQ(strip.timeline().At(asked[0]), (TimeTarget{{0, 4500}, false}));
  EXPECT_EQ(strip.timeline().At(asked[1]), (TimeTarget{{1, 0}, false}));
}

TEST_F(Strip, TheWheelZoomsAroundTheCursorAndADragPansWithoutGoingAnywhere) {
  const CardTime underCursor = strip.view().TimeAtX(300);
  Wheel(strip, 300, 10);
  const microseconds shown = strip.view().visible().to - strip.view().visible().from;
  // Ten notches show less than a fifth of the card, under 3 minutes, while the time that was under
  // x 300 stays within a pixel of it.
  EXPECT_LT(shown, minutes(15) / 5);
  EXPECT_NEAR(strip.view().XOf(underCursor), 300, 1);
  Wheel(strip, 300, 40);
  // Forty more notches stop at kNarrowest instead of narrowing further.
  EXPECT_EQ(strip.view().visible().to - strip.view().visible().from, TimelineView::kNarrowest);

  const CardTime left = strip.view().visible().from;
  SendMouse(strip, QEvent::MouseButtonPress, 600, Qt::LeftButton);
  SendMouse(strip, QEvent::MouseMove, 500, Qt::LeftButton);
  SendMouse(strip, QEvent::MouseMove, 300, Qt::LeftButton);
  SendMouse(strip, QEvent::MouseButtonRelease, 300, Qt::NoButton);
  // A press, moves and a release at a different x make a drag: the view pans and no goTo is
  // emitted.
  EXPECT_TRUE(asked.empty());
  // 300 pixels of a 900-pixel minute to the left: 20 seconds later.
  EXPECT_EQ(strip.view().visible().from - left, seconds(20));
}

TEST_F(Strip, HoveringShowsTheTimeAndThenThePictureOfThatFrame) {
  FakeThumbnails thumbnails;
  strip.SetThumbnailProvider(&thumbnails);
  SendMouse(strip, QEvent::MouseMove, 150, Qt::NoButton);
  EXPECT_TRUE(strip.hoverBox().isVisible());
  // At one second a pixel, x 150 is 08:02:30; the strip asks at once for the picture of frame 4500
  // of clip 0.
  EXPECT_EQ(strip.hoverBox().text(), "08:02:30");
  ASSERT_EQ(thumbnails.requests, (std::vector<CardPosition>{{0, 4500}}));

  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // Only an answer for the position last asked for is shown, so a picture for frame 1 leaves the
  // box without one.
  thumbnails.Answer({0, 1}, picture);  // an older frame: not shown
  EXPECT_TRUE(strip.hoverBox().pixmap().isNull());
  thumbnails.Answer({0, 4500}, picture);
  EXPECT_EQ(strip.hoverBox().pixmap().width(), 64);

  // Between the clips: the time, and no picture asked for.
  SendMouse(strip, QEvent::MouseMove, 420, Qt::NoButton);
  // 08:07:00 lies between the clips, where there is no frame to ask for, so the request count
  // stays at one.
  EXPECT_EQ(strip.hoverBox().text(), "08:07:00");
  EXPECT_EQ(thumbnails.requests.size(), 1u);
}

TEST_F(Strip, ACardOfSeveralDaysShowsTheDate) {
  strip.SetTimeline(CardTimeline({{RecordTimeOfPath("2024_05_10_23_55_00"), 9000, 30},
                                  {RecordTimeOfPath("2024_05_11_00_05_00"), 9000, 30}}));
  SendMouse(strip, QEvent::MouseMove, 0, Qt::NoButton);
  // The card spans midnight, so the hover text carries the date; x 0 is the card's start.
  EXPECT_EQ(strip.hoverBox().text(), "2024-05-10 23:55:00");
}

TEST_F(Strip, PaintsBlocksGapsMarksAndDimsWhatIsSkipped) {
  strip.SetMarks({T("2024_05_10_08_02_00")});
  strip.SetSkipped({{T("2024_05_10_08_12_00"), T("2024_05_10_08_15_00")}});
  const QImage shot = strip.grab().toImage();
  // The row every colour below is read from, three pixels above the bottom edge.
  const int y = strip.height() - 3;
  // At one second a pixel: x 60 is 08:01 in clip 0, x 420 is 08:07 in the gap, x 120 is the 08:02
  // mark and x 800 is 08:13:20 inside the skipped range.
  const QColor block = shot.pixelColor(60, y), gap = shot.pixelColor(420, y);
  const QColor mark = shot.pixelColor(120, y), skipped = shot.pixelColor(800, y);
  EXPECT_NE(block, gap);
  EXPECT_GT(mark.red(), block.red());
  // x 660 is 08:11, in clip 1 but before the skipped range starts at 08:12.
  EXPECT_EQ(shot.pixelColor(660, y), block);  // the second clip, not skipped
  EXPECT_LT(skipped.lightness(), block.lightness());
}

class GoToTimeBox : public ::testing::Test {
 protected:
  // Opens as if the player showed 08:01:00. The card lies within one day, so the box holds the
  // time alone.
  GoToTimeBox() : dialog(timeline, T("2024_05_10_08_01_00"), LanguageId::English) { dialog.show(); }
  // Types into an emptied box one key at a time, then Return makes the dialog read the text.
  void Type(const QString& text) {
    dialog.timeEdit().clear();
    QTest::keyClicks(&dialog.timeEdit(), text);
    QTest::keyClick(&dialog.timeEdit(), Qt::Key_Return);
  }
  CardTimeline timeline = TwoClips();
  GoToTimeDialog dialog;
};

TEST_F(GoToTimeBox, OpensOnTheShownTimeAndGoesToATimeInAnotherClip) {
  EXPECT_EQ(dialog.timeEdit().text(), "08:01:00");
  Type("08:12:00");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(dialog.reading());
  // 08:12:00 is 2 minutes into clip 1: 120 × 30 = frame 3600.
  EXPECT_EQ(dialog.reading()->target, (TimeTarget{{1, 3600}, false}));
}

TEST_F(GoToTimeBox, ATimeBetweenClipsGoesToTheNextClipsStart) {
  Type("8:07");
  ASSERT_TRUE(dialog.reading());
  // The short form 8:07 is read, and being inside the gap it leads to clip 1's start, flagged.
  EXPECT_EQ(dialog.reading()->target, (TimeTarget{{1, 0}, true}));
}

// A bad entry leaves the dialog open with no reading, and the label explains; a time after the end
// names the card's last time, 08:15:00.
TEST_F(GoToTimeBox, SaysWhatIsWrongAndStaysOpen) {
  Type("half past eight");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.reading());
  EXPECT_EQ(dialog.problemLabel().text().toStdU16String(),
            TimelineTextFor(LanguageId::English, TimelineText::TimeFormatProblem));
  Type("09:00:00");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.problemLabel().text(),
            "Nothing was recorded at or after that time: the card ends at 08:15:00.");
}

TEST(GoToTimeBoxTexts, ACardOfSeveralDaysAsksForTheDateInTheChosenLanguage) {
  const CardTimeline timeline({{RecordTimeOfPath("2024_05_10_23_55_00"), 9000, 30},
                               {RecordTimeOfPath("2024_05_11_00_05_00"), 9000, 30}});
  GoToTimeDialog dialog(timeline, T("2024_05_11_00_06_00"), LanguageId::Japanese);
  // Spanning two days, the box opens with the date and the time; the title and the OK button take
  // the Japanese texts.
  EXPECT_EQ(dialog.timeEdit().text(), "2024-05-11 00:06:00");
  EXPECT_EQ(dialog.windowTitle().toStdU16String(),
            TimelineTextFor(LanguageId::Japanese, TimelineText::GoToTimeTitle));
  EXPECT_EQ(dialog.okButton().text().toStdU16String(),
            TimelineTextFor(LanguageId::Japanese, TimelineText::Ok));
}

}  // namespace
}  // namespace halvo
