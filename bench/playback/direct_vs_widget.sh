#!/usr/bin/env bash
# CPU time of 1 x playback with the pictures going straight to the X server through shared memory
# against the same player painting them in its widget (HALVO_VIDEO_OUTPUT=widget), on a private
# Xvfb screen, in pairs. Same report as cpu_vs_gst_play.sh.
# Usage: direct_vs_widget.sh CLIP PLAYER [ARGS...]
#   e.g. bench/playback/direct_vs_widget.sh clip.avi build/src/halvo-player
# Environment: REPEAT (pairs, default 5), SCREEN (default 1280x1024).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,7p' "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
clip=$1
shift

# shellcheck source=bench/playback/xvfb_cpu.sh
source "$here/xvfb_cpu.sh"
results=$(mktemp)
trap 'rm -f "$results"; stop_xvfb' EXIT
start_xvfb "${SCREEN:-1280x1024}"

widget=(env HALVO_VIDEO_OUTPUT=widget "$@" "$clip")
direct=("$@" "$clip")
run_pairs "${REPEAT:-5}" widget direct "$results"
report_medians "$results" widget direct
