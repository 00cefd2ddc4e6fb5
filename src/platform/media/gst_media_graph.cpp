/*
 * Drives one clip at a time through a GstClipPipeline and answers position, duration, size and
 * picture queries from it. Each Open bumps the generation that tags the clip's events and frames,
 * so output of an older pipeline can be told apart. Seeks, rate changes and steps become flushing
 * accurate seeks or step events on the playbin; seekPending_, stepped_ and steppedSeek_ record
 * what is in flight, so that Position reports a seek's target until it prerolls, Run resyncs sound
 * after stepping, and a step asked for during a stepped seek is folded into it.
 */
#include "platform/media/gst_media_graph.h"

#include <gst/base/gstbasesink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "common/regular_file.h"
#include "platform/media/gst_clip_pipeline.h"

namespace halvo {
namespace {

// A step waits for the pause before it: one picture decoded.
constexpr std::chrono::milliseconds kSettleLimit{1000};

// Only the exact value 1 counts for the variable; "true" or "yes" leave the real sound output in
// place.
bool FakeAudioForced(const GstMediaGraphOptions& options) {
  const char* env = std::getenv("HALVO_FAKE_AUDIO");
  return options.fakeAudio || (env != nullptr && std::strcmp(env, "1") == 0);
}

// A clip that is no regular file fails like one GStreamer cannot open.
MediaEvent RefusedFileEvent(uint64_t generation, int error) {
  // Domain 3 is the number CodeOfError gives GST_RESOURCE_ERROR, so a refused file reports the
  // same code GStreamer would: ENOENT as not found, any other errno as an open-for-read failure.
  const int code = error == ENOENT ? GST_RESOURCE_ERROR_NOT_FOUND : GST_RESOURCE_ERROR_OPEN_READ;
  return {MediaEvent::Kind::kError, generation, MediaErrorCode(3, code), std::strerror(error), {}};
}

}  // namespace

GstMediaGraph::GstMediaGraph(FrameSink* sink, GstMediaGraphOptions options) : options_(options) {
  route_.sink = sink;
}

// The sink and the handler's receiver may already be gone here: the pipeline is torn down
// without touching them.
GstMediaGraph::~GstMediaGraph() {
  // With the route's sink cleared first, the streaming threads, which run until the reset below,
  // hand no frame to a sink that may already be gone.
  SetEventHandler(nullptr);
  SetFrameSink(nullptr);
  pipeline_.reset();
}

void GstMediaGraph::SetEventHandler(EventHandler handler) {
  events_.SetHandler(std::move(handler));
}

void GstMediaGraph::SetFrameSink(FrameSink* sink) {
  std::lock_guard lock(route_.mutex);
  route_.sink = sink;
}

MediaResult GstMediaGraph::Open(const std::string& path) {
  // Closing first ends the old clip under the old generation; the increment after it tags
  // everything that follows with the new one.
  Close();
  ++generation_;
  events_.BeginGeneration(generation_);
  {
    std::lock_guard lock(route_.mutex);
    if (route_.sink != nullptr) route_.sink->Reset(generation_);
  }
  // Per-clip playback state starts over; volume and mute are kept and applied to the new pipeline
  // below.
  running_ = false;
  rate_ = 1.0;
  stepped_ = false;
  seekPending_ = false;
  steppedSeek_.reset();

  // Only a regular file goes to GStreamer, whose file source would block on a FIFO or device.
  const RegularFileOpen clip = OpenRegularFileForReading(path);
  // A refused file is reported as an error event under the new generation, while Open itself
  // returns success and IsOpen stays false.
  if (!clip.ok()) {
    events_.Post(RefusedFileEvent(generation_, clip.error));
    return {};
  }
  pipeline_ =
      GstClipPipeline::Build(clip.fd, generation_, FakeAudioForced(options_), route_, events_);
  // Build has already closed clip.fd when it fails.
  if (!pipeline_) return {kMediaElementMissing};
  ApplyVolume();
  // Asynchronous: kPrerolled or kError tells how it went.
  gst_element_set_state(pipeline_->playbin(), GST_STATE_PAUSED);
  return {};
}

void GstMediaGraph::Close() {
  events_.BeginGeneration(generation_);  // a refused file's failure goes with it
  if (!pipeline_) return;
  // The pipeline goes before the sink's Reset(0): its destruction stops the streaming threads, so
  // no frame can arrive after the reset.
  pipeline_.reset();
  running_ = false;
  std::lock_guard lock(route_.mutex);
  if (route_.sink != nullptr) route_.sink->Reset(0);
}

bool GstMediaGraph::IsOpen() const { return pipeline_ != nullptr; }

uint64_t GstMediaGraph::Generation() const { return generation_; }

MediaResult GstMediaGraph::SetPipelineState(int state) {
  if (!pipeline_) return {kMediaNotOpen};
  if (gst_element_set_state(pipeline_->playbin(), static_cast<GstState>(state)) ==
      GST_STATE_CHANGE_FAILURE) {
    // A failure already posted on the bus says more than the bare state-change failure.
    const MediaCode failure = events_.FailureCode();
    return {failure != kMediaOk ? failure : kMediaStateFailed};
  }
  return {};
}

MediaResult GstMediaGraph::Run() {
  if (!pipeline_) return {kMediaNotOpen};
  if (stepped_) {
    // Stepping moved only the picture: a seek to where it stands brings the sound along.
    const MediaValue<int64_t> position = PipelinePositionNs();
    if (position.ok()) SeekNs(position.value, rate_);
  }
  const MediaResult result = SetPipelineState(GST_STATE_PLAYING);
  // running_ tells StepOneFrame whether it must pause first.
  if (result.ok()) running_ = true;
  return result;
}

MediaResult GstMediaGraph::Pause() {
  const MediaResult result = SetPipelineState(GST_STATE_PAUSED);
  if (result.ok()) running_ = false;
  return result;
}

MediaValue<FrameRate> GstMediaGraph::VideoFrameRate() {
  if (!pipeline_) return MediaValue<FrameRate>::Failure(kMediaNotOpen);
  const std::optional<SinkVideo> video = NegotiatedVideo(pipeline_->appsink());
  if (!video) return MediaValue<FrameRate>::Failure(kMediaNoPicture);
  // Also the case when the caps carry no framerate, which VideoOfCaps leaves at 0/1.
  if (!video->rate.valid()) return MediaValue<FrameRate>::Failure(kMediaNoFrameRate);
  return MediaValue<FrameRate>::Success(video->rate);
}

// Frame units go through the negotiated rate, so they work only once the appsink has its first
// picture.
MediaValue<int64_t> GstMediaGraph::ToNanoseconds(int64_t position, MediaUnit unit) {
  if (unit == MediaUnit::kNanoseconds) return MediaValue<int64_t>::Success(position);
  const MediaValue<FrameRate> rate = VideoFrameRate();
  if (!rate.ok()) return MediaValue<int64_t>::Failure(rate.code);
  return MediaValue<int64_t>::Success(NanosecondsFromFrame(position, rate.value));
}

MediaValue<int64_t> GstMediaGraph::FromNanoseconds(int64_t ns, MediaUnit unit) {
  if (unit == MediaUnit::kNanoseconds) return MediaValue<int64_t>::Success(ns);
  const MediaValue<FrameRate> rate = VideoFrameRate();
  if (!rate.ok()) return MediaValue<int64_t>::Failure(rate.code);
  return MediaValue<int64_t>::Success(FrameFromNanoseconds(ns, rate.value));
}

MediaValue<int64_t> GstMediaGraph::Duration(MediaUnit unit) {
  // A posted failure is reported even over a cached duration.
  if (const MediaCode failure = events_.FailureCode(); failure != kMediaOk) {
    return MediaValue<int64_t>::Failure(failure);
  }
  if (!pipeline_) return MediaValue<int64_t>::Failure(kMediaNotOpen);
  // Queried once per clip and cached; a failed or negative answer is not cached, so the next call
  // asks again.
  if (!pipeline_->durationNs) {
    gint64 ns = 0;
    if (!gst_element_query_duration(pipeline_->playbin(), GST_FORMAT_TIME, &ns) || ns < 0) {
      return MediaValue<int64_t>::Failure(kMediaQueryFailed);
    }
    pipeline_->durationNs = ns;
  }
  return FromNanoseconds(*pipeline_->durationNs, unit);
}

MediaValue<int64_t> GstMediaGraph::PipelinePositionNs() {
  // While a flushing seek prerolls, the pipeline may still answer with the old position, so the
  // target is returned until the asynchronous change ends; a zero timeout only polls.
  if (seekPending_) {
    if (gst_element_get_state(pipeline_->playbin(), nullptr, nullptr, 0) ==
        GST_STATE_CHANGE_ASYNC) {
      return MediaValue<int64_t>::Success(seekTargetNs_);
    }
    seekPending_ = false;
  }
  gint64 ns = 0;
  if (!gst_element_query_position(pipeline_->playbin(), GST_FORMAT_TIME, &ns)) {
    const MediaCode failure = events_.FailureCode();
    return MediaValue<int64_t>::Failure(failure != kMediaOk ? failure : kMediaQueryFailed);
  }
  // Negative positions read as 0.
  return MediaValue<int64_t>::Success(std::max<int64_t>(ns, 0));
}

MediaValue<int64_t> GstMediaGraph::Position(MediaUnit unit) {
  if (!pipeline_) return MediaValue<int64_t>::Failure(kMediaNotOpen);
  const MediaValue<int64_t> ns = PipelinePositionNs();
  if (!ns.ok()) return ns;
  return FromNanoseconds(ns.value, unit);
}

MediaResult GstMediaGraph::SeekNs(int64_t ns, double rate) {
  // Every seek, including the resync in Run and the one SetRate sends, abandons a pending stepped
  // seek.
  steppedSeek_.reset();
  // Flush drops queued data so the new picture comes promptly; accurate lands on the exact time
  // instead of the nearest key frame. No stop position is set.
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (!gst_element_seek(pipeline_->playbin(), rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, ns,
                        GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE)) {
    return {kMediaEventRefused};
  }
  seekPending_ = true;
  seekTargetNs_ = ns;
  stepped_ = false;
  return {};
}

MediaResult GstMediaGraph::Seek(int64_t position, MediaUnit unit) {
  if (!pipeline_) return {kMediaNotOpen};
  // Negative positions clamp to the start of the clip.
  const MediaValue<int64_t> ns = ToNanoseconds(std::max<int64_t>(position, 0), unit);
  if (!ns.ok()) return {ns.code};
  return SeekNs(ns.value, rate_);
}

MediaResult GstMediaGraph::SeekAndStep(int64_t frame, int64_t pictures) {
  if (!pipeline_) return {kMediaNotOpen};
  const MediaValue<FrameRate> rate = VideoFrameRate();
  if (!rate.ok()) return {rate.code};
  // Counted before the seek, so only a step finished after this call can end the stepped seek.
  const uint64_t stepsDone = pipeline_->stepsDone();
  // Decoding must start at the frame's own chunk: the pictures are counted from there.
  if (const MediaResult sought = SeekNs(FirstNanosecondOfFrame(frame, rate.value), rate_);
      !sought.ok() || pictures <= 0) {
    return sought;
  }
  // Sent before the seek's picture prerolls, the step starts from that picture, which is then
  // never shown; sent after it, it steps on from there all the same.
  if (const MediaResult stepped = SendStep(pictures); !stepped.ok()) return stepped;
  steppedSeek_ = SteppedSeek{frame, pictures, stepsDone};
  return {};
}

bool GstMediaGraph::SteppedSeekPending() {
  // Pending until a step finishes after the count taken in SeekAndStep; e.g. with stepsDoneBefore
  // 4 it stays pending until stepsDone reaches 5.
  return steppedSeek_ && pipeline_->stepsDone() <= steppedSeek_->stepsDoneBefore;
}

MediaResult GstMediaGraph::SendStep(int64_t pictures) {
  // Counted in buffers, the pictures the decoder hands out, at the current rate; the flush flag
  // makes this step replace one still running instead of queueing behind it.
  if (!gst_element_send_event(pipeline_->playbin(),
                              gst_event_new_step(GST_FORMAT_BUFFERS, static_cast<guint64>(pictures),
                                                 rate_, TRUE, FALSE))) {
    return {kMediaEventRefused};
  }
  // After a step the seek target no longer gives the position, so the pipeline is queried from now
  // on.
  seekPending_ = false;
  stepped_ = true;
  return {};
}

MediaResult GstMediaGraph::SetRate(double rate) {
  if (!pipeline_) return {kMediaNotOpen};
  // Zero and negative rates are refused, so there is no reverse play.
  if (rate <= 0.0) return {kMediaEventRefused};
  // An unchanged rate sends no seek and so causes no flush.
  if (rate == rate_) return {};
  rate_ = rate;
  // A rate takes effect with a seek; without a position it waits for the next one.
  const MediaValue<int64_t> position = PipelinePositionNs();
  return position.ok() ? SeekNs(position.value, rate_) : MediaResult{};
}

MediaResult GstMediaGraph::StepOneFrame() {
  if (!pipeline_) return {kMediaNotOpen};
  // A step acts on a paused pipeline, so a running one is paused first and waited for, at most
  // kSettleLimit.
  if (running_) {
    const MediaResult paused = Pause();
    if (!paused.ok()) return paused;
    // Bounded: the pause decodes one picture.
    if (gst_element_get_state(pipeline_->playbin(), nullptr, nullptr,
                              std::chrono::nanoseconds(kSettleLimit).count()) !=
        GST_STATE_CHANGE_SUCCESS) {
      return {kMediaNotReady};
    }
  }
  // Folds this step into the pending stepped seek by redoing it with one more picture: frame 100
  // with 3 pictures becomes frame 100 with 4.
  if (SteppedSeekPending()) return SeekAndStep(steppedSeek_->frame, steppedSeek_->pictures + 1);
  return SendStep(1);
}

MediaValue<PictureSize> GstMediaGraph::VideoSize() {
  if (!pipeline_) return MediaValue<PictureSize>::Failure(kMediaNotOpen);
  const std::optional<SinkVideo> video = NegotiatedVideo(pipeline_->appsink());
  // Before the first picture a posted error explains more than kMediaNoPicture.
  if (!video) {
    const MediaCode failure = events_.FailureCode();
    return MediaValue<PictureSize>::Failure(failure != kMediaOk ? failure : kMediaNoPicture);
  }
  return MediaValue<PictureSize>::Success({video->width, video->height});
}

MediaValue<std::vector<uint8_t>> GstMediaGraph::CurrentImage() {
  using Result = MediaValue<std::vector<uint8_t>>;
  if (!pipeline_) return Result::Failure(kMediaNotOpen);
  // Right after a seek or step the sink holds the old picture or none at all.
  if (SteppedSeekPending() ||
      gst_element_get_state(pipeline_->playbin(), nullptr, nullptr, 0) == GST_STATE_CHANGE_ASYNC) {
    return Result::Failure(kMediaNotReady);
  }
  // The appsink keeps its last sample because the pipeline enables last-sample; the returned
  // reference goes to PackedPictureOf, which releases it.
  GstSample* sample = gst_base_sink_get_last_sample(GST_BASE_SINK(pipeline_->appsink()));
  if (sample == nullptr) return Result::Failure(kMediaNoPicture);
  std::optional<std::vector<uint8_t>> picture = PackedPictureOf(sample);
  if (!picture) return Result::Failure(kMediaNoPicture);
  return Result::Success(std::move(*picture));
}

bool GstMediaGraph::PlaysSound() {
  // False with the fake sink even when the clip has sound, and false with a device when the clip
  // has no audio stream.
  if (!pipeline_ || !pipeline_->soundDevice()) return false;
  gint streams = 0;
  g_object_get(pipeline_->playbin(), "n-audio", &streams, nullptr);
  return streams > 0;
}

void GstMediaGraph::SetVolume(double volume) {
  // Stored even with no clip open, so the next Open applies it.
  volume_ = std::clamp(volume, 0.0, 1.0);
  ApplyVolume();
}

void GstMediaGraph::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolume();
}

MediaResult GstMediaGraph::WaitUntilSettled(std::chrono::milliseconds limit) {
  if (!pipeline_) return {kMediaNotOpen};
  // In slices: an error does not end the state change by itself.
  constexpr std::chrono::milliseconds kSlice{20};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A posted failure ends the wait and is returned below.
  while (events_.FailureCode() == kMediaOk) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) return {kMediaNotReady};
    // A 1000 ms limit is waited out in slices of at most 20 ms, so a failure posted meanwhile is
    // seen within one slice.
    const auto slice = std::min<std::chrono::nanoseconds>(left, kSlice);
    // A stepped seek's last picture prerolls after its step is done.
    if (SteppedSeekPending()) {
      // The result is not needed: the loop rechecks the deadline, the failure and the pending step
      // itself.
      pipeline_->WaitForStepDoneAfter(steppedSeek_->stepsDoneBefore, slice);
      continue;
    }
    const GstStateChangeReturn result =
        gst_element_get_state(pipeline_->playbin(), nullptr, nullptr, slice.count());
    // NO_PREROLL counts as settled, since a live source never prerolls.
    if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL) return {};
    if (result == GST_STATE_CHANGE_FAILURE) break;
  }
  const MediaCode failure = events_.FailureCode();
  return {failure != kMediaOk ? failure : kMediaStateFailed};
}

void GstMediaGraph::ApplyVolume() {
  // Without a pipeline the values are only stored; Open applies them.
  if (!pipeline_) return;
  g_object_set(pipeline_->playbin(), "volume", volume_, "mute", muted_ ? TRUE : FALSE, nullptr);
}

}  // namespace halvo
