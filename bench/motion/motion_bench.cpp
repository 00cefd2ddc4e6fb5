// The motion search walk over a full index, and halvo-motion events against two peers on the
// same clips: halvo-clipinfo --sizes (the same scan, printing every size) on a long clip, and
// ffmpeg's scene-change filter (decoding every frame) on a short one.
//   halvo-bench-motion [benchmark flags] LONG_CLIP SHORT_CLIP
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "clip/motion_search.h"
#include "support/run_quietly.h"

namespace {

// A still clip's index: every slot the same size, so the walk reads all of them.
void Walk(benchmark::State& state) {
  auto index = std::make_unique<halvo::FrameIndex>();
  for (int slot = 0; slot < halvo::FrameIndex::size(); ++slot) index->Set(slot, 4000);
  const halvo::MotionSearchRequest request{.keyframeIndex = false,
                                           .forward = true,
                                           .duration = 100001,
                                           .position = 0,
                                           .levelText = u"5"};
  for (auto _ : state) {
    const auto found = halvo::SearchMotion(*index, request);
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: halvo-bench-motion [benchmark flags] LONG_CLIP SHORT_CLIP\n");
    return 2;
  }
  const std::string longClip = argv[1];
  const std::string shortClip = argv[2];
  benchmark::RegisterBenchmark("Walk", Walk)->Unit(benchmark::kMicrosecond);
  const auto process = [](const char* name, std::vector<std::string> args, int iterations) {
    halvo::RegisterProgramRun(name, std::move(args), iterations, benchmark::kMillisecond);
  };
  process("EventsLong", {HALVO_MOTION_TOOL, "events", longClip}, 20);
  process("ClipInfoSizesLong", {HALVO_CLIPINFO_TOOL, "--sizes", longClip}, 20);
  process("EventsShort", {HALVO_MOTION_TOOL, "events", shortClip}, 20);
  process("FfmpegSceneShort",
          {"/usr/bin/ffmpeg", "-v", "error", "-i", shortClip, "-vf",
           "select='gt(scene,0.05)',showinfo", "-f", "null", "-"},
          1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
