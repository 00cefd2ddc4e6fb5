#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "language/text.h"
#include "platform/storage/card_format_sequence.h"
#include "platform/storage/format_plan.h"
#include "platform/storage/helper_card_formatter.h"
#include "platform/storage/removable_card.h"
#include "platform_storage/fake_card.h"
#include "recorder_config/recording_prompts.h"

namespace halvo {
namespace {

// Records the steps in order and answers from a script; touches nothing.
class FakeFormatSteps : public FormatSteps {
 public:
  bool MayFormat(const MountedCard&) override { return mayFormat; }
  std::string RefuseCaller(const MountedCard&) override { return callerRefusal; }
  std::string RefuseMountPlace(const MountedCard&) override { return placeRefusal; }
  std::optional<uint64_t> VolumeMegabytes(const MountedCard&) override { return megabytes; }
  int Unmount(const MountedCard& card) override {
    log.push_back("unmount " + card.mountPoint);
    return unmountError;
  }
  int ClaimDevice(const MountedCard& card) override {
    log.push_back("claim " + card.device);
    return claimError;
  }
  CommandResult RunMkfs(const std::vector<std::string>& arguments) override {
    std::string line = "run";
    for (const std::string& argument : arguments) line += " " + argument;
    log.push_back(line);
    return mkfsResult;
  }
  MountResult Mount(const MountedCard& card, const std::string& fsType,
                    bool checkedPlaceOnly) override {
    log.push_back("mount " + fsType + " " + card.device + (checkedPlaceOnly ? " in place" : ""));
    return mountResult;
  }

  bool mayFormat = true;
  std::string callerRefusal;
  std::string placeRefusal;
  int claimError = 0;
  std::optional<uint64_t> megabytes = 1907;
  int unmountError = 0;
  CommandResult mkfsResult{true, 0, "mkfs.fat 4.2 (2021-01-31)\n", {}};
  MountResult mountResult = MountResult::At("/media/u/NO NAME");
  std::vector<std::string> log;
};

class FakeMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!machine.nodesMade()) GTEST_SKIP() << "cannot make device nodes here (needs root)";
  }
  std::string Message(size_t i) const { return ToUtf8(prompts.calls.at(i).text); }

  FakeCardMachine machine;
  RecordingPrompts prompts;
};

using FindRemovableCardTest = FakeMachineTest;

TEST_F(FindRemovableCardTest, OnlyAGoodCardIsFoundAndEveryRefusalIsNamed) {
  struct Case {
    std::string entry;
    CardRefusal refusal;
  };
  const Case cases[] = {
      {"/", CardRefusal::SystemDisk},
      {machine.media("WHOLE"), CardRefusal::NotRemovable},
      {machine.media("FIXED"), CardRefusal::NotRemovable},
      {machine.media("EMPTY"), CardRefusal::NotMounted},
      {machine.media("TWICE"), CardRefusal::MountedTwice},
      {machine.media("LIVE"), CardRefusal::SystemDisk},
      {machine.root(), CardRefusal::NotMounted},
      {machine.cardMount() + "/", CardRefusal::None},
  };
  const auto mounts = ReadMountInfo(machine.mountInfo());
  for (const Case& c : cases) {
    const CardFinding finding = FindRemovableCard(c.entry, mounts, machine.sysfs());
    EXPECT_EQ(finding.refusal, c.refusal) << c.entry;
    EXPECT_EQ(finding.card.has_value(), c.refusal == CardRefusal::None) << c.entry;
  }
  const CardFinding good = FindRemovableCard(machine.cardMount(), mounts, machine.sysfs());
  ASSERT_TRUE(good.card);
  EXPECT_EQ(good.card->device, machine.cardDevice());
  EXPECT_EQ(good.card->minor, FakeCardMachine::kCardMinor);
  const MountRequest again = RemountRequest(*good.card);
  EXPECT_EQ(again.flags, static_cast<unsigned long>(MS_NOSUID | MS_NODEV));
  EXPECT_EQ(again.data, "uid=1000,gid=1000,fmask=0022,dmask=0022");
  // A card an administrator mounted plainly comes back without set-user-ID or device files.
  MountedCard plain = *good.card;
  plain.mountOptions = "ro,noexec,relatime";
  EXPECT_EQ(RemountRequest(plain).flags,
            static_cast<unsigned long>(MS_NOSUID | MS_NODEV | MS_NOEXEC | MS_RDONLY));
  EXPECT_EQ(CardRefusalText(CardRefusal::NotRemovable, "/media/u/DISK"),
            "Not formatted: /media/u/DISK is on a fixed disk. Only a removable SD card or USB "
            "drive is ever formatted.");
}

// The system may run from the card below a layer of its own: the card is refused then.
TEST_F(FindRemovableCardTest, ACardTheSystemRunsFromThroughAnotherLayerIsRefused) {
  namespace fs = std::filesystem;
  const fs::path sysfs = machine.sysfs();
  const fs::path block = sysfs / "devices/virtual/block";
  const auto layer = [&](const std::string& name, unsigned minor, const std::string& slave) {
    fs::create_directories(block / name / "slaves");
    if (!slave.empty())
      fs::create_symlink(block / slave, block / name / "slaves" / fs::path(slave).filename());
    fs::create_symlink(block / name, sysfs / "dev/block" / ("7:" + std::to_string(minor)));
  };
  layer("dm-0", 240, "sdz/sdz1");
  layer("dm-1", 241, "vdz/vdz1");
  layer("md0", 243, "sdz/sdz1");
  layer("loop0", 242, "");
  fs::create_directories(block / "loop0/loop");
  std::ofstream(block / "loop0/loop/backing_file")
      << machine.cardMount() << "/live/filesystem.squashfs\n";

  struct Case {
    const char* name;
    std::string rootMounts;  // in place of the machine's own root
    CardRefusal refusal;
  };
  const std::string squashfs =
      "30 28 7:242 / /run/live/rootfs/filesystem.squashfs ro - squashfs /dev/loop0 ro\n";
  const Case cases[] = {
      {"encrypted root on the card", "28 1 7:240 / / rw - ext4 /dev/mapper/root rw\n",
       CardRefusal::SystemDisk},
      {"encrypted root on a fixed disk", "28 1 7:241 / / rw - ext4 /dev/mapper/root rw\n",
       CardRefusal::None},
      {"RAID root on the card", "28 1 7:243 / / rw - ext4 /dev/md0 rw\n", CardRefusal::SystemDisk},
      {"btrfs root on the card",
       "28 1 0:31 / / rw - btrfs " + machine.cardDevice() + " rw,subvol=/@\n",
       CardRefusal::SystemDisk},
      {"live overlay root on a file of the card",
       "28 1 0:32 / / rw - overlay overlay "
       "rw,lowerdir=/run/live/rootfs/filesystem.squashfs,upperdir=/run/live/overlay/rw\n" +
           squashfs,
       CardRefusal::SystemDisk},
  };
  std::vector<MountEntry> machineMounts = ReadMountInfo(machine.mountInfo());
  machineMounts.erase(machineMounts.begin());
  for (const Case& c : cases) {
    std::vector<MountEntry> mounts = ParseMountInfo(c.rootMounts);
    mounts.insert(mounts.end(), machineMounts.begin(), machineMounts.end());
    EXPECT_EQ(FindRemovableCard(machine.cardMount(), mounts, machine.sysfs()).refusal, c.refusal)
        << c.name;
  }
}

class FormatRemovableCardTest : public FakeMachineTest {
 protected:
  FormatReport Format(bool quick = true) {
    const auto card =
        FindRemovableCard(machine.cardMount(), ReadMountInfo(machine.mountInfo()), machine.sysfs())
            .card;
    return FormatRemovableCard(*card, quick, steps);
  }
  FakeFormatSteps steps;
};

TEST_F(FormatRemovableCardTest, UnmountsFormatsByPlanAndReportsWhereTheCardIsNow) {
  const FormatReport report = Format();
  EXPECT_EQ(report.outcome, FormatOutcome::Formatted);
  EXPECT_EQ(report.message, "");
  EXPECT_EQ(report.mountPoint, "/media/u/NO NAME") << "the desktop's new place, not the old";
  EXPECT_EQ(steps.log, (std::vector<std::string>{
                           "unmount " + machine.cardMount(), "claim " + machine.cardDevice(),
                           "run mkfs.fat -F 32 -S 512 -s 32 " + machine.cardDevice(),
                           "mount vfat " + machine.cardDevice()}));
  steps.log.clear();
  steps.megabytes = 512;
  Format(false);
  EXPECT_EQ(steps.log.at(2), "run mkfs.fat -c " + machine.cardDevice());
}

TEST_F(FormatRemovableCardTest, FailuresAreReportedAndTheCardIsMountedAgain) {
  struct Case {
    const char* name;
    bool mayFormat;
    int unmountError;
    CommandResult mkfs;
    int mountError;
    FormatOutcome outcome;
    std::vector<std::string> steps;
    std::string message;
    std::string placeRefusal = "";
    std::string mountReason = "";
    std::string callerRefusal = "";
    int claimError = 0;
  };
  const std::string unmount = "unmount " + machine.cardMount();
  const std::string claim = "claim " + machine.cardDevice();
  const std::string run = "run mkfs.fat -F 32 -S 512 -s 32 " + machine.cardDevice();
  const std::string noPermission = "You do not have permission to format the card at " +
                                   machine.cardMount() + " (" + machine.cardDevice() +
                                   "). Formatting a card needs administrator rights. Nothing "
                                   "was formatted.";
  const Case cases[] = {
      {"no rights", false, 0, {}, 0, FormatOutcome::Refused, {}, noPermission},
      {"card in use",
       true,
       EBUSY,
       {},
       0,
       FormatOutcome::Failed,
       {unmount},
       "Not formatted: the card at " + machine.cardMount() +
           " can not be unmounted: Device or resource busy. Close every program that uses the "
           "card and try again."},
      {"no right to unmount", true, EPERM, {}, 0, FormatOutcome::Refused, {unmount}, noPermission},
      {"mkfs fails",
       true,
       0,
       {true, 1, "mkfs.fat: unable to open: Read-only file system\n", {}},
       0,
       FormatOutcome::Failed,
       {unmount, claim, run, "mount exfat " + machine.cardDevice()},
       "Formatting " + machine.cardDevice() +
           " failed. mkfs.fat said:\nmkfs.fat: unable to open: Read-only file system\n"},
      {"mount fails after format",
       true,
       0,
       {true, 0, "", {}},
       ENODEV,
       FormatOutcome::CardNotMounted,
       {unmount, claim, run, "mount vfat " + machine.cardDevice()},
       "The card could not be mounted again at " + machine.cardMount() +
           ": No such device. Remove the card and insert it again."},
      {"place others can change",
       true,
       0,
       {},
       0,
       FormatOutcome::Refused,
       {},
       "Not formatted: /home/u belongs to user 1000.",
       "Not formatted: /home/u belongs to user 1000."},
      {"desktop mounter fails",
       true,
       0,
       {true, 0, "", {}},
       EIO,
       FormatOutcome::CardNotMounted,
       {unmount, claim, run, "mount vfat " + machine.cardDevice()},
       "The card could not be mounted again at " + machine.cardMount() +
           ": the desktop did not mount it. Remove the card and insert it again.",
       "",
       "the desktop did not mount it"},
      {"someone else's card",
       true,
       0,
       {},
       0,
       FormatOutcome::Refused,
       {},
       "Not formatted: the card at /media/alice/CARD is not yours.",
       "",
       "",
       "Not formatted: the card at /media/alice/CARD is not yours."},
      // Held by another mount of it, the card goes back where it was checked, never through
      // the desktop's mounter.
      {"card in use elsewhere",
       true,
       0,
       {},
       0,
       FormatOutcome::Failed,
       {unmount, claim, "mount exfat " + machine.cardDevice() + " in place"},
       "Not formatted: the card at " + machine.cardMount() +
           " is in use elsewhere (Device or resource busy): another program or another mount of "
           "it holds it. Close it there and try again.",
       "",
       "",
       "",
       EBUSY},
  };
  for (const Case& c : cases) {
    steps.log.clear();
    steps.mayFormat = c.mayFormat;
    steps.placeRefusal = c.placeRefusal;
    steps.callerRefusal = c.callerRefusal;
    steps.claimError = c.claimError;
    steps.unmountError = c.unmountError;
    steps.mkfsResult = c.mkfs;
    steps.mountResult = {c.mountError, c.mountError ? "" : machine.cardMount(), c.mountReason};
    const FormatReport report = Format();
    EXPECT_EQ(report.outcome, c.outcome) << c.name;
    EXPECT_EQ(steps.log, c.steps) << c.name;
    EXPECT_EQ(report.message, c.message) << c.name;
    EXPECT_EQ(report.mountPoint.empty(), c.outcome == FormatOutcome::CardNotMounted) << c.name;
  }
}

// The formatter as an ordinary user sees it: pkexec replaced by a script that records how it
// was called and answers as the helper (on standard output) or pkexec itself (on standard
// error) would.
class HelperCardFormatterTest : public FakeMachineTest {
 protected:
  FormatOutcome Format(int status, const std::string& output, bool quick = true,
                       const std::string& errors = "") {
    const std::string launcher = machine.root() + "/fake-pkexec";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << argsFile()
                            << "\ncat <<'END'\n"
                            << output << "\nEND\ncat >&2 <<'END'\n"
                            << errors << "\nEND\nexit " << status << "\n";
    ::chmod(launcher.c_str(), 0755);
    std::ofstream(helper()) << "#!/bin/sh\nexit 99\n";
    ::chmod(helper().c_str(), 0755);
    prompts.calls.clear();
    return formatter(launcher).FormatCard(machine.cardMount(), quick, prompts);
  }
  HelperCardFormatter& formatter(const std::string& launcher) {
    formatter_.emplace(FormatHelperLaunch{{launcher}, helper()}, machine.mountInfo(),
                       machine.sysfs());
    return *formatter_;
  }
  std::string helper() const { return machine.root() + "/halvo-format-card"; }
  std::string argsFile() const { return machine.root() + "/launcher-args"; }

  std::optional<HelperCardFormatter> formatter_;
};

TEST_F(HelperCardFormatterTest, RunsTheHelperThroughTheLauncherAfterTheQuestion) {
  prompts.answerYes = true;
  EXPECT_EQ(Format(0, "mounted at: /media/u/NO NAME"), FormatOutcome::Formatted);
  std::ifstream args(argsFile());
  std::stringstream text;
  text << args.rdbuf();
  EXPECT_EQ(text.str(),
            helper() + "\n--quick\n" + machine.cardMount() + "\n" + machine.cardDevice() + "\n");
  ASSERT_EQ(prompts.calls.size(), 1u) << "only the question; the save announces success";
  EXPECT_TRUE(prompts.calls[0].question);
  EXPECT_EQ(prompts.calls[0].text, FormatWarningText());
  EXPECT_EQ(ToUtf8(prompts.calls[0].caption), "Format SD card (" + machine.cardMount() + ")");
  EXPECT_EQ(formatter_->MountPointAfterFormat(machine.cardMount()), "/media/u/NO NAME");
  EXPECT_EQ(formatter_->MountPointAfterFormat("/media/u/OTHER"), "/media/u/OTHER");
}

TEST_F(HelperCardFormatterTest, AnswersOfTheHelperAndOfPkexec) {
  struct Case {
    int status;
    std::string output;
    FormatOutcome outcome;
    std::string message;  // shown after the question
    std::string mountedAt;
    std::string errors = "";
  };
  const std::string card = machine.cardMount();
  const Case cases[] = {
      {3, "Not formatted: nothing is mounted at " + card + ".", FormatOutcome::Refused,
       "Not formatted: nothing is mounted at " + card + ".", card},
      {4, "Formatting failed. mkfs.fat said:\nbad\nmounted at: " + card, FormatOutcome::Failed,
       "Formatting failed. mkfs.fat said:\nbad", card},
      {5, "The card could not be mounted again.", FormatOutcome::CardNotMounted,
       "The card could not be mounted again.", card},
      {126, "", FormatOutcome::Refused,
       "Not formatted: formatting a card needs an administrator's approval, which was not "
       "given.\nError executing command as another user: Request dismissed",
       card, "Error executing command as another user: Request dismissed"},
      {127, "", FormatOutcome::Refused,
       "Not formatted: formatting a card needs an administrator's approval, which was not "
       "given.\nError executing command as another user: Not authorized",
       card, "Error executing command as another user: Not authorized"},
      {1, "", FormatOutcome::CardNotMounted,
       "The card formatting helper ended unexpectedly (status 1). Remove the card and insert "
       "it again.\nSegmentation fault",
       card, "Segmentation fault"},
      // Only the last line of standard output tells where the card is, its path unescaped.
      {4, "Formatting failed.\nmounted at: /media/u/A\\012mounted at: /media/u/B",
       FormatOutcome::Failed, "Formatting failed.", "/media/u/A\nmounted at: /media/u/B"},
      {4, "Formatting failed.\nmounted at: /media/u/FORGED\nmkfs.fat said: bad",
       FormatOutcome::Failed, "Formatting failed.\nmounted at: /media/u/FORGED\nmkfs.fat said: bad",
       card},
      {4, "Formatting failed.\nmounted at: " + card, FormatOutcome::Failed, "Formatting failed.",
       card, "mounted at: /media/u/FORGED"},
  };
  prompts.answerYes = true;
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.status, c.output, false, c.errors), c.outcome) << c.status;
    ASSERT_EQ(prompts.calls.size(), 2u) << c.status;
    EXPECT_EQ(Message(1), c.message) << c.status;
    EXPECT_EQ(formatter_->MountPointAfterFormat(card), c.mountedAt) << c.status;
  }
}

TEST_F(HelperCardFormatterTest, RefusesBeforeAskingAndDeclinedRunsNothing) {
  for (const std::string& entry : {machine.media("FIXED"), std::string("/")}) {
    HelperCardFormatter refusing({{"/bin/false"}, "/bin/false"}, machine.mountInfo(),
                                 machine.sysfs());
    prompts.calls.clear();
    EXPECT_EQ(refusing.FormatCard(entry, true, prompts), FormatOutcome::Refused) << entry;
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_FALSE(prompts.calls[0].question);
  }
  prompts.answerYes = false;
  EXPECT_EQ(Format(0, ""), FormatOutcome::Declined);
  EXPECT_FALSE(std::filesystem::exists(argsFile())) << "the launcher never ran";

  HelperCardFormatter noLauncher({{machine.root() + "/no-pkexec"}, helper()}, machine.mountInfo(),
                                 machine.sysfs());
  prompts.answerYes = true;
  prompts.calls.clear();
  EXPECT_EQ(noLauncher.FormatCard(machine.cardMount(), true, prompts), FormatOutcome::Refused);
  EXPECT_EQ(Message(1), "Not formatted: " + machine.root() +
                            "/no-pkexec: No such file or directory. Formatting as an ordinary "
                            "user needs pkexec (Debian package pkexec).");
}

}  // namespace
}  // namespace halvo
