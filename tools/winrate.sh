#!/usr/bin/env bash
# How often the autoplay bot beats each league's characters: many seeded headless rounds per
# opponent, run in parallel, summed up as a markdown table. A tuning aid, run by hand.
#
#   tools/winrate.sh [-b BINARY] [-n SEEDS] [-k SKILL] [-j JOBS] [-t SECONDS] [OPPONENT...]
#
# Without opponents it takes the first, the middle and the last (the boss) character of every
# campaign league. An opponent is a character's name or asset file name, as --opponent takes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build/brindlewick"
seeds=30
skill=0.7
jobs="$(nproc)"
seconds=240

while getopts "b:n:k:j:t:h" flag; do
    case "$flag" in
        b) binary="$OPTARG" ;;
        n) seeds="$OPTARG" ;;
        k) skill="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        t) seconds="$OPTARG" ;;
        *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 64 ;;
    esac
done
shift $((OPTIND - 1))

if [[ ! -x "$binary" ]]; then
    echo "winrate: no game binary at $binary (build it, or pass -b)" >&2
    exit 2
fi

# league<TAB>opponent lines, from the campaign as authored.
opponents() {
    local data="${BRINDLEWICK_ASSETS:-$root/assets}/data"
    jq -r '.leagues[]' "$data/LeaguesData.json" | while read -r league; do
        jq -r --arg l "$(jq -r .name "$data/$league.json")" \
            '.persons as $p | ($p | length) as $n
             | [$p[0], $p[($n - 1) / 2 | floor], $p[$n - 1]] | unique_by(.) as $pick
             | $p[] | select(. as $x | $pick | index($x)) | "\($l)\t\(split("/") | last)"' \
            "$data/$league.json"
    done
}

# The league a named opponent is fought in, as --opponent picks it: the campaign's leagues in
# order, then the quick-match, roster and tutorial leagues; names match in any case.
league_of() {
    local data="${BRINDLEWICK_ASSETS:-$root/assets}/data" wanted="${1,,}" file person base name
    for file in $(jq -r '.leagues[], .tested, .single, .tutorial' "$data/LeaguesData.json"); do
        while read -r person; do
            base="${person##*/}"
            name="$(jq -r .name "$data/$person.json")"
            if [[ "${base,,}" == "$wanted" || "${name,,}" == "$wanted" ]]; then
                jq -r .name "$data/$file.json"
                return
            fi
        done < <(jq -r '.persons[]' "$data/$file.json")
    done
    echo "-"
}

if ! command -v jq >/dev/null; then
    echo "winrate: needs jq (tools/install-deps.sh installs it)" >&2
    exit 2
fi

if [[ $# -gt 0 ]]; then
    list=""
    for name in "$@"; do list+="$(league_of "$name")"$'\t'"$name"$'\n'; done
else
    list="$(opponents)"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# An unknown name fails here, once, rather than as a column of empty rounds.
while IFS=$'\t' read -r _ opponent; do
    [[ -z "$opponent" ]] && continue
    "$binary" --headless --frames 1 --opponent "$opponent" --data-dir "$work/check" \
        >/dev/null 2>"$work/check.err" || { grep -m 1 '^brindlewick:' "$work/check.err" >&2; exit 2; }
done <<<"$list"

# One line per round: league, opponent, seed and the report. Each round keeps its own data
# folder, so parallel rounds never share a preference file.
run_one() {
    local league opponent seed
    IFS=$'\t' read -r league opponent seed <<<"$1"
    local dir="$work/$opponent-$seed"
    mkdir -p "$dir"
    local report
    report="$("$binary" --headless --scene 2 --seconds "$seconds" --seed "$seed" --autoplay --skip-tutorial \
        --skill "$skill" --opponent "$opponent" --data-dir "$dir" --report 2>/dev/null |
        tail -n 1)" || true
    printf '%s\t%s\t%s\t%s\n' "$league" "$opponent" "$seed" "${report:-{\}}"
}
export -f run_one
export binary seconds skill work

while IFS=$'\t' read -r league opponent; do
    [[ -z "$opponent" ]] && continue
    for seed in $(seq 1 "$seeds"); do printf '%s\t%s\t%s\n' "$league" "$opponent" "$seed"; done
done <<<"$list" | xargs -P "$jobs" -d '\n' -n 1 bash -c 'run_one "$1"' _ >"$work/rounds.tsv"

echo "Autoplay skill $skill, $seeds seeds per opponent, rounds of at most $seconds s."
echo
echo "| league | opponent | rounds | wins | win rate | mean round s | by target | by death | unfinished |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
# A round is won only by reaching the target with the strictly greater net score.
while IFS=$'\t' read -r league opponent; do
    [[ -z "$opponent" ]] && continue
    awk -F '\t' -v o="$opponent" '$2 == o { print $4 }' "$work/rounds.tsv" |
        jq -s -r --arg league "$league" --arg asked "$opponent" '
          (map(.round // {})) as $rounds | ($rounds | length) as $n
          | ($rounds | map(select(.ended_by == "target" and .player.diff > .opponent.diff))
             | length) as $wins
          | [ (if $league == "-" then "" else $league end),
              (.[0].opponent // $asked),
              ($n | tostring), ($wins | tostring),
              ((if $n > 0 then 100 * $wins / $n else 0 end | round | tostring) + " %"),
              ((map(.feed.seconds // 0) | add / ([length, 1] | max)) * 10 | round / 10
               | tostring),
              ($rounds | map(select(.ended_by == "target")) | length | tostring),
              ($rounds | map(select(.ended_by == "death")) | length | tostring),
              ($rounds | map(select(.ended_by == null)) | length | tostring) ]
          | "| " + join(" | ") + " |"'
done <<<"$list"
