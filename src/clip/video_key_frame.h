#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace halvo {

// Bytes from the start of a frame's data enough to find its picture type behind the headers that
// may come first (stream headers, and the long encoder notes some H.264 encoders write).
inline constexpr size_t kKeyFrameProbeBytes = 4096;

// Whether a video chunk beginning with `start` holds a picture that decodes on its own, for a
// stream of the compression code `compression` (the format's four characters, little-endian):
// MPEG-4 Part 2 by its picture type, H.264 by an IDR slice; every frame of any other code
// (Motion JPEG among them) counts as a key frame.
bool IsKeyFrame(uint32_t compression, std::span<const uint8_t> start);

// Whether frames of the compression code may depend on others, so that IsKeyFrame has to look.
bool CodesDeltaFrames(uint32_t compression);

// How a picture is coded: on its own, from earlier pictures, or also from a later one. A
// bidirectional picture follows that later picture in the file but is shown before it.
enum class PictureCoding { kIntra, kPredicted, kBidirectional, kUnknown };

// The coding of the first picture in a video chunk beginning with `start`: MPEG-4 Part 2 by its
// picture type, H.264 by its first slice's type (IDR or not); every frame of a code that does not
// code frames from others is intra.
PictureCoding PictureCodingOf(uint32_t compression, std::span<const uint8_t> start);

}  // namespace halvo
