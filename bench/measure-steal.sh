#!/usr/bin/env bash
# Renders a held texture past the engines' voice limits and prints what can be heard of it:
#
#   bench/measure-steal.sh [RENDER] [NOTES]
#
# RENDER is an ondavell-render binary (default build/bin/ondavell-render), NOTES the number of
# held notes (default 40). The texture: NOTES MPE notes on member channels 2..16 in turn, a new
# one every 0.1 s (closer for more than 50 notes, so that all start by 5 s), keys 40..79
# shuffled, velocities 40..70, all held until 6 s, rendered for 8 s at 48 kHz. Each
# engine (the sampler on TimGM6mb's piano, the synth's init sound, the physical models, DNA's
# built-in instrument) gets one line: integrated loudness (LUFS), peak (dBFS), DC, the largest
# sample step in the first 10 ms of the notes that take a voice (past the engine's polyphony) and
# of the notes that find a free one (the sound's own steps), and the peak of the last 0.5 s (the
# tail after the release). ENGINES in the environment picks some of them (names as printed).
set -euo pipefail
cd "$(dirname "$0")/.."
render="${1:-build/bin/ondavell-render}"
notes="${2:-40}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/texture.mid" "$notes" <<'EOF'
import random, struct, sys
path, count = sys.argv[1], int(sys.argv[2])
gap = min(0.1, 5.0 / count)
r = random.Random(40)
keys = [40 + (i % 40) for i in range(count)]
r.shuffle(keys)
ev = []
for i, k in enumerate(keys):
    ch = 1 + i % 15
    ev.append((0.1 + gap * i, 1, bytes([0x90 | ch, k, r.randint(40, 70)])))
    ev.append((6.0, 0, bytes([0x80 | ch, k, 64])))
ev.sort(key=lambda e: (e[0], e[1]))
def vlq(n):
    b = [n & 0x7f]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7f)); n >>= 7
    return bytes(reversed(b))
tpq, bpm = 480, 120
data, last = b'\x00\xff\x51\x03' + struct.pack('>I', int(60e6 / bpm))[1:], 0
for t, _, m in ev:
    tick = int(round(t * tpq * bpm / 60.0))
    data += vlq(tick - last) + m
    last = tick
data += b'\x00\xff\x2f\x00'
open(path, 'wb').write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, tpq) + b'MTrk' + struct.pack('>I', len(data)) + data)
EOF

dna="$work/dna"
mkdir -p "$dna"
unzip -q build/resources/dna/DNA-AcousticGuitar.zip -d "$dna"

# shellcheck disable=SC2206
declare -a names=(${ENGINES:-sampler synth objects epiano sax piano flute brass guitar dna})
declare -A limit=([sampler]=64 [synth]=15 [piano]=32)
declare -A args=(
    [sampler]="--sf2 /usr/share/sounds/sf2/TimGM6mb.sf2 --preset 0"
    [synth]="--synth --seed 7"
    [dna]="--dna $dna")
for m in objects epiano sax piano flute brass guitar; do args[$m]="--physical $m"; done

printf '%-8s %8s %8s %9s %10s %10s %9s\n' engine LUFS peak DC steal-step own-step tail-dB
for name in "${names[@]}"; do
    # shellcheck disable=SC2086
    "$render" --midi "$work/texture.mid" --out "$work/$name.wav" --rate 48000 --seconds 8 ${args[$name]} >/dev/null 2>&1 \
        || { printf '%-8s render failed\n' "$name"; continue; }
    python3 - "$work/$name.wav" "$name" "$notes" "${limit[$name]:-16}" <<'EOF'
import math, struct, sys, wave
path, name, notes, voices = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
w = wave.open(path)
rate, ch, width, n = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
raw = w.readframes(n)
if width == 3:
    raw = b''.join(b'\0' + raw[i:i + 3] for i in range(0, len(raw), 3))
    width = 4
fmt = {2: 'h', 4: 'i'}[width]
scale = float(1 << (8 * width - 1)) if width == 2 else 2147483648.0
vals = [v / scale for v in struct.unpack('<%d%s' % (n * ch, fmt), raw)]
chans = [vals[c::ch] for c in range(ch)]

def sections():
    k = math.tan(math.pi * 1681.974450955533 / rate); q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20); vb = vh ** 0.4996667741545416; a0 = 1 + k / q + k * k
    s1 = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / rate); q = 0.5003270373238773; a0 = 1 + k / q + k * k
    s2 = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return s1, s2
hop = int(rate * 0.1)
power = [0.0] * (n // hop)
for x in chans:
    for b0, b1, b2, a1, a2 in sections():
        y, z1, z2 = [], 0.0, 0.0
        for v in x:
            o = b0 * v + z1; z1 = b1 * v - a1 * o + z2; z2 = b2 * v - a2 * o; y.append(o)
        x = y
    for i in range(len(power) * hop):
        power[i // hop] += x[i] * x[i]
blocks = [(power[j] + power[j + 1] + power[j + 2] + power[j + 3]) / (4 * hop) for j in range(len(power) - 3)]
lufs = lambda p: -0.691 + 10 * math.log10(p) if p > 0 else -1000.0
def gated(g):
    s = [p for p in blocks if lufs(p) > g]
    return sum(s) / len(s) if s else 0.0
ung = gated(-70.0)
L = max(-70.0, lufs(gated(lufs(ung) - 10.0))) if ung > 0 else -70.0
peak = max(max(abs(v) for v in x) for x in chans)
dc = max(abs(sum(x) / len(x)) for x in chans)
def step(onsets):
    best = 0.0
    for t in onsets:
        a, b = int((t - 0.001) * rate), int((t + 0.010) * rate)
        best = max(best, max(max(abs(x[i] - x[i - 1]) for i in range(a, b)) for x in chans))
    return best
onsets = [0.1 + min(0.1, 5.0 / notes) * i for i in range(notes)]
steal = step(onsets[voices:]) if notes > voices else float('nan')
own = step(onsets[:voices])
tail = max(max(abs(v) for v in x[-int(rate * 0.5):]) for x in chans)
db = lambda v: 20 * math.log10(v) if v > 0 else -999.0
print('%-8s %8.2f %8.2f %9.1e %10.4f %10.4f %9.1f' % (name, L, db(peak), dc, steal, own, db(tail)))
EOF
done
