#!/usr/bin/env bash
# A shot is heard: plays shot_heard.script in a window with SDL's disk audio driver recording
# the output, then checks the recording (shot_heard_check): the enemy's fire from the right
# louder on the right, the player's own shot loud on both sides.
# Usage: shot_heard.sh VORNHOLLOW SHOT_HEARD_CHECK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" "$here/window/play_in_window.sh" "$1" \
  --scenes "$here/window/combat_feedback_scenes" --script "$here/shot_heard.script"
"$2" "$work/played.raw"
