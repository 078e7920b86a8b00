#!/usr/bin/env bash
# Side-by-side whole-process times of the reverbs against Debian peers on the same 60 s of stereo
# noise at 48 kHz:
#   Conv Reverb (greathall.wav)  against fconvolver (jconvolver) with the same response;
#   Cloud Seed CLOUD and HALL    against calf's Reverb run by lv2file.
# Usage: bench/compare-reverbs.sh [build dir]   (needs ondavell-render with --input)
set -euo pipefail
build="${1:-build}"
render="$build/bin/ondavell-render"
ir=/usr/share/gx_head/sounds/greathall.wav
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sox -n -r 48000 -c 2 -b 24 "$work/noise.wav" synth 60 whitenoise vol 0.5

seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }

cat > "$work/hall.conf" <<CONF
/convolver/new 2 2 256 204800
/impulse/read 1 1 1 0 0 0 1 $ir
/impulse/read 2 2 1 0 0 0 2 $ir
CONF
peer=$(seconds fconvolver "$work/hall.conf" "$work/noise.wav" "$work/fconv.wav")
ours=$(seconds "$render" --input "$work/noise.wav" --master-fx 7 --fx-set 1:mix=1 --ir "$ir" --out "$work/conv.wav")
printf 'convolution  fconvolver %.3f s  ondavell-render %.3f s  ratio %.2f (limit 1.5)\n' "$peer" "$ours" "$(echo "$ours / $peer" | bc -l)"

calf=$(seconds lv2file -i "$work/noise.wav" -o "$work/calf.wav" http://calf.sourceforge.net/plugins/Reverb)
for mode in 0:CLOUD:2 3:HALL:3; do
    IFS=: read -r index name limit <<<"$mode"
    ours=$(seconds "$render" --input "$work/noise.wav" --master-fx 12 --fx-set "1:mix=1,csMode=$index" --out "$work/cs$index.wav")
    printf 'Cloud Seed %-5s  calf %.3f s  ondavell-render %.3f s  ratio %.2f (limit %s)\n' "$name" "$calf" "$ours" "$(echo "$ours / $calf" | bc -l)" "$limit"
done
