/*
 * Derives snapshot names from paths: extension checks and frame-numbered names.
 */
#include "clip/snapshot_paths.h"

#include <cstdio>

#include "common/path_rules.h"

namespace halvo {

std::string ImageFormatOfPath(std::string_view path) { return LowerCaseExtension(path); }

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  std::string result(path);
  if (BareName(path).find('.') == std::string::npos) result.append(".").append(extension);
  return result;
}

std::string FrameImageName(std::string_view clipPath, int64_t frame, std::string_view format) {
  std::string base = BareName(clipPath);
  // dot > 0 keeps a name starting with a dot whole.
  if (const size_t dot = base.find_last_of('.'); dot != std::string::npos && dot > 0) {
    base.resize(dot);
  }
  char number[24];
  // Six digits is a minimum: frame 1234567 prints in full.
  std::snprintf(number, sizeof number, "_%06lld.", static_cast<long long>(frame));
  return base.append(number).append(format);
}

}  // namespace halvo
