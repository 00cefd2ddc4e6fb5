#pragma once

#include <csignal>
#include <iterator>

namespace halvo {

// Leaves nothing of the caller's process state in effect for a program that runs as root on
// their behalf: a session of its own (no terminal), / as its folder, umask 022, no signal
// blocked, no inherited descriptor above standard error (0 to 2 open, on /dev/null where the
// caller closed them) and resource limits at safe values (soft limits only, up to the hard
// ones, where the process may not raise those).
void ResetInheritedProcessState();

// Terminal signals (hangup, interrupt, quit, stop) are ignored while it lives: a card must not
// be left unmounted because the caller's terminal went away.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored();
  ~TerminalSignalsIgnored();
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

 private:
  static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
  struct sigaction before_[std::size(kSignals)]{};
};

}  // namespace halvo
