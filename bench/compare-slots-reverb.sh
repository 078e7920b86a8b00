#!/usr/bin/env bash
# Slots Reverb against sox's reverb (a comb and all-pass network too) on the same 60 s of stereo
# noise at 48 kHz: ondavell-render --input with type 24 at full mix; whole processes timed in
# interleaved pairs (median ratio with its min-max, both renders' RMS); exits non-zero when the
# CPU ratio passes 1.5. COMPARE_SECONDS shortens the noise (60 s by default).
# Usage: bench/compare-slots-reverb.sh [build dir] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
build="${1:-build}"
runs=${2:-7}
render="$build/bin/ondavell-render"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 24 "$work/noise.wav" synth "${COMPARE_SECONDS:-60}" whitenoise vol 0.5

compare_pairs "Slots Reverb against sox reverb (limit 1.5)" "$runs" 1.5 "$work/slots.wav" "$work/sox.wav" \
    -- "$render" --input "$work/noise.wav" --master-fx 24 --fx-set 1:mix=1 --out "$work/slots.wav" \
    -- sox "$work/noise.wav" "$work/sox.wav" reverb 50 50 100
