#!/usr/bin/env bash
# The Zav AV against x42's fil4 parametric EQ on the same eight bands over 60 s of stereo noise:
# Low Cut 12 dB/oct 40 Hz, Low Shelf 120 Hz +3, Bells 300/-2, 900/+2.5, 2500/-3, 5000/+1.5,
# High Shelf 9 kHz +2, High Cut 12 dB/oct 18 kHz. Whole processes timed in interleaved pairs
# (median ratio with its min-max, both renders' RMS); exits non-zero when the CPU ratio passes 1.
# COMPARE_SECONDS shortens the noise (60 s by default).
#   bench/compare-fil4.sh [build dir] [RUNS]   (needs ondavell-render --input, lv2file and x42-plugins)
# ZAV_PHASE=1|2|3 in the environment runs the Zav AV in that linear-phase mode (2048, 4096, 8192 taps).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
build="${1:-build}"
runs=${2:-7}
render="$build/bin/ondavell-render"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 24 "$work/in.wav" synth "${COMPARE_SECONDS:-60}" whitenoise vol 0.3 2>/dev/null \
  || python3 - "$work/in.wav" "${COMPARE_SECONDS:-60}" <<'PY'
import sys, wave, random, struct
w = wave.open(sys.argv[1], "wb"); w.setnchannels(2); w.setsampwidth(2); w.setframerate(48000)
random.seed(1)
w.writeframes(b"".join(struct.pack("<hh", random.randint(-9000, 9000), random.randint(-9000, 9000)) for _ in range(48000 * int(float(sys.argv[2])))))
PY
compare_pairs "Zav AV against fil4" "$runs" 1 "$work/zav.wav" "$work/fil4.wav" \
  -- "$render" --input "$work/in.wav" --out "$work/zav.wav" --seconds "${COMPARE_SECONDS:-60}" --master-fx 37 --fx-set "1:mix=1${ZAV_PHASE:+,phase=$ZAV_PHASE}" \
  --zav-band 1:forme=3,freq=40,pente=1 --zav-band 1:forme=1,freq=120,gain=3 \
  --zav-band 1:forme=0,freq=300,gain=-2,q=1.2 --zav-band 1:forme=0,freq=900,gain=2.5,q=0.8 \
  --zav-band 1:forme=0,freq=2500,gain=-3,q=2 --zav-band 1:forme=0,freq=5000,gain=1.5,q=1 \
  --zav-band 1:forme=2,freq=9000,gain=2 --zav-band 1:forme=4,freq=18000,pente=1 \
  -- lv2file -i "$work/in.wav" -o "$work/fil4.wav" --ignore-clipping \
  -p enable:1 -p HighPass:1 -p HPfreq:40 -p HPQ:0.7 -p LowPass:1 -p LPfreq:18000 -p LPQ:0.7 \
  -p LSsec:1 -p LSfreq:120 -p LSgain:3 -p sec1:1 -p freq1:300 -p gain1:-2 -p q1:1.2 \
  -p sec2:1 -p freq2:900 -p gain2:2.5 -p q2:0.8 -p sec3:1 -p freq3:2500 -p gain3:-3 -p q3:2 \
  -p sec4:1 -p freq4:5000 -p gain4:1.5 -p q4:1 -p HSsec:1 -p HSfreq:9000 -p HSgain:2 \
  http://gareus.org/oss/lv2/fil4#stereo
