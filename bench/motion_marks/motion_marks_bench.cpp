// The seek bar's motion marks of a 100 000-frame clip (goal: a median of at most 1 ms on the UI
// thread), against the peer of one forward search that walks the whole index.
//   halvo-bench-motion-marks [benchmark flags]
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "clip/motion_events.h"
#include "controls/seek_marks.h"
#include "support/still_walk.h"

namespace {

constexpr int64_t kFrames = 100000;
constexpr int32_t kSeekScale = 10000;

// A still scene whose frame sizes wobble by less than the lowest level's threshold, with a
// moving object every 5 000 frames for 250 frames: 20 stretches of sizes thousands of bytes
// apart from the still ones and from each other.
halvo::FrameIndex RecordingIndex() {
  std::vector<int32_t> sizes(kFrames);
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> wobble(-40, 40);
  std::uniform_int_distribution<int32_t> motion(2000, 12000);
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool moving = frame % 5000 >= 2500 && frame % 5000 < 2750;
    sizes[frame] = 30000 + wobble(random) + (moving ? motion(random) : 0);
  }
  return halvo::FrameIndex(std::move(sizes));
}

// Events at the typed level, their seek-scale values and the columns of a 600-pixel bar.
void Marks(benchmark::State& state) {
  const halvo::FrameIndex index = RecordingIndex();
  const std::u16string level = std::u16string(1, u'0' + state.range(0));
  size_t marks = 0;
  for (auto _ : state) {
    const std::vector<int64_t> events = halvo::MotionEvents(index, false, kFrames, level);
    const std::vector<int32_t> values = halvo::SeekScaleMarks(events, kFrames, kSeekScale);
    const std::vector<int> columns = halvo::MarkColumns(values, kSeekScale, 11, 578);
    marks = columns.size();
    benchmark::DoNotOptimize(columns.data());
  }
  state.counters["marks"] = static_cast<double>(marks);
}

void Walk(benchmark::State& state) { halvo::WalkStillIndex(state, kFrames); }

}  // namespace

BENCHMARK(Marks)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(Walk)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
