#!/usr/bin/env bash
# The reverbs against Debian peers on the same 60 s of stereo noise at 48 kHz, whole processes
# timed in interleaved pairs (median ratio with its min-max, both renders' RMS):
#   Conv Reverb against fconvolver (jconvolver) with the same response: guitarix's greathall.wav
#     (limit 1.5), a 6 s decaying noise response (limit 1.5) and the hall's first 0.12 s (limit 2);
#   Cloud Seed in each of its ten modes against calf's Reverb run by lv2file (limit 2).
# Usage: bench/compare-reverbs.sh [build dir] [RUNS]   (needs ondavell-render with --input)
# CONV_ONLY=1 in the environment runs the convolution comparisons alone; COMPARE_SECONDS shortens
# the noise (60 s by default). Exits non-zero when any ratio passes its limit.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
build="${1:-build}"
runs=${2:-7}
render="$build/bin/ondavell-render"
hall=/usr/share/gx_head/sounds/greathall.wav
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 24 "$work/noise.wav" synth "${COMPARE_SECONDS:-60}" whitenoise vol 0.5
sox -n -r 48000 -c 2 -b 24 "$work/six.wav" synth 6 pinknoise fade q 0 6 5.9 vol 0.3
sox "$hall" "$work/short.wav" trim 0 0.12

status=0
for entry in "$hall:greathall.wav:1.5" "$work/six.wav:6 s response:1.5" "$work/short.wav:0.12 s response:2"; do
    IFS=: read -r ir name limit <<<"$entry"
    frames=$(soxi -s "$ir")
    # fconvolver plays the response at the gain our reader normalises it to: 0.125 / sqrt(energy
    # of the louder channel).
    gain=$(sox "$ir" -n stats 2>&1 | awk -v n="$frames" '/^RMS lev dB/ { m = -999; for (i = 5; i <= NF; ++i) if ($i + 0 > m) m = $i + 0
                                                                    if (NF < 5) m = $4 + 0 }
                                                       END { e = n * 10 ^ (m / 10); printf "%.6f", 0.125 / sqrt(e) }')
    printf '/convolver/new 2 2 256 %d\n/impulse/read 1 1 %s 0 0 0 1 %s\n/impulse/read 2 2 %s 0 0 0 2 %s\n' \
        "$frames" "$gain" "$ir" "$gain" "$ir" > "$work/conv.conf"
    compare_pairs "Conv Reverb, $name, against fconvolver (limit $limit)" "$runs" "$limit" "$work/conv.wav" "$work/fconv.wav" \
        -- "$render" --input "$work/noise.wav" --master-fx 7 --fx-set 1:mix=1 --ir "$ir" --out "$work/conv.wav" \
        -- fconvolver "$work/conv.conf" "$work/noise.wav" "$work/fconv.wav" || status=1
done

[ "${CONV_ONLY:-0}" = 1 ] && exit $status
modes=(CLOUD ROOM PLATE HALL CHAMBER AMBIENCE ETERNAL "DIRTY HALL" "DIRTY PLATE" SANCTUARY)
for index in "${!modes[@]}"; do
    compare_pairs "Cloud Seed ${modes[$index]} against calf Reverb (limit 2)" "$runs" 2 "$work/cs.wav" "$work/calf.wav" \
        -- "$render" --input "$work/noise.wav" --master-fx 12 --fx-set "1:mix=1,csMode=$index" --out "$work/cs.wav" \
        -- lv2file -i "$work/noise.wav" -o "$work/calf.wav" http://calf.sourceforge.net/plugins/Reverb || status=1
done
exit $status
