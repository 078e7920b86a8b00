#!/usr/bin/env bash
# Slots Reverb against sox's reverb (a comb and all-pass network too) on the same 60 s of stereo
# noise at 48 kHz, whole processes: ondavell-render --input with type 24 at full mix.
# Usage: bench/compare-slots-reverb.sh [build dir]
set -euo pipefail
build="${1:-build}"
render="$build/bin/ondavell-render"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 24 "$work/noise.wav" synth 60 whitenoise vol 0.5

seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }

peer=$(seconds sox "$work/noise.wav" "$work/sox.wav" reverb 50 50 100)
ours=$(seconds "$render" --input "$work/noise.wav" --master-fx 24 --fx-set 1:mix=1 --out "$work/slots.wav")
printf 'Slots Reverb  sox %.3f s  ondavell-render %.3f s  ratio %.2f (limit 1.5)\n' "$peer" "$ours" "$(echo "$ours / $peer" | bc -l)"
