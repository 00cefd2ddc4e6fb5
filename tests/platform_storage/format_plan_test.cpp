/*
 * Checks that PlanFormat picks FAT32 and a cluster size from a card's size in megabytes and passes
 * the quick flag through unchanged. It also checks that MkfsFatArguments turns such a plan into an
 * mkfs.fat argument list for one device, and the exact text and caption of the format warning.
 */
#include "platform/storage/format_plan.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

using Args = std::vector<std::string>;

TEST(PlanFormat, SizeRowsAndQuickSwitch) {
  struct Case {
    uint64_t megabytes;
    bool fat32;
    uint32_t clusterBytes;
  };
  // Rows sit on the edges of each band. Under 800 MB gives no FAT32 and cluster 0; 800 to 1000
  // gives 8192; 1001 to 2000 gives 16384; above 2000 gives 32768. A size of 0 falls in the 32768
  // band.
  const Case cases[] = {{0, true, 32768},    {1, false, 0},       {512, false, 0},
                        {799, false, 0},     {800, true, 8192},   {1000, true, 8192},
                        {1001, true, 16384}, {1907, true, 16384}, {2000, true, 16384},
                        {2001, true, 32768}, {3800, true, 32768}};
  for (const Case& c : cases) {
    for (const bool quick : {true, false}) {
      EXPECT_EQ(PlanFormat(c.megabytes, quick), (FormatPlan{c.fat32, c.clusterBytes, quick}))
          << c.megabytes << (quick ? " quick" : " full");
    }
  }
}

TEST(MkfsFatArguments, CarryOutThePlan) {
  EXPECT_EQ(MkfsFatArguments(PlanFormat(512, false), "/dev/sdb1"),
            (Args{"mkfs.fat", "-c", "/dev/sdb1"}));
  EXPECT_EQ(MkfsFatArguments(PlanFormat(512, true), "/dev/sdb1"), (Args{"mkfs.fat", "/dev/sdb1"}));
  // FAT32 plans add 512-byte sectors and sectors per cluster: 8192 / 512 = 16 here, 32 for 16384
  // and 64 for 32768. The -c flag comes only for a full format, just before the device.
  EXPECT_EQ(MkfsFatArguments(PlanFormat(900, true), "/dev/mmcblk0p1"),
            (Args{"mkfs.fat", "-F", "32", "-S", "512", "-s", "16", "/dev/mmcblk0p1"}));
  EXPECT_EQ(MkfsFatArguments(PlanFormat(1907, true), "/dev/sdb1"),
            (Args{"mkfs.fat", "-F", "32", "-S", "512", "-s", "32", "/dev/sdb1"}));
  EXPECT_EQ(MkfsFatArguments(PlanFormat(3800, false), "/dev/sdb1"),
            (Args{"mkfs.fat", "-F", "32", "-S", "512", "-s", "64", "-c", "/dev/sdb1"}));
}

TEST(FormatWarning, TextAndCaption) {
  EXPECT_EQ(
      FormatWarningText(),
      u"WARNING : Formatting will erase ALL data on the disk.\n To format the disk,click YES. "
      u"To quit,click NO");
  EXPECT_EQ(FormatWarningCaption("/media/u/CARD"), u"Format SD card (/media/u/CARD)");
}

}  // namespace
}  // namespace halvo
