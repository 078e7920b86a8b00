#!/usr/bin/env bash
# Runs the whole test suite N times in parallel mode (after one build) and prints, for each area that
# failed at least once, how many runs it failed and the names of the failing tests with their counts.
# Usage: scripts/test-repeat.sh N [extra ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:?usage: scripts/test-repeat.sh N}"
shift
bash scripts/build.sh
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
cd build
failed_runs=0
for i in $(seq 1 "$runs"); do
  if ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@" >"$logs/run-$i.log" 2>&1; then
    echo "run $i: passed"
  else
    echo "run $i: FAILED"
    failed_runs=$((failed_runs + 1))
  fi
done
echo
echo "$failed_runs of $runs runs failed"
# Areas: ctest's summary lines "  NN - area (Failed)"; tests: gtest's "[  FAILED  ] Suite.Name" lines.
grep -h -E '^[[:space:]]*[0-9]+ - [A-Za-z0-9_]+ \((Failed|Timeout|SEGFAULT|Subprocess aborted|Child aborted|Not Run)' "$logs"/run-*.log \
  | sed -E 's/^[[:space:]]*[0-9]+ - ([A-Za-z0-9_]+) \((.*)\)/\1 (\2)/' | sort | uniq -c | sort -rn | sed 's/^/area: /' || true
for log in "$logs"/run-*.log; do
  grep -E '^\[  FAILED  \] [A-Za-z0-9_/]+\.[A-Za-z0-9_/]+' "$log" | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' | sort -u || true
done | sort | uniq -c | sort -rn | sed 's/^/test: /'
[ "$failed_runs" -eq 0 ]
