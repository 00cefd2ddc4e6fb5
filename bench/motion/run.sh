#!/usr/bin/env bash
# The motion search walk over 100000 slots, halvo-motion events against halvo-clipinfo --sizes
# on a 100000-frame clip and on a 540000-frame clip (five hours at 30 fps), and against ffmpeg's
# scene filter on a 3000-frame 640 x 480 clip with motion; prints the medians and ratios.
# Installs ffmpeg if it is missing.
#   bench/motion/run.sh [REPETITIONS]    (default 5)
set -euo pipefail
repetitions="${1:-5}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip halvo-bench-motion
maker="$build/tools/clip_maker/halvo-make-clip"
"$maker" --frames 100000 --width 16 --height 16 --motion 40000:40999 "$work/long.avi"
"$maker" --frames 3000 --motion 1000:1499 "$work/short.avi"
# Both tools read only the headers and the index, so the still picture is stored once.
"$maker" --frames 540000 --width 16 --height 16 --motion 100000:100999 --motion 400000:400999 \
  --share-stills "$work/five-hours.avi"

"$build/bench/motion/halvo-bench-motion" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/result.json" \
  --benchmark_out_format=json "$work/long.avi" "$work/short.avi" "$work/five-hours.avi"

python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[0]: (r["real_time"], r["time_unit"])
          for r in runs if r.get("aggregate_name") == "median"}
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ms = {name: t * scale[unit] for name, (t, unit) in median.items()}
print(f"walk over 100000 slots: median {ms['Walk']:.3f} ms  (goal <= 1 ms)")
print(f"events / clipinfo --sizes on 100000 frames = "
      f"{ms['EventsLong']:.1f} / {ms['ClipInfoSizesLong']:.1f} ms = "
      f"{ms['EventsLong'] / ms['ClipInfoSizesLong']:.2f}  (goal <= 1.2)")
print(f"events / clipinfo --sizes on 540000 frames = "
      f"{ms['EventsFiveHours']:.1f} / {ms['ClipInfoSizesFiveHours']:.1f} ms = "
      f"{ms['EventsFiveHours'] / ms['ClipInfoSizesFiveHours']:.2f}  (goal <= 1.2)")
if "FfmpegSceneShort" in ms:
    print(f"ffmpeg scene filter / events on 3000 frames = "
          f"{ms['FfmpegSceneShort']:.0f} / {ms['EventsShort']:.2f} ms = "
          f"{ms['FfmpegSceneShort'] / ms['EventsShort']:.0f} times faster")
PY
