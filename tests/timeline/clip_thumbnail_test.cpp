// Hover pictures decoded from the card's clips on the provider's own thread.
#include "timeline/clip_thumbnail_provider.h"

#include <QTest>

#include <gtest/gtest.h>

#include "support/made_clips.h"

namespace halvo {
namespace {

struct Answer {
  CardPosition position;
  QImage picture;
};

TEST(ClipThumbnails, DecodesTheAskedFrameScaledToFitAndNothingForAClipNotOnTheCard) {
  MadeClips clips;
  const std::string first =
      clips.Make("a.avi", {"--frames", "30", "--width", "320", "--height", "240"});
  const std::string second = clips.Make(
      "b.avi", {"--frames", "30", "--width", "320", "--height", "240", "--motion", "0:29"});
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());

  ClipThumbnailProvider provider({first, second}, QSize(160, 160));
  std::vector<Answer> answers;
  QObject::connect(&provider, &ThumbnailProvider::ready,
                   [&](CardPosition p, const QImage& picture) {
                     answers.push_back({p, picture});
                   });

  provider.Request({1, 15});
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 10000));
  EXPECT_EQ(answers[0].position, (CardPosition{1, 15}));
  EXPECT_EQ(answers[0].picture.size(), QSize(160, 120));

  // The same frame of the still clip: the moving object is not in it.
  provider.Request({0, 15});
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 10000));
  EXPECT_EQ(answers[1].position, (CardPosition{0, 15}));
  EXPECT_EQ(answers[1].picture.size(), QSize(160, 120));
  EXPECT_NE(answers[1].picture, answers[0].picture);

  provider.Request({0, 3});
  provider.Request({2, 0});  // replaces the request before it unless that one has started
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.back().position.clip == 2; }, 10000));
  EXPECT_TRUE(answers.back().picture.isNull());
}

TEST(ClipThumbnails, GoingAwayWhileDecodingWaitsForTheWorker) {
  MadeClips clips;
  const std::string clip = clips.Make("a.avi", {"--frames", "30"});
  ASSERT_FALSE(clip.empty());
  auto provider = std::make_unique<ClipThumbnailProvider>(std::vector{clip}, QSize(80, 60));
  provider->Request({0, 10});
  provider.reset();  // the leak check at exit sees every media object released
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace halvo
