/*
 * Splits and joins paths as plain strings at the last '/', without touching the file system.
 */
#include "common/path_rules.h"

#include <cctype>

namespace halvo {

std::string BareName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  // A name directly under the root, such as "/clip.avi", gives "/" rather than an empty folder.
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string JoinClipPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path.append(name);
}

std::string LowerCaseExtension(std::string_view path) {
  const std::string name = BareName(path);
  // Only the bare name is searched, so a dot in a folder name never counts: "a.b/clip" gives none,
  // and "x.tar.gz" gives "gz".
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::string_view WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace halvo
