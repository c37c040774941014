#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays a window script with the installed program,
# which must find its scenes, config, sounds and fonts from where it stands: no source folder, no
# content variable. Usage: play_installed.sh BUILD_DIR SCRATCH_DIR SCRIPT
set -euo pipefail
build=$1 work=$2 script=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
unset VORNHOLLOW_CONTENT_DIR VORNHOLLOW_FONT_DIR
cd "$work"
"$here/window/play_in_window.sh" "$work/prefix/bin/vornhollow" --script "$script"
rm -rf "$work"
