#!/bin/bash
# The day's card in the window: makes the 288-clip card once (in FOLDER, default
# /tmp/halvo-day-card) and runs the benchmark on it.
#   bench/day_card/run.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${HALVO_BUILD_DIR:-$root/build}"
folder="${1:-/tmp/halvo-day-card}"
if [[ ! -d "$folder" ]] || (($(find "$folder" -name '*.avi' | wc -l) < 288)); then
  "$root/bench/day_card/make_card.sh" "$folder"
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bench/day_card/halvo-bench-day-card" "$folder"
