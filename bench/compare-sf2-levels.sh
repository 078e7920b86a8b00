#!/usr/bin/env bash
# The sampler's level against fluidsynth's on every preset of a SoundFont bank: each preset plays
# the same phrase (C4, E4, G4 at velocity 100, then the three together at velocity 70) through
# ondavell-render (sampler layer 1 alone, at its defaults) and through fluidsynth at the same gain
# (0.385, the output gain at which a SoundFont player gives a bank the level our sampler gives it,
# SamplerZoneChoice::soundFontLevelDb; no reverb or chorus), both rendered to the same length, at
# velocities that fluidsynth and ours both read above the layer's velocity floor; prints each preset's
# two RMS levels and their difference, and exits non-zero when a preset's levels lie more than
# LIMIT dB apart (default 1.5) or a render fails.
#   bench/compare-sf2-levels.sh [SF2 ...]
# Default: FluidR3_GM and TimGM6mb. JOBS (default 4) renders run side by side.
set -uo pipefail
cd "$(dirname "$0")/.."
limit=${LIMIT:-1.5}
jobs=${JOBS:-4}
banks=("$@")
[ ${#banks[@]} -gt 0 ] || banks=(/usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One line per preset: bank, program, name (the bank's own preset headers).
list_presets() {
    python3 - "$1" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
def chunks(s, e):
    while s + 8 <= e:
        n = struct.unpack('<I', d[s + 4:s + 8])[0]
        yield d[s:s + 4], s + 8, min(e, s + 8 + n)
        s += 8 + n + (n & 1)
for cid, s, e in chunks(12, len(d)):
    if cid == b'LIST' and d[s:s + 4] == b'pdta':
        for sid, a, b in chunks(s + 4, e):
            if sid == b'phdr':
                for k in range(a, b - 38 - 37, 38):
                    name = d[k:k + 20].split(b'\0')[0].decode('latin-1').strip()
                    program, bank = struct.unpack('<HH', d[k + 20:k + 24])
                    print(bank, program, name.replace(' ', '_') or '-')
PY
}

# The phrase for bank/program as a MIDI file; drum kits (bank 128) play on channel 10.
write_phrase() {
    python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
path, bank, program = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ch = 9 if bank == 128 else 0
def vlq(n):
    b = [n & 0x7f]; n >>= 7
    while n: b.append(0x80 | (n & 0x7f)); n >>= 7
    return bytes(reversed(b))
notes = [(0.0, 0.4, 60, 100), (0.5, 0.4, 64, 100), (1.0, 0.4, 67, 100)] + [(1.5, 1.5, k, 70) for k in (60, 64, 67)]
ev = []
for s, l, k, v in notes:
    ev += [(int(s * 960), 1, bytes([0x90 | ch, k, v])), (int((s + l) * 960), 0, bytes([0x80 | ch, k, 0]))]
ev.sort(key=lambda e: (e[0], e[1]))
data = bytes([0, 0xB0 | ch, 0, bank & 0x7f if bank != 128 else 0, 0, 0xC0 | ch, program])
last = 0
for t, _, m in ev:
    data += vlq(t - last) + m; last = t
data += b'\x00\xff\x2f\x00'
open(path, 'wb').write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, 480) + b'MTrk' + struct.pack('>I', len(data)) + data)
PY
}

rms_db() { sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { v = $4 } END { print (v == "" || v == "-inf") ? -999 : v }'; }

# One preset: prints "BANK PROGRAM NAME FLUID_DB OURS_DB".
measure() {
    local sf2=$1 bank=$2 program=$3 name=$4 tag="$out/$(basename "$1")-$2-$3"
    write_phrase "$tag.mid" "$bank" "$program"
    fluidsynth -ni -q -R 0 -C 0 -g 0.385 -r 48000 -F "$tag-fluid.wav" "$sf2" "$tag.mid" >/dev/null 2>&1 || { echo "$bank $program $name fluidsynth-failed -"; return; }
    local seconds
    seconds=$(soxi -D "$tag-fluid.wav")
    build/bin/ondavell-render --midi "$tag.mid" --sf2 "$sf2" --program "$program" --bank "$bank" --rate 48000 \
        --seconds "$seconds" --out "$tag-ours.wav" >/dev/null 2>&1 || { echo "$bank $program $name - ours-failed"; return; }
    echo "$bank $program $name $(rms_db "$tag-fluid.wav") $(rms_db "$tag-ours.wav")"
    rm -f "$tag-fluid.wav" "$tag-ours.wav"
}
export -f measure write_phrase rms_db
export out

status=0
for sf2 in "${banks[@]}"; do
    [ -f "$sf2" ] || { echo "$sf2: no such bank" >&2; status=1; continue; }
    echo "== $(basename "$sf2") (fluidsynth at gain 0.385; differences beyond $limit dB marked)"
    list_presets "$sf2" | xargs -P "$jobs" -L 1 bash -c 'measure "$0" "$1" "$2" "$3"' "$sf2" > "$out/table"
    sort -n -k1,1 -k2,2 "$out/table" | awk -v limit="$limit" -v bank="$(basename "$sf2")" '
        BEGIN { printf "%5s %4s  %-22s %9s %9s %7s\n", "bank", "prog", "preset", "fluid dB", "ours dB", "diff" }
        {
            if ($4 !~ /^-?[0-9.]+$/ || $5 !~ /^-?[0-9.]+$/ || $4 < -90 || $5 < -90) { printf "%5s %4s  %-22s %9s %9s   FAILED\n", $1, $2, $3, $4, $5; ++bad; next }
            d = $5 - $4; a = d < 0 ? -d : d; ++n; sum += a; if (a > worst) worst = a
            printf "%5s %4s  %-22s %9.2f %9.2f %+7.2f%s\n", $1, $2, $3, $4, $5, d, (a > limit ? "  MISSED" : "")
            if (a > limit) ++bad
        }
        END { printf "%s: %d presets, mean |difference| %.2f dB, largest %.2f dB, %d beyond %s dB or failed\n", bank, n, n ? sum / n : 0, worst, bad, limit
              exit bad > 0 }' || status=1
done
exit $status
