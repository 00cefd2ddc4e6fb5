#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/gst_media_graph.h"

namespace halvo {

// Chosen frames of one clip, sought and decoded by the player's media graph (sound to a fake
// sink, no display). Only the frames asked for are decoded.
class ClipFrames {
 public:
  explicit ClipFrames(const std::string& clipPath);

  // Whether the clip plays: it has a picture size and a length in frames.
  bool playable() const { return frameCount_.has_value(); }
  int64_t frameCount() const { return frameCount_.value_or(0); }
  PictureSize size() const { return size_; }

  // The picture at the frame as a packed bitmap (see MediaGraph::CurrentImage).
  MediaValue<std::vector<uint8_t>> PictureAt(int64_t frame);
  // The media time of the picture last sought, in 100 ns units.
  int64_t ShownPosition();

 private:
  GstMediaGraph graph_;
  PictureSize size_;
  std::optional<int64_t> frameCount_;
};

}  // namespace halvo
