#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "clip/motion_search.h"

namespace halvo {

// One forward search from frame 0 over a still clip's index (every slot the same size), so the
// walk reads every slot: the peer the motion benchmarks measure against.
inline void WalkStillIndex(benchmark::State& state, int64_t frames) {
  const FrameIndex index(std::vector<int32_t>(static_cast<size_t>(frames), 30000));
  const MotionSearchRequest request{.keyframeIndex = false,
                                    .forward = true,
                                    .duration = frames,
                                    .position = 0,
                                    .levelText = u"5"};
  for (auto _ : state) {
    const auto found = SearchMotion(index, request);
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace halvo
