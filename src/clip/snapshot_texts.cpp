/*
 * Builds the create-file question and the save-failure message as UTF-16 text, the second with
 * strerror's description.
 */
#include "clip/snapshot_texts.h"

#include <cstring>

#include "language/text.h"

namespace halvo {

std::u16string CreateFileQuestion(std::string_view path) {
  return FromUtf8(std::string(path) + "\ndoes not exist yet. Create it?");
}

std::u16string PictureWriteFailedText(std::string_view path, int error) {
  return FromUtf8("The picture could not be saved as " + std::string(path) + ": " +
                  std::strerror(error) + ".");
}

}  // namespace halvo
