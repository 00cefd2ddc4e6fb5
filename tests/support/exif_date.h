#pragma once

#include <libexif/exif-data.h>

#include <optional>
#include <string>

namespace halvo {

// The EXIF DateTimeOriginal of an image file, read back with libexif; nothing when the file
// carries none.
inline std::optional<std::string> ExifDateTimeOriginal(const std::string& path) {
  ExifData* exif = exif_data_new_from_file(path.c_str());
  if (exif == nullptr) return std::nullopt;
  std::optional<std::string> value;
  if (ExifEntry* entry =
          exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL)) {
    char text[64] = {};
    exif_entry_get_value(entry, text, sizeof text);
    value = text;
  }
  exif_data_unref(exif);
  return value;
}

}  // namespace halvo
