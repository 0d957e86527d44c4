#!/bin/sh
# The selection screen's four pictures at 540x960 in the real window under Xvfb: the player's
# own character, a beaten character with its prices, a locked one with its panel, and the
# character row in the middle of a drag. DATA_DIR holds the progress to show (it is copied,
# never written). Needs Xvfb and xdotool (tools/install-deps.sh).
#   tools/select-screens.sh BUILD_DIR DATA_DIR OUT_DIR
set -eu
build=${1:?build folder}
seed=${2:?data folder}
out=${3:?output folder}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "select-screens: $tool is missing" >&2; exit 77; }
done
mkdir -p "$out"
work=$(mktemp -d)
display=:$((140 + $$ % 50))
Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# shot NAME SECONDS ACTIONS...: keys ("key:Down") and a held drag ("hold") after the screen opens.
shot() {
    name=$1 seconds=$2
    shift 2
    rm -rf "$work/data" && cp -r "$seed" "$work/data"
    "$build/brindlewick" --data-dir "$work/data" --screen select --seconds "$seconds" --report \
        --screenshot "$out/$name.png" >"$out/$name.json" 2>"$out/$name.log" &
    game=$!
    sleep 2.5
    win=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n1)
    for action in "$@"; do
        case $action in
            key:*) xdotool key --window "$win" "${action#key:}"; sleep 1.2 ;;
            hold)
                xdotool mousemove --window "$win" 400 450 mousedown 1
                for x in 370 340 310 290; do xdotool mousemove --window "$win" "$x" 450; sleep 0.05; done ;;
        esac
    done
    wait "$game"
    xdotool mouseup 1 2>/dev/null || true
    echo "$name: $(grep -o '"selection":{[^}]*}' "$out/$name.json")"
}
shot current 4
shot price 7 key:Down
shot locked 8 key:Down key:Right
shot midscroll 4 hold
