#!/usr/bin/env bash
# Prints the project's headers that reach the most translation units, from the compiler's own
# dependency records of the last build (ninja's deps log), so it shows what a change to each header
# rebuilds. Files compiled in batches count as one unit a batch: a build configured with
# -DONDAVELL_BATCHES=OFF counts every file.
# Usage: scripts/header-reach.sh [COUNT] [BUILD_DIR]   (COUNT defaults to 10, BUILD_DIR to build)
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-10}"
dir="${2:-build}"
case "$count" in ''|*[!0-9]*) echo "usage: scripts/header-reach.sh [COUNT] [BUILD_DIR]" >&2; exit 2 ;; esac
[ -f "$dir/.ninja_deps" ] || { echo "no dependency records in $dir: build it first (scripts/build.sh)" >&2; exit 1; }
# A translation unit is an object file of the project's own sources; a header is ours when it lies in
# the repository (ninja writes such paths relative to the build folder, as ../floor/...).
ninja -C "$dir" -t deps 2>/dev/null | awk '
    /^[^ ].*\.o: #deps/ { unit = $1; own = (unit !~ /usr\/share\/juce/); next }
    own && /^    \.\.\// && /\.h$/ { h = substr ($1, 4); reach[h]++ }
    END { for (h in reach) printf "%6d  %s\n", reach[h], h }' | sort -rn | head -n "$count"
