#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "clip/record_time.h"
#include "clip/video_pictures.h"
#include "common/clip_problem.h"
#include "platform/media/gst_media_graph.h"

namespace halvo {

// Chosen frames of one clip, sought and decoded by the player's media graph (sound to a fake
// sink, no display). Only the frames asked for are decoded. Frames count in showing order, as a
// decoder playing the clip from its start counts them, also in streams with B-pictures.
class ClipFrames {
 public:
  explicit ClipFrames(const std::string& clipPath);

  // Whether the clip plays: it has a picture size and a length in frames.
  bool playable() const { return frameCount_.has_value(); }
  int64_t frameCount() const { return frameCount_.value_or(0); }
  // Why a clip that is not playable cannot be played: the file's own problem, else the decoders
  // and parsers the media graph missed (with the packages that bring them), else its error.
  const ClipProblem& problem() const { return problem_; }
  PictureSize size() const { return size_; }

  // The picture at the frame as a packed bitmap (see MediaGraph::CurrentImage).
  MediaValue<std::vector<uint8_t>> PictureAt(int64_t frame);
  // The media time of the picture last sought, in 100 ns units, counted in showing order.
  int64_t ShownPosition();
  // The wall-clock time of the picture at that media time, when the clip's record date
  // carries a time.
  std::optional<RecordClock> RecordedAtPosition(int64_t position) const;

 private:
  std::vector<MediaEvent> TakeEvents();

  std::mutex eventsLock_;
  std::vector<MediaEvent> events_;  // from the pipeline's threads until the clip settles
  GstMediaGraph graph_;
  VideoPictures pictures_;
  bool stampTellsFrame_ = true;  // the picture last sought was sought by its own stamp
  int64_t shownFrame_ = 0;       // the frame last shown
  std::optional<RecordClock> recordStart_;
  PictureSize size_;
  std::optional<int64_t> frameCount_;
  ClipProblem problem_;
};

}  // namespace halvo
