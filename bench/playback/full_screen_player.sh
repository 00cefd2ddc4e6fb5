#!/usr/bin/env bash
# Runs a player command and presses F11 in its window once the window shows (xdotool, X11).
# The key is sent from a helper process, so that the command's CPU time is the player's own.
set -euo pipefail
(
  id=$(xdotool search --sync --name "Halvo AVI Player" | head -n 1)
  xdotool windowactivate --sync "$id" key --window "$id" F11
) >/dev/null 2>&1 &
exec "$@"
