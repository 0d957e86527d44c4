#!/usr/bin/env bash
# Sums up the game's event log: how many times each event was recorded, by kind and name, most
# frequent first, then the first and last time. Reads the older rotated file too when given
# the data folder.
#
#   tools/events-summary.sh [DATA_FOLDER | LOG_FILE...]
#
# Without arguments it reads the default data folder ($XDG_DATA_HOME/brindlewick, else
# ~/.local/share/brindlewick). Needs jq (tools/install-deps.sh installs it).
set -euo pipefail

if ! command -v jq >/dev/null; then
    echo "events-summary: jq is needed (tools/install-deps.sh installs it)" >&2
    exit 1
fi

files=()
if [ $# -eq 0 ]; then
    data="${XDG_DATA_HOME:-}"
    [[ "$data" == /* ]] || data="$HOME/.local/share"
    set -- "$data/brindlewick"
fi
for arg in "$@"; do
    if [ -d "$arg" ]; then
        # Older file first, so the times read in order.
        for name in events.1.jsonl events.jsonl; do
            [ -f "$arg/$name" ] && files+=("$arg/$name")
        done
    elif [ -f "$arg" ]; then
        files+=("$arg")
    else
        echo "events-summary: no such folder or file: $arg" >&2
        exit 1
    fi
done
if [ ${#files[@]} -eq 0 ]; then
    echo "events-summary: no event log in $* (is the privacy consent given?)" >&2
    exit 1
fi

# A line that is not JSON (a write cut short by a full disk) is skipped, not fatal.
cat "${files[@]}" | jq -R -r -s '
    [split("\n")[] | select(length > 0) | (try fromjson catch empty)] as $events
    | ($events | length) as $total
    | ($events | group_by([.kind, .name])
       | map({kind: .[0].kind, name: .[0].name, count: length})
       | sort_by(-.count, .kind, .name)) as $rows
    | "count\tkind\tname",
      ($rows[] | "\(.count)\t\(.kind)\t\(.name)"),
      "",
      "\($total) events, \($rows | length) kinds of event" +
      (if $total > 0 then ", from \($events[0].time) to \($events[-1].time)" else "" end)'
