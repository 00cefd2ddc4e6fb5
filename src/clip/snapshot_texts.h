#pragma once

#include <string>
#include <string_view>

namespace halvo {

// The texts of Save Current; the program shows them in every language alike.
inline constexpr std::u16string_view kSnapshotFileTypeText = u"image files (*.jpg) ";
inline constexpr std::u16string_view kSaveSuccessText = u"Save picture Successful ! ";

// The question before the save creates a file that does not exist yet.
std::u16string CreateFileQuestion(std::string_view path);

// A failed write, naming the file and the system's reason.
std::u16string PictureWriteFailedText(std::string_view path, int error);

}  // namespace halvo
