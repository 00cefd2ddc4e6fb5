#!/usr/bin/env bash
# halvo-motion sheet of 20 motion events in 5 clips (640 x 480, 30 s each, two motion stretches)
# against 20 runs of `ffmpeg -ss T -i CLIP -frames:v 1 OUT.jpg`, one per event of the sheet;
# prints the medians and the ratio. Installs ffmpeg if it is missing: the benchmark is its only
# user.
#   bench/sheet/run.sh [REPETITIONS]    (default 5)
set -euo pipefail
repetitions="${1:-5}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip halvo-motion
mkdir -p "$work/clips"
for n in 1 2 3 4 5; do
  "$build/tools/clip_maker/halvo-make-clip" "$work/clips/clip$n.avi" --frames 900 \
    --record-name "2024_05_10_08_0${n}_00" --motion $((n * 20)):$((n * 20 + 149)) \
    --motion $((n * 20 + 450)):$((n * 20 + 599))
done

python3 - "$build/tools/motion/halvo-motion" "$work" "$repetitions" <<'PY'
import json, statistics, subprocess, sys, time
motion, work, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
sheet = [motion, "sheet", f"{work}/clips", "--out", f"{work}/sheet.jpg"]

def timed(commands):
    start = time.perf_counter()
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000

tiles = [json.loads(line) for line in subprocess.run(
    sheet, check=True, capture_output=True, text=True).stdout.splitlines()]
peer = [["ffmpeg", "-v", "error", "-y", "-ss", f"{tile['seconds']:.3f}", "-i", tile["file"],
         "-frames:v", "1", f"{work}/peer{i}.jpg"] for i, tile in enumerate(tiles)]
print(f"{len(tiles)} events in {len({t['file'] for t in tiles})} clips")
ours, theirs = [], []
for _ in range(repetitions):  # interleaved, so both see the same load
    ours.append(timed([sheet]))
    theirs.append(timed(peer))
a, b = statistics.median(ours), statistics.median(theirs)
print(f"median halvo-motion sheet: {a:.0f} ms; {len(peer)} ffmpeg runs: {b:.0f} ms")
print(f"sheet / ffmpeg = {a / b:.2f}  (goal <= 0.5)")
PY
