/*
 * Holds the longest clip per record mode and resolution, and uses it to judge whether a settings
 * value could have come from the dialog. ImpossibleCombination checks three rules in order: the
 * MPEG4 time-per-frame rule, the resolutions the mode offers, then the clip length. It returns the
 * first rule broken, as text.
 */
#include "recorder_config/settings_limits.h"

namespace halvo {
namespace {

struct ClipLimit {
  RecordMode mode;
  std::string_view resolution;
  int maxMinutes;
};

constexpr ClipLimit kClipLimits[] = {
    {RecordMode::MotionJpeg, "1280x960", 10}, {RecordMode::MotionJpeg, "640x480", 40},
    {RecordMode::MotionJpeg, "320x240", 150}, {RecordMode::Mpeg4, "640x480", 100},
    {RecordMode::Mpeg4, "320x240", 180},
};

std::string_view ModeName(RecordMode mode) {
  // Any mode other than Mpeg4 is named Motion JPEG.
  return mode == RecordMode::Mpeg4 ? "MPEG4" : "Motion JPEG";
}

}  // namespace

std::optional<int> MaxClipMinutes(RecordMode mode, std::string_view recordResolution) {
  for (const ClipLimit& limit : kClipLimits) {
    if (limit.mode == mode && limit.resolution == recordResolution) return limit.maxMinutes;
  }
  return std::nullopt;
}

std::string ImpossibleCombination(const CameraSettings& s) {
  const std::string mode(ModeName(s.recordMode));
  if (s.recordMode == RecordMode::Mpeg4 && s.frameRateMode == FrameRateMode::TimePerFrame) {
    return "time per frame exists only for Motion JPEG";
  }
  const std::optional<int> maxMinutes = MaxClipMinutes(s.recordMode, s.recordResolution);
  if (!maxMinutes) return mode + " does not record at " + s.recordResolution;
  // The limit itself is allowed: with a 10-minute limit, 10:00 passes but 10:01 fails.
  // Time-per-frame settings skip this check.
  if (s.frameRateMode == FrameRateMode::FramesPerSecond &&
      (s.clipMinutes > *maxMinutes || (s.clipMinutes == *maxMinutes && s.clipSeconds > 0))) {
    return "the longest " + mode + " clip at " + s.recordResolution + " is " +
           std::to_string(*maxMinutes) + ":00";
  }
  return {};
}

}  // namespace halvo
