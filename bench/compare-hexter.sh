#!/usr/bin/env bash
# Plays every six-operator voice hexter (Debian's DX7-style synth, a DSSI plugin run in our own
# host build/bin/dssi-render) holds through hexter and through our FM engine (ondavell-render
# --fm), from the same bytes: hexter's voices are written out as packed voices
# (dssi-render --save-voices) and our engine reads that file.
#
# Part 1, the sound, voice by voice, on one score at 48 kHz in blocks of 512: keys 48, 60 and 72
# alone at velocity 100, the chord C-E-G at velocity 80, then keys 48, 60 and 72 at velocities
# 40, 80 and 127, each held 2 s. For every note build/bin/fm-measure compares the per-note level
# (first second), the level 0.5 s and 1.5 s after the start (decay while held), the third-octave
# profile, the spectral centroid and the pitch. A voice is within bounds when every note is:
#   level and decay within 2 and 3 dB, profile within 4 dB RMS, centroid within 15 %, pitch
#   within 3 cents.
# It prints a table (both sides' names, the worst error of each measure over the notes), how many
# voices are within each bound, the worst five voices, and fails when fewer than MIN_WITHIN
# (65) voices are within every bound or any voice lies outside twice a bound.
#
# Part 2, the speed: for each timing program (default five voices of different algorithms), a
# 30 s texture of 16 notes rendered by both sides in interleaved pairs of whole processes; the
# median CPU ratio (ours / hexter) must stay at or below LIMIT (1.0).
#
#   bench/compare-hexter.sh [--only P,P...] [--detail] [--no-timing] [--runs N] [--timing P,P...]
#   bench/compare-hexter.sh MIDI [RUNS] [PROGRAM]     the speed part alone, on that score
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh

only=""
detail=""
timing="0,8,13,23,25"
runs=7
do_timing=1
do_sound=1
midi=bench/midi/texture-16-notes.mid
min_within=${MIN_WITHIN:-65}
limit=1.0
while [ $# -gt 0 ]; do
    case "$1" in
        --only) only=$2; shift 2 ;;
        --detail) detail=--detail; shift ;;
        --no-timing) do_timing=0; shift ;;
        --runs) runs=$2; shift 2 ;;
        --timing) timing=$2; shift 2 ;;
        -*) echo "compare-hexter.sh: unknown argument $1" >&2; exit 2 ;;
        *) midi=$1; do_sound=0; [ $# -ge 2 ] && runs=$2; timing=${3:-0}; break ;;
    esac
done
for tool in build/bin/dssi-render build/bin/ondavell-render build/bin/fm-measure; do
    [ -x "$tool" ] || { echo "compare-hexter.sh: $tool is missing (build first)" >&2; exit 2; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build/bin/dssi-render hexter.so --save-voices "$out/hexter.syx" >/dev/null
status=0
count=$(( $(stat -c %s "$out/hexter.syx") / 128 ))

if [ "$do_sound" = 1 ]; then
# The score: one note (or chord) every 5 s, held 2 s.
starts=()
{
    echo "0, 0, Header, 1, 1, 480"
    echo "1, 0, Start_track"
    echo "1, 0, Tempo, 500000"
    t=0
    add_note() { # START_S VELOCITY LABEL KEYS...
        local s=$1 v=$2 label=$3
        shift 3
        for k in "$@"; do echo "1, $((s * 960)), Note_on_c, 0, $k, $v"; done
        for k in "$@"; do echo "1, $((s * 960 + 1920)), Note_off_c, 0, $k, 0"; done
    }
    add_note 0 100 k48 48; add_note 5 100 k60 60; add_note 10 100 k72 72; add_note 15 80 chord 60 64 67
    s=20
    for v in 40 80 127; do
        for k in 48 60 72; do add_note $s $v "k$k/v$v" $k; s=$((s + 5)); done
    done
    echo "1, $((s * 960)), End_track"
    echo "0, 0, End_of_file"
} | csvmidi > "$out/score.mid"
starts=(0:k48 5:k60 10:k72 15:chord)
s=20
for v in 40 80 127; do
    for k in 48 60 72; do starts+=("$s:k$k/v$v"); s=$((s + 5)); done
done
seconds=$((s + 1))

measure_voice() { # PROGRAM
    local p=$1 dir="$out/v$1"
    mkdir -p "$dir"
    local hv ov
    hv=$(build/bin/dssi-render hexter.so --midi "$out/score.mid" --program "$p" --rate 48000 --block 512 \
             --seconds "$seconds" --out "$dir/h.wav" | sed -n 's/.* program "\(.*\)",.*/\1/p' | sed 's/ *$//')
    ov=$(build/bin/ondavell-render --fm --syx "$out/hexter.syx" --syx-bank $((p / 32 + 1)) --voice $((p % 32 + 1)) \
             --midi "$out/score.mid" --rate 48000 --block 512 --seconds "$seconds" --out "$dir/o.wav" \
             | sed -n 's/^FM voice [0-9]* "\(.*\)"$/\1/p')
    sox "$dir/h.wav" -t f32 "$dir/h.f32" remix 1
    sox "$dir/o.wav" -t f32 "$dir/o.f32" remix 1
    build/bin/fm-measure $detail "$dir/h.f32" "$dir/o.f32" 48000 "${starts[@]}" > "$dir/m.txt"
    printf '%s\t%s\t%s\t%s\n' "$p" "$hv" "$ov" "$(tail -1 "$dir/m.txt")" > "$dir/row.txt"
    rm -f "$dir"/*.wav "$dir"/*.f32
}

if [ -n "$only" ]; then
    programs=$(echo "$only" | tr ',' ' ')
else
    programs=$(seq 0 $((count - 1)))
fi
jobs=0
for p in $programs; do
    measure_voice "$p" &
    jobs=$((jobs + 1))
    if [ $jobs -ge "${JOBS:-4}" ]; then wait -n; jobs=$((jobs - 1)); fi
done
wait

echo "Sound, voice by voice (ours - hexter; worst note of 13):"
printf '%4s  %-10s  %-10s  %8s  %8s  %8s  %9s  %8s\n' prog hexter ours "level dB" "decay dB" "prof. dB" "centr. %" "pitch c"
table="$out/table.txt"
: > "$table"
for p in $programs; do
    IFS=$'\t' read -r prog hv ov worst < "$out/v$p/row.txt"
    read -r _ lv dc pr ce pi <<< "$worst"
    printf '%4s  %-10s  %-10s  %8s  %8s  %8s  %9s  %8s\n' "$prog" "$hv" "$ov" "$lv" "$dc" "$pr" "$ce" "$pi"
    [ -n "$detail" ] && sed '$d' "$out/v$p/m.txt"
    if [ -z "$hv" ] || [ "$hv" != "$ov" ]; then
        echo "    MISSED: program $prog plays different voices (\"$hv\", \"$ov\")" >&2
        status=1
    fi
    echo "$prog $lv $dc $pr $ce $pi $(echo "$hv" | tr ' ' '_')" >> "$table"
done
awk -v min="$min_within" '
    function abs(x) { return x < 0 ? -x : x }
    {
        n++
        e[1] = abs($2) / 2; e[2] = abs($3) / 3; e[3] = abs($4) / 4; e[4] = abs($5) / 15; e[5] = abs($6) / 3
        worst = 0; all = 1
        for (i = 1; i <= 5; i++) { if (e[i] <= 1) within[i]++; else all = 0; if (e[i] > worst) worst = e[i] }
        if (worst > 2) twice = twice " " $1
        if (all) ok++
        score[n] = worst; name[n] = $1 " " $7
    }
    END {
        printf "Voices within each bound (of %d): level %d, decay %d, profile %d, centroid %d, pitch %d; within every bound %d (at least %d wanted)\n",
               n, within[1], within[2], within[3], within[4], within[5], ok, min
        for (k = 1; k <= 5 && k <= n; k++) {
            b = 0
            for (i = 1; i <= n; i++) if (! (i in used) && (b == 0 || score[i] > score[b])) b = i
            used[b] = 1
            printf "  worst %d: program %s, %.1f x its bound\n", k, name[b], score[b]
        }
        bad = 0
        if (n >= min && ok < min) { print "    MISSED: fewer than " min " voices within every bound" > "/dev/stderr"; bad = 1 }
        if (twice != "") { print "    MISSED: outside twice a bound: program" twice > "/dev/stderr"; bad = 1 }
        exit bad
    }' "$table" || status=1
fi

if [ "$do_timing" = 1 ]; then
    export COMPARE_MIDI="$midi"
    for p in $(echo "$timing" | tr ',' ' '); do
        peer=(build/bin/dssi-render hexter.so --midi "$midi" --program "$p" --rate 48000 --block 512 --out "$out/hexter.wav")
        peer_voice=$("${peer[@]}" | sed -n 's/.* program "\(.*\)",.*/\1/p' | sed 's/ *$//')
        len=$(seconds_of "$out/hexter.wav")
        ours=(build/bin/ondavell-render --fm --syx "$out/hexter.syx" --syx-bank $((p / 32 + 1)) --voice $((p % 32 + 1))
              --midi "$midi" --rate 48000 --block 512 --seconds "$len" --out "$out/ours.wav")
        our_voice=$("${ours[@]}" | sed -n 's/^FM voice [0-9]* "\(.*\)"$/\1/p')
        echo "speed: hexter program $p \"$peer_voice\", ondavell-render \"$our_voice\""
        compare_pairs "hexter ($len s)" "$runs" "$limit" "$out/ours.wav" "$out/hexter.wav" -- "${ours[@]}" -- "${peer[@]}" || status=1
        if [ -z "$peer_voice" ] || [ "$peer_voice" != "$our_voice" ]; then
            echo "    MISSED: the two sides play different voices" >&2
            status=1
        fi
    done
fi
exit $status
