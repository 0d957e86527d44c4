#!/bin/bash
# Instructions a round frame costs, against the bare physics step, counted by callgrind (exact
# and repeatable on a busy machine, unlike times). Needs a build with the benchmarks.
#   tools/profile-round.sh BUILD [LEAGUE] [POINT] [OUT_DIR]
# Prints the frame (engine frame plus the bot's tick), the bare step of the same round's bodies
# and their ratio (and the ratio against the default round's step), then the
# costliest functions, inclusive, in instructions a frame; all of it over timed frames only
# (warm-ups are not counted). Leaves round.out and box.out in OUT_DIR for callgrind_annotate.
set -euo pipefail
build=${1:?usage: tools/profile-round.sh BUILD [LEAGUE] [POINT] [OUT_DIR]}
league=${2:-0}
point=${3:-0}
out=${4:-$build/profile}
bench=$build/bench/round_bench
[ -x "$bench" ] || { echo "no $bench: configure with -DBW_BENCH=ON and build round_bench" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
mkdir -p "$out"

valgrind --tool=callgrind --callgrind-out-file="$out/round.out" --collect-atstart=no \
    "--toggle-collect=(anonymous namespace)::MeasuredFrame((anonymous namespace)::Round&)" \
    "$bench" "--benchmark_filter=BM_RoundFrame/league:$league/point:$point\$" \
    --benchmark_min_time=0.5 >"$out/round.log" 2>&1
# The bare step of the same round's bodies, and of the default opponent's round (one run each).
valgrind --tool=callgrind --callgrind-out-file="$out/box.out" --collect-atstart=no \
    "--toggle-collect=b2World::Step(float, int, int)" \
    "$bench" "--benchmark_filter=BM_Box2DStep/league:$league/point:$point\$" \
    --benchmark_min_time=0.5 >"$out/box.log" 2>&1 &
valgrind --tool=callgrind --callgrind-out-file="$out/box-default.out" --collect-atstart=no \
    "--toggle-collect=b2World::Step(float, int, int)" \
    "$bench" --benchmark_filter='BM_Box2DStep$' --benchmark_min_time=0.5 >"$out/box-default.log" 2>&1 &
wait

callgrind_annotate --tree=caller --inclusive=yes "$out/round.out" >"$out/round.tree" 2>/dev/null
callgrind_annotate --tree=caller --inclusive=yes "$out/box.out" >"$out/box.tree" 2>/dev/null
callgrind_annotate --tree=caller --inclusive=yes "$out/box-default.out" >"$out/box-default.tree" 2>/dev/null
callgrind_annotate --inclusive=yes --threshold=99 "$out/round.out" >"$out/round.flat" 2>/dev/null

python3 - "$out" <<'PY'
import re, sys
out = sys.argv[1]
caller_re = re.compile(r"\s*([\d,]+) .*<\s+(.*)\((\d[\d,]*)x\)")

def callers_of(tree, fn):
    """(caller, cost, calls) of every entry of fn, from callgrind_annotate's caller tree (a
    function has an entry per file its inlined code comes from)."""
    found, pending = [], []
    for line in open(tree):
        m = caller_re.match(line)
        if m:
            pending.append((m.group(2), int(m.group(1).replace(",", "")),
                            int(m.group(3).replace(",", ""))))
        elif "*  " in line:
            if fn in line:
                found += pending
            pending = []
        elif not line.strip():
            pending = []
    return found

def from_caller(tree, fn, caller):
    for name, cost, calls in callers_of(tree, fn):
        if caller in name:
            return cost, calls
    sys.exit(f"no call of {fn} from {caller} in {tree}")

frame, frames = from_caller(f"{out}/round.tree", "Engine.cpp:bw::Engine::Frame(float)", "MeasuredFrame(")
bot, _ = from_caller(f"{out}/round.tree", "AutoplayBot.cpp:bw::AutoplayBot::Tick(float)", "MeasuredFrame(")
bare, steps = from_caller(f"{out}/box.tree", "b2World::Step(float, int, int) [", "Box2DSteps(")
other, others = from_caller(f"{out}/box-default.tree", "b2World::Step(float, int, int) [", "Box2DSteps(")
f, b, d = (frame + bot) / frames, bare / steps, other / others
print(f"round frame {f:9.0f} instructions ({frames} measured frames; the bot {bot / frames:.0f})")
print(f"bare step   {b:9.0f} instructions ({steps} steps of the same round's bodies)")
print(f"ratio       {f / b:9.2f}")
print(f"  (against the default opponent's early round, {d:.0f} instructions a step: {f / d:.2f})")

print("costliest, inclusive, instructions a timed frame:")
all_frames = frames
seen = set()
shown = 0
for line in open(f"{out}/round.flat"):
    m = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)", line)
    if not m or not ("bw::" in line or "b2World::Step" in line):
        continue
    name = re.sub(r" \[.*", "", m.group(2))
    if "=>" in name:
        continue
    name = re.sub(r"^(\?\?\?|[^ ]*\.(cpp|h|hpp|cc)):", "", name)
    if re.search(r"MeasuredFrame|Round::|bw::Engine::Frame\(float\)$|std::_Function_handler", name):
        continue
    if name in seen:
        continue
    seen.add(name)
    print(f"{int(m.group(1).replace(',', '')) / all_frames:8.0f}  {name[:130]}")
    shown += 1
    if shown == 40:
        break
PY
