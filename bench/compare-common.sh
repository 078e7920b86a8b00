#!/usr/bin/env bash
# Shared by the compare-*.sh scripts: timing and peak memory of a command, and the summary line.
#   measure RUNS COMMAND...   prints "MS KIB": the fastest run's wall time and its peak memory
#   summary PEER OURS_MS OURS_KIB PEER_MS PEER_KIB

measure() {
    local runs=$1; shift
    local best_ms="" best_kib="" i out ms kib
    for i in $(seq "$runs"); do
        out=$( { /usr/bin/time -f '%e %M' "$@" >/dev/null 2>/dev/null; } 2>&1 | tail -1 )
        ms=$(awk -v s="${out% *}" 'BEGIN { printf "%d", s * 1000 }')
        kib=${out#* }
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; best_kib=$kib; fi
    done
    echo "$best_ms $best_kib"
}

summary() {
    awk -v peer="$1" -v om="$2" -v ok="$3" -v pm="$4" -v pk="$5" 'BEGIN {
        printf "ondavell-render: %d ms, %.0f MiB   %s: %d ms, %.0f MiB   ratio (ours / %s): %.2f, memory %.2f\n",
               om, ok / 1024, peer, pm, pk / 1024, peer, om / pm, ok / pk }'
}
