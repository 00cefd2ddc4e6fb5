// The open clip's session: its scan on a worker or taken from the card scan, what it answers,
// and that nothing of a clip outlives the next one's opening.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "clip/clip_session.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

class ClipSessionTest : public ::testing::Test {
 protected:
  // 10 s at 30 fps; the object moves from 5 s on.
  std::string Make(const std::string& name) {
    return clips_.Make(name, {"--frames", "300", "--width", "320", "--height", "240", "--motion",
                              "150:299", "--record-name", "2024_05_10_08_00_00"});
  }
  bool WaitForScan() {
    return QTest::qWaitFor([&] { return done_.count() > 0; }, kDeadlineMs);
  }

  MadeClips clips_;
  ClipSession session_;
  QSignalSpy done_{&session_, &ClipSession::scanDone};
};

TEST_F(ClipSessionTest, ScansTheOpenClipAndAnswersSearchesMarksAndTheTimeOfDay) {
  const std::string clip = Make("clip.avi");
  ASSERT_FALSE(clip.empty());
  session_.Open(clip);
  // The time of day is known from the opening; frame 300's second agrees with "00:10".
  const auto at = [&](int64_t seconds) {
    return TimeOfDayText(*session_.TimeOfDayAt(seconds * 10'000'000));
  };
  EXPECT_EQ(at(0), "08:00:00");
  EXPECT_EQ(at(10), "08:00:10");
  EXPECT_FALSE(session_.scanned());
  EXPECT_TRUE(session_.MotionEvents(300, u"5").empty()) << "no marks before the scan";

  ASSERT_TRUE(WaitForScan());
  EXPECT_TRUE(session_.scanned());
  EXPECT_EQ(session_.frameIndex().size(), 300);
  EXPECT_EQ(session_.info().frameRateText, u"30");
  const std::optional<MotionSearchOutcome> found = session_.SearchMotion(true, 0, 300, u"5");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->target, 150);
  const std::vector<int64_t> events = session_.MotionEvents(300, u"5");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), 150);
}

TEST_F(ClipSessionTest, TakesTheCardScansResultInsteadOfReadingTheClipAgain) {
  const std::string a = Make("a.avi");
  const std::string b = Make("b.avi");
  auto scanOf = [](const std::string& path) {
    return std::make_shared<const ScanResult>(ScanClip(path, false));
  };
  // In before the opening: taken on the next turn, as a worker's result would be.
  const auto offeredA = scanOf(a);
  session_.Offer(a, offeredA);
  session_.Open(a);
  EXPECT_EQ(session_.result(), nullptr);
  ASSERT_TRUE(WaitForScan());
  EXPECT_EQ(session_.result(), offeredA.get());
  EXPECT_EQ(done_.count(), 1);

  // In while the clip's own scan runs: taken, and the own scan's result is dropped.
  session_.Open(b);
  const auto offeredB = scanOf(b);
  session_.Offer(b, offeredB);
  EXPECT_EQ(session_.result(), offeredB.get());
  EXPECT_EQ(done_.count(), 2);
  QTest::qWait(0);
  EXPECT_EQ(session_.result(), offeredB.get());

  // A new card: the old results no longer stand, so the clip is read again.
  session_.ForgetOffers();
  session_.Open(a);
  EXPECT_EQ(session_.result(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session_.scanned(); }, kDeadlineMs));
  EXPECT_NE(session_.result(), offeredA.get());
}

TEST_F(ClipSessionTest, NothingOfAClipStaysOnceAnotherOpensOrItFails) {
  const std::string clip = Make("clip.avi");
  session_.Open(clip);
  ASSERT_TRUE(WaitForScan());
  session_.Close();
  EXPECT_FALSE(session_.scanned());
  EXPECT_TRUE(session_.frameIndex().empty());
  EXPECT_TRUE(session_.info().recordDateText.empty());
  EXPECT_FALSE(session_.TimeOfDayAt(0));

  // A clip with no time in its record name or path has no time of day.
  const std::string plain = clips_.Make("plain.avi", {"--frames", "30", "--record-name", "CAM1"});
  session_.Open(plain);
  EXPECT_FALSE(session_.TimeOfDayAt(0));
  // Enter reads it again on this thread.
  session_.Rescan();
  EXPECT_TRUE(session_.scanned());
  EXPECT_EQ(session_.frameIndex().size(), 30);
}

}  // namespace
}  // namespace halvo
