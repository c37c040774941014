#!/usr/bin/env bash
# Plays in a real window: a virtual X display of its own (scripts/with-display: no audio device
# needed, no leak check under AddressSanitizer), a fresh data directory.
# Usage: play_in_window.sh VORNHOLLOW [PLAY OPTIONS...]; PLAY_COMMAND names another command than
# play ("fly --window").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vornhollow=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -ra command <<<"${PLAY_COMMAND:-play}"
"$here/../../../../scripts/with-display" "$vornhollow" "${command[@]}" --size 1280x720 --data-dir "$work/data" "$@"
