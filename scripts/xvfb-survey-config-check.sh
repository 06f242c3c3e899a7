#!/bin/bash
# Orvix's survey-configuration editor under Xvfb, driven by keys and clicks. First every page of
# the tree is visited without an edit and the configuration saved (F2): it must come back
# identical to what Orvix saved on loading it. Then one edit per page: the saved file may differ
# only there. Leaves screenshots and the saved files in the work folder.
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/xvfb-survey-config-check.sh build/asan /tmp/editorcheck
# EPSG=<code> puts that code into the fixture's geodetic settings; UNEDITED_ONLY=1 stops after
# the unedited round.
set -e
BUILD=$(realpath "${1:-build/asan}")
WORK=${2:-/tmp/editorcheck}
SRC=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$WORK" && mkdir -p "$WORK/config" "$WORK/home"
cd "$WORK"
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$WORK/config HOME=$WORK/home
cp "$SRC/libs/surveyconfig/widgets/tests/data/editor_fixture.xml" config.xml
[ -z "$EPSG" ] || sed -i "0,/<Definition>[0-9]*<\/Definition>/s//<Definition>$EPSG<\/Definition>/" config.xml

shot() { sleep 1; import -window root "$1.png"; }
canon() { xmllint --c14n "$1" > "$2"; }
start() {
    "$BUILD/bin/Orvix" "$WORK/config.xml" > "orvix-$1.log" 2>&1 &
    PID=$!
    for i in $(seq 1 60); do
        W=$(xdotool search --onlyvisible --name "config.xml - Orvix" 2>/dev/null | head -1 || true)
        [ -n "$W" ] && break
        sleep 1
    done
    [ -n "$W" ] || { echo "Orvix did not start"; exit 1; }
    xdotool windowsize "$W" 1200 900 windowmove "$W" 0 0; xdotool windowfocus "$W" || true
    sleep 3
}
stop() {
    kill $PID; wait $PID 2>/dev/null || true
}
editor() {
    xdotool key F4
    for i in $(seq 1 30); do
        E=$(xdotool search --onlyvisible --name "Survey Configuration - config.xml" 2>/dev/null | head -1 || true)
        [ -n "$E" ] && break
        sleep 1
    done
    [ -n "$E" ] || { echo "The editor did not open"; exit 1; }
    xdotool windowsize "$E" 1100 850 windowmove "$E" 0 0; xdotool windowfocus "$E" || true
    sleep 2
}
# OK, then Return for each configuration warning ("Continue Anyway?"), while the editor is open.
accept() {
    eval "$1"; sleep 2
    for i in 1 2 3; do
        xdotool search --onlyvisible --name "Survey Configuration - config.xml" > /dev/null 2>&1 || break
        shot "$2-$i"; xdotool key Return; sleep 2
    done
}
# The page tree: a click on its first row, then Home.
tree() { xdotool mousemove 60 "${TREE_TOP:-62}" click 1; sleep 0.5; xdotool key Home; sleep 1; }

save() { xdotool windowfocus "$W" || true; sleep 0.5; xdotool key F2; sleep 3; }

# The reference: the file as Orvix saves it, untouched.
start reference
save
stop
canon config.xml loaded.c14n
# An old time stamp shows whether the next round saved at all.
touch -d 2000-01-01 config.xml

# Round 1: every page visited, nothing edited.
start plain
editor
tree
shot editor-first
for i in $(seq 1 ${PAGES:-24}); do
    xdotool key Down; sleep 0.7
    shot "editor-page$i"
done
shot editor-last
accept "xdotool key Return" after-return
save
stop
canon config.xml visited.c14n
[ "$(stat -c %Y config.xml)" -gt 946771200 ] || echo "visited unedited: NOT SAVED"
if cmp -s loaded.c14n visited.c14n; then
    echo "visited unedited: identical"
else
    echo "visited unedited: DIFFERENT"
    diff loaded.c14n visited.c14n | head -40
fi
[ -z "$UNEDITED_ONLY" ] || exit 0

# Round 2: one edit per page, typed and clicked.
start edit
editor
# Vessel: the GPS offset 2.5 m up.
shot edit-open
xdotool mousemove 88 146 click 1; sleep 2
shot edit-vessel-chosen
xdotool mousemove 529 273 click --repeat 2 1; sleep 1
xdotool key ctrl+a; xdotool type 2.5; xdotool key Return; sleep 1
shot edit-vessel
# Computation of the vessel: heights from the height sensors (one entry down in the list).
xdotool mousemove 136 70 click 1; sleep 2
xdotool mousemove 800 241 click 1; sleep 1; xdotool key Down; sleep 0.5; xdotool key Return; sleep 1
shot edit-computation
# The GNSS receiver: a new name and all raw data recorded.
xdotool mousemove 136 219 click 1; sleep 2
xdotool mousemove 697 105 click 1; xdotool key ctrl+a; xdotool type "GNSS Box"; sleep 0.5
xdotool mousemove 681 764 click 1; sleep 1
shot edit-device
accept "xdotool mousemove 961 826 click 1" after-ok
save
stop
canon config.xml edited.c14n
echo "edited, against the loaded file:"
diff loaded.c14n edited.c14n || true
