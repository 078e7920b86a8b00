#!/usr/bin/env bash
# Renders the same MIDI file through hexter (Debian's six-operator FM synth, as a DSSI plugin in
# our own host build/bin/dssi-render) and through ondavell-render --fm, and prints both times,
# both peak memories and the ratios.
#   bench/compare-hexter.sh [MIDI] [RUNS]
# A second line gives the render times the two tools report themselves, start-up excluded.
# Default: a 30 s texture of 16 notes at 48 kHz; factory voice 1 here, hexter's first program.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/texture-16-notes.mid}
runs=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r ours_ms ours_kib < <(measure "$runs" build/bin/ondavell-render --fm --midi "$midi" --rate 48000 --block 512 --out "$out/ours.wav")
read -r peer_ms peer_kib < <(measure "$runs" build/bin/dssi-render hexter.so --midi "$midi" --program 0 --rate 48000 --out "$out/hexter.wav")
summary hexter "$ours_ms" "$ours_kib" "$peer_ms" "$peer_kib"
render_line hexter "$(render_ms build/bin/ondavell-render --fm --midi "$midi" --rate 48000 --block 512 --out "$out/ours.wav")" "$(render_ms build/bin/dssi-render hexter.so --midi "$midi" --program 0 --rate 48000 --out "$out/hexter.wav")"
