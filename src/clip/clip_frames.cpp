#include "clip/clip_frames.h"

#include "clip/clip_file_check.h"
#include "clip/clip_record_start.h"
#include "platform/media/gst_decoder_check.h"
#include "platform/media/playback_problem.h"

namespace halvo {

ClipFrames::ClipFrames(const std::string& clipPath)
    : graph_(nullptr, GstMediaGraphOptions{.fakeAudio = true}),
      recordStart_(ClipRecordStart(clipPath)) {
  graph_.Open(clipPath);
  const MediaValue<PictureSize> size = graph_.VideoSize();
  const MediaValue<int64_t> frames = size.ok() && graph_.SetTimeFormat(TimeFormat::kFrame).ok()
                                         ? graph_.Duration()
                                         : MediaValue<int64_t>::Failure(kMediaNotReady);
  if (!frames.ok()) {
    const std::optional<ClipProblem> fileProblem = ClipFileProblem(clipPath);
    problem_ = fileProblem ? *fileProblem : PlaybackProblem(graph_.PollEvents(), ElementInstalled);
    return;
  }
  size_ = size.value;
  frameCount_ = frames.value;
}

MediaValue<std::vector<uint8_t>> ClipFrames::PictureAt(int64_t frame) {
  using Picture = MediaValue<std::vector<uint8_t>>;
  if (const MediaResult sought = graph_.SeekTo(frame); !sought.ok()) {
    return Picture::Failure(sought.code);
  }
  if (const MediaResult settled = graph_.StopWhenReady(); !settled.ok()) {
    return Picture::Failure(settled.code);
  }
  return graph_.CurrentImage();
}

int64_t ClipFrames::ShownPosition() {
  graph_.SetTimeFormat(TimeFormat::kMediaTime);
  const int64_t position = graph_.CurrentPosition().value;
  graph_.SetTimeFormat(TimeFormat::kFrame);
  return position;
}

std::optional<RecordClock> ClipFrames::RecordedAtPosition(int64_t position) const {
  if (!recordStart_) return std::nullopt;
  return RecordedAt(*recordStart_, position);
}

}  // namespace halvo
