/*
 * Checks what SeekBar paints and when it repaints, on a shown 531 x 19 slider. The progress fill,
 * the thumb colours for idle, hover, drag and timer blink, the groove click, and the marks are all
 * read back from pixels. Most reads are on the middle row of the channel, where IsFill tells fill
 * from background. PaintSpy records the regions of the paint events that reach the slider, so the
 * tests can check that a change repaints only what it moved. The last test compares the painted
 * fill with bands painted directly at the fill's own size.
 */
#include "controls/seek_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <utility>

#include "controls/progress_slider_model.h"
#include "controls/shaded_bands.h"
#include "controls/shaded_pixmaps.h"

namespace halvo {
namespace {

// Builds a QColor from the red, green and blue channels of a Colour, so Colour constants can be
// compared with grabbed pixels.
QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slider.setGeometry(100, 100, 531, 19);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
  }

  void Move(QPoint p, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, p, slider.mapToGlobal(p), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
  }

  QImage Paint() { return slider.grab().toImage(); }
  int MiddleRow() { return slider.channelRect().center().y(); }
  // The fill is blue-violet: clearly more blue than red.
  bool IsFill(const QImage& image, int x) {
    const QColor c = image.pixelColor(x, MiddleRow());
    return c.blue() - c.red() > 60;
  }

  SeekBar slider;
};

// Collects what the slider repaints.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
  // Carries out the repaints asked for so far; answers their region and forgets it.
  QRegion Flush() {
    // Delivers the update requests still waiting for the slider's window, so their paint events
    // arrive before the region is read.
    QCoreApplication::sendPostedEvents(widget_.window(), QEvent::UpdateRequest);
    return std::exchange(painted_, QRegion());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returns false so every paint event still reaches the slider.
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget& widget_;
  QRegion painted_;
};

TEST_F(SliderTest, FillGrowsFromNineWithTheProgress) {
  slider.setRange(0, 10000);
  // The page step is a fifth of the 0 to 10000 range.
  EXPECT_EQ(slider.pageStep(), 2000);
  slider.setValue(10000);            // thumb out of the way at the right end
  // With the progress maximum still 0, nothing is filled.
  EXPECT_FALSE(IsFill(Paint(), 9));  // maximum 0: no fill
  slider.setProgressMaximum(10000);
  EXPECT_EQ(slider.SetProgress(5000), 0);
  QImage half = Paint();
  const QRect channel = slider.channelRect();
  const int inner = channel.width() - 4;
  // The fill starts at x = 9 and spans the inner width of the channel (its width minus 4) in
  // proportion to the progress. At 5000 of 10000 that is half of the inner width.
  const int right = 9 + inner * 5000 / 10000;
  EXPECT_FALSE(IsFill(half, 8));
  EXPECT_TRUE(IsFill(half, 9));
  EXPECT_TRUE(IsFill(half, right - 1));
  EXPECT_FALSE(IsFill(half, right + 1));
  // SetProgress returns the progress it replaces.
  EXPECT_EQ(slider.SetProgress(0), 5000);
  EXPECT_FALSE(IsFill(Paint(), 9));
}

TEST_F(SliderTest, ThumbColourFollowsHoverAndDrag) {
  slider.setRange(0, 10000);
  slider.setValue(5000);
  const QRect thumb = slider.thumbRect();
  const QPoint outer(thumb.left() + thumb.width() / 2, thumb.top());
  EXPECT_EQ(Paint().pixelColor(outer), ToQColor(MakeColour(0, 204, 0)));

  // The hover zone reaches two pixels to the left of the thumb: a move at left - 2 sets the hover
  // colour, and a move at left - 3 clears it.
  Move({thumb.left() - 2, thumb.center().y()});
  EXPECT_EQ(slider.model().thumbColour, MakeColour(255, 102, 0));
  EXPECT_EQ(Paint().pixelColor(outer), ToQColor(MakeColour(255, 102, 0)));
  Move({thumb.left() - 3, thumb.center().y()});
  EXPECT_EQ(slider.model().thumbColour, MakeColour(0, 204, 0));

  QTest::mousePress(&slider, Qt::LeftButton, {}, thumb.center());
  ASSERT_TRUE(slider.isSliderDown());
  Move(thumb.center() + QPoint(30, 0), Qt::LeftButton);
  const QImage dragged = Paint();
  // While dragging, the thumb has a third colour. The test reads it at the thumb's new position.
  EXPECT_EQ(slider.model().thumbColour, MakeColour(153, 102, 204));
  const QRect moved = slider.thumbRect();
  EXPECT_EQ(dragged.pixelColor(moved.left() + moved.width() / 2, moved.top()),
            ToQColor(MakeColour(153, 102, 204)));
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, thumb.center() + QPoint(30, 0));
}

TEST_F(SliderTest, TimerTicksBlinkTheThumbAndAGrooveClickGoesToThePointer) {
  slider.setRange(0, 10000);
  // Each tick changes the thumb's colour: the first tick gives one colour and the second gives
  // another.
  slider.TimerTick();
  EXPECT_EQ(slider.model().thumbColour, MakeColour(204, 204, 204));
  slider.TimerTick();
  EXPECT_EQ(slider.model().thumbColour, MakeColour(102, 102, 204));

  // A press on the groove puts the thumb under the pointer at once, without paging toward it.
  const QPoint farRight(slider.width() - 3, slider.height() / 2);
  // Because the value is over 9000 already at the press, the thumb jumped to the pointer instead
  // of moving by the 2000 page step.
  QTest::mousePress(&slider, Qt::LeftButton, {}, farRight);
  EXPECT_GT(slider.value(), 9000);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, farRight);
  EXPECT_GT(slider.value(), 9000);
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

TEST_F(SliderTest, MarksSitUnderTheThumbAndTheFillAtTheThumbCentres) {
  slider.setRange(0, 10000);
  slider.setProgressMaximum(10000);
  slider.SetMarks({2000, 5000, 8000, 9500});
  ASSERT_EQ(slider.markColumns().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // For each mark, setting the value to that mark puts the thumb's centre exactly on the mark's
    // column.
    slider.setValue(slider.marks()[i]);
    EXPECT_EQ(slider.markColumns()[i], slider.thumbRect().center().x()) << i;
  }
  // A progress of 6000 covers the marks at 2000 and 5000 but not those at 8000 and 9500. The thumb
  // at 8000 covers the third mark.
  slider.SetProgress(6000);
  slider.setValue(8000);
  const QImage image = Paint();
  const QColor mark = ToQColor(kMarkColour);
  const std::vector<int> columns = slider.markColumns();
  for (const int column : {columns[0], columns[1]}) {
    EXPECT_EQ(image.pixelColor(column, 0), mark) << column;
    EXPECT_TRUE(IsFill(image, column)) << "the fill is drawn over the mark at " << column;
  }
  EXPECT_EQ(image.pixelColor(columns[2], slider.thumbRect().top()), ToQColor(MakeColour(0, 204, 0)))
      << "the thumb is drawn over its mark";
  EXPECT_EQ(image.pixelColor(columns[3], MiddleRow()), mark) << "past the fill the mark shows";

  slider.SetMarks({});
  EXPECT_TRUE(slider.markColumns().empty());
  // With the marks cleared, the column of the first mark no longer shows the mark colour.
  EXPECT_NE(Paint().pixelColor(columns[0], 0), mark);
}

TEST_F(SliderTest, RepaintsOnlyWhatMoved) {
  slider.setRange(0, 10000);
  slider.setProgressMaximum(10000);
  slider.setValue(5000);
  slider.SetProgress(5000);
  PaintSpy spy(slider);
  // Throws away the repaints caused by setting up the slider.
  spy.Flush();

  // Nothing moved: nothing is painted.
  slider.setValue(5000);
  slider.SetProgress(5000);
  // Over a channel about 500 pixels wide, one unit of 10000 does not move the thumb by a whole
  // pixel.
  slider.setValue(5001);  // less than a pixel
  // Moves away from the thumb, with no button held, change nothing that is painted.
  Move({5, 2});
  Move({6, 2});
  EXPECT_TRUE(spy.Flush().isEmpty());

  // The thumb: its old and new place only.
  const QRect before = slider.thumbRect();
  slider.setValue(6000);
  EXPECT_EQ(spy.Flush().boundingRect(), before.united(slider.thumbRect()));

  // The fill: the strip between its old and new right edge, with its rounded end.
  const int oldRight = ProgressFillRight(slider.channelRect().width() - 4, 5000, 10000);
  slider.SetProgress(5500);
  const int newRight = ProgressFillRight(slider.channelRect().width() - 4, 5500, 10000);
  const QRect strip = spy.Flush().boundingRect();
  // The strip starts at least two pixels left of the old edge to cover the old rounded end, and it
  // is at most 8 pixels wider than the growth. It is also lower than the whole slider.
  EXPECT_LE(strip.left(), oldRight - 2);
  EXPECT_GE(strip.right(), newRight);
  EXPECT_LE(strip.width(), newRight - oldRight + 8);
  EXPECT_LT(strip.height(), slider.height());

  // A thumb that changes colour, and only the thumb.
  slider.TimerTick();
  EXPECT_EQ(spy.Flush(), QRegion(slider.thumbRect()));
}

TEST_F(SliderTest, ReusedBandsMatchBandsPaintedAtTheirOwnSize) {
  slider.setRange(0, 10000);
  slider.setValue(10000);
  slider.setProgressMaximum(10000);
  const QImage empty = Paint();
  const QRect c = slider.channelRect();
  // ControlRect takes left, top, right and bottom, with right and bottom computed as left + width
  // and top + height.
  const ControlRect channel{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
  for (const int value : {1, 300, 5000, 9999, 10000}) {
    slider.SetProgress(value);
    const QImage painted = Paint();
    QImage expected = empty;
    QPainter painter(&expected);
    // Paints the band shape for this progress, at its own size, onto the picture of the empty
    // slider.
    PaintBands(painter, ShadedBar(slider.model().progressColour, kProgressFirstStep,
                                  ProgressFillRect(channel, value, 10000)));
    painter.end();
    int worst = 0;
    for (int y = 0; y < painted.height(); ++y) {
      // Only the columns left of the thumb are compared. With the value at 10000 the thumb sits at
      // the right end, so these columns hold the whole fill.
      for (int x = 0; x < slider.thumbRect().left(); ++x) {
        const QColor a = painted.pixelColor(x, y);
        const QColor b = expected.pixelColor(x, y);
        worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
      }
    }
    // The rounded corners' soft edge meets the background once, not band by band: a few
    // levels apart there. A misplaced piece would be a band step (10) or more off.
    EXPECT_LE(worst, 5) << "progress " << value;
  }
}

}  // namespace
}  // namespace halvo
