#!/usr/bin/env bash
# Sets up, builds the acquisition program Orvix with its driver plug-ins and starts it online with
# the sample survey configuration: a simulated vessel with position, motion, multibeam and four
# single-beam channels, no sensor needed, shown in the sample display set "Simulated Survey"
# (chart, numerical, ping result, I/O status and alert panels). Without a display it runs
# offscreen; stop it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The plug-ins are the targets built as a module (each has a "<name>.so" alias), not the drivers'
# test programs beside them.
plugins=$(ninja -C "$build" -t targets all | sed -n 's/^\(OrvixDrv_[A-Za-z0-9_]*\)\.so: phony$/\1/p' \
    | grep -v TestEcho | sort -u || true)
cmake --build "$build" --parallel "$(nproc)" --target Orvix $plugins
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
# The sample display set joins the user's display sets once; a set of that name the user kept
# (and perhaps arranged) is left as it is.
sets="${XDG_DATA_HOME:-$HOME/.local/share}/Tarvelin/Orvix/DisplaySets"
mkdir -p "$sets"
if [ ! -e "$sets/Simulated Survey.xml" ]; then
    cp apps/orvix/samples/simulated-survey-displays.xml "$sets/Simulated Survey.xml"
fi
exec "$build/bin/Orvix" "$PWD/apps/orvix/samples/simulated-survey.xml" -online \
    "-displayset=Simulated Survey" "$@"
