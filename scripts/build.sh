#!/usr/bin/env bash
# Configures and builds everything into build/ (installs the Debian packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
export CCACHE_BASEDIR="$PWD"
# One cache serves every checkout: paths are made relative to the checkout, the build folder is not
# hashed, and sources compiled with the precompiled headers stay cacheable.
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ -z "${CCACHE_DIR:-}" ]; then export CCACHE_DIR="$HOME/.cache/ccache"; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build build --parallel "${JOBS:-$(nproc)}" "$@"
