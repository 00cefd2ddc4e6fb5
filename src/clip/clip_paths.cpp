/*
 * Turns the given paths into a list of clips: a folder expands to the .avi files beneath it, and
 * anything else passes through to be opened and reported on later.
 */
#include "clip/clip_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/path_rules.h"

namespace halvo {
namespace {

namespace fs = std::filesystem;

bool HasClipExtension(const fs::path& path) { return LowerCaseExtension(path.string()) == "avi"; }

void AddFolder(const std::string& folder, std::vector<ClipPath>& out) {
  std::vector<std::string> found;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // A walk error ends the walk; the files found so far are still listed, followed by one entry for
  // the folder that carries the error.
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    // An entry whose type cannot be read counts as not a regular file and is skipped.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && HasClipExtension(it->path())) {
      found.push_back(it->path().string());
    }
  }
  std::sort(found.begin(), found.end());
  for (std::string& path : found) out.push_back({std::move(path), {}});
  if (error) out.push_back({folder, "the folder could not be read: " + error.message()});
}

}  // namespace

std::vector<ClipPath> ExpandClipPaths(const std::vector<std::string>& paths) {
  std::vector<ClipPath> out;
  for (const std::string& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      AddFolder(path, out);
    } else {
      out.push_back({path, {}});
    }
  }
  return out;
}

}  // namespace halvo
