#!/bin/bash
# Writes a day's card into FOLDER: CLIPS five-minute Motion JPEG clips at 30 fps (default 288,
# 00:00:00 to 24:00:00 without gaps), each named and record-named by its start time. Every
# third clip holds a four-second crossing of the object, at a place that moves from clip to
# clip; the others are still throughout. Still pictures are written once per clip
# (--share-stills), so a clip takes about 1.5 MB.
#   bench/day_card/make_card.sh FOLDER [CLIPS] [DATE]     (DATE as 2024_05_10)
# The clip maker is taken from $HALVO_BUILD_DIR (default build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
maker="${HALVO_BUILD_DIR:-$root/build}/tools/clip_maker/halvo-make-clip"
folder="${1:?usage: make_card.sh FOLDER [CLIPS] [DATE]}"
clips="${2:-288}"
date="${3:-2024_05_10}"
frames=$((5 * 60 * 30))

[[ -x "$maker" ]] || { echo "no clip maker at $maker (build halvo-make-clip)" >&2; exit 1; }
mkdir -p "$folder"
for ((i = 0; i < clips; i++)); do
  start=$((i * 5 * 60))
  name="$(printf '%s_%02d_%02d_%02d' "$date" $((start / 3600 % 24)) $((start / 60 % 60)) $((start % 60)))"
  motion=()
  if ((i % 3 == 0)); then
    from=$(((i * 997) % (frames - 120)))
    motion=(--motion "$from:$((from + 119))")
  fi
  echo "$folder/CAM_$name.avi" --frames "$frames" --share-stills --record-name "$name" "${motion[@]}"
done | xargs -P "$(nproc)" -L 1 "$maker"
