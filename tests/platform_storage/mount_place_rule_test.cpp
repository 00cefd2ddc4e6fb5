// Which mount places the format helper trusts, as a table of folder chains.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <vector>

#include "platform/storage/mount_place_rule.h"

namespace halvo {
namespace {

// Builds the facts of a folder owned by user 0 with the directory type bit set, so only the
// permission bits vary between rows that use it.
FolderFacts Root(const std::string& path, mode_t permissions) {
  return {path, 0, S_IFDIR | permissions};
}

struct ChainCase {
  const char* name;
  std::vector<FolderFacts> chain;
  std::string untrusted;  // the folder refused; empty when the place is trusted
  // The reason FindUntrustedFolder gives for the refused folder; empty together with untrusted.
  std::string why;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class MountPlaceRule : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MountPlaceRule, RefusesTheFirstUntrustedFolder) {
  const ChainCase& c = GetParam();
  const std::optional<UntrustedFolder> found = FindUntrustedFolder(c.chain);
  // An absent result is compared as empty strings, which matches the rows whose place is trusted.
  EXPECT_EQ(found ? found->path : "", c.untrusted);
  EXPECT_EQ(found ? found->why : "", c.why);
}

const FolderFacts kSlash = Root("/", 0755);

// Each chain runs from / down to the mount folder. A folder is refused when it is owned by a
// non-zero user, has group or others write bits, is a link or is not a folder. A root-owned sticky
// /tmp is accepted as a parent, but the same bits on the mount folder itself are refused. In
// user_owned_parent, both /home/u and its child belong to 1000, and only the first is reported.
INSTANTIATE_TEST_SUITE_P(
    Chains, MountPlaceRule,
    ::testing::Values(
        ChainCase{"desktop_media_place",
                  // ACL entries for the user show in the group bits as the mask, here r-x.
                  {kSlash, Root("/run", 0755), Root("/run/media", 0755), Root("/run/media/u", 0750),
                   Root("/run/media/u/CARD", 0700)},
                  "",
                  ""},
        ChainCase{"user_owned_parent",
                  {kSlash,
                   Root("/home", 0755),
                   {"/home/u", 1000, S_IFDIR | 0700},
                   {"/home/u/sd", 1000, S_IFDIR | 0755}},
                  "/home/u",
                  "belongs to user 1000"},
        ChainCase{"user_owned_mount_folder",
                  {kSlash, Root("/mnt", 0755), {"/mnt/sd", 1000, S_IFDIR | 0755}},
                  "/mnt/sd",
                  "belongs to user 1000"},
        ChainCase{"group_writable",
                  {kSlash, Root("/srv", 0775), Root("/srv/card", 0755)},
                  "/srv",
                  "can be changed by its group"},
        ChainCase{
            "acl_mask_grants_write",
            {kSlash, Root("/mnt", 0755), Root("/mnt/shared", 0770), Root("/mnt/shared/card", 0755)},
            "/mnt/shared",
            "can be changed by its group"},
        ChainCase{"others_may_write",
                  {kSlash, Root("/scratch", 0757), Root("/scratch/card", 0755)},
                  "/scratch",
                  "can be changed by every user"},
        ChainCase{"sticky_tmp_root_entry",
                  {kSlash, Root("/tmp", 01777), Root("/tmp/card", 0755)},
                  "",
                  ""},
        ChainCase{"sticky_tmp_user_entry",
                  {kSlash, Root("/tmp", 01777), {"/tmp/card", 1000, S_IFDIR | 0755}},
                  "/tmp/card",
                  "belongs to user 1000"},
        ChainCase{"sticky_user_owned",
                  {kSlash, {"/tmp", 1000, S_IFDIR | 01777}, Root("/tmp/card", 0755)},
                  "/tmp",
                  "belongs to user 1000"},
        ChainCase{"sticky_mount_folder",
                  {kSlash, Root("/mnt", 0755), Root("/mnt/card", 01777)},
                  "/mnt/card",
                  "can be changed by its group and every user"},
        ChainCase{"link_on_the_way",
                  {kSlash, {"/media", 0, S_IFLNK | 0777}},
                  "/media",
                  "is a symbolic link"},
        ChainCase{"file_on_the_way",
                  {kSlash, {"/media", 0, S_IFREG | 0644}},
                  "/media",
                  "is not a folder"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The caller's own card: one they may write to, or one in their own desktop places.
TEST(RefuseOthersCard, OnlyTheCallersOwnCardIsFormatted) {
  // mountPoint is where the card is mounted, mayWrite whether the user may write there, and
  // refused whether a refusal message is expected.
  struct Case {
    const char* mountPoint;
    bool mayWrite;
    bool refused;
  };
  // A writable place is never refused. An unwritable one passes only strictly beneath
  // /media/<user> or /run/media/<user>, with the whole folder name matching. For bob,
  // /media/bobby/CARD and the folder /media/bob itself are refused.
  const Case cases[] = {
      {"/mnt/sd", true, false},
      {"/media/bob/CARD", false, false},
      {"/run/media/bob/CARD", false, false},
      {"/media/alice/CARD", false, true},
      {"/media/bobby/CARD", false, true},
      {"/media/bob", false, true},
      {"/mnt/sd", false, true},
  };
  for (const Case& c : cases) {
    // An empty string means the card is accepted; any text is the refusal message.
    EXPECT_EQ(!RefuseOthersCard(c.mountPoint, "bob", c.mayWrite).empty(), c.refused)
        << c.mountPoint;
  }
  // A newline in the mount place is written as the octal escape \012 inside the message.
  EXPECT_EQ(RefuseOthersCard("/media/alice/A\nB", "bob", false),
            "Not formatted: the card at /media/alice/A\\012B is not yours. User bob may not "
            "write to it, and it is not mounted under /media/bob or /run/media/bob. Only a card "
            "of the user who asks is formatted.");
}

}  // namespace
}  // namespace halvo
