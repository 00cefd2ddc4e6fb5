#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clip/clip_file.h"
#include "clip/display_order.h"
#include "clip/video_key_frame.h"

namespace halvo {

// The video chunks of a clip whose codec codes pictures from others, in file order, read for the
// coding of their pictures. Empty for any other clip, or one that is no AVI.
class VideoPictures {
 public:
  explicit VideoPictures(const std::string& clipPath);

  int64_t count() const { return static_cast<int64_t>(chunks_.size()); }
  // kUnknown for a chunk that cannot be read or holds no picture. Each chunk is read once.
  PictureCoding CodingOf(int64_t chunk);
  // How to show the frame, counted in showing order (see SeekOfFrame): by its own stamp in a
  // clip of any other codec, without reading anything.
  FrameSeek SeekOf(int64_t frame);

 private:
  struct Chunk {
    uint64_t offset = 0;
    uint32_t size = 0;
  };
  PictureCoding ReadCoding(const Chunk& at);

  std::optional<ClipFile> file_;
  uint32_t compression_ = 0;
  std::vector<Chunk> chunks_;
  std::vector<std::optional<PictureCoding>> codings_;  // by chunk, once read
};

}  // namespace halvo
