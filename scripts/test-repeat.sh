#!/usr/bin/env bash
# Runs the whole test suite N times in parallel mode (after one build) and prints, for each area that
# failed at least once, how many runs it failed and the names of the failing tests with their counts.
# Usage: scripts/test-repeat.sh N [--load L] [extra ctest arguments...]
#   --load L  keeps L processes of busy work (one core each) running beside the suite, as on a
#             machine that is doing other work; they start after the build and stop on every exit.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/test-repeat.sh N [--load L] [ctest arguments...]"
runs="${1:?$usage}"
shift
load=0
if [ "${1:-}" = "--load" ]; then
  load="${2:?$usage}"
  shift 2
fi
case "$runs$load" in
  *[!0-9]*) echo "$usage" >&2; exit 2 ;;
esac
bash scripts/build.sh
logs="$(mktemp -d)"
busy=()
suite=
stop_load() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
# A run stopped from outside stops its suite too.
stop_suite() {
  if [ -n "$suite" ]; then kill "$suite" 2>/dev/null || true; wait "$suite" 2>/dev/null || true; suite=; fi
}
trap 'stop_suite; stop_load; rm -rf "$logs"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq 1 "$load"); do
  bash -c 'while :; do :; done' &
  busy+=("$!")
done
[ "$load" -eq 0 ] || echo "busy work beside the suite: $load processes"
cd build
rm -rf test-repeat-logs
failed_runs=0
for i in $(seq 1 "$runs"); do
  # In the background and waited for, so a signal to this script is handled at once.
  ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@" >"$logs/run-$i.log" 2>&1 &
  suite=$!
  status=0
  wait "$suite" || status=$?
  suite=
  if [ "$status" -eq 0 ]; then
    echo "run $i: passed"
  else
    mkdir -p test-repeat-logs
    cp "$logs/run-$i.log" "test-repeat-logs/run-$i.log"
    echo "run $i: FAILED (log kept in build/test-repeat-logs/run-$i.log)"
    failed_runs=$((failed_runs + 1))
  fi
done
stop_load
echo
echo "$failed_runs of $runs runs failed"
# Areas: ctest's summary lines "  NN - area (Failed)"; tests: gtest's "[  FAILED  ] Suite.Name" lines.
grep -h -E '^[[:space:]]*[0-9]+ - [A-Za-z0-9_]+ \((Failed|Timeout|SEGFAULT|Subprocess aborted|Child aborted|Not Run)' "$logs"/run-*.log \
  | sed -E 's/^[[:space:]]*[0-9]+ - ([A-Za-z0-9_]+) \((.*)\)/\1 (\2)/' | sort | uniq -c | sort -rn | sed 's/^/area: /' || true
for log in "$logs"/run-*.log; do
  grep -E '^\[  FAILED  \] [A-Za-z0-9_/]+\.[A-Za-z0-9_/]+' "$log" | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' | sort -u || true
done | sort | uniq -c | sort -rn | sed 's/^/test: /'
[ "$failed_runs" -eq 0 ]
