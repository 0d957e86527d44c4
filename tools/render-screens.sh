#!/usr/bin/env bash
# Renders every screen of the game headless at 540x960 into docs/screens/ and rewrites the
# pictures' block of README.md, so the README shows the game as it is built now.
#   tools/render-screens.sh [-b BINARY] [-o FOLDER] [--no-readme]
# The screens come from the game itself: the start scene's screens from --help, the scenes from
# the list --scene prints for an index it has not got. Each picture is a seeded run in its own
# scratch data folder, so the player's data is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/brindlewick
out=docs/screens
readme=1
while [ $# -gt 0 ]; do
  case "$1" in
    -b) bin=$2; shift 2 ;;
    -o) out=$2; shift 2 ;;
    --no-readme) readme=0; shift ;;
    *) echo "usage: $0 [-b BINARY] [-o FOLDER] [--no-readme]" >&2; exit 64 ;;
  esac
done
[ -x "$bin" ] || { echo "$0: no game binary at $bin (build it first)" >&2; exit 1; }
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# "--screen NAME   start on a screen of the start scene: start, settings, ..."
screens=$("$bin" --help | sed -n 's/^ *--screen NAME .*: *//p' | tr -d ' ' | tr ',' ' ')
# "the scenes are 0 Preload, 1 Start, 2 Round, 3 Result"
scenes=$("$bin" --headless --scene 999999 2>&1 >/dev/null | sed -n 's/.*the scenes are //p' |
  tr -d ',' || true)
[ -n "$screens" ] && [ -n "$scenes" ] || { echo "$0: cannot read the screens from $bin" >&2; exit 1; }

pictures=()  # "file|caption"
shoot() {  # NAME CAPTION ARGS...
  local name=$1 caption=$2
  shift 2
  "$bin" --headless --seed 1 --no-ads --data-dir "$scratch/$name" --screenshot "$out/$name.png" \
    "$@" >/dev/null 2>"$scratch/$name.log" || {
    echo "$0: $name failed:" >&2
    cat "$scratch/$name.log" >&2
    exit 1
  }
  pictures+=("$name.png|$caption")
  echo "$out/$name.png"
}

round=""
set -- $scenes
while [ $# -ge 2 ]; do
  index=$1 scene=$2
  shift 2
  case "$scene" in
    Preload) shoot preload "Preload: the privacy terms" --scene "$index" --seconds 2 ;;
    Start) ;;  # the start scene's screens follow
    Round)
      round=$index
      shoot round "A round, played by the bot" --scene "$index" --seconds 20 --autoplay
      ;;
    # An unsteered avatar soon falls: the round ends on the result screen.
    Result) [ -n "$round" ] && shoot result "The result" --scene "$round" --seconds 45 ;;
    # Any other scene (a tutorial round): a few seconds of it, named as the game names it.
    *)
      shoot "$(echo "$scene" | tr 'A-Z' 'a-z')" "$(echo "$scene" | sed 's/\([a-z]\)\([A-Z]\)/\1 \L\2/g')" \
        --scene "$index" --seconds 10 --autoplay
      ;;
  esac
done
# A first run meets the tutorial's welcome; the screens are shown as a returning player sees
# them. Three seconds let their opening animations settle.
shoot welcome "The first run's welcome" --screen start --seconds 3
for screen in $screens; do
  shoot "screen-$screen" "--screen $screen" --screen "$screen" --seconds 3 --skip-tutorial
done

[ "$readme" = 1 ] || exit 0
# The pictures' block of the README, three to a row.
block="$scratch/block.md"
{
  echo "<!-- screens: made by tools/render-screens.sh; run it again after changing a screen -->"
  echo "<table>"
  col=0
  for p in "${pictures[@]}"; do
    file=${p%%|*} caption=${p#*|}
    [ $col -eq 0 ] && echo "<tr>"
    echo "<td align=\"center\"><img src=\"$out/$file\" width=\"180\" alt=\"$caption\"><br><sub>$caption</sub></td>"
    col=$(((col + 1) % 3))
    [ $col -eq 0 ] && echo "</tr>"
  done
  [ $col -ne 0 ] && echo "</tr>"
  echo "</table>"
  echo "<!-- screens: end -->"
} >"$block"
python3 - "$block" <<'PY'
import re, sys
block = open(sys.argv[1]).read()
text = open("README.md").read()
pattern = re.compile(r"<!-- screens: made by.*?<!-- screens: end -->\n", re.S)
if not pattern.search(text):
    sys.exit("README.md has no screens block to fill")
open("README.md", "w").write(pattern.sub(lambda m: block, text, count=1))
PY
echo "README.md: ${#pictures[@]} pictures"
