#!/usr/bin/env bash
# Plays one small six-operator voice of our own through hexter (build/bin/dssi-render --voices) and
# through our FM engine, one note held 2 s at 48 kHz in blocks of 512, and prints for each side the
# floor between the note's partials by bands (fm-measure --floor): what lies under a modulated
# carrier's partials, how it follows a modulator's level, feedback and the carrier's index.
#
#   bench/fm-floor-probe.sh KEY "FIELD=VALUE ..."
#
# Voice-wide fields: alg (1..32), fb (0..7), oks (key sync, 1), lfs, lfd, lpmd, lamd, lpms, wave
# (0..5), sync (LFO key sync, 1), trnsp (24), pr1..pr4 (99) and pl1..pl4 (50); operator fields
# opN=name:value,... with r1..r4 (99), l1..l4 (99 99 99 0), bp (39), ld, rd, lc, rc, det (7), rs,
# kvs, ams, ol (output level, 0), fc (coarse, 1), m (1: fixed), ff (fine). Unnamed operators are
# silent. Examples:
#   bench/fm-floor-probe.sh 60 "alg=2 fb=7 op1=ol:99 op2=ol:89"     feedback 7 into a carrier
#   bench/fm-floor-probe.sh 60 "alg=1 op3=ol:99 op4=ol:99 op5=ol:99" a chain of two modulators
# VEL (100) sets the velocity, START (0.3) where the window starts, HOLD (2) the seconds the note
# is held (the render lasts as long), DELAY (0) the MIDI ticks of 1/480 beat at 120 a minute (50
# samples each) before the note starts, off the 64-sample grid hexter's pitch moves on. With
# TRACK=MS set it prints instead both sides' frequency every MS milliseconds (fm-measure --track:
# seconds, semitones above the key, hexter then ours), what a pitch envelope's course is read from
# on a lone carrier:
#   TRACK=20 HOLD=4 bench/fm-floor-probe.sh 60 "alg=32 op1=ol:99 pr1=40 pl1=70 pl4=50"
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: bench/fm-floor-probe.sh KEY \"FIELD=VALUE ...\"" >&2; exit 2; }
for tool in build/bin/dssi-render build/bin/ondavell-render build/bin/fm-measure; do
    [ -x "$tool" ] || { echo "fm-floor-probe.sh: $tool is missing (build first)" >&2; exit 2; }
done
key=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The voice, packed (128 bytes), as a bank of 32 copies.
python3 - "$out/v.syx" "$2" <<'EOF'
import sys
g = dict(alg=1, fb=0, oks=1, lfs=35, lfd=0, lpmd=0, lamd=0, lpms=0, wave=0, sync=1, trnsp=24,
         pr1=99, pr2=99, pr3=99, pr4=99, pl1=50, pl2=50, pl3=50, pl4=50)
ops = {n: {} for n in range(1, 7)}
for token in sys.argv[2].split():
    k, v = token.split('=', 1)
    if k.startswith('op'):
        for kv in v.split(','):
            a, b = kv.split(':')
            ops[int(k[2:])][a] = int(b)
    elif k in g:
        g[k] = int(v)
    else:
        sys.exit('fm-floor-probe.sh: unknown field ' + k)
voice = b''
for n in range(6, 0, -1):
    d = ops[n].get
    voice += bytes([d('r1', 99), d('r2', 99), d('r3', 99), d('r4', 99), d('l1', 99), d('l2', 99), d('l3', 99), d('l4', 0),
                    d('bp', 39), d('ld', 0), d('rd', 0), (d('rc', 0) << 2) | d('lc', 0), (d('det', 7) << 3) | d('rs', 0),
                    (d('kvs', 0) << 2) | d('ams', 0), d('ol', 0), (d('fc', 1) << 1) | d('m', 0), d('ff', 0)])
voice += bytes([g['pr1'], g['pr2'], g['pr3'], g['pr4'], g['pl1'], g['pl2'], g['pl3'], g['pl4'], g['alg'] - 1,
                (g['oks'] << 3) | g['fb'], g['lfs'], g['lfd'], g['lpmd'], g['lamd'],
                (g['lpms'] << 4) | (g['wave'] << 1) | g['sync'], g['trnsp']]) + b'PROBE     '
open(sys.argv[1], 'wb').write(voice * 32)
EOF
hold=${HOLD:-2}
ticks=$(awk -v h="$hold" 'BEGIN { printf "%d", h * 960 }')
printf '0, 0, Header, 1, 1, 480\n1, 0, Start_track\n1, 0, Tempo, 500000\n1, %d, Note_on_c, 0, %d, %d\n1, %d, Note_off_c, 0, %d, 0\n1, %d, End_track\n0, 0, End_of_file\n' \
    "${DELAY:-0}" "$key" "${VEL:-100}" "$ticks" "$key" "$ticks" | csvmidi > "$out/n.mid"
MALLOC_PERTURB_=255 build/bin/dssi-render hexter.so --voices "$out/v.syx" --program 0 --midi "$out/n.mid" --rate 48000 \
    --block 512 --seconds "$hold" --out "$out/h.wav" > /dev/null
build/bin/ondavell-render --fm --syx "$out/v.syx" --voice 1 --midi "$out/n.mid" --rate 48000 --block 512 --seconds "$hold" \
    --out "$out/o.wav" > /dev/null
sox "$out/h.wav" -t f32 "$out/h.f32" remix 1
sox "$out/o.wav" -t f32 "$out/o.f32" remix 1
f0=$(awk -v k="$key" 'BEGIN { printf "%.6f", 440 * 2 ^ ((k - 69) / 12) }')
if [ -n "${TRACK:-}" ]; then
    paste -d' ' <(build/bin/fm-measure --track "$out/h.f32" 48000 "$f0" "$TRACK") \
        <(build/bin/fm-measure --track "$out/o.f32" 48000 "$f0" "$TRACK" | cut -d' ' -f2)
    exit 0
fi
echo "dB under the strongest partial, bands 0-1 1-2 2-4 4-8 8-12 12-16 16-24 kHz; power above 12 kHz, dB"
echo "hexter $(build/bin/fm-measure --floor "$out/h.f32" 48000 "$f0" "${START:-0.3}")"
echo "ours   $(build/bin/fm-measure --floor "$out/o.f32" 48000 "$f0" "${START:-0.3}")"
