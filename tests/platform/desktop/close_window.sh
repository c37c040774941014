#!/usr/bin/env bash
# Closing the window while a player plays: SDL turns the TERM signal into its quit event, the one
# the window's close button sends. The program ends cleanly, with exit code 0, and has saved the
# settings with the window's size and every setting's default. With a SCRIPT, the window plays it
# and is closed while the script waits inside a level: the wait ends at once, the program says
# where the script stopped, exits with 1 and has saved as a player's closing saves.
# Usage: close_window.sh VORNHOLLOW [SCRIPT] (it plays itself through play_in_window.sh, which
# calls it back as the program with the play options).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != "play" ]; then
  export CLOSE_WINDOW_PROGRAM=$1 CLOSE_WINDOW_SCRIPT=${2:-}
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
script=${CLOSE_WINDOW_SCRIPT:-}
ready="Ad Loaded" # the main menu's banner has loaded: the window's loop is running
expected=0
if [ -n "$script" ]; then
  set -- "$@" --script "$script"
  ready="Equiped" # the level's player holds a gun: the script is in its wait
  expected=1
fi
"$program" "$@" --size 900x600 >"$log" 2>&1 &
game=$!
# Waits of their own bounded by time: the program may start slowly on a loaded machine.
deadline=$((SECONDS + 60))
until grep -q "$ready" "$log" || ! kill -0 $game 2>/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
grep -q "$ready" "$log" || { echo "close_window: \"$ready\" never came" >&2; cat "$log" >&2; exit 1; }
sleep 0.5 # into the loop of frames
closed=$(date +%s%N)
kill -TERM $game
# Within a second on an idle machine; the bound leaves room for a loaded one, and still fails a
# program that plays on to the end of its frames.
deadline=$((SECONDS + 10))
while kill -0 $game 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.02; done
if kill -0 $game 2>/dev/null; then
  kill -KILL $game
  echo "close_window: the program did not end when its window was closed" >&2
  exit 1
fi
code=0
wait $game || code=$?
echo "close_window: ended $(( ($(date +%s%N) - closed) / 1000000 )) ms after TERM"
cat "$log"
[ $code -eq $expected ] || { echo "close_window: the program ended with exit code $code, not $expected" >&2; exit 1; }
if [ -n "$script" ]; then
  grep -q "$(basename "$script"):[0-9]*: the window was closed; the script stopped here" "$log" ||
    { echo "close_window: the program did not say where the script stopped" >&2; exit 1; }
fi
grep -q '"display.width": *900' "$data/settings.json" ||
  { echo "close_window: the window's size was not saved:" >&2; cat "$data/settings.json" >&2; exit 1; }
# Every setting of the window is there for the player to find, with its default.
for setting in display.maxFps audio.volume input.captureMouse input.mouseSensitivity 'input.axis.Move X'; do
  grep -q "\"$setting\"" "$data/settings.json" ||
    { echo "close_window: the settings lack \"$setting\"" >&2; exit 1; }
done
# The main menu has written the progress record; a level writes it when it ends, closed or not.
[ -n "$script" ] || [ -s "$data/a.bin" ] || { echo "close_window: no saved progress" >&2; exit 1; }
echo "close_window: closed cleanly, settings saved"
