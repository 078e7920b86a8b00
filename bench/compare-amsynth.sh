#!/usr/bin/env bash
# Renders the same MIDI file through amsynth (Debian's two-oscillator subtractive synth, as a DSSI
# plugin in our own host build/bin/dssi-render) and through ondavell-render --synth, each with two
# saw oscillators into a resonant low-pass filter with an ADSR, and prints both times, both peak
# memories and the ratios.
#   bench/compare-amsynth.sh [MIDI] [RUNS] [AMSYNTH_PROGRAM]
# A second line gives the render times the two tools report themselves, start-up excluded.
# Default: a 30 s texture of 15 notes at 48 kHz; amsynth program 387 ("NotherHorn": bank 4,
# program 3 of Debian's banks: two saws, low-pass at resonance 0.58, no reverb or distortion).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/texture-15-notes.mid}
runs=${2:-3}
program=${3:-387}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r ours_ms ours_kib < <(measure "$runs" build/bin/ondavell-render --synth --two-saws --midi "$midi" --rate 48000 --block 512 --out "$out/ours.wav")
read -r peer_ms peer_kib < <(measure "$runs" build/bin/dssi-render amsynth_dssi.so --midi "$midi" --program "$program" --rate 48000 --out "$out/amsynth.wav")
summary amsynth "$ours_ms" "$ours_kib" "$peer_ms" "$peer_kib"
render_line amsynth "$(render_ms build/bin/ondavell-render --synth --two-saws --midi "$midi" --rate 48000 --block 512 --out "$out/ours.wav")" "$(render_ms build/bin/dssi-render amsynth_dssi.so --midi "$midi" --program "$program" --rate 48000 --out "$out/amsynth.wav")"
