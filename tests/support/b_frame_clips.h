#pragma once

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/picture_compare.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace halvo {

// Clips whose video stream holds B-pictures, written by ffmpeg, and their pictures as ffmpeg's
// own decoder counts them: the reference for "frame N" in showing order.
struct BFrameEncoder {
  const char* name;
  const char* options;
};

inline void PrintTo(const BFrameEncoder& e, std::ostream* out) { *out << e.name; }

inline const BFrameEncoder kBFrameEncoders[] = {
    // B-pictures that show before the intra picture they follow in the file.
    {"Mpeg4OpenGroups", "-c:v mpeg4 -bf 2 -g 30 -q:v 3"},
    // B-pictures referenced by others, and groups that do not start with an IDR picture.
    {"H264OpenGroupsPyramid",
     "-c:v libx264 -bf 3 -x264-params open-gop=1:keyint=30:min-keyint=30:scenecut=0"},
};

// For INSTANTIATE_TEST_SUITE_P over kBFrameEncoders.
struct BFrameEncoderName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

inline bool FfmpegInstalled() { return std::filesystem::exists("/usr/bin/ffmpeg"); }

// Frames a second of the clips: at 30 the frames' start times are no whole nanoseconds, and a
// demuxer truncating them takes the start of some frames for the frame before.
inline constexpr int kBFrameClipRate = 30;

// 100 frames of 160 x 120 whose scene changes wholly every frame, written to folder/b.avi with
// every picture as ffmpeg decodes it beside it (f000.png ...). The clip's path, or an empty
// string when ffmpeg failed.
inline std::string MakeBFrameClip(const TempFolder& folder, const BFrameEncoder& encoder) {
  const std::string clip = folder / "b.avi";
  if (RunTool("ffmpeg -v error -y -f lavfi -i life=s=160x120:r=" + std::to_string(kBFrameClipRate) +
              ":ratio=0.3:seed=7:mold=10 -frames:v 100 -pix_fmt yuv420p " +
              std::string(encoder.options) + " " + clip)
              .status != 0 ||
      RunTool("ffmpeg -v error -i " + clip + " -vsync 0 -start_number 0 " + (folder / "f%03d.png"))
              .status != 0) {
    return {};
  }
  return clip;
}

// ffmpeg's picture of the frame of the clip made in folder.
inline QImage FfmpegFrame(const TempFolder& folder, int64_t frame) {
  char name[16];
  std::snprintf(name, sizeof name, "f%03d.png", static_cast<int>(frame));
  return LoadedImage(folder / name);
}

}  // namespace halvo
