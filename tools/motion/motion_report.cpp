/*
 * Loads recorder clips into one shared FrameIndex and turns motion searches on it into JSON
 * reports. Load validates a clip: it must be readable and AVI, have a frame count from its headers
 * or the caller, and have a movie list. Load then replaces index_, so each Search or Events call
 * works on the clip it has just loaded, and a reused reporter holds only the last clip. Search
 * reproduces one button press. Events lists every frame the forward search visits and, on request,
 * the stretches of motion, each placed by frame, seconds and recorded time.
 */
#include "motion_report.h"

#include <cmath>

#include "clip/clip_length.h"
#include "clip/clip_scanner.h"
#include "clip/motion_events.h"
#include "clip/motion_search.h"
#include "clip/record_time.h"
#include "language/text.h"

namespace halvo {

// What Load learns of a clip besides its index: header info, length, the frame count actually
// used, the record date text, and the start clock parsed from it when that text parses.
struct MotionReporter::Clip {
  ClipInfo info;
  ClipLength length;
  int64_t frames = 0;
  std::string recordDate;
  std::optional<RecordClock> recordStart;
};

Json ErrorReport(const std::string& path, const std::string& error) {
  Json out;
  out["file"] = path;
  out["error"] = error;
  return out;
}

std::optional<MotionReporter::Clip> MotionReporter::Load(const std::string& clipPath,
                                                         std::optional<int64_t> frames,
                                                         std::string& error) {
  Clip clip;
  const std::optional<ClipLength> length = ReadClipLength(clipPath);
  // Both the length read and the index-kind probe must succeed before the file is scanned, and
  // either failure gives the same message.
  if (!length || !ProbeIndexKind(clipPath, clip.info)) {
    error = "the file cannot be opened for reading";
    return std::nullopt;
  }
  if (!length->isAvi) {
    error = "not an AVI clip: the file does not start with RIFF AVI";
    return std::nullopt;
  }
  clip.length = *length;
  // A caller's frame count overrides the header's. Whichever is used must be at least 1.
  if (!frames) frames = length->frames;
  if (!frames || *frames < 1) {
    error = "the clip's headers give no frame count (--frames gives one)";
    return std::nullopt;
  }
  clip.frames = *frames;

  ScanResult scan = ScanClip(clipPath, clip.info.keyframeIndex);
  // index_ is replaced before the checks below, so after a failed load it holds this scan's result
  // and no longer the previous clip's index.
  index_ = std::move(scan.frameIndex);
  if (!scan.opened) {
    error = "the file cannot be opened for reading";
    return std::nullopt;
  }
  if (!scan.recordDatePane) {
    error = "not a clip: no movie list (\"movi\") found";
    return std::nullopt;
  }
  ApplyScanResult(scan, clip.info);
  clip.recordDate = ToUtf8(*scan.recordDatePane);
  // recordStart stays empty when the date text does not parse, and Events then gives no
  // recordedAt.
  clip.recordStart = RecordStartTime(clip.info.recordDateText);
  return clip;
}

std::optional<Json> MotionReporter::Search(const std::string& clipPath,
                                           const SearchOptions& options, std::string& usageError) {
  std::string error;
  const std::optional<Clip> clip = Load(clipPath, options.frames, error);
  if (!clip) return ErrorReport(clipPath, error);
  // Only the upper end is checked here, because the option's own check already rules out negative
  // frames.
  if (options.from >= clip->frames) {
    usageError = "--from " + std::to_string(options.from) + " is past the end of " + clipPath +
                 " (" + std::to_string(clip->frames) + " frames)";
    return std::nullopt;
  }
  // SearchMotion takes the level as UTF-16 text, in the form the player reads it.
  const std::u16string level = FromUtf8(std::to_string(options.level));
  const std::optional<MotionSearchOutcome> found =
      SearchMotion(index_, {.keyframeIndex = clip->info.keyframeIndex,
                            .forward = !options.backward,
                            .duration = clip->frames,
                            .position = options.from,
                            .levelText = level});
  Json out;
  out["file"] = clipPath;
  out["keyframeIndex"] = clip->info.keyframeIndex;
  out["frames"] = clip->frames;
  out["from"] = options.from;
  out["level"] = options.level;
  out["direction"] = options.backward ? "backward" : "forward";
  out["target"] = found->target;  // Load gives a positive frame count, so a search runs
  out["finished"] = found->finished;
  return out;
}

Json MotionReporter::Events(const std::string& clipPath, const EventsOptions& options) {
  std::string error;
  const std::optional<Clip> clip = Load(clipPath, options.frames, error);
  if (!clip) return ErrorReport(clipPath, error);
  // Without a frame rate, every place has null seconds and no recordedAt.
  const std::optional<double> rate = clip->length.frameRate;
  Json out;
  out["file"] = clipPath;
  out["frames"] = clip->frames;
  out["frameRate"] = rate ? Json(*rate) : Json(nullptr);
  out["recordDate"] = clip->recordDate;
  out["keyframeIndex"] = clip->info.keyframeIndex;
  out["level"] = options.level;
  // Milliseconds are as fine as a user needs to find the place.
  const auto place = [&](int64_t frame) {
    // For example, frame 100 at 30 fps is 3.33333 s, which becomes 3333.33, rounds to 3333 and
    // divides back to 3.333.
    const Json seconds =
        rate ? Json(std::round(static_cast<double>(frame) / *rate * 1000.0) / 1000.0)
             : Json(nullptr);
    Json at{{"frame", frame}, {"seconds", seconds}};
    if (rate && clip->recordStart) {
      at["recordedAt"] = IsoRecordText(RecordedAtFrame(*clip->recordStart, frame, *rate));
    }
    return at;
  };
  const std::u16string level = FromUtf8(std::to_string(options.level));
  out["events"] = Json::array();
  for (const int64_t frame : MotionEvents(index_, clip->info.keyframeIndex, clip->frames, level)) {
    out["events"].push_back(place(frame));
  }
  // Spans come from the same index and level as the events, so both lists describe the same
  // search.
  if (options.spans) {
    out["spans"] = Json::array();
    for (const MotionSpan& span :
         MotionSpans(index_, clip->info.keyframeIndex, clip->frames, level)) {
      out["spans"].push_back({{"start", place(span.start)}, {"end", place(span.end)}});
    }
  }
  return out;
}

}  // namespace halvo
