#!/usr/bin/env bash
# Renders the same MIDI file with the same SoundFont through ondavell-render (sampler layer 1 alone)
# and through fluidsynth, and prints both times and their ratio.
#   bench/compare-fluidsynth.sh [MIDI] [SF2] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
midi=${1:-/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid}
sf2=${2:-/usr/share/sounds/sf2/TimGM6mb.sf2}
runs=${3:-3}
render=build/bin/ondavell-render
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

best() { sort -n | head -1; }
time_ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }

ours=$(for i in $(seq "$runs"); do time_ms "$render" --midi "$midi" --sf2 "$sf2" --rate 44100 --block 512 --out "$out/ours.wav"; done | best)
theirs=$(for i in $(seq "$runs"); do time_ms fluidsynth -ni -q -r 44100 -F "$out/fluid.wav" "$sf2" "$midi"; done | best)
echo "ondavell-render: ${ours} ms   fluidsynth: ${theirs} ms   ratio (ours / fluidsynth): $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
