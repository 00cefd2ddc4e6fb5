/*
 * Checks playlist stepping and the path helpers used for clip files, with fixed inputs.
 */
#include "app/playlist_rules.h"
#include "common/path_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvo {
namespace {

TEST(PlaylistRules, NextWrapsAndPreviousStopsAtTheFirst) {
  // −1 means no entry, and Next from it gives the first. Next from the last wraps to 0, but
  // Previous from the first gives −1 rather than wrapping.
  EXPECT_EQ(NextEntry(-1, 3), 0);
  EXPECT_EQ(NextEntry(0, 3), 1);
  EXPECT_EQ(NextEntry(2, 3), 0);
  EXPECT_EQ(PreviousEntry(0), -1);
  EXPECT_EQ(PreviousEntry(-1), -1);
  EXPECT_EQ(PreviousEntry(2), 1);
}

TEST(PlaylistRules, PathsNeverDoubleTheSeparator) {
  // A separator is added only when the folder lacks one, and a '%' in the name passes through
  // literally.
  EXPECT_EQ(JoinClipPath("/media/card", "50%_rate.avi"), "/media/card/50%_rate.avi");
  EXPECT_EQ(JoinClipPath("/", "a.avi"), "/a.avi");
  EXPECT_EQ(JoinClipPath("/media/card/", "a.avi"), "/media/card/a.avi");
  EXPECT_EQ(BareName("/media/card/a.avi"), "a.avi");
  EXPECT_EQ(BareName("a.avi"), "a.avi");
  EXPECT_EQ(FolderOf("/media/card/a.avi"), "/media/card");
  // A file in the root keeps "/" as its folder, not an empty string.
  EXPECT_EQ(FolderOf("/a.avi"), "/");
}

}  // namespace
}  // namespace halvo
