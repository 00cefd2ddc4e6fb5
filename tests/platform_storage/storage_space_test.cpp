/*
 * Checks the storage readers against the real file system and a fake card machine.
 * FreeSpaceMegabytes is compared with statvfs and its diagnostic line, and SystemRemovableDrives
 * lists removable mounts from a mount table and sysfs tree. ReadDriveEntries falls back to a temp
 * folder under HOME when no card is mounted, and CardMountedAt matches a mount place. The HOME
 * fixture swaps that variable for each test and puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/storage/drive_entries.h"
#include "platform/storage/free_space.h"
#include "platform/storage/system_removable_drives.h"
#include "platform_storage/fake_card.h"

namespace halvo {
namespace {

TEST(FreeSpaceMegabytes, MatchesTheFileSystemAndWritesTheDiagnosticLine) {
  TempFolder folder;
  std::ostringstream diagnostics;
  const auto megabytes = FreeSpaceMegabytes(folder.path(), diagnostics);
  struct statvfs info {};
  ASSERT_EQ(statvfs(folder.path().c_str(), &info), 0);
  ASSERT_TRUE(megabytes.has_value());
  // Bytes available to an unprivileged user are free blocks times fragment size; >> 20 turns them
  // into megabytes.
  const uint64_t available = uint64_t{info.f_bavail} * info.f_frsize;
  // The folder's file system is shared with the rest of the machine, so allow it to move.
  EXPECT_NEAR(static_cast<double>(*megabytes), static_cast<double>(available >> 20), 64);
  std::smatch line;
  const std::string text = diagnostics.str();
  // The line carries available, total and free bytes. Available in megabytes must equal the
  // returned value, and available ≤ free ≤ total.
  ASSERT_TRUE(std::regex_match(text, line, std::regex(R"(Av=(\d+),Total=(\d+),Free=(\d+)\n)")))
      << text;
  EXPECT_EQ(std::stoull(line[1]) >> 20, *megabytes);
  EXPECT_LE(std::stoull(line[1]), std::stoull(line[3]));
  EXPECT_LE(std::stoull(line[3]), std::stoull(line[2]));

  // A missing folder yields no value rather than zero.
  EXPECT_FALSE(FreeSpaceMegabytes(folder / "missing", diagnostics).has_value());
  EXPECT_FALSE(VolumeMegabytes(folder / "missing").has_value());
}

TEST(SystemRemovableDrives, ListsOnlyRemovableMounts) {
  FakeCardMachine machine;
  SystemRemovableDrives drives(machine.mountInfo(), machine.sysfs());
  // The list must match in exactly this order, /boot included.
  EXPECT_EQ(drives.MountPoints(),
            (std::vector<std::string>{machine.cardMount(), machine.media("TWICE"),
                                      machine.media("AGAIN"), machine.media("LIVE"), "/boot"}));
}

TEST(SystemRemovableDrives, ThisMachinesFixedDisksAreNotCards) {
  // On the machine running the tests, the root folder is never reported as a card.
  for (const std::string& mount : SystemRemovableDrives().MountPoints()) {
    EXPECT_NE(mount, "/");
  }
}

class FallbackHome : public ::testing::Test {
 protected:
  // Saves any earlier HOME and points it at a fresh temp folder, so the fallback folder is made
  // there.
  void SetUp() override {
    const char* home = std::getenv("HOME");
    if (home != nullptr) savedHome_ = home;
    setenv("HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    // Restores the saved HOME, or unsets it when there was none, so later tests see the
    // environment as before.
    if (savedHome_) {
      setenv("HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  TempFolder home_;
  std::optional<std::string> savedHome_;
};

TEST_F(FallbackHome, NoCardFallsBackToTheCreatedTempFolderInHome) {
  FakeCardMachine machine;
  const std::string emptyTable = machine.root() + "/empty-mountinfo";
  // An empty mount table lists no mounts, so no card is found.
  std::ofstream{emptyTable};
  SystemRemovableDrives drives(emptyTable, machine.sysfs());
  const DriveEntries entries = ReadDriveEntries(drives);
  const std::string folder = home_.path() + "/temp";
  EXPECT_TRUE(entries.mountPoints.empty());
  // The fallback is HOME/temp, and ReadDriveEntries creates it.
  EXPECT_EQ(entries.fallbackFolder, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FallbackHome, CardPresentCreatesNoFolder) {
  FakeCardMachine machine;
  SystemRemovableDrives drives(machine.mountInfo(), machine.sysfs());
  const DriveEntries entries = ReadDriveEntries(drives);
  EXPECT_EQ(entries.mountPoints, drives.MountPoints());
  EXPECT_FALSE(entries.mountPoints.empty());
  EXPECT_TRUE(entries.fallbackFolder.empty());
  // With a card present, the fallback stays empty and no folder is created.
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/temp"));
}

TEST(CardMountedAt, MatchesAMountPointWithOrWithoutTheTrailingSlash) {
  FakeCardMachine machine;
  SystemRemovableDrives drives(machine.mountInfo(), machine.sysfs());
  EXPECT_TRUE(CardMountedAt(drives, machine.cardMount()));
  EXPECT_TRUE(CardMountedAt(drives, machine.cardMount() + "/"));
  // A trailing slash is ignored, but a longer name sharing the prefix is no match.
  EXPECT_FALSE(CardMountedAt(drives, machine.cardMount() + "2"));
  EXPECT_FALSE(CardMountedAt(drives, "/"));
}

}  // namespace
}  // namespace halvo
