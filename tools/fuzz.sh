#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and
# runs each on its committed seeds for SECONDS (default 600), then prints one line of figures
# per target. Fails when any target crashed; the input that did it is kept under
# <build>/fuzz-artifacts/<target>/ and can be replayed with: <build>/fuzz/fuzz_<target> FILE
#
#   tools/fuzz.sh [SECONDS]        BW_FUZZ_BUILD=dir picks the build folder (default build-fuzz)
#                                  BW_FUZZ_TARGETS="prefs assets" runs only those
set -euo pipefail

seconds="${1:-600}"
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 64 ;; esac
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BW_FUZZ_BUILD:-$root/build-fuzz}"
targets="${BW_FUZZ_TARGETS:-save_file prefs assets sprite_catalog ad_settings combo_file locale}"
jobs="$(nproc 2>/dev/null || echo 4)"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBW_FUZZ=ON -DBW_TESTS=OFF -DBW_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_targets >/dev/null

failed=0
summary=()
for target in $targets; do
  # New inputs go to a scratch folder; the committed seeds are only read.
  work="$build/fuzz-work/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$work" "$artifacts"
  touch "$build/fuzz-work/$target.start"
  log="$build/fuzz-work/$target.log"
  status=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$target" \
    >"$log" 2>&1 || status=$?
  execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  cov="$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*' || true)"
  crashes="$(find "$artifacts" -type f -newer "$build/fuzz-work/$target.start" | wc -l)"
  line="$target: ${execs:-?} executions, ${cov:-cov: ?}, $crashes crash file(s)"
  if [ "$status" -ne 0 ]; then
    failed=1
    line="$line, FAILED (exit $status; see $log)"
    grep -E 'ERROR|SUMMARY|fuzz:|deadly|uncaught|terminate' "$log" | head -5 >&2 || true
  fi
  summary+=("$line")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit "$failed"
