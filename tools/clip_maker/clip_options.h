#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvo {

enum class VideoKind { Mjpeg, Mpeg4 };

// Frames from..to (inclusive) during which the object crosses the scene.
struct MotionStretch {
  int from = 0;
  int to = 0;
};

// Everything the clip maker can vary in a recorder-style clip.
struct ClipOptions {
  int frames = 90;
  uint32_t scale = 1;
  uint32_t rate = 30;
  int width = 640;
  int height = 480;
  VideoKind kind = VideoKind::Mjpeg;
  int keyframeEvery = 30;
  bool audio = false;
  // Bytes written after the "REC\" marker; no marker at all when empty.
  std::optional<std::string> recordName = std::string("2012_06_22_15_30_45");
  // The object crosses the scene in each stretch; it is absent outside them.
  std::vector<MotionStretch> motion;
  std::optional<uint32_t> moviAt;
  // Written as OpenDML (AVI 2.0): at most this many frames per RIFF list, each movie list
  // followed by its standard index, one super index, and no old-style index.
  std::optional<int> openDmlFrames;
  // Each distinct picture is written once; the index records of its repeats point at it.
  bool shareStills = false;
  bool extraMarkers = false;
  uint64_t truncate = 0;
  // Written as the first RIFF list's size in place of its real one.
  std::optional<uint32_t> riffSize;
};

}  // namespace halvo
