#pragma once

#include <string>
#include <string_view>

namespace halvo {

// A file dialog's file-type line: the type's words, then its pattern once in parentheses, as
// the dialog reads patterns from them. "image files (*.jpg) " and "video files *.avi " give
// "image files (*.jpg)" and "video files (*.avi)".
std::u16string FileTypeLine(std::u16string_view text, std::string_view pattern);

}  // namespace halvo
