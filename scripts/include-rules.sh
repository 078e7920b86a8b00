#!/usr/bin/env bash
# Checks the include rules of the floors (README), of the editor's layers inside ui/ and of who includes
# the processor's whole declaration (instrument/PluginProcessor.h).
# Prints each breach as `file: includes X (rule)` and exits 1 when there is one. Page-to-page
# includes not untangled yet are listed below as known: they are reported as known and pass, and a
# listed one that is no longer there fails, so that the list only shrinks.
# Usage: scripts/include-rules.sh [ROOT]   (ROOT defaults to the repository holding this script)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Page-to-page includes still to be untangled, as `file include`. A new one is a breach.
known_page_includes="
"

floors="core engines effects sequencing library state online instrument ui app tools"
files=$(find $floors -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
[ -n "$files" ] || { echo "include-rules: no sources under $PWD" >&2; exit 2; }

# One line per include written from the root: `file include`.
floors_bad=0
# shellcheck disable=SC2086
grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files \
    | sed -E 's/^([^:]+):[^"]*"([^"]+)".*/\1 \2/' \
    | awk -v known="$known_page_includes" '
BEGIN {
    # The floors, bottom to top; a folder includes only its own floor and the floors below.
    split ("core:0 engines:1 effects:1 sequencing:1 library:1 state:2 online:2 instrument:3 ui:4 app:5 tools:5", f, " ")
    for (i in f) { split (f[i], p, ":"); floor[p[1]] = p[2] }
    # Inside ui/: the shared floors a page stands on, bottom to top. Every other folder is a page,
    # but the frame (ui/editor) and the inspector (ui/inspect), which name every page.
    split ("style:0 kit:1 common:2 library:2 modulation:3 bricks:4", s, " ")
    for (i in s) { split (s[i], p, ":"); shared[p[1]] = p[2] }
    n = split (known, k, "\n")
    for (i = 1; i <= n; ++i) if (k[i] != "") { listed[k[i]] = 1 }
    bad = 0
}
function breach (file, inc, rule) { printf "%s: includes %s (%s)\n", file, inc, rule; bad = 1 }
function top (path,   a) { split (path, a, "/"); return a[1] }
function second (path,   a) { split (path, a, "/"); return a[2] }
function isPage (d) { return ! (d in shared) && d != "editor" && d != "inspect" }
{
    file = $1; inc = $2
    from = top(file); to = top(inc)
    if (! (to in floor) || index (inc, "/") == 0)
        next                      # a generated header or one beside the file
    if (floor[to] > floor[from]) { breach(file, inc, "points up the floors: " to " is above " from); next }

    if (from == "engines" && to == "engines") {
        a = second(file); b = second(inc)
        if (a != b && b != "common")
            breach(file, inc, "an engine includes another engine: what two engines share lives in engines/common")
        next
    }
    if (from != "ui" || to != "ui")
        next
    a = second(file); b = second(inc)
    if (a == b || a == "editor")
        next
    if (b == "editor") { breach(file, inc, "only the frame includes ui/editor"); next }
    if (b == "inspect") { breach(file, inc, "only the frame includes ui/inspect"); next }
    if (a == "inspect")
        next
    if (a in shared) {
        if (! (b in shared)) breach(file, inc, "ui/" a " is shared and never includes a page")
        else if (shared[b] > shared[a]) breach(file, inc, "ui/" b " stands on ui/" a ", not below it")
        next
    }
    if (isPage(b)) {
        if ((file " " inc) in listed) { seen[file " " inc] = 1; printf "known: %s: includes %s (a page includes another page)\n", file, inc }
        else breach(file, inc, "a page includes another page: move the shared piece down to ui/kit")
    }
}
END {
    for (e in listed)
        if (! (e in seen)) { split (e, p, " "); printf "%s: no longer includes %s (remove it from the known page includes in scripts/include-rules.sh)\n", p[1], p[2]; bad = 1 }
    exit bad
}' || floors_bad=1

# The processor's whole declaration is for its own files: every other file reaches it through
# instrument/OwnedProcessor.h and the views beside it, so a change to the processor rebuilds only
# instrument/. The frame's factory defines createEditor; the road's own tests reach its private parts.
processor_readers="ui/editor/EditorFactory.cpp tests/core/RoadTest.cpp tests/sequencing/ArpRoadTest.cpp bench/BM_Arp.cpp"
processor_bad=0
for f in $(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"instrument/PluginProcessor\.h"' \
               --include='*.h' --include='*.cpp' $floors tests bench fuzz 2>/dev/null | LC_ALL=C sort); do
    case "$f" in
        instrument/*) continue ;;
    esac
    case " $processor_readers " in
        *" $f "*) continue ;;
    esac
    echo "$f: includes instrument/PluginProcessor.h (only the processor's own files do: reach the processor through instrument/OwnedProcessor.h and its views)"
    processor_bad=1
done

[ "${floors_bad:-0}" = 0 ] && [ "$processor_bad" = 0 ]
