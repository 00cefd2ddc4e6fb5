#!/usr/bin/env bash
# halvo-export of 18000 frames (10 minutes at 30 fps, with sound) out of a longer clip against
# `ffmpeg -ss … -to … -c copy` of the same span, and against `cp` of as many bytes as the export
# writes; each run writes a new file in the same folder. Prints the medians and the ratios.
# Installs ffmpeg if it is missing: the benchmark is its only user.
#   bench/export/run.sh [REPETITIONS]    (default 5)
set -euo pipefail
repetitions="${1:-5}"
source "$(dirname "$0")/../bench_setup.sh" ffmpeg halvo-make-clip halvo-export
clip="$work/long.avi"
# 12 minutes; the span starts a minute in.
"$build/tools/clip_maker/halvo-make-clip" "$clip" --frames 21600 --audio --motion 3000:3600 \
  --motion 12000:12900
echo "clip: $(stat -c %s "$clip") bytes, 21600 frames"

python3 - "$build/tools/export/halvo-export" "$clip" "$work" "$repetitions" <<'PY'
import os, statistics, subprocess, sys, time
export, clip, work, repetitions = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def timed(command, out):
    if os.path.exists(out):
        os.remove(out)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000

ours_out, ffmpeg_out, cp_out = f"{work}/ours.avi", f"{work}/ffmpeg.avi", f"{work}/cp.bin"
ours_cmd = [export, clip, "--out", ours_out, "--frames", "1800:19800"]
ffmpeg_cmd = ["ffmpeg", "-v", "error", "-y", "-ss", "60", "-to", "660", "-i", clip,
              "-map", "0", "-c", "copy", ffmpeg_out]
# The clip maker writes frame by frame; the file cp copies is written at once. Written the same
# way, both lie in the page cache alike, which costs a copy from them much less.
with open(clip, "rb") as made:
    data = made.read()
with open(f"{clip}.new", "wb") as rewritten:
    rewritten.write(data)
os.replace(f"{clip}.new", clip)
timed(ours_cmd, ours_out)
# cp copies a file of exactly the export's size.
size = os.path.getsize(ours_out)
with open(clip, "rb") as source, open(f"{work}/same_bytes.bin", "wb") as target:
    target.write(source.read(size))
cp_cmd = ["cp", f"{work}/same_bytes.bin", cp_out]
ours, ffmpeg, cp = [], [], []
for _ in range(repetitions):  # interleaved, so all three see the same load
    ours.append(timed(ours_cmd, ours_out))
    ffmpeg.append(timed(ffmpeg_cmd, ffmpeg_out))
    cp.append(timed(cp_cmd, cp_out))
a, b, c = statistics.median(ours), statistics.median(ffmpeg), statistics.median(cp)
print(f"export: {size} bytes; ffmpeg's copy: {os.path.getsize(ffmpeg_out)} bytes")
print(f"median halvo-export {a:.0f} ms, ffmpeg -c copy {b:.0f} ms, cp {c:.0f} ms")
print(f"halvo-export / ffmpeg = {a / b:.2f}  (goal <= 1.0)")
print(f"halvo-export / cp = {a / c:.2f}  (goal <= 1.5)")
PY
