#!/usr/bin/env bash
# Configures and builds everything into build/ (installs the Debian packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
export CCACHE_BASEDIR="$PWD"
if [ -z "${CCACHE_DIR:-}" ]; then export CCACHE_DIR="$HOME/.cache/ccache"; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build build --parallel "${JOBS:-$(nproc)}" "$@"
