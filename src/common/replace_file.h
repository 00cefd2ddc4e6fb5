#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace halvo {

// A hidden name in the same folder as target, told apart from other writers by token.
std::string TemporaryNameBeside(std::string_view target, uint64_t token);

struct FileReplaceResult {
  // Create: no temporary file could be made beside the target (a missing or read-only
  // folder); Write: writing, syncing or renaming it failed.
  enum class Step { Done, Create, Write };
  Step failedAt = Step::Done;
  int error = 0;  // errno of the failing step
};

// Writes bytes to a file created exclusively under a fresh name beside path, syncs it,
// renames it over path and syncs the folder, so path holds either what it held before or all
// of the new bytes, never a part. The temporary file is gone either way.
FileReplaceResult ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace halvo
