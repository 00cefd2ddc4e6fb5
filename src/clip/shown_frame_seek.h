#pragma once

#include <cstdint>

#include "clip/video_pictures.h"
#include "platform/media/media_graph.h"

namespace halvo {

// Moves the paused graph to the frame counted in showing order: by the frame's own stamp in a
// clip whose every chunk is a picture of its own (Motion JPEG, no file read), else from the
// chunk where decoding must start by counting the pictures the decoder hands out.
MediaResult SeekToShownFrame(MediaGraph& graph, VideoPictures& pictures, int64_t frame);

}  // namespace halvo
