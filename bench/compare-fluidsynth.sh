#!/usr/bin/env bash
# Renders the same MIDI file with the same SoundFont preset through ondavell-render (sampler
# layer 1 alone) and through fluidsynth, at the same length and block size, and prints the
# median ratio of interleaved pairs of whole-process times with both renders' RMS and the notes
# each played; then the ratio for the render alone: each side's median time less the median of the same
# program loading the same bank and preset for a score without notes (fluidsynth renders 2 s of
# silence for it, and ours is told the same length). Exits non-zero when the whole-process CPU
# ratio passes 0.4 or the render-alone ratio passes 0.5 (COMPARE_LIMIT replaces both).
#   bench/compare-fluidsynth.sh [MIDI] [SF2] [RUNS]
# The preset is the one the MIDI file's first program change (and bank select) names, which is
# what fluidsynth plays; ours is told the same with --program/--bank. fluidsynth renders past the
# score while notes ring; ours renders exactly as long as fluidsynth's file. fluidsynth runs at
# gain 1 (its default of 0.2 is a volume knob, not part of the sound), without reverb or chorus, and
# on one thread as ours renders (OMP_NUM_THREADS=1: Debian's build starts a worker per core, which
# spin while it renders on one thread).
# Polyphony: fluidsynth keeps every note (256 voices, one per zone: two for a stereo pair); ours
# has the sampler's 64 voices. The script prints both, the most notes the score holds at once and
# fluidsynth's peak of voices in use, so a score that needs more than ours has shows.
# Default: TimGM6mb's piano (program 0) on a 30 s texture of about 64 sounding notes, 48 kHz;
# FluidR3's piano: bench/compare-fluidsynth.sh bench/midi/dense-64-notes.mid /usr/share/sounds/sf2/FluidR3_GM.sf2;
# a texture of another shape (a new note every 0.25 s held 8 s, about 32 sounding):
# bench/compare-fluidsynth.sh bench/midi/piano-32-notes.mid
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
source bench/live-common.sh
midi=${1:-bench/midi/dense-64-notes.mid}
sf2=${2:-/usr/share/sounds/sf2/TimGM6mb.sf2}
runs=${3:-7}
[ "$runs" -ge 7 ] 2>/dev/null || runs=7
limit=${COMPARE_LIMIT:-0.4}
render_limit=${COMPARE_LIMIT:-0.5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r bank program < <(midi_preset "$midi")
echo "preset: bank $bank, program $program (the MIDI file's program change)"
echo "fluidsynth on one thread, as ours renders (OMP_NUM_THREADS=1)"

peer=(env OMP_NUM_THREADS=1 fluidsynth -ni -q -R 0 -C 0 -g 1 -z 512 -r 48000 -F "$out/fluid.wav" "$sf2" "$midi")
"${peer[@]}" >/dev/null 2>&1
seconds=$(seconds_of "$out/fluid.wav")
ours=(build/bin/ondavell-render --midi "$midi" --sf2 "$sf2" --program "$program" --bank "$bank"
      --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav")

# Polyphony of each side and what the score asks for.
held=$(midicsv "$midi" | awk -F', *' '
    $3 == "Note_on_c" && $6 > 0 { k = $4 * 128 + $5; if (! on[k]) { on[k] = 1; ++n; if (n > peak) peak = n } next }
    ($3 == "Note_off_c" || $3 == "Note_on_c") { k = $4 * 128 + $5; if (on[k]) { on[k] = 0; --n } }
    END { print peak + 0 }')
peak=$(OMP_NUM_THREADS=1 fluidsynth -ni -R 0 -C 0 -g 1 -z 512 -r 48000 -o synth.verbose=1 -F "$out/verbose.wav" "$sf2" "$midi" 2>&1 \
    | awk '$2 == "noteon" && $NF + 1 > p { p = $NF + 1 } END { print p + 0 }')
echo "polyphony: ondavell-render 64 voices (the sampler's), fluidsynth 256 (synth.polyphony);" \
     "the score holds at most $held notes at once; fluidsynth's peak $peak voices in use"

table=$(mktemp)
export COMPARE_MIDI="$midi" COMPARE_KEEP_TABLE="$table"
status=0
compare_pairs "fluidsynth ($seconds s)" "$runs" "$limit" "$out/ours.wav" "$out/fluid.wav" -- "${ours[@]}" -- "${peer[@]}" || status=$?
unset COMPARE_KEEP_TABLE
[ -s "$table" ] || { rm -f "$table"; exit "$status"; }

# The render alone: interleaved pairs of the loading runs, each taken from its pair of whole runs.
{
    printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\17'
    printf "\\0\\260\\0\\$(printf %03o $((bank / 128)))\\0\\260\\40\\$(printf %03o $((bank % 128)))"
    printf "\\0\\300\\$(printf %03o "$program")\\0\\377\\57\\0"
} >"$out/empty.mid"
peer0=(env OMP_NUM_THREADS=1 fluidsynth -ni -q -R 0 -C 0 -g 1 -z 512 -r 48000 -F "$out/fluid0.wav" "$sf2" "$out/empty.mid")
"${peer0[@]}" >/dev/null 2>&1
ours0=(build/bin/ondavell-render --midi "$out/empty.mid" --sf2 "$sf2" --program "$program" --bank "$bank"
       --rate 48000 --block 512 --seconds "$(seconds_of "$out/fluid0.wav")" --out "$out/ours0.wav")
loads=$(mktemp)
for i in $(seq "$(wc -l <"$table")"); do
    a=$(timed_run "${ours0[@]}") || exit 1
    b=$(timed_run "${peer0[@]}") || exit 1
    echo "$a $b" >>"$loads"
done
verdict=$(paste -d ' ' "$table" "$loads" | awk -v limit="$render_limit" '
    function median(a, n,   i, j, t) {
        for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    # Columns: the whole pair (ours wall, cpu, kib, peer wall, cpu, kib), then the loading pair.
    # Each side renders for its median whole run less its median loading run: a loading run
    # differs from pair to pair by about as much as a short score renders, so a ratio taken pair
    # by pair swings with the loading of the peer; the ratios of the pairs give the spread.
    { ++n; o = $2 - $8; p = $5 - $11; r[n] = o / (p > 0.001 ? p : 0.001); lo = (n == 1 || r[n] < lo) ? r[n] : lo; hi = (n == 1 || r[n] > hi) ? r[n] : hi
      ow[n] = $2; pw[n] = $5; ol[n] = $8; pl[n] = $11 }
    END {
        owm = median(ow, n); pwm = median(pw, n); olm = median(ol, n); plm = median(pl, n)
        oc1 = owm - olm; pc1 = pwm - plm
        m = oc1 / (pc1 > 0.001 ? pc1 : 0.001)
        printf "render alone (less loading the bank for a score without notes): CPU ratio %.2f (%.2f-%.2f) over %d pairs\n", m, lo, hi, n
        printf "    ondavell-render render %.3f s, loading %.3f s   peer render %.3f s, loading %.3f s\n", oc1, olm, pc1, plm
        if (m > limit + 0) printf "    MISSED: render-alone CPU ratio %.2f passes the limit %s\n", m, limit
        else printf "    within the limit %s\n", limit
    }')
rm -f "$table" "$loads"
echo "$verdict"
if grep -q MISSED <<<"$verdict"; then status=1; fi
exit "$status"
