#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace halvo {

// While it lives, this thread and the threads it starts obey file and folder permissions even
// as root (test machines often run as root): root's rights to write past them and to read or
// search past them are set aside. Capabilities belong to each thread, so other threads keep
// theirs.
class FolderPermissionsEnforced {
 public:
  FolderPermissionsEnforced() {
    if (syscall(SYS_capget, &header_, original_) != 0) return;
    __user_cap_data_struct reduced[2] = {original_[0], original_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, reduced);
  }
  ~FolderPermissionsEnforced() { syscall(SYS_capset, &header_, original_); }
  FolderPermissionsEnforced(const FolderPermissionsEnforced&) = delete;
  FolderPermissionsEnforced& operator=(const FolderPermissionsEnforced&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct original_[2]{};
};

}  // namespace halvo
