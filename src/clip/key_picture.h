#pragma once

#include <cstdint>
#include <span>

namespace halvo {

// Bytes from the start of a frame's data enough to find its picture type behind the headers that
// may come first (stream headers, and the long encoder notes some H.264 encoders write).
inline constexpr size_t kKeyPictureProbeBytes = 4096;

// Whether the start of a video frame's data holds a picture that decodes on its own, for the
// stream's four-character code: an I-VOP for MPEG-4 Part 2, an IDR slice for H.264; every frame
// of any other codec counts as one.
bool IsKeyPicture(uint32_t codec, std::span<const uint8_t> start);

}  // namespace halvo
