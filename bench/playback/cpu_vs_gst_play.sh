#!/usr/bin/env bash
# CPU time (user + system, all threads) of 1 x playback on a private Xvfb screen: gst-play-1.0
# against a player command on the same clip, in pairs run one after the other, several times.
# Prints the medians of the CPU seconds and of the per-pair ratios for the first 3 s, the first
# 10 s and seconds 3 to 13, once for the players alone and once with the X server's CPU added.
# Usage: cpu_vs_gst_play.sh CLIP PLAYER [ARGS...]   (CLIP is appended to the player's arguments)
#   e.g. bench/playback/cpu_vs_gst_play.sh clip.avi build/src/halvo-player
# Environment: REPEAT (pairs, default 5), SCREEN (default 1280x1024), and PEER: a second player
# command line that takes gst-play-1.0's place (e.g. the player in full screen, see
# full_screen_vs_window.sh).
set -euo pipefail

[ $# -ge 2 ] || { sed -n '2,10p' "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
repeat=${REPEAT:-5}
screen=${SCREEN:-1280x1024}
clip=$1
shift

# Without the X video sinks gst-play-1.0 falls back to a fake sink and shows nothing, which would
# make it a peer that does less work; the benchmark is their only user, so it installs them.
"$here/../../scripts/setup" gstreamer1.0-x

# shellcheck source=bench/playback/xvfb_cpu.sh
source "$here/xvfb_cpu.sh"
start_xvfb "$screen"

peer=(gst-play-1.0 --no-interactive)
[ -n "${PEER:-}" ] && read -r -a peer <<<"$PEER"

results=$(mktemp)
trap 'rm -f "$results"; stop_xvfb' EXIT
for ((i = 0; i < repeat; i++)); do
  # Alternate who goes first, so that a change in the machine's load hits both alike.
  if ((i % 2 == 0)); then
    p=$(cpu_marks "${peer[@]}" "$clip")
    o=$(cpu_marks "$@" "$clip")
  else
    o=$(cpu_marks "$@" "$clip")
    p=$(cpu_marks "${peer[@]}" "$clip")
  fi
  echo "$p $o" >>"$results"
done
report_medians "$results" "${PEER_NAME:-gst-play-1.0}" "${PLAYER_NAME:-player}"
