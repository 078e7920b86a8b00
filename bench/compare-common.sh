#!/usr/bin/env bash
# Shared by the compare-*.sh scripts: timing and peak memory of a command, and the summary line.
#   measure RUNS COMMAND...   prints "MS KIB": the fastest run's wall time and its peak memory
#   summary PEER OURS_MS OURS_KIB PEER_MS PEER_KIB

measure() {
    local runs=$1; shift
    local best_ms="" best_kib="" i out ms kib stats
    stats=$(mktemp)
    for i in $(seq "$runs"); do
        /usr/bin/time -o "$stats" -f '%e %M' "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; rm -f "$stats"; return 1; }
        out=$(tail -1 "$stats")
        ms=$(awk -v s="${out% *}" 'BEGIN { printf "%d", s * 1000 }')
        kib=${out#* }
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; best_kib=$kib; fi
    done
    rm -f "$stats"
    echo "$best_ms $best_kib"
}

summary() {
    awk -v peer="$1" -v om="$2" -v ok="$3" -v pm="$4" -v pk="$5" 'BEGIN {
        printf "ondavell-render: %d ms, %.0f MiB   %s: %d ms, %.0f MiB   ratio (ours / %s): %.2f, memory %.2f\n",
               om, ok / 1024, peer, pm, pk / 1024, peer, om / pm, ok / pk }'
}

#   render_ms COMMAND...   the render time the tool reports itself (its "... in X ms"), start-up excluded
render_ms() {
    "$@" 2>/dev/null | sed -n 's/.* in \([0-9.]*\) ms.*/\1/p' | tail -1
}

#   render_line PEER OURS_MS PEER_MS
render_line() {
    awk -v peer="$1" -v o="$2" -v p="$3" 'BEGIN {
        printf "render alone (start-up excluded): ondavell-render %.0f ms   %s %.0f ms   ratio %.2f\n", o, peer, p, o / p }'
}
