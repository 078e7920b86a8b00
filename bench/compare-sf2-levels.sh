#!/usr/bin/env bash
# The sampler's level against fluidsynth's on every preset of SoundFont banks. Each preset plays
# the same phrase on both sides (C4, E4, G4 for 0.4 s each, then the three together for 1.5 s,
# all at velocity 100; drum kits on channel 10), through ondavell-render (sampler layer 1 alone,
# at its defaults) and through fluidsynth at the same gain, FLUID_GAIN (default 1.8: the gain at
# which fluidsynth gives TimGM6mb and FluidR3 the level the sampler gives them, which applies no
# level of its own past the zone's and the layer's and follows the velocity itself), without reverb
# or chorus, both 5 s long at 48 kHz (fluidsynth's file cut or padded).
# A render's level is its RMS with its offset taken out (both sides through two 5 Hz
# high-passes): a bank's samples may carry an offset, which
# fluidsynth plays, and that offset is no sound (FluidR3's Synth Strings
# put 0.027 of it under Brightness, 1.9 dB of its RMS).
# The two runs of a preset are a pair, ours first. Prints each preset's two RMS levels, the notes
# of the score and the onsets heard in each render, the difference; then each bank's median pair
# ratio (ours / fluidsynth) with its spread. Exits non-zero when a preset's levels lie more than
# LIMIT dB apart (default 1.5; COMPARE_LIMIT replaces it), a render fails, or one side is silent where the other sounds.
# A preset silent on both sides (a kit without these keys) is listed and not counted.
#   bench/compare-sf2-levels.sh [SF2 ...]
# PRESETS (e.g. "0:0 0:48 0:19" or "0:0,0:48", bank:program) measures those presets alone.
# Default: FluidR3_GM, TimGM6mb and, where it is installed, MuseScore General. JOBS (default 4) presets are measured side by side.
set -uo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
limit=${COMPARE_LIMIT:-${LIMIT:-1.5}}
gain=${FLUID_GAIN:-1.8}
jobs=${JOBS:-4}
banks=("$@")
general=/usr/share/sounds/sf2/MuseScore_General_Full.sf2
if [ ${#banks[@]} -eq 0 ]; then
    banks=(/usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2)
    if [ -f "$general" ]; then banks+=("$general")
    else echo "MuseScore General is not installed ($general, Debian's musescore-general-soundfont-lossless): not measured"
    fi
fi
[ -x build/bin/ondavell-render ] || { echo "build/bin/ondavell-render is missing: build first" >&2; exit 1; }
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

# The phrase for bank/program as a MIDI file.
write_phrase() {
    python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
path, bank, program = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ch = 9 if bank == 128 else 0
def vlq(n):
    b = [n & 0x7f]; n >>= 7
    while n: b.append(0x80 | (n & 0x7f)); n >>= 7
    return bytes(reversed(b))
notes = [(0.0, 0.4, 60), (0.5, 0.4, 64), (1.0, 0.4, 67)] + [(1.5, 1.5, k) for k in (60, 64, 67)]
ev = []
for s, l, k in notes:   # 960 ticks a second: 480 a beat at 120 beats a minute
    ev += [(int(s * 960), 1, bytes([0x90 | ch, k, 100])), (int((s + l) * 960), 0, bytes([0x80 | ch, k, 0]))]
ev.sort(key=lambda e: (e[0], e[1]))
data = bytes([0, 0xB0 | ch, 0, 0 if bank == 128 else bank & 0x7f, 0, 0xC0 | ch, program])
last = 0
for t, _, m in ev:
    data += vlq(t - last) + m; last = t
data += b'\x00\xff\x2f\x00'
open(path, 'wb').write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, 480) + b'MTrk' + struct.pack('>I', len(data)) + data)
PY
}

# One preset, ours then fluidsynth: prints "BANK PROGRAM NAME PEER_DB OURS_DB NOTES PEER_ONSETS OURS_ONSETS".
measure() {
    local sf2=$1 bank=$2 program=$3 name=$4 tag seconds=5
    tag="$out/$(basename "$1")-$2-$3"
    write_phrase "$tag.mid" "$bank" "$program"
    build/bin/ondavell-render --midi "$tag.mid" --sf2 "$sf2" --program "$program" --bank "$bank" --rate 48000 \
        --block 512 --seconds "$seconds" --out "$tag-ours.wav" >/dev/null 2>&1 || { echo "$bank $program $name - failed 0 0 0"; return; }
    OMP_NUM_THREADS=1 fluidsynth -ni -q -R 0 -C 0 -g "$gain" -z 512 -r 48000 -F "$tag-long.wav" "$sf2" "$tag.mid" >/dev/null 2>&1 \
        && sox "$tag-long.wav" "$tag-fluid.wav" pad 0 "$seconds" trim 0 "$seconds" 2>/dev/null \
        || { echo "$bank $program $name failed - 0 0 0"; return; }
    sox "$tag-fluid.wav" "$tag-fluid-ac.wav" highpass -1 5 highpass -1 5 && sox "$tag-ours.wav" "$tag-ours-ac.wav" highpass -1 5 highpass -1 5 \
        || { echo "$bank $program $name failed failed 0 0 0"; return; }
    echo "$bank $program $name $(rms_db "$tag-fluid-ac.wav") $(rms_db "$tag-ours-ac.wav") $(score_notes "$tag.mid")" \
         "$(build/bin/ondavell-render --count-onsets "$tag-fluid.wav")" "$(build/bin/ondavell-render --count-onsets "$tag-ours.wav")"
    rm -f "$tag-long.wav" "$tag-fluid.wav" "$tag-ours.wav" "$tag-fluid-ac.wav" "$tag-ours-ac.wav" "$tag.mid"
}
export -f measure write_phrase rms_db score_notes
export out gain

status=0
for sf2 in "${banks[@]}"; do
    [ -f "$sf2" ] || { echo "$sf2: no such bank" >&2; status=1; continue; }
    echo "== $(basename "$sf2"): fluidsynth at gain $gain; differences beyond $limit dB marked MISSED"
    list_presets "$sf2" | awk -v keep="${PRESETS:-}" 'BEGIN { n = split(keep, k, "[ ,]"); for (i = 1; i <= n; ++i) want[k[i]] = 1 }
        n == 0 || ($1 ":" $2) in want' | xargs -P "$jobs" -L 1 bash -c 'measure "$0" "$1" "$2" "$3"' "$sf2" > "$out/table"
    sort -n -k1,1 -k2,2 "$out/table" | awk -v limit="$limit" -v bank="$(basename "$sf2")" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        BEGIN { printf "%5s %4s  %-22s %9s %9s %6s %7s %7s %7s\n", "bank", "prog", "preset", "fluid dB", "ours dB", "notes", "fluid", "ours", "diff" }
        {
            if ($4 !~ /^-?[0-9.]+$/ || $5 !~ /^-?[0-9.]+$/) { printf "%5s %4s  %-22s %9s %9s   FAILED\n", $1, $2, $3, $4, $5; ++bad; next }
            if ($4 < -90 && $5 < -90) { printf "%5s %4s  %-22s %9s %9s   silent on both sides\n", $1, $2, $3, "-", "-"; ++silent; next }
            if ($4 < -90 || $5 < -90) { printf "%5s %4s  %-22s %9.2f %9.2f   SILENT on one side\n", $1, $2, $3, $4, $5; ++bad; next }
            d = $5 - $4; a = d < 0 ? -d : d; diffs[++n] = d; if (d < lo || n == 1) lo = d; if (d > hi || n == 1) hi = d
            printf "%5s %4s  %-22s %9.2f %9.2f %6d %7d %7d %+7.2f%s\n", $1, $2, $3, $4, $5, $6, $7, $8, d, (a > limit ? "  MISSED" : "")
            if (a > limit) ++bad
        }
        END {
            m = n ? median(diffs, n) : 0
            printf "%s: %d presets (%d silent on both sides); median ratio ours/fluidsynth %.3f (%+.2f dB), spread %+.2f .. %+.2f dB; %d beyond %s dB, silent on one side or failed\n",
                   bank, n, silent, exp(m * log(10) / 20), m, lo, hi, bad, limit
            exit bad > 0
        }' || status=1
done
exit $status
