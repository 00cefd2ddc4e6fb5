#pragma once

#include <string>
#include <string_view>

namespace halvo {

// Path handling of clips and cards: the name after the last separator, the folder before
// it, and a join that never doubles the separator (a root folder already ends in one).
std::string BareName(std::string_view path);
std::string FolderOf(std::string_view path);
std::string JoinClipPath(std::string_view folder, std::string_view name);
// The name's extension after its last dot, in lower case (file systems of cards ignore case);
// empty when the name has no dot.
std::string LowerCaseExtension(std::string_view path);
// A folder path as mount tables write it: "/media/card/" is "/media/card", "/" stays "/".
std::string_view WithoutTrailingSlash(std::string_view path);

}  // namespace halvo
