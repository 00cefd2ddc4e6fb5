#include "platform/media/gst_clip_pipeline.h"

#include <gst/app/gstappsink.h>
#include <gst/pbutils/missing-plugins.h>

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/media/decoder_requirements.h"

namespace halvo {
namespace {

// playbin's flags: video and audio, nothing else (no subtitles); the stream volume is playbin's.
constexpr guint kPlayFlagVideo = 1u << 0;
constexpr guint kPlayFlagAudio = 1u << 1;

MediaCode CodeOfError(const GError* error) {
  uint32_t domain = 0xFF;
  if (error->domain == GST_CORE_ERROR) domain = 1;
  if (error->domain == GST_LIBRARY_ERROR) domain = 2;
  if (error->domain == GST_RESOURCE_ERROR) domain = 3;
  if (error->domain == GST_STREAM_ERROR) domain = 4;
  return MediaErrorCode(domain, error->code);
}

// Owns one reference of a GStreamer object (floating references are sunk on adoption).
template <typename T>
struct GstRef {
  T* object = nullptr;
  explicit GstRef(T* adopted) : object(adopted) {
    if (object != nullptr) gst_object_ref_sink(object);
  }
  ~GstRef() {
    if (object != nullptr) gst_object_unref(object);
  }
  GstRef(const GstRef&) = delete;
  GstRef& operator=(const GstRef&) = delete;
};

// What the file source reads: the clip opened as a checked regular file, named through the
// descriptor so that no other file (a FIFO put there meanwhile) can take its place.
std::string PathOfOpenFile(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A decoder that would hand out pictures decoded from references it never had (the B-pictures
// shown before an open group's intra picture, after a seek there) drops them instead: pictures
// are counted as the decoder hands them out, and those are none of the clip's frames.
void DropCorruptPictures(GstElement*, GstElement* element, gpointer) {
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "output-corrupt") != nullptr) {
    g_object_set(element, "output-corrupt", FALSE, nullptr);
  }
}

}  // namespace

std::unique_ptr<GstClipPipeline> GstClipPipeline::Build(int clipFd, uint64_t generation,
                                                        bool fakeAudio, FrameRoute& route,
                                                        MediaEventRelay& events) {
  GstRef<GstElement> playbin(gst_element_factory_make("playbin", nullptr));
  GstRef<GstElement> appsink(gst_element_factory_make("appsink", nullptr));
  GstRef<GstElement> fakesink(gst_element_factory_make("fakesink", nullptr));
  if (playbin.object == nullptr || appsink.object == nullptr || fakesink.object == nullptr) {
    ::close(clipFd);
    return nullptr;
  }

  // The system's sound output; the fake sink when forced or when no audio device opens.
  GstRef<GstElement> audioSink(fakeAudio ? nullptr
                                         : gst_element_factory_make("autoaudiosink", nullptr));
  if (audioSink.object != nullptr &&
      gst_element_set_state(audioSink.object, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
    gst_element_set_state(audioSink.object, GST_STATE_NULL);
    gst_object_unref(std::exchange(audioSink.object, nullptr));
  }
  GstElement* chosenAudio = audioSink.object != nullptr ? audioSink.object : fakesink.object;
  if (chosenAudio == fakesink.object) g_object_set(fakesink.object, "sync", TRUE, nullptr);

  // Motion-JPEG goes to the sink undecoded: decoding it straight to BGRx ourselves costs about
  // half of GStreamer's decoder followed by its colour conversion. Other video comes decoded.
  GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx; image/jpeg");
  g_object_set(appsink.object, "caps", caps, "sync", TRUE, "qos", TRUE, "max-buffers", 2u,
               "enable-last-sample", TRUE, nullptr);
  gst_caps_unref(caps);

  std::unique_ptr<GstClipPipeline> pipeline(new GstClipPipeline);
  pipeline->playbin_ = GST_ELEMENT(gst_object_ref(playbin.object));
  pipeline->appsink_ = appsink.object;
  pipeline->clipFd_ = clipFd;
  pipeline->soundDevice_ = chosenAudio != fakesink.object;
  pipeline->generation_ = generation;
  pipeline->route_ = &route;
  pipeline->events_ = &events;

  GstAppSinkCallbacks callbacks{};
  callbacks.new_preroll = [](GstAppSink* sink, gpointer self) {
    return OnPreroll(GST_ELEMENT(sink), self);
  };
  callbacks.new_sample = [](GstAppSink* sink, gpointer self) {
    return OnSample(GST_ELEMENT(sink), self);
  };
  gst_app_sink_set_callbacks(GST_APP_SINK(appsink.object), &callbacks, pipeline.get(), nullptr);

  GstBus* bus = gst_element_get_bus(playbin.object);
  gst_bus_set_sync_handler(bus, &GstClipPipeline::OnBusMessage, pipeline.get(), nullptr);
  gst_object_unref(bus);

  g_signal_connect(playbin.object, "element-setup", G_CALLBACK(DropCorruptPictures), nullptr);

  gchar* uri = gst_filename_to_uri(PathOfOpenFile(clipFd).c_str(), nullptr);
  g_object_set(playbin.object, "uri", uri != nullptr ? uri : "", "video-sink", appsink.object,
               "audio-sink", chosenAudio, "flags", kPlayFlagVideo | kPlayFlagAudio, nullptr);
  g_free(uri);
  return pipeline;
}

GstClipPipeline::~GstClipPipeline() {
  gst_element_set_state(playbin_, GST_STATE_NULL);
  GstBus* bus = gst_element_get_bus(playbin_);
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(playbin_);
  if (clipFd_ >= 0) ::close(clipFd_);
}

GstFlowReturn GstClipPipeline::OnPreroll(GstElement* sink, gpointer self) {
  auto* pipeline = static_cast<GstClipPipeline*>(self);
  DeliverSample(gst_app_sink_pull_preroll(GST_APP_SINK(sink)), pipeline->generation_,
                *pipeline->route_);
  return GST_FLOW_OK;
}

uint64_t GstClipPipeline::stepsDone() {
  const std::lock_guard lock(stepLock_);
  return stepsDone_;
}

bool GstClipPipeline::WaitForStepDoneAfter(uint64_t seen, std::chrono::nanoseconds limit) {
  std::unique_lock lock(stepLock_);
  return stepDone_.wait_for(lock, limit, [&] { return stepsDone_ > seen; });
}

GstFlowReturn GstClipPipeline::OnSample(GstElement* sink, gpointer self) {
  auto* pipeline = static_cast<GstClipPipeline*>(self);
  DeliverSample(gst_app_sink_pull_sample(GST_APP_SINK(sink)), pipeline->generation_,
                *pipeline->route_);
  return GST_FLOW_OK;
}

// Runs on whichever thread posts; every message is dropped after reading, so the bus never
// fills up although nobody pops it. Dropping hands the message to this handler, which
// releases it: a kept message would keep its element, and with it the whole pipeline, alive.
GstBusSyncReply GstClipPipeline::OnBusMessage(GstBus*, GstMessage* message, gpointer self) {
  auto* pipeline = static_cast<GstClipPipeline*>(self);
  const uint64_t generation = pipeline->generation_;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
      // The first one ends the opening preroll; later ones end seeks.
      if (GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline->playbin_)) {
        const MediaEvent::Kind kind = pipeline->prerolled_.exchange(true)
                                          ? MediaEvent::Kind::kSettled
                                          : MediaEvent::Kind::kPrerolled;
        pipeline->events_->Post({kind, generation, kMediaOk, {}, {}});
      }
      break;
    case GST_MESSAGE_STEP_DONE: {
      const std::lock_guard lock(pipeline->stepLock_);
      ++pipeline->stepsDone_;
    }
      pipeline->stepDone_.notify_all();
      pipeline->events_->Post({MediaEvent::Kind::kSettled, generation, kMediaOk, {}, {}});
      break;
    case GST_MESSAGE_EOS:
      pipeline->events_->Post({MediaEvent::Kind::kEndOfStream, generation, kMediaOk, {}, {}});
      break;
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      pipeline->events_->Post({MediaEvent::Kind::kError,
                               generation,
                               CodeOfError(error),
                               error->message != nullptr ? error->message : "",
                               {}});
      g_error_free(error);
      break;
    }
    default:
      if (gst_is_missing_plugin_message(message)) {
        gchar* description = gst_missing_plugin_message_get_description(message);
        gchar* detail = gst_missing_plugin_message_get_installer_detail(message);
        pipeline->events_->Post({MediaEvent::Kind::kMissingDecoder, generation, kMediaOk,
                                 description != nullptr ? description : "",
                                 detail != nullptr ? DecoderMediaType(detail) : std::string()});
        g_free(description);
        g_free(detail);
      }
      break;
  }
  gst_message_unref(message);
  return GST_BUS_DROP;
}

}  // namespace halvo
