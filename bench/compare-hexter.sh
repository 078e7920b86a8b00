#!/usr/bin/env bash
# Renders the same MIDI file with the same DX7 voice through hexter (Debian's six-operator FM
# synth, as a DSSI plugin in our own host build/bin/dssi-render) and through ondavell-render --fm,
# at the same length and in blocks of 512 on both sides, and prints the median ratio of
# interleaved pairs of whole-process times with both renders' RMS, the notes each played and the
# voice each side played. hexter's built-in voices are written out as packed voices
# (dssi-render --save-voices) and our FM engine reads that file, so both sides play hexter's
# program PROGRAM. Exits non-zero when the CPU ratio passes 1.5, when the two voice names differ
# or when the two RMS levels lie more than 3 dB apart.
#   bench/compare-hexter.sh [MIDI] [RUNS] [PROGRAM]
# Default: a 30 s texture of 16 notes at 48 kHz on hexter's program 0 ("Elec Piano").
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/texture-16-notes.mid}
runs=${2:-7}
program=${3:-0}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

build/bin/dssi-render hexter.so --save-voices "$out/hexter.syx" >/dev/null
peer=(build/bin/dssi-render hexter.so --midi "$midi" --program "$program" --rate 48000 --block 512 --out "$out/hexter.wav")
peer_voice=$("${peer[@]}" | sed -n 's/.* program "\(.*\)",.*/\1/p' | sed 's/ *$//')
seconds=$(seconds_of "$out/hexter.wav")
ours=(build/bin/ondavell-render --fm --syx "$out/hexter.syx" --syx-bank $((program / 32 + 1)) --voice $((program % 32 + 1))
      --midi "$midi" --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav")
our_voice=$("${ours[@]}" | sed -n 's/^FM voice [0-9]* "\(.*\)"$/\1/p')
echo "voice: hexter program $program \"$peer_voice\", ondavell-render \"$our_voice\""
status=0
export COMPARE_MIDI="$midi"
compare_pairs "hexter ($seconds s)" "$runs" 1.5 "$out/ours.wav" "$out/hexter.wav" -- "${ours[@]}" -- "${peer[@]}" || status=1
if [ -z "$peer_voice" ] || [ "$peer_voice" != "$our_voice" ]; then
    echo "    MISSED: the two sides play different voices" >&2
    status=1
fi
ours_db=$(rms_db "$out/ours.wav")
peer_db=$(rms_db "$out/hexter.wav")
if awk -v a="$ours_db" -v b="$peer_db" 'BEGIN { d = a - b; if (d < 0) d = -d; exit ! (d > 3) }'; then
    echo "    MISSED: the levels differ by more than 3 dB ($ours_db against $peer_db dBFS)" >&2
    status=1
else
    echo "    levels within 3 dB ($ours_db against $peer_db dBFS)"
fi
exit $status
