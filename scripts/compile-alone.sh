#!/usr/bin/env bash
# Checks that every product file compiles on its own, as it does in a build without batches: each
# product source that the build compiles inside a batch is parsed alone (syntax only), with its
# batch's own flags and precompiled headers, so a file that compiles only because a batch neighbour
# includes what it uses fails here. Needs a finished build.
# Usage: scripts/compile-alone.sh [BUILD_FOLDER] (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$root" "$build/compile_commands.json" >"$work/cmds" <<'PY'
import json, re, shlex, sys
root, db = sys.argv[1], sys.argv[2]
product = ("core/", "engines/", "effects/", "sequencing/", "library/", "state/", "online/",
           "instrument/", "ui/", "app/", "tools/")
member = re.compile(r'^#include "([^"]+)"', re.M)
for e in json.load(open(db)):
    if "/Unity/" not in e["file"]:
        continue  # compiled alone by the build itself
    flags = e["command"].split(" -o ")[0]
    for f in member.findall(open(e["file"]).read()):
        rel = f[len(root) + 1:] if f.startswith(root + "/") else f
        if rel.startswith(product):
            print(f"cd {shlex.quote(e['directory'])} && {flags} -fsyntax-only {shlex.quote(f)}")
PY
count=$(wc -l <"$work/cmds")
tr '\n' '\0' <"$work/cmds" | xargs -0 -r -P "$jobs" -n 1 bash -c \
    'out=$(eval "$0" 2>&1) || { printf "%s\n" "$out" | grep -E "error" | head -5; echo "compile-alone: FAILED ${0##* }"; }' \
    >"$work/log" || true
failed=$(grep -c '^compile-alone: FAILED' "$work/log" || true)
cat "$work/log"
echo "compile-alone: $count files of batches parsed alone, $failed failed"
[ "$failed" = 0 ]
