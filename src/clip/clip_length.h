#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clip/byte_view.h"

namespace halvo {

// What a clip's own headers say of its length and speed, without decoding it.
struct ClipLength {
  bool isAvi = false;  // starts with "RIFF", then "AVI " at offset 8
  // The video stream header's length, else the main header's total frames.
  std::optional<int64_t> frames;
  // rate / scale of the video stream header; nothing when either is 0 or missing.
  std::optional<double> frameRate;
};

// Checks the file's signature and reads the main header ("avih") and the first video stream header
// ("strh" of type "vids") from the clip's first bytes; a field outside them, or a zero length,
// counts as missing.
ClipLength ReadClipLength(const ByteView& head);

// The same from the clip file; nothing when it cannot be opened.
std::optional<ClipLength> ReadClipLength(const std::string& clipPath);

}  // namespace halvo
