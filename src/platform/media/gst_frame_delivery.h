#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/media/media_units.h"
#include "platform/media/video_frame_sink.h"

namespace halvo {

// Where the pictures go; shared with the streaming threads.
struct FrameRoute {
  std::mutex mutex;
  FrameSink* sink = nullptr;
};

// The video the appsink took: decoded pictures, or Motion-JPEG frames that we decode ourselves.
struct SinkVideo {
  int width = 0;
  int height = 0;
  FrameRate rate;
  bool jpeg = false;
};

// The video format the appsink took; nothing before the first picture.
std::optional<SinkVideo> NegotiatedVideo(GstElement* appsink);

// Hands the sample's picture to the route's sink, tagged with generation; takes over the sample.
// A damaged picture is dropped: the previous one stays.
void DeliverSample(GstSample* sample, uint64_t generation, FrameRoute& route);

// The sample's picture as a packed bitmap; takes over the sample.
std::optional<std::vector<uint8_t>> PackedPictureOf(GstSample* sample);

}  // namespace halvo
