#!/usr/bin/env bash
# A remembered window size no window can have (too large, zero, negative: an edited or damaged
# settings file) does not stop the start: the window opens at the default 1280x720 with a warning
# that names the size. Usage: remembered_size.sh VORNHOLLOW
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frame 2\nscreenshot %s/shot.png\n' "$work" >"$work/size.script"
for size in "100000 720" "0 600" "-5 -5"; do
  read -r width height <<<"$size"
  rm -rf "$work/data" "$work/shot.png"
  mkdir -p "$work/data"
  printf '{"display.width": %s, "display.height": %s}\n' "$width" "$height" >"$work/data/settings.json"
  code=0
  "$here/../../../scripts/with-display" "$program" play --data-dir "$work/data" --script "$work/size.script" \
    >"$work/log" 2>&1 || code=$?
  cat "$work/log"
  [ $code -eq 0 ] || { echo "remembered_size: ${width}x$height: exit $code" >&2; exit 1; }
  grep -q "warning: the remembered window size ${width}x$height .* the window opens at 1280x720" "$work/log" ||
    { echo "remembered_size: ${width}x$height: no warning naming it" >&2; exit 1; }
  # The picture's size from its PNG header: width and height, big-endian, from byte 16.
  read -r -a header <<<"$(od -An -tu1 -j16 -N8 "$work/shot.png")"
  shot_width=$(( (header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3] ))
  shot_height=$(( (header[4] << 24) | (header[5] << 16) | (header[6] << 8) | header[7] ))
  [ "${shot_width}x$shot_height" = 1280x720 ] ||
    { echo "remembered_size: ${width}x$height: the window is ${shot_width}x$shot_height" >&2; exit 1; }
done
echo "remembered_size: every impossible size fell back to 1280x720"
