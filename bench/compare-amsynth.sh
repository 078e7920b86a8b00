#!/usr/bin/env bash
# Renders the same MIDI file through amsynth (Debian's two-oscillator subtractive synth, as a DSSI
# plugin in our own host build/bin/dssi-render) and through ondavell-render --synth, each with two
# saw oscillators into a resonant low-pass filter with an ADSR, at the same length and in blocks of
# 512 on both sides, and prints the median ratio of interleaved pairs of whole-process times with
# both renders' RMS and the notes each played; exits non-zero when the CPU ratio passes 1.
#   bench/compare-amsynth.sh [MIDI] [RUNS] [AMSYNTH_PROGRAM]
# Default: a 30 s texture of 15 notes at 48 kHz; amsynth program 387 ("NotherHorn": bank 4,
# program 3 of Debian's banks: two saws, low-pass at resonance 0.58, no reverb or distortion).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/texture-15-notes.mid}
runs=${2:-7}
program=${3:-387}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

peer=(build/bin/dssi-render amsynth_dssi.so --midi "$midi" --program "$program" --rate 48000 --block 512 --out "$out/amsynth.wav")
"${peer[@]}" >/dev/null 2>&1
seconds=$(seconds_of "$out/amsynth.wav")
export COMPARE_MIDI="$midi"
compare_pairs "amsynth ($seconds s)" "$runs" 1 "$out/ours.wav" "$out/amsynth.wav" \
    -- build/bin/ondavell-render --synth --two-saws --midi "$midi" --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav" \
    -- "${peer[@]}"
