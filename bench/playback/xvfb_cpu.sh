# CPU sampling of players on a private Xvfb screen, shared by the playback CPU scripts.
#   source xvfb_cpu.sh; start_xvfb 1280x1024; run_pairs N PEER_ARRAY PLAYER_ARRAY FILE;
#   report_medians FILE PEER_NAME PLAYER_NAME

ticks=$(getconf CLK_TCK)

# CPU ticks (user + system) of a process so far.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  # Fields after the parenthesised name: utime is the 12th, stime the 13th.
  echo "${stat##*) }" | awk '{ print $12 + $13 }'
}

# Starts an X server of its own (free display number, so that we know its process and can add
# the drawing it does for the players) and sets DISPLAY.
start_xvfb() {
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# Runs a command for 13 s and prints its CPU seconds after 3, 10 and 13 s, then the X server's
# CPU seconds over the same spans.
cpu_marks() {
  local x0 pid marks=() xmarks=() wait_for
  x0=$(cpu_ticks "$xvfb_pid")
  "$@" >/dev/null 2>&1 &
  pid=$!
  for wait_for in 3 7 3; do
    sleep "$wait_for"
    marks+=("$(cpu_ticks "$pid")")
    xmarks+=($(($(cpu_ticks "$xvfb_pid") - x0)))
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "${marks[*]} ${xmarks[*]}" | awk -v t="$ticks" '{ for (i = 1; i <= NF; i++) printf "%.2f ", $i / t }'
}

# Runs the two commands (names of arrays) N times each, alternating who goes first so that a
# change in the machine's load hits both alike; one line per pair into FILE.
run_pairs() {
  local -n peer_command=$2 player_command=$3
  local i p o
  for ((i = 0; i < $1; i++)); do
    if ((i % 2 == 0)); then
      p=$(cpu_marks "${peer_command[@]}")
      o=$(cpu_marks "${player_command[@]}")
    else
      o=$(cpu_marks "${player_command[@]}")
      p=$(cpu_marks "${peer_command[@]}")
    fi
    echo "$p $o" >>"$4"
  done
}

# FILE holds one line per pair: the peer's six marks, then the player's.
report_medians() {
  awk -v peer="$2" -v player="$3" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function spans(o) {  # first 3 s, first 10 s, seconds 3 to 13, then each with the X server
      s[1] = $(o + 1); s[2] = $(o + 2); s[3] = $(o + 3) - $(o + 1)
      s[4] = s[1] + $(o + 4); s[5] = s[2] + $(o + 5); s[6] = s[3] + $(o + 6) - $(o + 4)
    }
    {
      n++
      spans(0); for (k = 1; k <= 6; k++) { pv[k, n] = s[k] }
      spans(6); for (k = 1; k <= 6; k++) { ov[k, n] = s[k]; r[k, n] = pv[k, n] > 0 ? s[k] / pv[k, n] : 0 }
    }
    END {
      split("first 3 s|first 10 s|seconds 3-13|first 3 s, with X server|first 10 s, with X server|seconds 3-13, with X server", name, "|")
      printf "%d pairs, medians of CPU seconds and of the per-pair ratios\n", n
      printf "  %-28s %12s %12s  %s\n", "", player, peer, "ratio"
      for (k = 1; k <= 6; k++) {
        for (i = 1; i <= n; i++) { a[i] = ov[k, i]; b[i] = pv[k, i]; c[i] = r[k, i] }
        printf "  %-28s %12.2f %12.2f  %.2f\n", name[k], median(a, n), median(b, n), median(c, n)
      }
    }' "$1"
}
