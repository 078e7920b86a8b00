#!/usr/bin/env bash
# The peer comparisons of bench/ on short work: each script runs to its end and exits 0 when its
# limit is generous, and exits non-zero, saying "MISSED", when the limit is forced to 0.01.
# Usage: check-compare-scripts.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=${1:?source folder}
build_dir=${2:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
[ "$(readlink -f build)" = "$(readlink -f "$build_dir")" ] || { echo "the scripts read build/ in $source_dir, not $build_dir" >&2; exit 1; }

# Two seconds of the texture score: a new note every 0.25 s, each held 4 s.
python3 - "$work/short.mid" <<'PY'
import sys, struct
def vlq(n):
    b = [n & 0x7f]; n >>= 7
    while n: b.append(0x80 | (n & 0x7f)); n >>= 7
    return bytes(reversed(b))
events = []
for i in range(8):
    key = 48 + (i * 5) % 24
    events += [(i * 240, bytes([0x90, key, 100])), (i * 240 + 480, bytes([0x80, key, 64]))]
events.sort(key=lambda e: e[0])
data, last = b'\x00\xc0\x00', 0
for t, m in events:
    data += vlq(t - last) + m; last = t
data += b'\x00\xff\x2f\x00'
open(sys.argv[1], 'wb').write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, 480) + b'MTrk' + struct.pack('>I', len(data)) + data)
PY

# A one-preset bank whose sample carries an offset, which fluidsynth plays and the sampler's DC
# blocker removes: the level comparison measures both without it.
python3 - "$work/offset.sf2" <<'PY'
import sys, struct, math
# A one-preset bank: a looped 441 Hz sine riding on an offset of a quarter of full scale.
n = 44100
smp = b''.join(struct.pack('<h', int((0.25 + 0.25 * math.sin(2 * math.pi * 441 * i / 44100)) * 32767)) for i in range(n)) + b'\0' * 92
def name(s): return s.encode()[:19].ljust(20, b'\0')
def ck(i, x): return i + struct.pack('<I', len(x)) + x
shdr = name('offset sine') + struct.pack('<IIIIIBbHH', 0, n, 0, n, 44100, 60, 0, 0, 1) + name('EOS') + b'\0' * 26
igen = struct.pack('<HhHhHh', 54, 1, 38, 0, 53, 0) + b'\0' * 4
ibag = struct.pack('<HHHH', 0, 0, 3, 0)
inst = name('sine') + struct.pack('<H', 0) + name('EOI') + struct.pack('<H', 1)
pgen = struct.pack('<Hh', 41, 0) + b'\0' * 4
pbag = struct.pack('<HHHH', 0, 0, 1, 0)
phdr = name('Offset Sine') + struct.pack('<HHHIII', 0, 0, 0, 0, 0, 0) + name('EOP') + struct.pack('<HHHIII', 0, 0, 1, 0, 0, 0)
pdta = b'pdta' + ck(b'phdr', phdr) + ck(b'pbag', pbag) + ck(b'pmod', b'\0' * 10) + ck(b'pgen', pgen) + ck(b'inst', inst) \
     + ck(b'ibag', ibag) + ck(b'imod', b'\0' * 10) + ck(b'igen', igen) + ck(b'shdr', shdr)
info = b'INFO' + ck(b'ifil', struct.pack('<HH', 2, 1)) + ck(b'INAM', b'offset\0\0')
open(sys.argv[1], 'wb').write(ck(b'RIFF', b'sfbk' + ck(b'LIST', info) + ck(b'LIST', b'sdta' + ck(b'smpl', smp)) + ck(b'LIST', pdta)))
PY

export COMPARE_SECONDS=2 CONV_ONLY=1
scripts=("compare-fluidsynth.sh $work/short.mid /usr/share/sounds/sf2/TimGM6mb.sf2"
         "compare-hexter.sh $work/short.mid"
         "compare-amsynth.sh $work/short.mid"
         "compare-slots-reverb.sh"
         "compare-reverbs.sh"
         "compare-sf2-levels.sh $work/offset.sf2"
         "peers.sh --only slots-reverb")
failures=0
for entry in "${scripts[@]}"; do
    read -r -a words <<<"$entry"
    for limit in 1000 0.01; do
        log="$work/log"
        # The levels script matches the peer to the hundredth of a decibel on this bank: its
        # forced miss plays the peer 6 dB down, so the limit has a difference to catch.
        gain=
        [ "$limit" = 0.01 ] && [ "${words[0]}" = compare-sf2-levels.sh ] && gain=0.9
        FLUID_GAIN=${gain:-${FLUID_GAIN:-}} COMPARE_LIMIT=$limit timeout 600 bash "bench/${words[0]}" "${words[@]:1}" >"$log" 2>&1
        status=$?
        if [ "$limit" = 1000 ] && [ "$status" != 0 ]; then
            echo "FAILED: ${words[0]} exits $status with a limit of 1000:"; cat "$log"; failures=$((failures + 1))
        elif [ "$limit" = 0.01 ] && { [ "$status" = 0 ] || ! grep -q MISSED "$log"; }; then
            echo "FAILED: ${words[0]} exits $status with a limit of 0.01 (or did not say MISSED):"; cat "$log"; failures=$((failures + 1))
        else
            echo "ok: ${words[0]} with a limit of $limit exits $status"
        fi
        [ "$limit" = 1000 ] && grep -E 'ratio|notes:' "$log" | sed 's/^/    /'
    done
done
if bash bench/compare-sf2-levels.sh "$work/offset.sf2" >"$work/log" 2>&1; then
    echo "ok: compare-sf2-levels.sh at its own limit on a sample with an offset"
else
    echo "FAILED: compare-sf2-levels.sh counts a sample's offset as level:"; cat "$work/log"; failures=$((failures + 1))
fi
echo "$(( ${#scripts[@]} * 2 + 1 - failures )) passed, $failures failed"
[ "$failures" = 0 ]
