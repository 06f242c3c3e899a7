#!/bin/bash
# The chart view under Xvfb: background and grid-line colours, and a turn of the inspection
# area's handle to about 88.5 degrees, which the read-out shows as 90. Prints the two colours and
# leaves chart.png and turned.png in the work folder.
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/xvfb-chart-check.sh build/asan /tmp/chartcheck
set -e
BUILD=$(realpath "${1:-build/asan}")
WORK=${2:-/tmp/chartcheck}
rm -rf "$WORK" && mkdir -p "$WORK/projects" "$WORK/config" "$WORK/home"
cd "$WORK"
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$WORK/config HOME=$WORK/home

# An empty project from an automation script; the program stays open after it.
printf '#CreateProject,Name="Xv",ParentFolder=%s/projects,GridCellSize=1\n' "$WORK" > script.txt
"$BUILD/bin/Sweldra" script.txt > make.log 2>&1 &
PID=$!
sleep 10
for i in 1 2 3 4; do xdotool key Return; sleep 1; done
kill $PID; wait $PID 2>/dev/null || true

"$BUILD/bin/Sweldra" "$WORK/projects/Xv/Xv.index" > run.log 2>&1 &
PID=$!
sleep 10
xdotool key Return # answers the question about the project the kill left unclosed
sleep 2
W=$(xdotool search --onlyvisible --name "Sweldra" | head -1)
xdotool windowsize "$W" 1200 900 windowmove "$W" 0 0
sleep 3
import -window root chart.png
echo "background: $(convert chart.png -crop 1x1+300+400 txt:- | tail -1 | awk '{print $3}')"
echo "grid-line pixels #3F3F3F: $(convert chart.png -crop 10x200+177+100 txt:- | grep -c '#3F3F3F')"

# Shift and a right-button rectangle make the inspection area.
xdotool mousemove 480 450; sleep 0.5; xdotool keydown shift; sleep 0.3; xdotool mousedown 3
for p in "500 470" "540 500" "580 520" "600 540"; do xdotool mousemove $p; sleep 0.2; done
xdotool mouseup 3; sleep 0.5; xdotool keyup shift; sleep 1; xdotool mousemove 100 100; sleep 1
# Its rotation handle, turned to about 88.5 degrees from the area's centre.
xdotool mousemove 470 362; sleep 0.3; xdotool mousemove 480 361; sleep 0.5
xdotool mousedown 1; sleep 0.3
for p in "500 370" "540 400" "570 430" "580 447"; do xdotool mousemove $p; sleep 0.3; done
sleep 0.5
import -window root turned.png
xdotool mouseup 1; sleep 1
kill $PID; wait $PID 2>/dev/null || true
