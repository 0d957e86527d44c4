#!/usr/bin/env bash
# The phrase-table check on a small table: the sound copy passes, and each way of breaking it is
# reported with the path at fault and a failing exit code.
set -euo pipefail

check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-locale.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/sprites.json" <<'JSON'
{"praise_1": {"file": "praise/praise_1.svg", "size": [760, 380]},
 "praise_1_ru": {"file": "praise/ru/praise_1.svg", "size": [760, 380]}}
JSON
cat >"$work/en.json" <<'JSON'
{"code": "en", "name": "English", "phrases": {
  "UIText/pause_hint": "<sprite=0>\nSlow motion",
  "UIText/combo_info_default": "Land {TOUCHES_APPLY} times",
  "UIText/wins": "{n} {n|win|wins}",
  "Characters/Rory/MyGoodReplicas": ["Not bad 8", "Section 4 says no"],
  "Sprites/0": "praise_1"}}
JSON
cat >"$work/good.json" <<'JSON'
{"code": "ru", "name": "Русский", "phrases": {
  "UIText/pause_hint": "<sprite=0>\nЗамедление",
  "UIText/combo_info_default": "Приземлись {TOUCHES_APPLY} {TOUCHES_APPLY|раз|раза|раз}",
  "UIText/wins": "{n} {n|победа|победы|побед}",
  "Characters/Rory/MyGoodReplicas": ["Неплохо 8", "Пункт 4 запрещает"],
  "Sprites/0": "praise_1_ru"}}
JSON

# Runs the check on en.json and a ru.json made from the sound table by a jq filter.
run() {
    rm -rf "$work/dir" && mkdir "$work/dir"
    cp "$work/en.json" "$work/dir/en.json"
    jq "$1" "$work/good.json" >"$work/dir/ru.json"
    set +e
    out="$("$check" "$work/dir" "$work/sprites.json" 2>&1)"
    status=$?
    set -e
}

failures=0
run .
if [ "$status" -ne 0 ]; then
    echo "FAIL sound table: exit $status"$'\n'"$out"
    failures=$((failures + 1))
fi

# filter => what the report must say
cases=(
    'del(.phrases["Sprites/0"]) => missing: Sprites/0'
    '.phrases["UIText/extra"] = "x" => extra: UIText/extra'
    '.code = "es" => does not match the file name ru'
    '.name = "" => no language name'
    '.phrases["UIText/pause_hint"] = ["a"] => UIText/pause_hint: string in English, array here'
    '.phrases["Characters/Rory/MyGoodReplicas"] |= .[:1] => 2 lines in English, 1 here'
    '.phrases["Characters/Rory/MyGoodReplicas"][0] = "Неплохо" => [0]: 1 smiles (8) in English, 0 here'
    '.phrases["Characters/Rory/MyGoodReplicas"][1] = "Пункт 4 и 8 запрещают" => [1]: 0 smiles (8) in English, 1 here'
    '.phrases["Characters/Rory/MyGoodReplicas"][1] = "Пункт запрещает" => [1]: digits 4 became'
    '.phrases["Characters/Rory/MyGoodReplicas"][0] = "Неплохо\n 8" => a chat line holds a line break'
    '.phrases["Characters/Rory/MyGoodReplicas"][1] = " " => [1]: empty'
    '.phrases["UIText/combo_info_default"] = "Приземлись {TOUCHES} раз" => tokens TOUCHES_APPLY became TOUCHES'
    '.phrases["UIText/wins"] = "{n} {n|победа|побед}" => plural {n|победа|побед} needs 3 forms'
    '.phrases["UIText/pause_hint"] = "Замедление" => inline pictures differ'
    '.phrases["UIText/pause_hint"] = "<sprite=0> Замедление" => 1 line breaks in English, 0 here'
    '.phrases["UIText/wins"] = "" => UIText/wins: empty'
    '.phrases["Sprites/0"] = "praise_1_xx" => no sprite "praise_1_xx" in the catalogue'
)
for c in "${cases[@]}"; do
    filter="${c%% => *}"
    expect="${c#* => }"
    run "$filter"
    if [ "$status" -ne 1 ] || ! grep -qF -- "$expect" <<<"$out"; then
        echo "FAIL [$filter]: exit $status, wanted \"$expect\" in:"$'\n'"$out"
        failures=$((failures + 1))
    fi
done

# A table that is not JSON at all is named, not skipped.
rm -rf "$work/dir" && mkdir "$work/dir"
cp "$work/en.json" "$work/dir/en.json"
echo '{"code": "ru",' >"$work/dir/ru.json"
set +e
out="$("$check" "$work/dir" "$work/sprites.json" 2>&1)"
status=$?
set -e
if [ "$status" -ne 1 ] || ! grep -qF "ru.json: not JSON" <<<"$out"; then
    echo "FAIL broken JSON: exit $status"$'\n'"$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "check-locale cases: all reported"
