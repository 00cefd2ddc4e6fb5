#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "clip/record_time.h"

namespace halvo {

struct ExportResult {
  enum class Status {
    Written,      // the image file holds the picture
    NoPicture,    // the bitmap could not be read as a picture: nothing written
    NoEncoder,    // no image writer takes the path's extension: nothing written
    WriteFailed,  // the file could not be written; what was there before is untouched
  };
  Status status = Status::Written;
  int error = 0;  // errno of a failed write
};

// Makes the image file at path from a packed device-independent bitmap: the bitmap becomes a
// BMP file in memory, is decoded from there and encoded by the image writer that the path's
// extension names (any case), with its default settings. A JPEG file carries recordedAt, when
// given, as its EXIF DateTimeOriginal. Safe to call from any thread.
ExportResult ExportPicture(std::span<const uint8_t> dib, const std::string& path,
                           std::optional<RecordClock> recordedAt = std::nullopt);

}  // namespace halvo
