#include "platform/storage/privileged_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace halvo {
namespace {

struct Limit {
  int resource;
  rlim_t value;
};

// No limit where one could stop mkfs.fat or a mount halfway; none of root's core dumps.
constexpr rlim_t kStack = rlim_t{8} << 20;
constexpr Limit kLimits[] = {
    {RLIMIT_CPU, RLIM_INFINITY},   {RLIMIT_FSIZE, RLIM_INFINITY}, {RLIMIT_DATA, RLIM_INFINITY},
    {RLIMIT_AS, RLIM_INFINITY},    {RLIMIT_STACK, kStack},        {RLIMIT_CORE, 0},
    {RLIMIT_NOFILE, 1024},         {RLIMIT_NPROC, RLIM_INFINITY}, {RLIMIT_MEMLOCK, kStack},
    {RLIMIT_LOCKS, RLIM_INFINITY},
};

}  // namespace

void ResetInheritedProcessState() {
  ::close_range(3, ~0U, 0);
  for (int fd = 0; fd <= 2; ++fd) {
    // open gives the lowest free number: the missing one.
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) (void)::open("/dev/null", O_RDWR);
  }
  (void)::setsid();     // fails only for a process group leader, which has no caller's terminal
  (void)!::chdir("/");  // / is always there
  ::umask(022);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  for (const Limit& limit : kLimits) {
    const rlimit value{limit.value, limit.value};
    rlimit now{};
    // Without the right to raise a hard limit, the soft one goes as far as it allows.
    if (::setrlimit(limit.resource, &value) != 0 && ::getrlimit(limit.resource, &now) == 0) {
      now.rlim_cur = std::min(limit.value, now.rlim_max);
      (void)::setrlimit(limit.resource, &now);
    }
  }
}

TerminalSignalsIgnored::TerminalSignalsIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &ignore, &before_[i]);
}

TerminalSignalsIgnored::~TerminalSignalsIgnored() {
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
}

}  // namespace halvo
