#!/usr/bin/env bash
# Rebuilding the index of a 100000-frame clip cut short (its last frames and its index lost):
# halvo-clipinfo --sizes against ffprobe listing the packet sizes, whole processes; prints the
# median ratio.
# Installs ffmpeg (for ffprobe) if it is missing: the benchmark is its only user.
#   bench/index_rebuild/run.sh [REPETITIONS]    (default 5)
set -euo pipefail
repetitions="${1:-5}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip index_rebuild_bench
clip="$work/cut.avi"
"$build/tools/clip_maker/halvo-make-clip" --frames 100000 --width 16 --height 16 "$clip"
# The index takes 16 bytes a frame at the end; cut it and a little of the movie list off.
truncate -s $(( $(stat -c %s "$clip") - 100000 * 16 - 5000 )) "$clip"
echo "clip: $(stat -c %s "$clip") bytes, cut short before its index"

"$build/bench/index_rebuild/index_rebuild_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/result.json" \
  --benchmark_out_format=json "$clip"

python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[0]: r["real_time"]
          for r in runs if r.get("aggregate_name") == "median"}
sizes, probe, scan = median["ClipInfoSizes"], median["Ffprobe"], median["ScanClipRebuilt"]
print(f"median ScanClip (rebuilt) {scan:.1f} us, halvo-clipinfo --sizes {sizes:.1f} us, "
      f"ffprobe {probe:.1f} us")
print(f"ffprobe / halvo-clipinfo --sizes = {probe / sizes:.1f}  (goal >= 20)")
PY
