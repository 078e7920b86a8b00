#!/usr/bin/env bash
# Renders the same MIDI file through hexter (Debian's six-operator FM synth, as a DSSI plugin in
# our own host build/bin/dssi-render) and through ondavell-render --fm, at the same length and in
# blocks of 512 on both sides, and prints the median ratio of interleaved pairs of whole-process
# times with both renders' RMS and the notes each played; exits non-zero when the CPU ratio
# passes 1.5.
#   bench/compare-hexter.sh [MIDI] [RUNS]
# Default: a 30 s texture of 16 notes at 48 kHz; factory voice 1 here, hexter's first program.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/texture-16-notes.mid}
runs=${2:-7}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

peer=(build/bin/dssi-render hexter.so --midi "$midi" --program 0 --rate 48000 --block 512 --out "$out/hexter.wav")
"${peer[@]}" >/dev/null 2>&1
seconds=$(seconds_of "$out/hexter.wav")
export COMPARE_MIDI="$midi"
compare_pairs "hexter ($seconds s)" "$runs" 1.5 "$out/ours.wav" "$out/hexter.wav" \
    -- build/bin/ondavell-render --fm --midi "$midi" --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav" \
    -- "${peer[@]}"
