#!/usr/bin/env bash
# Builds test areas with a sanitizer in a build folder of its own and runs them; any report fails.
# Usage: scripts/sanitize.sh SANITIZER AREA... (SANITIZER: address, undefined or thread)
# Example: scripts/sanitize.sh thread modulation   (the route slots raced by an audio thread)
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizer="${1:?address, undefined or thread}"
shift
[ $# -gt 0 ] || { echo "name at least one test area (a folder of tests/)" >&2; exit 2; }
dir="build-$sanitizer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDAVELL_SANITIZE="$sanitizer" >/dev/null
targets=()
for area in "$@"; do targets+=("ondavell_tests_$area"); done
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" ASAN_OPTIONS="detect_leaks=0 ${ASAN_OPTIONS:-}" \
       UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
cd "$dir"
ctest --output-on-failure -R "^($(IFS='|'; echo "$*"))\$"
