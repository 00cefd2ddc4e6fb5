/*
 * Carries out each format step on the running system as root: rights and ownership checks, the
 * mount place check, measuring, unmounting, claiming the device, running mkfs and mounting again.
 * RefuseMountPlace must come before Unmount and Mount, because it keeps the checked
 * AnchoredMountPlace in place_, and without it both answer EINVAL. desktopUser_ decides whether
 * the caller's ownership is checked and whether the fresh card goes back through udisksctl run as
 * that user. RunCommand starts programs from argument vectors through Spawn and reads their output
 * through pipes.
 */
#include "platform/storage/system_format_steps.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <variant>

#include "platform/storage/free_space.h"
#include "platform/storage/mount_place_rule.h"

// The helper's whole environment is handed to every program it starts.
extern char** environ;

namespace halvo {
namespace {

// Fixed paths: the privileged helper runs no program found through its caller's PATH.
constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr const char* kMountInfo = "/proc/self/mountinfo";

int Spawn(pid_t& child, const std::string& program, const posix_spawn_file_actions_t& actions,
          char* const* argv) {
  // A name with a slash runs as written; a bare name is tried on PATH, then in /usr/sbin/ and
  // /sbin/, each only while the previous attempt found no file (ENOENT).
  if (program.find('/') != std::string::npos) {
    return posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  }
  int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  for (const char* folder : {"/usr/sbin/", "/sbin/"}) {
    if (error != ENOENT) break;
    error = posix_spawn(&child, (folder + program).c_str(), &actions, nullptr, argv, environ);
  }
  return error;
}

// Whether `user` may write to `path`, asked as that user in a child process: root's answer
// would always be yes.
bool WritableAs(const passwd& user, const std::string& path) {
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // getgrouplist fails when 64 slots are too few and sets count to the number needed, so one retry
  // at that size gets the whole list.
  if (::getgrouplist(user.pw_name, user.pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(user.pw_name, user.pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<size_t>(count));
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Groups and group ID go first: once setuid drops root, the child could no longer change them.
    // Any failure exits 2, which counts as not writable.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(user.pw_gid) != 0 ||
        ::setuid(user.pw_uid) != 0) {
      ::_exit(2);
    }
    ::_exit(::access(path.c_str(), W_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with 0 means writable; a child ended by a signal counts as no.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

SystemFormatSteps::SystemFormatSteps(std::optional<DesktopUser> desktopUser)
    : desktopUser_(std::move(desktopUser)) {}

bool SystemFormatSteps::MayFormat(const MountedCard& card) {
  // Unmounting and mounting need administrator rights whatever the device's permissions say.
  return ::geteuid() == 0 && ::access(card.device.c_str(), R_OK | W_OK) == 0;
}

std::string SystemFormatSteps::RefuseCaller(const MountedCard& card) {
  // Without a desktop user no owner check is made: the empty text means no refusal.
  if (!desktopUser_) return {};
  const passwd* user = ::getpwuid(desktopUser_->uid);
  if (user == nullptr) {
    return "Not formatted: user " + std::to_string(desktopUser_->uid) + " is unknown.";
  }
  return RefuseOthersCard(card.mountPoint, user->pw_name, WritableAs(*user, card.mountPoint));
}

std::string SystemFormatSteps::RefuseMountPlace(const MountedCard& card) {
  auto checked = AnchoredMountPlace::Check(card);
  if (auto* refusal = std::get_if<std::string>(&checked)) return std::move(*refusal);
  // The checked place is kept for Unmount and MountAgain, which act on the folder as it was
  // checked.
  place_.emplace(std::move(std::get<AnchoredMountPlace>(checked)));
  return {};
}

std::optional<uint64_t> SystemFormatSteps::VolumeMegabytes(const MountedCard& card) {
  return halvo::VolumeMegabytes(card.mountPoint);
}

int SystemFormatSteps::Unmount(const MountedCard&) { return place_ ? place_->Unmount() : EINVAL; }

int SystemFormatSteps::ClaimDevice(const MountedCard& card) {
  // O_EXCL on a block device fails, as with EBUSY, while the kernel still has it mounted or
  // another exclusive opener holds it; that errno is the answer.
  const UniqueFd device(::open(card.device.c_str(), O_RDWR | O_EXCL | O_CLOEXEC));
  return device.valid() ? 0 : errno;
}

CommandResult SystemFormatSteps::RunMkfs(const std::vector<std::string>& arguments) {
  return RunCommand(arguments);
}

MountResult SystemFormatSteps::Mount(const MountedCard& card, const std::string& fsType,
                                     bool checkedPlaceOnly) {
  // The desktop may have mounted the fresh card by itself already.
  const bool mountedMeanwhile =
      MountPointOf(card.major, card.minor, ReadMountInfo(kMountInfo)).has_value();
  if (!mountedMeanwhile) {
    // udisksctl is used only when more than the checked place is allowed, a desktop user is known
    // and the program is executable; otherwise the anchored place is mounted again, and with no
    // place checked the step fails with EINVAL.
    const bool throughUdisks =
        !checkedPlaceOnly && desktopUser_ && ::access(desktopUser_->udisksctl.c_str(), X_OK) == 0;
    const MountResult mounted = throughUdisks ? MountThroughUdisks(card)
                                : place_      ? place_->MountAgain(card, fsType)
                                              : MountResult::Failed(EINVAL);
    if (mounted.error != 0) return mounted;
  }
  // Wherever it went, the mount table says where the card is now.
  const auto mountPoint = MountPointOf(card.major, card.minor, ReadMountInfo(kMountInfo));
  // ENOENT when the device appears at no mount point after the mount.
  if (!mountPoint) return MountResult::Failed(ENOENT);
  return MountResult::At(*mountPoint);
}

MountResult SystemFormatSteps::MountThroughUdisks(const MountedCard& card) const {
  const passwd* user = ::getpwuid(desktopUser_->uid);
  if (user == nullptr) {
    return MountResult::Failed(ENOENT, "user " + std::to_string(desktopUser_->uid) + " is unknown");
  }
  // As the desktop user: UDisks2 then mounts under that user's media folder, owned by them.
  const CommandResult mounted = RunCommand(
      {kSetpriv, "--reuid=" + std::to_string(user->pw_uid),
       "--regid=" + std::to_string(user->pw_gid), "--clear-groups", desktopUser_->udisksctl,
       "mount", "--block-device", card.device, "--no-user-interaction"});
  if (mounted.exitCode == 0) return {};
  std::string said = mounted.output;
  while (!said.empty() && (said.back() == '\n' || said.back() == '.')) said.pop_back();
  return MountResult::Failed(
      EIO, "the desktop did not mount it (udisksctl " +
               (said.empty() ? "ended with status " + std::to_string(mounted.exitCode)
                             : "said: " + said) +
               ")");
}

CommandResult RunCommand(const std::vector<std::string>& arguments, bool keepErrorsApart) {
  CommandResult result;
  // No program given: nothing starts and started is never set.
  if (arguments.empty()) return result;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int outPipe[2];
  int errPipe[2] = {-1, -1};
  // Close-on-exec keeps the pipes' own descriptors out of the child; only the copies dup2 makes as
  // 1 and 2 stay open in it.
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return result;
  if (keepErrorsApart && ::pipe2(errPipe, O_CLOEXEC) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, keepErrorsApart ? errPipe[1] : outPipe[1],
                                   STDERR_FILENO);
  // Standard input is /dev/null, so a program that asks a question reads end of file instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t child = 0;
  const int spawnError = Spawn(child, arguments.front(), actions, argv.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  if (keepErrorsApart) ::close(errPipe[1]);
  if (spawnError != 0) {
    ::close(outPipe[0]);
    if (keepErrorsApart) ::close(errPipe[0]);
    // A failed start reports the program and the system's reason in output, with started still
    // false.
    result.output = arguments.front() + ": " + std::strerror(spawnError);
    return result;
  }
  result.started = true;
  // Both pipes at once: a child filling one while we wait on the other would never end.
  pollfd ends[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* into[2] = {&result.output, &result.errors};
  for (int open = keepErrorsApart ? 2 : 1; open > 0;) {
    if (::poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      // Any other poll failure stops reading; the ends still open are closed below.
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // End of file or a read error closes that pipe; the loop ends once every pipe it counted is
      // closed.
      if (n <= 0) {
        ::close(ends[i].fd);
        ends[i].fd = -1;
        --open;
        continue;
      }
      into[i]->append(buffer, static_cast<size_t>(n));
    }
  }
  for (const pollfd& end : ends) {
    if (end.fd >= 0) ::close(end.fd);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // -1 when the program did not exit normally, as when a signal killed it.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace halvo
