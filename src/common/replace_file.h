#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace halvo {

// A hidden name in the same folder as target, told apart from other writers by token.
std::string TemporaryNameBeside(std::string_view target, uint64_t token);

struct FileReplaceResult {
  // Create: the folder could not be opened or no temporary file made in it (a missing or
  // read-only folder); Write: writing, syncing or renaming it failed.
  enum class Step { Done, Create, Write };
  Step failedAt = Step::Done;
  int error = 0;  // errno of the failing step
};

// Opens path's folder, writes bytes to a file created exclusively under a fresh name in it,
// syncs it and renames it over path, every step relative to that folder, so path holds either
// what it held before or all of the new bytes, never a part. The new file is created readable
// by its owner alone and then takes over the mode (and, where this process may, the owner) of
// the file it replaces, or the mode the umask leaves for a new file. Run as root, it follows no
// symbolic link on the way to the folder (ELOOP). Once renamed, the write
// has succeeded; the folder is then synced where it can be (not in a folder without read
// permission). The temporary file is gone either way.
FileReplaceResult ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace halvo
