#!/bin/sh
# Drags the character row of the selection screen in the real window under Xvfb and shows that
# the centred character and its card changed: screenshots before and after, and the run
# report's "selection" for each. Needs Xvfb, xdotool and ImageMagick (tools/install-deps.sh).
#   tools/select-drag.sh BUILD_DIR OUT_DIR
set -eu
build=${1:?build folder}
out=${2:?output folder}
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "select-drag: $tool is missing" >&2; exit 77; }
done
mkdir -p "$out"
data=$(mktemp -d)
display=:$((90 + $$ % 50))
Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# One run: the screen opens, and after `settle` seconds the screenshot is taken and the run
# ends with its report. A drag, when asked for, goes across the character row.
run() {
    name=$1 drag=$2
    "$build/brindlewick" --data-dir "$data" --screen select --seconds 6 --report \
        --screenshot "$out/$name.png" >"$out/$name.json" 2>"$out/$name.log" &
    game=$!
    sleep 2.5
    win=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n1)
    if [ "$drag" = yes ] && [ -n "$win" ]; then
        # From right of the centre to the left, held and moved in steps as a finger would.
        xdotool mousemove --window "$win" 420 450 mousedown 1
        for x in 380 340 300 260 220 180 150; do
            xdotool mousemove --window "$win" "$x" 450
            sleep 0.03
        done
        xdotool mouseup 1
    fi
    wait "$game"
}
run before no
run after yes
echo "before: $(grep -o '"selection":{[^}]*}' "$out/before.json")"
echo "after:  $(grep -o '"selection":{[^}]*}' "$out/after.json")"
b=$(grep -o '"character":"[^"]*"' "$out/before.json")
a=$(grep -o '"character":"[^"]*"' "$out/after.json")
[ -n "$a" ] && [ "$a" != "$b" ] || { echo "select-drag: the drag did not change the character" >&2; exit 1; }
echo "select-drag: the drag changed the centred character and its card"
