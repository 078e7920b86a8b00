#!/usr/bin/env bash
# Builds test areas with a sanitizer in a build folder of its own and runs them; any report fails,
# the reports of the programs the tests start (the application, the tools) included.
# Usage: scripts/sanitize.sh SANITIZER [AREA... | all]
#   SANITIZER: address, undefined, thread, or a list such as address,undefined (passed to -fsanitize=)
#   No area, or "all": every area of tests/ but those left out below.
# Examples: scripts/sanitize.sh thread modulation   (the route slots raced by an audio thread)
#           JOBS=5 scripts/sanitize.sh address,undefined
# The reports are kept in <build folder>/sanitizer-reports/ and printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizer="${1:?address, undefined, thread or a list such as address,undefined}"
shift

# Left out of "all":
# - live: it times a JACK server on a dummy driver against the wall clock; an instrumented audio
#   thread misses the dummy driver's periods, so its failures would say nothing about the code.
# (benchscripts and online_server are not test programs: timing scripts and the Python server.)
left_out=(live)

if [ $# -eq 0 ] || [ "$*" = all ]; then
  set --
  for dir in tests/*/; do
    area="$(basename "$dir")"
    case " support fixtures ${left_out[*]} " in *" $area "*) continue ;; esac
    compgen -G "$dir*.cpp" >/dev/null && set -- "$@" "$area"
  done
  echo "sanitize: areas: $*" >&2
  echo "sanitize: left out: ${left_out[*]} (see the script for why)" >&2
fi

dir="build-${sanitizer//,/-}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ -z "${CCACHE_DIR:-}" ]; then export CCACHE_DIR="$HOME/.cache/ccache"; fi
# -O1, as the sanitizers advise: reports keep their lines, and an instrumented build at -O2 takes
# hours on a busy machine.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDAVELL_SANITIZE="$sanitizer" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
      -DONDAVELL_BENCH=OFF >/dev/null
# One test program holds every area; the areas asked for are the tests CTest runs below.
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target ondavell_tests

reports="$PWD/$dir/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# An allocation that fails returns null or throws as it does without the sanitizer (a test runs
# out of memory on purpose).
export TSAN_OPTIONS="halt_on_error=1 log_path=$reports/tsan ${TSAN_OPTIONS:-}" \
       ASAN_OPTIONS="detect_leaks=0 allocator_may_return_null=1 log_path=$reports/asan ${ASAN_OPTIONS:-}" \
       UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 log_path=$reports/ubsan suppressions=$PWD/scripts/ubsan.supp ${UBSAN_OPTIONS:-}"
# A report that halts the undefined-behaviour sanitizer goes to standard error, not to log_path
# (GCC 12): the areas' output is searched for reports too.
status=0
(cd "$dir" && ctest --output-on-failure -j "${CTEST_JOBS:-2}" -R "^($(IFS='|'; echo "$*"))\$") 2>&1 \
  | tee "$reports/ctest-output.txt" || status=$?
grep -E "runtime error:|ERROR: (Address|Thread|Leak)Sanitizer|WARNING: ThreadSanitizer" "$reports/ctest-output.txt" \
  > "$reports/in-output.txt" || rm "$reports/in-output.txt"
rm "$reports/ctest-output.txt"
if compgen -G "$reports/*" >/dev/null; then
  for f in "$reports"/*; do echo "==== $f"; cat "$f"; done
  echo "sanitize: reports in $reports" >&2
  exit 1
fi
exit "$status"
