#!/usr/bin/env bash
# Plays in a real window: a virtual X display of its own (scripts/with-display), no audio device
# needed, a fresh data directory. Usage: play_in_window.sh VORNHOLLOW [PLAY OPTIONS...];
# PLAY_COMMAND names another command than play ("fly --window").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vornhollow=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under AddressSanitizer, without the leak check: the GL driver keeps allocations from modules it
# unloads before the report, which no suppression can name, and unwinding slowly enough to name
# them deadlocks inside the driver's compiler. Memory errors are still caught.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
read -ra command <<<"${PLAY_COMMAND:-play}"
"$here/../../../../scripts/with-display" "$vornhollow" "${command[@]}" --size 1280x720 --data-dir "$work/data" "$@"
