#!/usr/bin/env bash
# Renders the same MIDI file with the same SoundFont through ondavell-render (sampler layer 1
# alone) and through fluidsynth, and prints both times, both peak memories and the ratios.
#   bench/compare-fluidsynth.sh [MIDI] [SF2] [RUNS]
# Default: FluidR3's piano (program 0) on a 30 s file that keeps about 32 notes sounding, 48 kHz.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/piano-32-notes.mid}
sf2=${2:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
runs=${3:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r ours_ms ours_kib < <(measure "$runs" build/bin/ondavell-render --midi "$midi" --sf2 "$sf2" --rate 48000 --block 512 --out "$out/ours.wav")
read -r peer_ms peer_kib < <(measure "$runs" fluidsynth -ni -q -R 0 -C 0 -r 48000 -F "$out/fluid.wav" "$sf2" "$midi")
summary fluidsynth "$ours_ms" "$ours_kib" "$peer_ms" "$peer_kib"
