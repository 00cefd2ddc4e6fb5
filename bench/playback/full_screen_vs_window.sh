#!/usr/bin/env bash
# CPU time of 1 x playback in full screen against the same playback in the window at its
# template size, on a private 1920 x 1080 Xvfb screen with a window manager; F11 is pressed as a
# user would once the window shows. Same report as cpu_vs_gst_play.sh (goal: ratio <= 1.5).
# Usage: full_screen_vs_window.sh CLIP PLAYER [ARGS...]
#   e.g. bench/playback/full_screen_vs_window.sh clip.avi build/src/halvo-player
# Environment: REPEAT (pairs, default 5), SCREEN (default 1920x1080).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,8p' "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
clip=$1
shift

# Full screen is the window manager's to grant; xdotool presses the key.
"$here/../../scripts/setup" openbox xdotool

# shellcheck source=bench/playback/xvfb_cpu.sh
source "$here/xvfb_cpu.sh"
results=$(mktemp)
trap 'rm -f "$results"; [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null; stop_xvfb' EXIT
start_xvfb "${SCREEN:-1920x1080}"
openbox >/dev/null 2>&1 &
wm_pid=$!

window=("$@" "$clip")
full=("$here/full_screen_player.sh" "$@" "$clip")
run_pairs "${REPEAT:-5}" window full "$results"
report_medians "$results" window "full screen"
