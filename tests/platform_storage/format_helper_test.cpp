// The privileged helper as pkexec runs it: a real process on the real mount table.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/system_format_steps.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace halvo {
namespace {

std::string Helper() { return BuildPath("src/platform/storage/halvo-format-card"); }

TEST(FormatHelper, RefusesWhatIsNoCardAndOptionsMeantForRootCallers) {
  TempFolder folder;
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"--quick /", 3,
       "Not formatted: / is on a disk the system runs from. Only a removable SD card or USB "
       "drive is ever formatted.\n"},
      {folder.path(), 3,
       "Not formatted: nothing is mounted at " + folder.path() +
           ". Only a removable SD card or USB drive is ever formatted.\n"},
      {"relative/path", 2,
       "halvo-format-card: unexpected argument 'relative/path'\nusage: halvo-format-card "
       "[--quick] MOUNT_POINT\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(Helper() + " " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  // Under pkexec the caller is an ordinary user: no pretend sysfs for them.
  const ToolRun pkexec =
      RunTool("PKEXEC_UID=1000 " + Helper() + " --sysfs " + folder.path() + " /media/x");
  EXPECT_EQ(pkexec.status, 2);
  EXPECT_NE(pkexec.err.find("--sysfs is only for callers who are root themselves"),
            std::string::npos);
}

bool KernelHasVfat() {
  std::ifstream filesystems("/proc/filesystems");
  for (std::string line; std::getline(filesystems, line);) {
    if (line.ends_with("\tvfat")) return true;
  }
  return false;
}

// A loop device holding a file system image, mounted in a temporary folder, with a pretend
// sysfs that calls it removable (loop devices are not); undone when dropped.
class LoopCard {
 public:
  LoopCard(const TempFolder& folder, const std::string& fsType)
      : mountPoint_(folder / "card"), sysfs_(folder / "sys") {
    const std::string image = folder / "card.img";
    std::ofstream{image};
    std::filesystem::resize_file(image, 64 << 20);
    const CommandResult attach = RunCommand({"losetup", "--find", "--show", image});
    if (attach.exitCode != 0) {
      why_ = "no loop device: " + attach.output;
      return;
    }
    device_ = attach.output.substr(0, attach.output.find('\n'));
    std::filesystem::create_directory(mountPoint_);
    if (RunCommand({fsType == "vfat" ? "mkfs.fat" : "mkfs." + fsType, device_}).exitCode != 0 ||
        ::mount(device_.c_str(), mountPoint_.c_str(), fsType.c_str(), 0, nullptr) != 0) {
      why_ = "cannot mount " + fsType + " on " + device_;
      return;
    }
    struct stat node {};
    ::stat(device_.c_str(), &node);
    const std::filesystem::path disk = std::filesystem::path(sysfs_) / "devices/loopcard";
    std::filesystem::create_directories(disk);
    std::ofstream(disk / "removable") << "1\n";
    std::filesystem::create_directories(sysfs_ + "/dev/block");
    std::filesystem::create_symlink(disk, sysfs_ + "/dev/block/" +
                                              std::to_string(major(node.st_rdev)) + ":" +
                                              std::to_string(minor(node.st_rdev)));
  }
  ~LoopCard() {
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    if (!device_.empty()) RunCommand({"losetup", "--detach", device_});
  }

  const std::string& why() const { return why_; }  // empty when the card is ready
  const std::string& device() const { return device_; }
  const std::string& mountPoint() const { return mountPoint_; }
  // The helper run on this card as its root caller would.
  ToolRun Format() const {
    return RunTool(Helper() + " --sysfs " + sysfs_ + " --quick " + mountPoint_);
  }

 private:
  std::string mountPoint_;
  std::string sysfs_;
  std::string device_;
  std::string why_;
};

// The whole helper as root on a real block device.
TEST(FormatHelper, FormatsALoopCardAndMountsItAgain) {
  if (::getuid() != 0) GTEST_SKIP() << "formatting a loop device needs root";
  if (!KernelHasVfat()) GTEST_SKIP() << "this kernel cannot mount FAT file systems (no vfat)";
  TempFolder folder;
  const LoopCard card(folder, "vfat");
  if (!card.why().empty()) GTEST_SKIP() << card.why();
  std::ofstream(card.mountPoint() + "/old.txt") << "before";

  const ToolRun run = card.Format();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "mounted at: " + card.mountPoint() + "\n");
  EXPECT_FALSE(std::filesystem::exists(card.mountPoint() + "/old.txt")) << "a fresh file system";
  EXPECT_TRUE(std::ofstream(card.mountPoint() + "/settings.ini").good());
}

// Where the kernel cannot mount FAT, the real unmount and mkfs.fat still run on a real device,
// and the helper says the card is not mounted again (so nothing is saved to its old folder).
TEST(FormatHelper, WithoutVfatTheFormattedCardIsReportedNotMounted) {
  if (::getuid() != 0) GTEST_SKIP() << "formatting a loop device needs root";
  if (KernelHasVfat()) GTEST_SKIP() << "this kernel mounts FAT: the full run above covers it";
  TempFolder folder;
  const LoopCard card(folder, "ext4");
  if (!card.why().empty()) GTEST_SKIP() << card.why();

  const ToolRun run = card.Format();
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "The card could not be mounted again at " + card.mountPoint() +
                         ": No such device. Remove the card and insert it again.\n");
  EXPECT_EQ(RunCommand({"fsck.fat", "-n", card.device()}).exitCode, 0) << "formatted as FAT";
}

}  // namespace
}  // namespace halvo
