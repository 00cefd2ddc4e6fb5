#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace halvo {

// Writes bytes to a file created exclusively under a fresh name beside path, syncs it and
// renames it over path, so path holds either what it held before or all of the new bytes,
// never a part. Returns 0 on success, else the errno of the step that failed; the temporary
// file is gone either way.
int ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace halvo
