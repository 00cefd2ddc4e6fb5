#include "recorder_config/settings_limits.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(ImpossibleCombination, NamesTheRuleTheDialogEnforces) {
  struct Case {
    RecordMode mode;
    const char* resolution;
    FrameRateMode rate;
    int clipMinutes, clipSeconds;
    std::string rule;  // empty: the dialog can produce it
  };
  const auto fps = FrameRateMode::FramesPerSecond, tpf = FrameRateMode::TimePerFrame;
  const auto mjpeg = RecordMode::MotionJpeg, mpeg4 = RecordMode::Mpeg4;
  const Case cases[] = {
      {mjpeg, "640x480", fps, 10, 0, ""},
      {mjpeg, "640x480", fps, 40, 0, ""},
      {mjpeg, "640x480", fps, 40, 1, "the longest Motion JPEG clip at 640x480 is 40:00"},
      {mjpeg, "1280x960", fps, 11, 0, "the longest Motion JPEG clip at 1280x960 is 10:00"},
      {mjpeg, "320x240", fps, 150, 0, ""},
      {mjpeg, "1280x960", tpf, 99, 0, ""},  // time per frame writes no clip length
      {mpeg4, "320x240", fps, 180, 0, ""},
      {mpeg4, "640x480", fps, 101, 0, "the longest MPEG4 clip at 640x480 is 100:00"},
      {mpeg4, "640x480", tpf, 10, 0, "time per frame exists only for Motion JPEG"},
      {mpeg4, "1280x960", fps, 10, 0, "MPEG4 does not record at 1280x960"},
      {mjpeg, "1360x1020", fps, 10, 0, "Motion JPEG does not record at 1360x1020"},
  };
  for (const Case& c : cases) {
    CameraSettings settings;
    settings.recordMode = c.mode;
    settings.recordResolution = c.resolution;
    settings.frameRateMode = c.rate;
    settings.clipMinutes = c.clipMinutes;
    settings.clipSeconds = c.clipSeconds;
    EXPECT_EQ(ImpossibleCombination(settings), c.rule) << c.resolution << " " << c.clipMinutes;
  }
  EXPECT_EQ(ImpossibleCombination(CameraSettings{}), "") << "the dialog's opening values";
}

}  // namespace
}  // namespace halvo
