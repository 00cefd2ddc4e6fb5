#!/usr/bin/env bash
# CPU time (user + system, all threads) of 1 x playback on a private Xvfb screen: gst-play-1.0
# against a player command on the same clip, in pairs run one after the other, several times.
# Prints the medians of the CPU seconds and of the per-pair ratios for the first 3 s, the first
# 10 s and seconds 3 to 13, once for the players alone and once with the X server's CPU added
# (the X server draws what both send it). Goals: first 10 s <= 1.0, seconds 3-13 <= 0.9.
# Usage: cpu_vs_gst_play.sh CLIP PLAYER [ARGS...]   (CLIP is appended to the player's arguments)
#   e.g. bench/playback/cpu_vs_gst_play.sh clip.avi build/src/halvo-player
# Environment: REPEAT (pairs, default 5), SCREEN (default 1280x1024).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,9p' "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
clip=$1
shift

# Without the X video sinks gst-play-1.0 falls back to a fake sink and shows nothing, which would
# make it a peer that does less work; the benchmark is their only user, so it installs them.
"$here/../../scripts/setup" gstreamer1.0-x

# shellcheck source=bench/playback/xvfb_cpu.sh
source "$here/xvfb_cpu.sh"
results=$(mktemp)
trap 'rm -f "$results"; stop_xvfb' EXIT
start_xvfb "${SCREEN:-1280x1024}"

peer=(gst-play-1.0 --no-interactive "$clip")
player=("$@" "$clip")
run_pairs "${REPEAT:-5}" peer player "$results"
report_medians "$results" gst-play-1.0 player
