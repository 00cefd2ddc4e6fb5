// The motion search walk over a 100000-frame index, and halvo-motion events against two peers on
// the same clips: halvo-clipinfo --sizes (the same scan, printing every size) on a long and a
// five-hour clip, and ffmpeg's scene-change filter (decoding every frame) on a short one.
//   halvo-bench-motion [benchmark flags] LONG_CLIP SHORT_CLIP FIVE_HOUR_CLIP
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_quietly.h"
#include "support/still_walk.h"

namespace {

void Walk(benchmark::State& state) { halvo::WalkStillIndex(state, 100000); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: halvo-bench-motion [benchmark flags] LONG_CLIP SHORT_CLIP "
                 "FIVE_HOUR_CLIP\n");
    return 2;
  }
  const std::string longClip = argv[1];
  const std::string shortClip = argv[2];
  const std::string fiveHourClip = argv[3];
  benchmark::RegisterBenchmark("Walk", Walk)->Unit(benchmark::kMicrosecond);
  const auto process = [](const char* name, std::vector<std::string> args, int iterations) {
    halvo::RegisterProgramRun(name, std::move(args), iterations, benchmark::kMillisecond);
  };
  process("EventsLong", {HALVO_MOTION_TOOL, "events", longClip}, 20);
  process("ClipInfoSizesLong", {HALVO_CLIPINFO_TOOL, "--sizes", longClip}, 20);
  process("EventsFiveHours", {HALVO_MOTION_TOOL, "events", fiveHourClip}, 10);
  process("ClipInfoSizesFiveHours", {HALVO_CLIPINFO_TOOL, "--sizes", fiveHourClip}, 10);
  process("EventsShort", {HALVO_MOTION_TOOL, "events", shortClip}, 20);
  process("FfmpegSceneShort",
          {"/usr/bin/ffmpeg", "-v", "error", "-i", shortClip, "-vf",
           "select='gt(scene,0.05)',showinfo", "-f", "null", "-"},
          1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
