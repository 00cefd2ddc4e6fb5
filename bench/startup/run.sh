#!/usr/bin/env bash
# Start-up of the player against gst-play-1.0 on the same clip, in one run under Xvfb: the wall
# time from starting the program to its first picture on the screen, and the CPU time of its
# first 3 s. Medians of RUNS (default 7) alternating runs, and the player's ratios.
# Usage: bench/startup/run.sh
set -euo pipefail

if [ -z "${HALVO_SCREEN_DIR:-}" ]; then
  screen_dir=$(mktemp -d)
  trap 'rm -rf "$screen_dir"' EXIT
  HALVO_SCREEN_DIR=$screen_dir xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $screen_dir" "$0" "$@"
  exit
fi

# Without the X video sinks gst-play-1.0 shows nothing; the benchmark is their only user.
source "$(dirname "$0")/../bench_setup.sh" gstreamer1.0-x halvo-player halvo-bench-first-picture
runs=${RUNS:-7}
seconds=3

# A solid magenta clip: its picture is told apart from everything else on the screen.
clip=$work/magenta.avi
gst-launch-1.0 -q videotestsrc pattern=solid-color foreground-color=0xffff00ff num-buffers=300 \
  ! video/x-raw,width=640,height=480,framerate=30/1 ! jpegenc ! avimux \
  ! filesink location="$clip"

measure() {
  "$build/bench/startup/halvo-bench-first-picture" "$HALVO_SCREEN_DIR/Xvfb_screen0" "$seconds" "$@"
}
for _ in $(seq "$runs"); do
  measure gst-play-1.0 --no-interactive "$clip" >>"$work/peer"
  measure "$build/src/halvo-player" "$clip" >>"$work/ours"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
peer_ms=$(cut -d' ' -f1 "$work/peer" | median)
ours_ms=$(cut -d' ' -f1 "$work/ours" | median)
peer_cpu=$(cut -d' ' -f2 "$work/peer" | median)
ours_cpu=$(cut -d' ' -f2 "$work/ours" | median)
awk -v pm="$peer_ms" -v om="$ours_ms" -v pc="$peer_cpu" -v oc="$ours_cpu" -v n="$runs" 'BEGIN {
  printf "medians of %d runs\n", n
  printf "start to first picture: gst-play-1.0 %.0f ms, player %.0f ms, ratio %.2f\n", pm, om, om / pm
  printf "CPU of the first 3 s:   gst-play-1.0 %.2f s, player %.2f s, ratio %.2f (goal <= 1.20)\n",
         pc, oc, oc / pc }'
