#!/usr/bin/env bash
# Closing the window while a player plays: SDL turns the TERM signal into its quit event, the one
# the window's close button sends. The program ends cleanly, with exit code 0, and has saved the
# settings with the window's size and every setting's default. Usage: close_window.sh VORNHOLLOW (it plays itself through
# play_in_window.sh, which calls it back as the program with the play options).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != "play" ]; then
  export CLOSE_WINDOW_PROGRAM=$1
  exec "$here/window/play_in_window.sh" "$here/close_window.sh"
fi
program=$CLOSE_WINDOW_PROGRAM
data=
args=("$@")
for ((i = 0; i < ${#args[@]} - 1; i++)); do
  [ "${args[i]}" = "--data-dir" ] && data=${args[i + 1]}
done
[ -n "$data" ] || { echo "close_window: no --data-dir among the options" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$program" "$@" --size 900x600 >"$log" 2>&1 &
game=$!
# The main menu's banner has loaded: the window's loop is running.
for _ in $(seq 600); do
  grep -q "Ad Loaded" "$log" && break
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
grep -q "Ad Loaded" "$log" || { echo "close_window: the main menu never came up" >&2; cat "$log" >&2; exit 1; }
kill -TERM $game
for _ in $(seq 300); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
if kill -0 $game 2>/dev/null; then
  kill -KILL $game
  echo "close_window: the program did not end when its window was closed" >&2
  exit 1
fi
code=0
wait $game || code=$?
cat "$log"
[ $code -eq 0 ] || { echo "close_window: the program ended with exit code $code" >&2; exit 1; }
grep -q '"display.width": *900' "$data/settings.json" ||
  { echo "close_window: the window's size was not saved:" >&2; cat "$data/settings.json" >&2; exit 1; }
# Every setting of the window is there for the player to find, with its default.
for setting in display.maxFps audio.volume input.captureMouse input.mouseSensitivity 'input.axis.Move X'; do
  grep -q "\"$setting\"" "$data/settings.json" ||
    { echo "close_window: the settings lack \"$setting\"" >&2; exit 1; }
done
[ -s "$data/a.bin" ] || { echo "close_window: no saved progress" >&2; exit 1; }
echo "close_window: closed cleanly, settings saved"
