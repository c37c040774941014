#!/usr/bin/env bash
# Plays in a real window: a virtual X display of its own (Xvfb picks a free number), no audio
# device needed (SDL's dummy driver unless SDL_AUDIODRIVER names another), a fresh data
# directory. Usage: play_in_window.sh VORNHOLLOW [PLAY OPTIONS...]; PLAY_COMMAND names another
# command than play ("fly --window").
set -euo pipefail
vornhollow=$1
shift
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "play_in_window: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset WAYLAND_DISPLAY
# Under AddressSanitizer, without the leak check: the GL driver keeps allocations from modules it
# unloads before the report, which no suppression can name, and unwinding slowly enough to name
# them deadlocks inside the driver's compiler. Memory errors are still caught.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
read -ra command <<<"${PLAY_COMMAND:-play}"
"$vornhollow" "${command[@]}" --size 1280x720 --data-dir "$work/data" "$@"
