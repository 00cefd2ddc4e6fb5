// The index of a clip cut short, rebuilt from its movie list: halvo-clipinfo --sizes against
// ffprobe listing the packet sizes of the same file, whole process to whole process; and the
// scan alone in this process.
//   index_rebuild_bench [benchmark flags] CLIP
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "clip/clip_scanner.h"
#include "support/run_quietly.h"

namespace {

void Scan(benchmark::State& state, const std::string& path) {
  int entries = 0;
  for (auto _ : state) {
    const halvo::ScanResult result = halvo::ScanClip(path, false);
    if (result.indexSource != halvo::IndexSource::Rebuilt) {
      state.SkipWithError("the clip's index was not rebuilt");
      break;
    }
    entries = result.frameIndex.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = entries;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: index_rebuild_bench [benchmark flags] CLIP\n");
    return 2;
  }
  const std::string clip = argv[1];
  benchmark::RegisterBenchmark("ScanClipRebuilt", Scan, clip)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  halvo::RegisterSizeListingRuns(HALVO_CLIPINFO_TOOL, clip, 10);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
