#!/usr/bin/env bash
# halvo-snapshot writing ten frames of a 640 x 480 clip against ten ffmpeg runs, and Save
# Current from the command to the success message with the share its decoding and encoding
# take; prints the medians and the ratios. Installs ffmpeg if it is missing: the benchmark is
# its only user.
#   bench/snapshot/run.sh [REPETITIONS]    (default 10)
set -euo pipefail
repetitions="${1:-10}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip snapshot_bench
clip="$work/walk.avi"
"$build/tools/clip_maker/halvo-make-clip" "$clip" --frames 300 --motion 0:299
echo "clip: 640 x 480, 300 frames at 30 fps, $(stat -c %s "$clip") bytes"

QT_QPA_PLATFORM=offscreen "$build/bench/snapshot/snapshot_bench" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/result.json" --benchmark_out_format=json "$clip"

python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[0]: r["real_time"]
          for r in runs if r.get("aggregate_name") == "median"}
tool, save, encode = median["SnapshotTool"], median["SaveCurrent"], median["DecodeAndEncode"]
ffmpeg = median.get("Ffmpeg")
print(f"median halvo-snapshot, 10 frames: {tool:.1f} ms" +
      (f"; 10 ffmpeg runs: {ffmpeg:.1f} ms" if ffmpeg else ""))
if ffmpeg:
    print(f"halvo-snapshot / ffmpeg = {tool / ffmpeg:.2f}  (goal <= 1.0)")
print(f"median Save Current, command to success message: {save:.2f} ms; "
      f"decoding and encoding the picture: {encode:.2f} ms ({100 * encode / save:.0f} %)")
PY
