#!/bin/sh
# Pictures of the lesson steps at 540x960: every hint of the practice duels
# (headless, seeded: a first run plays the duels with the bot, which answers each hint after a
# player's reaction time, and each picture is the same run stopped while its hint is up), the
# start screen's PLAY lesson (headless) and the selection screen's two steps (the real window
# under Xvfb, where a key press browses to the next character). LANG_CODE picks the language.
#   tools/tutorial-screens.sh BUILD_DIR OUT_DIR [en|ru|es]
set -eu
build=${1:?build folder}
out=${2:?output folder}
lang=${3:-en}
game="$build/brindlewick"
[ -x "$game" ] || { echo "tutorial-screens: no $game" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=3
suffix=""
[ "$lang" = en ] || suffix="-$lang"

# The duels once through, to learn when each hint comes up.
"$game" --headless --scene 5 --autoplay --seed "$seed" --lang "$lang" --seconds 400 \
    --data-dir "$work/first" 2>"$work/first.log" >/dev/null || true
grep -o 'Tutorial hint [a-z_]* at [0-9.]*' "$work/first.log" | awk '!seen[$3]++ {print $3, $5}' \
    >"$work/hints"
[ -s "$work/hints" ] || { echo "tutorial-screens: no hint came up" >&2; exit 1; }
while read -r hint at; do
    name=$(echo "$hint" | sed 's/^lesson_//; s/_/-/g')
    # Half a second after it came up: the bot answers after a second and a half.
    stop=$(awk "BEGIN {print $at + 0.5}")
    rm -rf "$work/d"
    "$game" --headless --scene 5 --autoplay --seed "$seed" --lang "$lang" --seconds "$stop" \
        --data-dir "$work/d" --screenshot "$out/tutorial-$name$suffix.png" >/dev/null 2>&1
    echo "tutorial-$name$suffix.png: $hint at $at s"
done <"$work/hints"

# The start screen after the duels, with its lesson new.
prefs() {
    mkdir -p "$1"
    cat >"$1/prefs.json" <<EOF
{"PrivacyPolicy": 1, "Language": "$lang", "Welcome": 1, "FirstTouches": 1, "GuestStream": 1,
 "FirstDuel": 1, "PressPlay": $2, "ChooseCharacter": $3}
EOF
}
rm -rf "$work/d" && prefs "$work/d" 0 1
"$game" --headless --screen start --seconds 3 --lang "$lang" --data-dir "$work/d" \
    --screenshot "$out/tutorial-press-play$suffix.png" >/dev/null 2>&1
echo "tutorial-press-play$suffix.png"

# The selection screen's lesson: the row, then (after Right) the card.
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "tutorial-screens: $tool is missing" >&2; exit 77; }
done
display=:$((190 + $$ % 50))
Xvfb "$display" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
select_shot() {
    name=$1 keys=$2
    rm -rf "$work/d" && prefs "$work/d" 1 0
    "$game" --screen select --seconds 6 --lang "$lang" --data-dir "$work/d" \
        --screenshot "$out/$name$suffix.png" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    for key in $keys; do xdotool key --window "$win" "$key"; sleep 1; done
    wait "$pid"
    echo "$name$suffix.png"
}
select_shot tutorial-choose-character ""
select_shot tutorial-character-card "Right"
