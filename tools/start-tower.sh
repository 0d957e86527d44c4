#!/bin/sh
# Opens and closes the league tower of the start screen in the real window under Xvfb: a click
# on the tower button opens it, Esc closes it; a screenshot of each. Needs Xvfb, xdotool and
# ImageMagick (tools/install-deps.sh).
#   tools/start-tower.sh BUILD_DIR OUT_DIR
set -eu
build=${1:?build folder}
out=${2:?output folder}
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "start-tower: $tool is missing" >&2; exit 77; }
done
mkdir -p "$out"
data=$(mktemp -d)
display=:$((140 + $$ % 50))
Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

"$build/brindlewick" --data-dir "$data" --screen start --seconds 8 >"$out/tower.log" 2>&1 &
game=$!
sleep 2.5
win=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n1)
[ -n "$win" ] || { echo "start-tower: no window" >&2; exit 1; }
import -window root "$out/start.png"
# The tower button sits right of the progress circles: 0.907 across, 0.281 down the screen.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH * 907 / 1000)) $((HEIGHT * 281 / 1000)) click 1
sleep 1
import -window root "$out/tower-open.png"
xdotool key --window "$win" Escape
sleep 1
import -window root "$out/tower-closed.png"
wait "$game"
# The open tower's white panel over the dimmed screen changes the picture's brightness;
# closed, the screen is as bright as before.
mean() { convert "$1" -colorspace gray -format "%[fx:int(mean*1000)]" info:; }
s=$(mean "$out/start.png") o=$(mean "$out/tower-open.png") c=$(mean "$out/tower-closed.png")
echo "start-tower: brightness start $s, tower open $o, closed $c"
apart() { d=$(($1 - $2)); [ "${d#-}" -gt 40 ]; }
apart "$s" "$o" || { echo "start-tower: the click did not open the tower" >&2; exit 1; }
apart "$c" "$o" || { echo "start-tower: Esc did not close the tower" >&2; exit 1; }
echo "start-tower: the click opened the tower and Esc closed it (screenshots in $out)"
