#pragma once

#include <optional>
#include <string>

#include "common/unique_fd.h"

namespace halvo {

// A file written under a hidden name beside its target and given the target's name only when
// whole, every step relative to the folder opened once, so that the target holds either what it
// held before or all of the new bytes, never a part. Dropped before Commit, the hidden file is
// removed.
class PendingFile {
 public:
  // Creates the hidden file exclusively (a link planted under its name is never followed);
  // nothing, with errno set, when the folder cannot be opened or no file made in it.
  static std::optional<PendingFile> Create(const std::string& target);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  ~PendingFile();

  int fd() const { return file_.get(); }

  enum class Replace { Never, Any };
  // Gives the file the target's name. With Replace::Never an existing target (even one made
  // meanwhile) stays and the commit fails with EEXIST. With Replace::Any the file is synced
  // first, takes over the mode (and, where this process may, the owner) of a file it replaces,
  // and the folder is synced after. 0 or the errno of the failing step.
  int Commit(Replace replace);

 private:
  PendingFile(UniqueFd folder, UniqueFd file, std::string name, std::string temporary);

  UniqueFd folder_;
  UniqueFd file_;
  std::string name_;
  std::string temporary_;  // empty once committed or moved from
};

}  // namespace halvo
