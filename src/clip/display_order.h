#pragma once

#include <cstdint>
#include <functional>

#include "clip/video_key_frame.h"

namespace halvo {

// The coding of the picture in a video stream's chunk, counted in file order.
using PictureCodingOfChunk = std::function<PictureCoding(int64_t chunk)>;

// How to show a frame counted in showing order (as a decoder playing from the first picture
// counts): seek to a time stamp, in frames, then step on that many pictures.
struct FrameSeek {
  int64_t stamp = 0;
  int64_t steps = 0;
  bool operator==(const FrameSeek&) const = default;
};

// An AVI demuxer stamps each chunk with its place in the file, and a seek starts decoding at the
// last intra picture stamped at or before the target. Where B-pictures come in, the file's order
// is not the showing order: B-pictures that follow an intra picture in the file but show before
// it cannot be decoded from there, and the stamps the decoder hands out after a seek do not tell
// the pictures' places. A frame in a group with B-pictures is reached from the last intra
// picture shown at or before it by counting the pictures the decoder hands out; any other frame
// by its own stamp.
FrameSeek SeekOfFrame(int64_t frame, int64_t chunks, const PictureCodingOfChunk& codingOf);

}  // namespace halvo
