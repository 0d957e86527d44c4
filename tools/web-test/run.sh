#!/usr/bin/env bash
# The browser build's page test (docs/web.md): serves BUILD_DIR on 127.0.0.1 and plays it three
# times in headless Chromium, checking the round, what a reload keeps and a finger's steering.
#
#   tools/web-test/run.sh [BUILD_DIR]     (default build-web; `make web-test` builds it first)
#
# The screenshot, both reports and Chromium's logs land in BUILD_DIR/web-test/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build-web}")"
chromium="$(command -v chromium || true)"
if [ -z "$chromium" ]; then
  echo "web-test: chromium is not installed (tools/install-web-deps.sh installs it)" >&2
  exit 1
fi
export PYTHONDONTWRITEBYTECODE=1
# The judgement of the reports first, on made-up ones: a second or two.
if ! checks="$(cd "$root/tools/web-test" && python3 -m unittest -q checks_test 2>&1)"; then
  echo "$checks"
  exit 1
fi
out="$build/web-test"
rm -rf "$out"
mkdir -p "$out"
exec python3 "$root/tools/web-test/drive.py" "$build" "$out" --chromium "$chromium" \
  --seconds "${WEB_TEST_SECONDS:-60}"
