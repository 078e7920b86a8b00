#!/usr/bin/env bash
# Plays every six-operator voice hexter (Debian's DX7-style synth, a DSSI plugin run in our own
# host build/bin/dssi-render) holds through hexter and through our FM engine (ondavell-render
# --fm), from the same bytes: hexter's voices are written out as packed voices
# (dssi-render --save-voices) and our engine reads that file.
#
# Part 1, the sound, voice by voice, at 48 kHz in blocks of 512, each note in a run of its own: keys 48, 60 and 72
# alone at velocity 100, the chord C-E-G at velocity 80, then keys 48, 60 and 72 at velocities
# 40, 80 and 127, each held 2 s. For every note build/bin/fm-measure compares the per-note level
# (first second), the level 0.5 s and 1.5 s after the start (decay while held), the third-octave
# profile, the spectral centroid and the pitch. A voice is within bounds when every note is:
#   level and decay within 2 and 3 dB, profile within 4 dB RMS, centroid within 15 %, pitch
#   within 3 cents.
# It prints a table (both sides' names, the worst error of each measure over the notes), how many
# voices are within each bound, the worst five voices and the voices outside twice a bound
# (reported, not failed), and fails when fewer than MIN_WITHIN (65) voices are within every bound.
#
# Part 2, the speed: for each timing program (default five voices of different algorithms), a
# 30 s texture of 16 notes rendered by both sides in interleaved pairs of whole processes; the
# median CPU ratio (ours / hexter) must stay at or below LIMIT (1.0).
#
#   bench/compare-hexter.sh [--only P,P...] [--detail] [--one-run] [--no-timing] [--runs N] [--timing P,P...]
#   bench/compare-hexter.sh MIDI [RUNS] [PROGRAM]     the speed part alone, on that score
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh

only=""
detail=""
one_run=""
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
        --one-run) one_run=1; shift ;;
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
# The score: one note (or chord) every 5 s, held 2 s. Each note is rendered in a run of its own, on
# a fresh instrument, and the runs are laid end to end (each padded to its 5 s): without key sync a
# voice goes on from the phases its last note stopped at, and hexter stops a voice on its grid of
# 64 samples, so that in one run a note would hang on the exact length of every earlier note's
# tail, far under hearing. --one-run plays the whole score in one run instead.
slot() { # START_S VELOCITY KEYS...: the MIDI lines of one note (or chord) starting at START_S
    local s=$1 v=$2
    shift 2
    for k in "$@"; do echo "1, $((s * 960)), Note_on_c, 0, $k, $v"; done
    for k in "$@"; do echo "1, $((s * 960 + 1920)), Note_off_c, 0, $k, 0"; done
}
slots=("100 48" "100 60" "100 72" "80 60 64 67")
starts=(0:k48 5:k60 10:k72 15:chord)
s=20
for v in 40 80 127; do
    for k in 48 60 72; do slots+=("$v $k"); starts+=("$s:k$k/v$v"); s=$((s + 5)); done
done
seconds=$((s + 1))
midi_of() { # START_S END_S SLOT...: a score of the slots, the first at START_S
    local s=$1 e=$2
    shift 2
    {
        echo "0, 0, Header, 1, 1, 480"
        echo "1, 0, Start_track"
        echo "1, 0, Tempo, 500000"
        for sl in "$@"; do
            # shellcheck disable=SC2086
            slot "$s" $sl
            s=$((s + 5))
        done
        echo "1, $((e * 960)), End_track"
        echo "0, 0, End_of_file"
    } | csvmidi
}
if [ -n "$one_run" ]; then
    midi_of 0 $((seconds - 1)) "${slots[@]}" > "$out/score.mid"
else
    for j in "${!slots[@]}"; do midi_of 0 2 "${slots[$j]}" > "$out/note$j.mid"; done
fi

render_pair() { # PROGRAM DIR MIDI SECONDS TAG: both sides' renders DIR/TAG.h.wav and DIR/TAG.o.wav
    local p=$1 dir=$2 midi=$3 len=$4 tag=$5
    # hexter leaves a fresh voice's oscillator phases as the heap held them (they matter when the
    # voice's key sync is off: the same note starts elsewhere when the score file is longer): its
    # allocations are handed over zeroed, so that a fresh voice starts a quarter cycle in, as ours.
    MALLOC_PERTURB_=255 build/bin/dssi-render hexter.so --midi "$midi" --program "$p" --rate 48000 --block 512 \
        --seconds "$len" --out "$dir/$tag.h.wav" | sed -n 's/.* program "\(.*\)",.*/\1/p' | sed 's/ *$//' > "$dir/hv.txt"
    build/bin/ondavell-render --fm --syx "$out/hexter.syx" --syx-bank $((p / 32 + 1)) --voice $((p % 32 + 1)) \
        --midi "$midi" --rate 48000 --block 512 --seconds "$len" --out "$dir/$tag.o.wav" \
        | sed -n 's/^FM voice [0-9]* "\(.*\)"$/\1/p' > "$dir/ov.txt"
}

measure_voice() { # PROGRAM
    local p=$1 dir="$out/v$1"
    mkdir -p "$dir"
    if [ -n "$one_run" ]; then
        render_pair "$p" "$dir" "$out/score.mid" "$seconds" all
        sox "$dir/all.h.wav" -t f32 "$dir/h.f32" remix 1
        sox "$dir/all.o.wav" -t f32 "$dir/o.f32" remix 1
    else
        : > "$dir/h.f32"
        : > "$dir/o.f32"
        for j in "${!slots[@]}"; do
            render_pair "$p" "$dir" "$out/note$j.mid" 2 n
            sox "$dir/n.h.wav" -t f32 - remix 1 pad 0 3 >> "$dir/h.f32"
            sox "$dir/n.o.wav" -t f32 - remix 1 pad 0 3 >> "$dir/o.f32"
        done
    fi
    local hv ov
    hv=$(cat "$dir/hv.txt")
    ov=$(cat "$dir/ov.txt")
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
        if (twice != "") print "  outside twice a bound (reported): program" twice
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
