#!/usr/bin/env bash
# Checks the phrase tables against the English one: every English path and no other, the same
# kind of value (text or list of chat lines), lists of the same length, the same tokens, inline
# pictures and line breaks, the plural forms the language needs, the smile placeholders of every
# chat line kept line by line, and praise pictures that the sprite catalogue knows.
#
#   tools/check-locale.sh [LOCALE_DIR [SPRITES_JSON]]
#
# Prints one line per problem and exits 1 when there is any (2 when a file cannot be read).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/assets/locale}"
sprites="${2:-$here/assets/art/sprites.json}"
en="$dir/en.json"

command -v jq >/dev/null || { echo "check-locale: jq is needed (tools/install-deps.sh)" >&2; exit 2; }
[ -r "$en" ] || { echo "check-locale: no English table at $en" >&2; exit 2; }
[ -r "$sprites" ] || { echo "check-locale: no sprite catalogue at $sprites" >&2; exit 2; }
jq -e . "$en" >/dev/null 2>&1 || { echo "check-locale: $en is not JSON" >&2; exit 2; }

# How many forms a plural token "{N|...}" has in each language.
forms_for() {
    case "$1" in
        ru) echo 3 ;;
        *) echo 2 ;;
    esac
}

read -r -d '' program <<'JQ' || true
def tokens: [scan("\\{([A-Za-z0-9_]+)(?:\\|[^}]*)?\\}") | .[0]] | unique;
def pictures: [scan("<sprite=[0-9]+>")] | sort;
def breaks: [scan("\n")] | length;
# Every 8 in a chat line becomes a smile; other lone digits after a space are kept as written.
def eights: [scan("8")] | length;
def lone_digits: [scan("(?<= )[0-9](?![0-9\\p{L}])")] | sort;
def bad_plurals($n): [scan("\\{[A-Za-z0-9_]+\\|[^}]*\\}") | select((split("|") | length) - 1 != $n)];

def check_text($k; $e; $t):
  (if ($e | tokens) != ($t | tokens) then
     "\($k): tokens \($e | tokens | join(" ")) became \($t | tokens | join(" "))" else empty end),
  (if ($e | pictures) != ($t | pictures) then "\($k): inline pictures differ from English" else empty end),
  (if ($e | breaks) != ($t | breaks) then
     "\($k): \($e | breaks) line breaks in English, \($t | breaks) here" else empty end),
  (($t | bad_plurals($forms))[] | "\($k): plural \(.) needs \($forms) forms"),
  (if ($e != "") and ($t | test("^\\s*$")) then "\($k): empty" else empty end);

def check_line($k; $i; $e; $t):
  if ($t | type) != "string" then "\($k)[\($i)]: not a text"
  elif ($t | test("\n")) then "\($k)[\($i)]: a chat line holds a line break"
  elif ($t | test("^\\s*$")) then "\($k)[\($i)]: empty"
  else
    (if ($e | eights) != ($t | eights) then
       "\($k)[\($i)]: \($e | eights) smiles (8) in English, \($t | eights) here: \($t)" else empty end),
    (if ($e | lone_digits) != ($t | lone_digits) then
       "\($k)[\($i)]: digits \($e | lone_digits | join(",")) became \($t | lone_digits | join(",")): \($t)"
     else empty end)
  end;

$en[0] as $E | $tr[0] as $T |
if ($T | type) != "object" or ($T.phrases | type) != "object" then "not a phrase table"
else
  (if $T.code != $code then "code \($T.code | tojson) does not match the file name \($code)" else empty end),
  (if ($T.name | type) != "string" or $T.name == "" then "no language name" else empty end),
  ($E.phrases | keys) as $ek | ($T.phrases | keys) as $tk |
  (($ek - $tk)[] | "missing: \(.)"),
  (($tk - $ek)[] | "extra: \(.)"),
  ($ek[] as $k | select($T.phrases | has($k)) |
    $E.phrases[$k] as $e | $T.phrases[$k] as $t |
    if ($e | type) != ($t | type) then "\($k): \($e | type) in English, \($t | type) here"
    elif ($e | type) == "array" then
      if ($e | length) != ($t | length) then "\($k): \($e | length) lines in English, \($t | length) here"
      else range(0; $e | length) as $i | check_line($k; $i; $e[$i]; $t[$i]) end
    elif ($k | startswith("Sprites/")) then
      (if ($sprites[0] | has($t)) then empty else "\($k): no sprite \($t | tojson) in the catalogue" end)
    else check_text($k; $e; $t) end)
end
JQ

status=0
checked=0
for file in "$dir"/*.json; do
    code="$(basename "$file" .json)"
    [ "$code" = en ] && continue
    checked=$((checked + 1))
    if ! jq -e . "$file" >/dev/null 2>&1; then
        echo "$file: not JSON"
        status=1
        continue
    fi
    problems="$(jq -r --slurpfile en "$en" --slurpfile tr "$file" --slurpfile sprites "$sprites" \
        --arg code "$code" --argjson forms "$(forms_for "$code")" -n "$program")"
    if [ -n "$problems" ]; then
        sed "s|^|$file: |" <<<"$problems"
        status=1
    fi
done
if [ "$checked" -eq 0 ]; then
    echo "check-locale: no table besides English in $dir" >&2
    exit 2
fi
[ "$status" -eq 0 ] && echo "check-locale: $checked tables match $en"
exit "$status"
