#!/usr/bin/env bash
# ScanClip on a clip with 100000 index records against ffprobe listing the packet
# sizes and against a plain read of the same bytes, and halvo-clipinfo --sizes against the
# same ffprobe run as whole processes; prints the median ratios.
# Installs ffmpeg (for ffprobe) if it is missing: the benchmark is its only user.
#   bench/clip_scan/run.sh [REPETITIONS]    (default 10)
set -euo pipefail
repetitions="${1:-10}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip clip_scan_bench
clip="$work/long.avi"
"$build/tools/clip_maker/halvo-make-clip" --frames 100000 --width 16 --height 16 "$clip"
echo "clip: $(stat -c %s "$clip") bytes, 100000 index records"

"$build/bench/clip_scan/clip_scan_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/result.json" \
  --benchmark_out_format=json "$clip"

python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[0]: r["real_time"]
          for r in runs if r.get("aggregate_name") == "median"}
scan, plain, probe = median["ScanClip"], median["PlainRead"], median.get("Ffprobe")
sizes = median["ClipInfoSizes"]
print(f"median ScanClip {scan:.1f} us, plain read {plain:.1f} us, "
      f"halvo-clipinfo --sizes {sizes:.1f} us" + (f", ffprobe {probe:.1f} us" if probe else ""))
if probe:
    print(f"ffprobe / ScanClip = {probe / scan:.1f}  (goal >= 50)")
    print(f"ffprobe / halvo-clipinfo --sizes = {probe / sizes:.1f}  (goal >= 100)")
print(f"ScanClip / plain read = {scan / plain:.2f}  (goal <= 2)")
PY
