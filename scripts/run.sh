#!/usr/bin/env bash
# Builds and starts the Tactivane application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target Tactivane_Standalone
exec build/bin/Tactivane "$@"
