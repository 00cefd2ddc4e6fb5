#include "clip/clip_frames.h"

#include "clip/clip_file_check.h"
#include "clip/clip_record_start.h"
#include "clip/shown_frame_seek.h"
#include "platform/media/gst_decoder_check.h"
#include "platform/media/playback_problem.h"

namespace halvo {
namespace {

// The first preroll includes finding the type and loading the decoders.
constexpr std::chrono::milliseconds kOpenLimit{3000};
// Later ones decode one picture.
constexpr std::chrono::milliseconds kSeekLimit{1000};

}  // namespace

ClipFrames::ClipFrames(const std::string& clipPath)
    : graph_(nullptr, GstMediaGraphOptions{.fakeAudio = true}),
      pictures_(clipPath),
      recordStart_(ClipRecordStart(clipPath)) {
  // The pipeline's messages say which decoders or parsers it missed when the clip will not play.
  graph_.SetEventHandler([this](MediaEvent event) {
    const std::lock_guard lock(eventsLock_);
    events_.push_back(std::move(event));
  });
  if (graph_.Open(clipPath).ok()) graph_.WaitUntilSettled(kOpenLimit);
  const MediaValue<PictureSize> size = graph_.VideoSize();
  const MediaValue<int64_t> frames = graph_.Duration(MediaUnit::kFrames);
  if (!size.ok() || !frames.ok()) {
    const std::optional<ClipProblem> fileProblem = ClipFileProblem(clipPath);
    problem_ = fileProblem ? *fileProblem : PlaybackProblem(TakeEvents(), ElementInstalled);
    return;
  }
  size_ = size.value;
  frameCount_ = frames.value;
}

MediaValue<std::vector<uint8_t>> ClipFrames::PictureAt(int64_t frame) {
  using Picture = MediaValue<std::vector<uint8_t>>;
  stampTellsFrame_ = pictures_.SeekOf(frame) == FrameSeek{frame, 0};
  if (const MediaResult sought = SeekToShownFrame(graph_, pictures_, frame); !sought.ok()) {
    return Picture::Failure(sought.code);
  }
  if (const MediaResult settled = graph_.WaitUntilSettled(kSeekLimit); !settled.ok()) {
    return Picture::Failure(settled.code);
  }
  shownFrame_ = frame;
  return graph_.CurrentImage();
}

std::vector<MediaEvent> ClipFrames::TakeEvents() {
  const std::lock_guard lock(eventsLock_);
  return std::exchange(events_, {});
}

int64_t ClipFrames::ShownPosition() {
  // A picture reached from another's stamp carries no time stamp of its place: its frame tells it.
  const MediaValue<FrameRate> rate = graph_.VideoFrameRate();
  if (!stampTellsFrame_ && rate.ok()) {
    return MediaTimeFromNanoseconds(NanosecondsFromFrame(shownFrame_, rate.value));
  }
  return MediaTimeFromNanoseconds(graph_.Position(MediaUnit::kNanoseconds).value);
}

std::optional<RecordClock> ClipFrames::RecordedAtPosition(int64_t position) const {
  if (!recordStart_) return std::nullopt;
  return RecordedAt(*recordStart_, position);
}

}  // namespace halvo
