#!/usr/bin/env bash
# Shared by the compare-*.sh scripts. A comparison runs the same work on both sides (the same
# notes and sound, the same rendered length and block size) and times whole processes:
#
#   seconds_of WAV                  the file's length in seconds
#   rms_db WAV                      its RMS level over all channels, in dBFS (-inf printed as -999)
#   score_notes MIDI                how many note-ons the MIDI file holds
#   compare_pairs LABEL RUNS LIMIT OURS_WAV PEER_WAV -- OURS COMMAND... -- PEER COMMAND...
#       one warm-up run of each side, then RUNS interleaved pairs (ours, peer, ours, peer ...),
#       each whole process timed in milliseconds; prints the median pair ratio (ours / peer) of
#       the wall times and of the CPU times (user + system) with their min-max, the two sides'
#       median times and peak memories, both renders' RMS and, when COMPARE_MIDI names the score
#       both play, the notes each side played (the score's note-ons, and the onsets heard in
#       each render, counted by OURS's first word, ondavell-render, with --count-onsets);
#       returns 1 when either render is silent (below -90 dBFS), their levels differ by more
#       than 20 dB, ours sounds fewer than 90 % of the peer's onsets (or, when COMPARE_PEER_NOTES
#       gives the notes the peer's own score holds, those differ from the MIDI score's: a model
#       that holds a note or speaks it again within one note has no onset count to compare,
#       and the onsets are then printed only), or the median CPU ratio
#       passes LIMIT ("MISSED" is printed). COMPARE_LIMIT in the environment replaces every
#       script's limit (a check that the scripts fail when they miss runs them with 0.01).
#       When COMPARE_KEEP_TABLE names a file, the pairs' times are copied there, one pair a line:
#       ours wall, CPU (s), peak KiB, peer wall, CPU, peak KiB.
# RUNS below 7 is raised to 7.

seconds_of() { soxi -D "$1"; }

rms_db() {
    sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { v = $4; found = 1 } END { if (! found || v == "-inf") print -999; else print v }'
}

# One timed run: prints "WALL_S CPU_S PEAK_KIB"; fails when the command fails. The times come
# from the shell's own timer, in milliseconds (/usr/bin/time prints hundredths, and a peer that
# takes 0.13 s would move a ratio by 8 % with each); /usr/bin/time gives the peak memory.
score_notes() {
    midicsv "$1" | awk -F', *' '$3 == "Note_on_c" && $6 > 0 { ++n } END { print n + 0 }'
}

timed_run() {
    local stats times status=0 TIMEFORMAT='%3R %3U %3S'
    stats=$(mktemp)
    times=$(mktemp)
    { time /usr/bin/time -o "$stats" -f '%M' "$@" >/dev/null 2>&1; } 2>"$times" || status=$?
    if [ "$status" != 0 ]; then
        echo "failed: $*" >&2
        rm -f "$stats" "$times"
        return 1
    fi
    awk -v peak="$(tail -1 "$stats")" '{ printf "%.3f %.3f %d\n", $1, $2 + $3, peak }' "$times"
    rm -f "$stats" "$times"
}

compare_pairs() {
    local label=$1 runs=$2 limit=${COMPARE_LIMIT:-$3} ours_wav=$4 peer_wav=$5
    shift 5
    [ "$1" = "--" ] || { echo "compare_pairs: -- expected" >&2; return 2; }
    shift
    local ours=() peer=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do ours+=("$1"); shift; done
    shift
    peer=("$@")
    [ "$runs" -ge 7 ] 2>/dev/null || runs=7

    timed_run "${ours[@]}" >/dev/null || return 1
    timed_run "${peer[@]}" >/dev/null || return 1
    local table i a b
    table=$(mktemp)
    for i in $(seq "$runs"); do
        a=$(timed_run "${ours[@]}") || { rm -f "$table"; return 1; }
        b=$(timed_run "${peer[@]}") || { rm -f "$table"; return 1; }
        echo "$a $b" >> "$table"
    done

    local ours_db peer_db ours_onsets peer_onsets
    ours_db=$(rms_db "$ours_wav")
    peer_db=$(rms_db "$peer_wav")
    if [ -n "${COMPARE_MIDI:-}" ]; then
        ours_onsets=$("${ours[0]}" --count-onsets "$ours_wav") || return 1
        peer_onsets=$("${ours[0]}" --count-onsets "$peer_wav") || return 1
    fi
    # Columns: ours wall, cpu, kib, peer wall, cpu, kib.
    local verdict
    verdict=$(mktemp)
    awk -v label="$label" -v odb="$ours_db" -v pdb="$peer_db" -v limit="$limit" -v verdict="$verdict" \
        -v score="${COMPARE_MIDI:+$(score_notes "$COMPARE_MIDI")}" -v on="${ours_onsets:-}" -v pn="${peer_onsets:-}" -v peernotes="${COMPARE_PEER_NOTES:-}" '
        function median(a, n,   i, j, t, s) {
            for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function spread(a, n,   i, lo, hi) {
            lo = hi = a[1]; for (i = 2; i <= n; ++i) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
            return sprintf ("%.2f-%.2f", lo, hi)
        }
        { ++n; rw[n] = $1 / ($4 > 0 ? $4 : 0.001); rc[n] = $2 / ($5 > 0 ? $5 : 0.001)
          ow[n] = $1; oc[n] = $2; pw[n] = $4; pc[n] = $5; ok[n] = $3; pk[n] = $6 }
        END {
            sw = spread(rw, n); sc = spread(rc, n)
            printf "%s: ratio (ours / peer) over %d pairs, wall %.2f (%s), CPU %.2f (%s)\n", label, n, median(rw, n), sw, median(rc, n), sc
            printf "    ondavell-render wall %.3f s CPU %.3f s %.0f MiB   peer wall %.3f s CPU %.3f s %.0f MiB\n",
                   median(ow, n), median(oc, n), median(ok, n) / 1024, median(pw, n), median(pc, n), median(pk, n) / 1024
            printf "    RMS: ondavell-render %.1f dBFS, peer %.1f dBFS\n", odb, pdb
            if (score != "" && peernotes != "") printf "    notes: score %d, the peer'"'"'s score %d; onsets heard: ondavell-render %d, peer %d\n", score, peernotes, on, pn
            else if (score != "") printf "    notes: score %d; onsets heard: ondavell-render %d, peer %d\n", score, on, pn
            cpu = median(rc, n)
            if (cpu > limit + 0) { printf "    MISSED: CPU ratio %.2f passes the limit %s\n", cpu, limit; print "missed" > verdict }
            else printf "    within the limit %s\n", limit
        }' "$table"
    [ -z "${COMPARE_KEEP_TABLE:-}" ] || cp "$table" "$COMPARE_KEEP_TABLE"
    local missed
    missed=$(cat "$verdict")
    rm -f "$table" "$verdict"
    if awk -v a="$ours_db" 'BEGIN { exit ! (a < -90) }'; then echo "$label: our render is silent" >&2; return 1; fi
    if awk -v a="$peer_db" 'BEGIN { exit ! (a < -90) }'; then echo "$label: the peer's render is silent" >&2; return 1; fi
    if awk -v a="$ours_db" -v b="$peer_db" 'BEGIN { d = a - b; if (d < 0) d = -d; exit ! (d > 20) }'; then
        echo "$label: the two renders differ by more than 20 dB: not the same work" >&2
        return 1
    fi
    if [ -n "${COMPARE_MIDI:-}" ] && [ -n "${COMPARE_PEER_NOTES:-}" ]; then
        local notes
        notes=$(score_notes "$COMPARE_MIDI")
        if [ "$notes" != "$COMPARE_PEER_NOTES" ]; then
            echo "$label: our score holds $notes notes and the peer's $COMPARE_PEER_NOTES: not the same work" >&2
            return 1
        fi
    elif [ -n "${COMPARE_MIDI:-}" ] && awk -v a="$ours_onsets" -v b="$peer_onsets" 'BEGIN { exit ! (a < 0.9 * b) }'; then
        echo "$label: ours sounds $ours_onsets onsets against the peer's $peer_onsets: not the same work" >&2
        return 1
    fi
    [ -z "$missed" ]
}
