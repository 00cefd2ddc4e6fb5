/*
 * Turns appsink samples into pictures for the frame sink or into packed bitmaps. A sample whose
 * caps are image/jpeg is decoded here to BGRx; any other is mapped as a raw video frame and read
 * in place. For delivery, the mapping lives inside the frame's shared pixel pointer and is undone
 * when the last holder drops it, and the route's mutex keeps the sink from being swapped while a
 * streaming thread presents to it. The functions that take over a sample release it on every path.
 */
#include "platform/media/gst_frame_delivery.h"

#include <gst/video/video.h>

#include <memory>
#include <utility>

#include "platform/media/jpeg_picture.h"
#include "platform/media/packed_dib.h"

namespace halvo {
namespace {

// A mapped decoded picture that lives as long as the frame handed out.
struct MappedPicture {
  // The sample's reference keeps alive the buffer that the frame maps, until the unmap in the
  // destructor.
  GstSample* sample = nullptr;
  GstVideoFrame frame{};
  MappedPicture(GstSample* s, const GstVideoFrame& f) : sample(s), frame(f) {}
  ~MappedPicture() {
    gst_video_frame_unmap(&frame);
    gst_sample_unref(sample);
  }
  // Not copyable: a copy would unmap and unref the same picture twice.
  MappedPicture(const MappedPicture&) = delete;
  MappedPicture& operator=(const MappedPicture&) = delete;
};

// Takes over the sample; nullptr when its picture cannot be read.
std::unique_ptr<MappedPicture> MapPicture(GstSample* sample) {
  GstVideoInfo info;
  GstVideoFrame frame;
  // Both getters return pointers borrowed from the sample, so only the sample itself is released
  // on failure.
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (caps == nullptr || buffer == nullptr || !gst_video_info_from_caps(&info, caps) ||
      !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
    gst_sample_unref(sample);
    return nullptr;
  }
  return std::make_unique<MappedPicture>(sample, frame);
}

std::optional<SinkVideo> VideoOfCaps(const GstCaps* caps) {
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return std::nullopt;
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  SinkVideo video;
  video.jpeg = gst_structure_has_name(s, "image/jpeg");
  if (!gst_structure_get_int(s, "width", &video.width) ||
      !gst_structure_get_int(s, "height", &video.height)) {
    return std::nullopt;
  }
  // A missing framerate leaves 0/1 instead of failing, so the size is still known; VideoFrameRate
  // checks the rate's validity before using it.
  if (!gst_structure_get_fraction(s, "framerate", &video.rate.numerator, &video.rate.denominator)) {
    video.rate = FrameRate{0, 1};
  }
  return video;
}

// A Motion-JPEG sample's picture; takes over the sample.
std::optional<BgrxPicture> DecodeJpegSample(GstSample* sample) {
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  std::optional<BgrxPicture> picture;
  if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    BgrxPicture decoded = DecodeJpegToBgrx(map.data, map.size);
    gst_buffer_unmap(buffer, &map);
    // An empty pixels pointer marks a failed decode, which yields nothing.
    if (decoded.pixels) picture = std::move(decoded);
  }
  gst_sample_unref(sample);
  return picture;
}

bool IsJpegSample(GstSample* sample) {
  const std::optional<SinkVideo> video = VideoOfCaps(gst_sample_get_caps(sample));
  return video && video->jpeg;
}

// Under the route's mutex, so SetFrameSink cannot swap or clear the sink mid-call; with no sink
// the frame is dropped, releasing its picture.
void Hand(FrameRoute& route, VideoFrame frame) {
  std::lock_guard lock(route.mutex);
  if (route.sink != nullptr) route.sink->PresentFrame(std::move(frame));
}

}  // namespace

std::optional<SinkVideo> NegotiatedVideo(GstElement* appsink) {
  GstPad* pad = gst_element_get_static_pad(appsink, "sink");
  // Null before negotiation, which VideoOfCaps turns into nothing; a non-null result carries a
  // reference released below.
  GstCaps* caps = gst_pad_get_current_caps(pad);
  gst_object_unref(pad);
  std::optional<SinkVideo> video = VideoOfCaps(caps);
  if (caps != nullptr) gst_caps_unref(caps);
  return video;
}

void DeliverSample(GstSample* sample, uint64_t generation, FrameRoute& route) {
  if (sample == nullptr) return;
  if (IsJpegSample(sample)) {
    std::optional<BgrxPicture> decoded = DecodeJpegSample(sample);
    if (!decoded) return;
    // Decoded JPEG rows are packed BGRx, so the stride is width times 4 (640 wide gives 2560
    // bytes); the aliasing pointer keeps the decoded buffer's owner alive.
    Hand(route, {generation, decoded->width, decoded->height, decoded->width * 4,
                 std::shared_ptr<const uint8_t>(decoded->pixels, decoded->pixels.get())});
    return;
  }
  std::unique_ptr<MappedPicture> picture = MapPicture(sample);
  if (!picture) return;
  VideoFrame frame;
  frame.generation = generation;
  frame.width = GST_VIDEO_FRAME_WIDTH(&picture->frame);
  frame.height = GST_VIDEO_FRAME_HEIGHT(&picture->frame);
  // The real row stride of plane 0, which can exceed width times 4 when rows are padded.
  frame.stride = GST_VIDEO_FRAME_PLANE_STRIDE(&picture->frame, 0);
  const auto* data = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&picture->frame, 0));
  // The picture moves into the deleter, so the mapping and the sample last until the last holder
  // of frame.pixels lets go.
  frame.pixels = std::shared_ptr<const uint8_t>(
      data, [owner = picture.release()](const uint8_t*) { delete owner; });
  Hand(route, std::move(frame));
}

std::optional<std::vector<uint8_t>> PackedPictureOf(GstSample* sample) {
  if (IsJpegSample(sample)) {
    const std::optional<BgrxPicture> decoded = DecodeJpegSample(sample);
    if (!decoded) return std::nullopt;
    return PackDibFromBgrx(decoded->pixels.get(), decoded->width, decoded->height,
                           decoded->width * 4);
  }
  const std::unique_ptr<MappedPicture> picture = MapPicture(sample);
  if (!picture) return std::nullopt;
  const GstVideoFrame& frame = picture->frame;
  return PackDibFromBgrx(static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                         GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0));
}

}  // namespace halvo
