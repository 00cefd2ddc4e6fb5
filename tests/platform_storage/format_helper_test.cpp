// The privileged helper as pkexec runs it: a real process on the real mount table.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <linux/close_range.h>
#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/storage/card_format_sequence.h"
#include "platform/storage/system_format_steps.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace halvo {
namespace {

std::string Helper() { return BuildPath("src/platform/storage/halvo-format-card"); }

// Everything the helper says is on standard output, each path on it escaped, so a mount path
// holding a line break cannot forge the line that tells where the card is.
TEST(FormatHelper, RefusesWhatIsNoCardAndOptionsMeantForRootCallers) {
  TempFolder folder;
  struct Case {
    std::string arguments;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"--quick / /dev/vda", 3,
       "Not formatted: / is on a disk the system runs from. Only a removable SD card or USB "
       "drive is ever formatted.\n"},
      {folder.path() + " /dev/null", 3,
       "Not formatted: nothing is mounted at " + folder.path() +
           ". Only a removable SD card or USB drive is ever formatted.\n"},
      {"relative/path", 2,
       "halvo-format-card: unexpected argument 'relative/path'\nusage: halvo-format-card "
       "[--quick] MOUNT_POINT DEVICE\n"},
      {"/media/u/CARD", 2,
       "halvo-format-card: the card's mount point and its device (absolute paths) are "
       "needed\nusage: halvo-format-card [--quick] MOUNT_POINT DEVICE\n"},
      {"'/media/u/X\nmounted at: /media/u/FORGED' /dev/sdz1", 3,
       "Not formatted: nothing is mounted at /media/u/X\\012mounted at: /media/u/FORGED. Only a "
       "removable SD card or USB drive is ever formatted.\n"},
      {"'rel\\ative'", 2,
       "halvo-format-card: unexpected argument 'rel\\134ative'\nusage: halvo-format-card "
       "[--quick] MOUNT_POINT DEVICE\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(Helper() + " " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
  // Under pkexec the caller is an ordinary user: no pretend sysfs for them.
  const ToolRun pkexec =
      RunTool("PKEXEC_UID=1000 " + Helper() + " --sysfs " + folder.path() + " /media/x /dev/x");
  EXPECT_EQ(pkexec.status, 2);
  EXPECT_NE(pkexec.out.find("--sysfs is only for callers who are root themselves"),
            std::string::npos);
}

bool KernelHasVfat() {
  std::ifstream filesystems("/proc/filesystems");
  for (std::string line; std::getline(filesystems, line);) {
    if (line.ends_with("\tvfat")) return true;
  }
  return false;
}

// Mounts made by the loop card tests stay in this process's own mount namespace, so none
// outlives the test program, whatever happens to it. Empty when that worked.
std::string PrivateMounts() {
  static const std::string why = [] {
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("no mount namespace of our own: ") + std::strerror(errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("mounts cannot be made private: ") + std::strerror(errno);
    }
    return std::string();
  }();
  return why;
}

// A loop device holding a file system image, mounted at `mountFolder` (in the temporary folder
// unless absolute) with `flags`, with a pretend sysfs that calls it removable (loop devices are
// not); undone when dropped.
class LoopCard {
 public:
  LoopCard(const TempFolder& folder, const std::string& fsType,
           const std::string& mountFolder = "card", unsigned long flags = 0)
      : mountPoint_(mountFolder.starts_with('/') ? mountFolder : folder / mountFolder),
        sysfs_(folder / "sys"),
        root_(folder.path()) {
    if (::getuid() != 0) {
      why_ = "a loop card needs root";
      return;
    }
    if (why_ = PrivateMounts(); !why_.empty()) return;
    const std::string image = folder / "card.img";
    std::ofstream{image};
    std::filesystem::resize_file(image, 64 << 20);
    const CommandResult attach = RunCommand({"losetup", "--find", "--show", image});
    if (attach.exitCode != 0) {
      why_ = "no loop device: " + attach.output;
      return;
    }
    device_ = attach.output.substr(0, attach.output.find('\n'));
    std::filesystem::create_directories(mountPoint_);
    if (RunCommand({fsType == "vfat" ? "mkfs.fat" : "mkfs." + fsType, device_}).exitCode != 0 ||
        ::mount(device_.c_str(), mountPoint_.c_str(), fsType.c_str(), flags, nullptr) != 0) {
      why_ = "cannot mount " + fsType + " on " + device_;
      return;
    }
    struct stat node {};
    ::stat(device_.c_str(), &node);
    major_ = major(node.st_rdev);
    minor_ = minor(node.st_rdev);
    const std::filesystem::path disk = std::filesystem::path(sysfs_) / "devices/loopcard";
    std::filesystem::create_directories(disk);
    std::ofstream(disk / "removable") << "1\n";
    std::filesystem::create_directories(sysfs_ + "/dev/block");
    std::filesystem::create_symlink(
        disk, sysfs_ + "/dev/block/" + std::to_string(major_) + ":" + std::to_string(minor_));
  }
  ~LoopCard() {
    while (const auto at = MountedAt()) {
      if (::umount2(at->c_str(), MNT_DETACH | UMOUNT_NOFOLLOW) != 0) break;
    }
    if (!device_.empty()) RunCommand({"losetup", "--detach", device_});
  }

  const std::string& why() const { return why_; }  // empty when the card is ready
  const std::string& device() const { return device_; }
  const std::string& mountPoint() const { return mountPoint_; }
  // Where the card is mounted now, if anywhere.
  std::optional<std::string> MountedAt() const {
    return device_.empty() ? std::nullopt
                           : MountPointOf(major_, minor_, ReadMountInfo("/proc/self/mountinfo"));
  }
  // The card as the helper finds it before it formats.
  MountedCard Found() const {
    return FindRemovableCard(mountPoint_, ReadMountInfo("/proc/self/mountinfo"), sysfs_)
        .card.value();
  }
  // The helper run on this card (or on `device` named with it) as its root caller would,
  // after `environment` assignments or shell commands.
  ToolRun Format(const std::string& environment = "", const std::string& device = "") const {
    return RunTool(environment + " " + Helper() + " --sysfs " + sysfs_ + " --quick " + mountPoint_ +
                   " " + (device.empty() ? device_ : device));
  }
  // Makes the card one that `user` may write to, on a way they may walk.
  void GiveTo(uid_t user) const {
    namespace fs = std::filesystem;
    for (fs::path folder = fs::path(mountPoint_).parent_path(); folder.string().starts_with(root_);
         folder = folder.parent_path()) {
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    ASSERT_EQ(::chown(mountPoint_.c_str(), user, user), 0);
  }

 private:
  std::string mountPoint_;
  std::string sysfs_;
  std::string root_;
  std::string device_;
  unsigned major_ = 0;
  unsigned minor_ = 0;
  std::string why_;
};

// The real steps, with a meddler's moves put in before the unmount and before mkfs.fat, which
// is made to fail so that the card's old file system (one this kernel can mount) goes back.
class MeddledSteps final : public FormatSteps {
 public:
  MeddledSteps(SystemFormatSteps& real, std::function<void()> beforeUnmount,
               std::function<void()> beforeMkfs)
      : real_(real), beforeUnmount_(std::move(beforeUnmount)), beforeMkfs_(std::move(beforeMkfs)) {}

  bool MayFormat(const MountedCard& card) override { return real_.MayFormat(card); }
  std::string RefuseCaller(const MountedCard& card) override { return real_.RefuseCaller(card); }
  std::string RefuseMountPlace(const MountedCard& card) override {
    return real_.RefuseMountPlace(card);
  }
  std::optional<uint64_t> VolumeMegabytes(const MountedCard& card) override {
    return real_.VolumeMegabytes(card);
  }
  int Unmount(const MountedCard& card) override {
    beforeUnmount_();
    return real_.Unmount(card);
  }
  int ClaimDevice(const MountedCard& card) override { return real_.ClaimDevice(card); }
  CommandResult RunMkfs(const std::vector<std::string>&) override {
    beforeMkfs_();
    return {true, 1, "mkfs.fat: unable to open: Read-only file system\n", {}};
  }
  MountResult Mount(const MountedCard& card, const std::string& fsType,
                    bool checkedPlaceOnly) override {
    return real_.Mount(card, fsType, checkedPlaceOnly);
  }

 private:
  SystemFormatSteps& real_;
  std::function<void()> beforeUnmount_;
  std::function<void()> beforeMkfs_;
};

void Nothing() {}

// Which file system is mounted at a path, if any.
std::optional<std::string> FileSystemAt(const std::string& path) {
  std::optional<std::string> found;
  for (const MountEntry& mount : ReadMountInfo("/proc/self/mountinfo")) {
    if (mount.mountPoint == path) found = mount.fsType;
  }
  return found;
}

// The whole helper as root on a real block device.
TEST(FormatHelper, FormatsALoopCardAndMountsItAgain) {
  if (!KernelHasVfat()) GTEST_SKIP() << "this kernel cannot mount FAT file systems (no vfat)";
  TempFolder folder;
  const LoopCard card(folder, "vfat");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  std::ofstream(card.mountPoint() + "/old.txt") << "before";

  const ToolRun run = card.Format();
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "mounted at: " + card.mountPoint() + "\n");
  EXPECT_FALSE(std::filesystem::exists(card.mountPoint() + "/old.txt")) << "a fresh file system";
  EXPECT_TRUE(std::ofstream(card.mountPoint() + "/settings.ini").good());
}

// Where the kernel cannot mount FAT, the real unmount and mkfs.fat still run on a real device,
// and the helper says the card is not mounted again (so nothing is saved to its old folder).
TEST(FormatHelper, WithoutVfatTheFormattedCardIsReportedNotMounted) {
  if (KernelHasVfat()) GTEST_SKIP() << "this kernel mounts FAT: the full run above covers it";
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();

  const ToolRun run = card.Format();
  EXPECT_EQ(run.status, 5) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "The card could not be mounted again at " + card.mountPoint() +
                         ": No such device. Remove the card and insert it again.\n");
  EXPECT_EQ(RunCommand({"fsck.fat", "-n", card.device()}).exitCode, 0) << "formatted as FAT";
}

// Another user's folder on the way, or under the card, is refused and the card left as it
// was; the card's own top folder may be anyone's (the desktop mounts FAT cards as the user's).
TEST(FormatHelper, TrustsOnlyPlacesNobodyButRootCanChange) {
  struct Case {
    const char* name;
    std::string mountFolder;
    std::string theirsBeforeMount;  // made another user's before the card is mounted on it
    bool cardsTopTheirs;            // the mounted file system's top folder is another user's
    std::string refused;            // the folder the refusal names; empty: not refused
  };
  const Case cases[] = {
      {"parent of another user", "theirs/card", "theirs", false, "theirs"},
      {"folder under the card of another user", "card", "card", false, "card"},
      {"card's top folder of another user", "card", "", true, ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    if (!c.theirsBeforeMount.empty()) {
      std::filesystem::create_directories(folder / c.theirsBeforeMount);
      ASSERT_EQ(::chown((folder / c.theirsBeforeMount).c_str(), 65534, 65534), 0);
    }
    const LoopCard card(folder, "ext4", c.mountFolder);
    if (!card.why().empty()) GTEST_SKIP() << card.why();
    if (c.cardsTopTheirs) {
      ASSERT_EQ(::chown(card.mountPoint().c_str(), 65534, 65534), 0);
    }

    const ToolRun run = card.Format();
    if (c.refused.empty()) {
      EXPECT_NE(run.status, 3) << c.name << ": " << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 3) << c.name;
    EXPECT_EQ(run.out, "Not formatted: " + folder / c.refused +
                           " belongs to user 65534, so the card at " + card.mountPoint() +
                           " could be put back somewhere else. Only a card mounted where nobody "
                           "but root can change the folders on the way is formatted, such as "
                           "the desktop's own places under /media and /run/media.\nmounted at: " +
                           card.mountPoint() + "\n")
        << c.name;
    EXPECT_EQ(card.MountedAt(), card.mountPoint()) << c.name << ": left as it was";
  }
}

// The loader's debug output shows every program that got the caller's LD_DEBUG: only the
// helper itself may (it reads its environment before it clears it).
TEST(FormatHelper, ProgramsItRunsGetNothingOfTheCallersEnvironment) {
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  std::filesystem::create_directory(folder / "ld");
  card.Format("LD_DEBUG=files LD_DEBUG_OUTPUT=" + folder / "ld/trace");
  std::vector<std::string> programs;
  for (const auto& trace : std::filesystem::directory_iterator(folder / "ld")) {
    std::stringstream text;
    text << std::ifstream(trace.path()).rdbuf();
    const std::string lines = text.str();
    std::smatch program;
    std::regex_search(lines, program, std::regex(R"(needed by (\S+))"));
    programs.push_back(program.empty() ? trace.path().string() : program[1].str());
  }
  EXPECT_EQ(programs, std::vector<std::string>{Helper()});
}

TEST(FormatHelper, ALinkPutAtTheMountPointAfterTheUnmountGetsNoMount) {
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  const std::string victim = folder / "victim";
  std::filesystem::create_directory(victim);
  SystemFormatSteps real;
  MeddledSteps steps(real, Nothing, [&] {
    std::filesystem::rename(card.mountPoint(), card.mountPoint() + ".old");
    std::filesystem::create_directory_symlink(victim, card.mountPoint());
  });

  const FormatReport report = FormatRemovableCard(card.Found(), true, steps);
  EXPECT_EQ(report.outcome, FormatOutcome::CardNotMounted);
  EXPECT_NE(report.message.find(card.mountPoint() + " is a symbolic link"), std::string::npos)
      << report.message;
  EXPECT_EQ(card.MountedAt(), std::nullopt);
  EXPECT_EQ(FileSystemAt(victim), std::nullopt);
}

TEST(FormatHelper, TheUnmountFollowsNoSwappedParentFolder) {
  TempFolder folder;
  const LoopCard card(folder, "ext4", "parent/card");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  // Another file system, mounted where the card would be if the parent folder were swapped.
  std::filesystem::create_directories(folder / "decoy/card");
  ASSERT_EQ(::mount("decoy", (folder / "decoy/card").c_str(), "tmpfs", 0, nullptr), 0);
  SystemFormatSteps real;
  MeddledSteps steps(
      real,
      [&] {
        std::filesystem::rename(folder / "parent", folder / "parent.old");
        std::filesystem::rename(folder / "decoy", folder / "parent");
      },
      Nothing);

  const FormatReport report = FormatRemovableCard(card.Found(), true, steps);
  EXPECT_EQ(FileSystemAt(folder / "parent/card"), "tmpfs") << "the decoy stays mounted";
  EXPECT_EQ(report.outcome, FormatOutcome::Failed) << report.message;
  EXPECT_EQ(report.mountPoint, folder / "parent.old/card") << "back on the folder checked";
  EXPECT_EQ(card.MountedAt(), folder / "parent.old/card");
}

TEST(FormatHelper, NoRootMountAfterTheDesktopsMounterFailed) {
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  card.GiveTo(65534);
  SystemFormatSteps real(DesktopUser{65534, "/bin/false"});
  MeddledSteps steps(real, Nothing, Nothing);

  const FormatReport report = FormatRemovableCard(card.Found(), true, steps);
  EXPECT_EQ(report.outcome, FormatOutcome::CardNotMounted);
  EXPECT_NE(report.message.find("the desktop did not mount it"), std::string::npos)
      << report.message;
  EXPECT_EQ(card.MountedAt(), std::nullopt);
}

// A tmpfs on /media in the test's own mount namespace, for the desktop's places; gone with it.
class PrivateMedia {
 public:
  PrivateMedia() {
    if (::getuid() != 0) {
      why_ = "mounting needs root";
    } else if (why_ = PrivateMounts();
               why_.empty() &&
               ::mount("media", "/media", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
      why_ = std::string("no tmpfs on /media: ") + std::strerror(errno);
    }
  }
  ~PrivateMedia() {
    if (why_.empty()) ::umount2("/media", MNT_DETACH);
  }
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

// Whose card may be formatted for whom: user 65534 asks as pkexec would name them.
TEST(FormatHelper, FormatsOnlyTheCallersOwnCard) {
  const PrivateMedia media;
  if (!media.why().empty()) GTEST_SKIP() << media.why();
  const passwd* caller = ::getpwuid(65534);
  if (caller == nullptr) GTEST_SKIP() << "no user 65534 here";
  const std::string own = std::string("/media/") + caller->pw_name;
  std::filesystem::create_directories(own);
  std::filesystem::create_directories("/media/root");
  struct Case {
    const char* name;
    std::string mountFolder;
    bool giveToCaller;
    unsigned long flags;
    bool refused;
  };
  const Case cases[] = {
      {"another user's card where the caller cannot even look", "card", false, 0, true},
      {"another user's card in their desktop place", "/media/root/CARD", false, 0, true},
      {"a card the caller may write to", "card", true, 0, false},
      {"the caller's write-protected card in their desktop place", own + "/CARD", false, MS_RDONLY,
       false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.mountFolder.starts_with('/')) std::filesystem::create_directories(c.mountFolder);
    const LoopCard card(folder, "ext4", c.mountFolder, c.flags);
    if (!card.why().empty()) GTEST_SKIP() << card.why();
    if (c.giveToCaller) card.GiveTo(65534);
    SystemFormatSteps real(DesktopUser{65534, "/bin/false"});
    MeddledSteps steps(real, Nothing, Nothing);

    const FormatReport report = FormatRemovableCard(card.Found(), true, steps);
    if (!c.refused) {
      EXPECT_NE(report.outcome, FormatOutcome::Refused) << c.name << ": " << report.message;
      continue;
    }
    EXPECT_EQ(report.outcome, FormatOutcome::Refused) << c.name;
    EXPECT_EQ(report.message, "Not formatted: the card at " + card.mountPoint() +
                                  " is not yours. User " + caller->pw_name +
                                  " may not write to it, and it is not mounted under " + own +
                                  " or /run" + own +
                                  ". Only a card of the user who asks is "
                                  "formatted.")
        << c.name;
    EXPECT_EQ(card.MountedAt(), card.mountPoint()) << c.name << ": left as it was";
  }
}

// A process of its own mount namespace holding a copy of every mount, as a caller's private
// namespace would: unmounting in ours leaves the file systems alive there.
class MountsHeldElsewhere {
 public:
  MountsHeldElsewhere() {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(release_[1]);  // so that the parent's close ends the read below
      char byte = ::unshare(CLONE_NEWNS) == 0 ? 1 : 0;
      (void)!::write(ready[1], &byte, 1);
      (void)!::read(release_[0], &byte, 1);
      ::_exit(0);
    }
    char byte = 0;
    held_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~MountsHeldElsewhere() {
    ::close(release_[1]);
    ::close(release_[0]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

// Still mounted in another namespace, the card is not formatted and its old file system goes
// back where it was checked, never through the desktop's mounter for the caller.
TEST(FormatHelper, ACardHeldByAnotherMountGoesBackWhereItWasChecked) {
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  card.GiveTo(65534);
  const MountsHeldElsewhere elsewhere;
  ASSERT_TRUE(elsewhere.held());
  SystemFormatSteps real(DesktopUser{65534, "/bin/false"});

  const FormatReport report = FormatRemovableCard(card.Found(), true, real);
  EXPECT_EQ(report.outcome, FormatOutcome::Failed) << report.message;
  EXPECT_EQ(report.message, "Not formatted: the card at " + card.mountPoint() +
                                " is in use elsewhere (Device or resource busy): another program "
                                "or another mount of it holds it. Close it there and try again.");
  EXPECT_EQ(report.mountPoint, card.mountPoint());
  EXPECT_EQ(FileSystemAt(card.mountPoint()), "ext4") << "the old file system, back in place";
}

// The caller's resource limits and a device other than the card's stop nothing and start
// nothing, respectively.
TEST(FormatHelper, TheCallersLimitsAreResetAndOnlyTheNamedDeviceIsFormatted) {
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  const ToolRun other = card.Format("", "/dev/null");
  EXPECT_EQ(other.status, 3);
  EXPECT_EQ(other.out, "Not formatted: the card at " + card.mountPoint() + " is " + card.device() +
                           ", not /dev/null.\n");
  EXPECT_EQ(card.MountedAt(), card.mountPoint());

  // Four descriptors: the helper starts with 0 to 2 and one free, whatever the test runner
  // left open here.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  const ToolRun limited = card.Format("cd " + folder.path() + " && prlimit --nofile=4:");
  EXPECT_EQ(limited.status, KernelHasVfat() ? 0 : 5) << limited.out << limited.err;
}

}  // namespace
}  // namespace halvo
