#!/usr/bin/env bash
# Builds everything and runs every test (the GUI tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
status=0
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@" || status=$?
if [ "$status" != 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
  # The failures again, last, so a shortened log still shows which check failed and why.
  echo "---- failed checks ----"
  grep -E -B6 -A6 '^\[  FAILED  \]|: Failure$|Segmentation|Aborted|terminate called|^run-area: ' Testing/Temporary/LastTest.log | head -200 || true
fi
exit "$status"
