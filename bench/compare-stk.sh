#!/usr/bin/env bash
# Renders a committed score through ondavell-render with one physical model, and the same score
# as SKINI through stk-demo with STK's peer instrument of that model, at the same length, and
# prints the median ratio of interleaved pairs of whole-process times with both renders' RMS and
# the notes each played; exits non-zero when the CPU ratio passes 2 (the piano: 5).
#   bench/compare-stk.sh MODEL [RUNS] [--score NAME]
# Scores (bench/scores/NAME.mid and its twin NAME.ski):
#   chord16  the 16-note chord (keys 36, 39 ... 81, velocity 100) held 30 s (default)
#   rep8     16th notes at 140 BPM over 8 keys in two octaves for 30 s (bench/midi/make-midi.py)
# Peers: objects, piano, dna: ModalBar; epiano: Rhodey; guitar: Mandolin; sax: Saxofony;
# flute: Flute; brass: Brass. A peer that does not sound on the score (below -50 dBFS; STK's
# Brass on fast notes) is replaced by Saxofony, and the line says which peer played.
# stk-demo runs sample by sample; ours in blocks of 512 at 48 kHz for as long as stk-demo's file.
# Same work: the MIDI score and its SKINI twin hold the same notes (their note-ons are counted);
# the onsets heard in each render are printed beside them. STK's models do not sound one onset a
# note (a held Saxofony or Brass note speaks again and again, a held Rhodey chord fades under
# its tremolo), so heard onsets are no count of the notes played.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
usage() { echo "usage: bench/compare-stk.sh MODEL [RUNS] [--score chord16|rep8]" >&2; exit 2; }
model=${1:-}; [ -n "$model" ] || usage; shift
runs=7; score=chord16
while [ $# -gt 0 ]; do
    case "$1" in
        --score) score=${2:-}; shift 2 || usage ;;
        *[!0-9]*|'') usage ;;
        *) runs=$1; shift ;;
    esac
done
midi=bench/scores/$score.mid
ski=bench/scores/$score.ski
[ -f "$midi" ] && [ -f "$ski" ] || { echo "no score $score in bench/scores" >&2; exit 2; }
render=build/bin/ondavell-render

ours=(--physical "$model")
case "$model" in
    objects|piano) peer=ModalBar ;;
    epiano)        peer=Rhodey ;;
    sax)           peer=Saxofony; ours+=(--physical-set playMono=0) ;;
    flute)         peer=Flute; ours+=(--physical-set playMono=0) ;;
    brass)         peer=Brass; ours+=(--physical-set playMono=0) ;;
    guitar)        peer=Mandolin ;;
    dna)           # the built-in instrument, unpacked by the processor into a temporary HOME
                   export HOME=$(mktemp -d); unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
                   ours=(--dna "$HOME/Documents/Tactivane/DNA/AcousticGuitar"); peer=ModalBar ;;
    *) echo "unknown model $model" >&2; exit 2 ;;
esac

out=$(mktemp -d)
trap 'rm -rf "$out"; [ "$model" != dna ] || rm -rf "$HOME"' EXIT

stk_render() { stk-demo "$1" -n 16 -s 48000 -if "$ski" -ow "$out/stk.wav" >/dev/null 2>&1; }
stk_render "$peer"
if awk -v a="$(rms_db "$out/stk.wav")" 'BEGIN { exit ! (a < -50) }'; then
    echo "STK's $peer does not sound on $score ($(rms_db "$out/stk.wav") dBFS): Saxofony plays instead"
    peer=Saxofony
    stk_render "$peer"
fi
seconds=$(seconds_of "$out/stk.wav")
limit=2; [ "$model" != piano ] || limit=5
export COMPARE_MIDI="$midi"
COMPARE_PEER_NOTES=$(awk '$1 == "NoteOn" && $5 > 0 { ++n } END { print n + 0 }' "$ski")
export COMPARE_PEER_NOTES
compare_pairs "$model on $score against stk-demo $peer ($seconds s)" "$runs" "$limit" "$out/ours.wav" "$out/stk.wav" \
    -- "$render" --midi "$midi" "${ours[@]}" --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav" \
    -- stk-demo "$peer" -n 16 -s 48000 -if "$ski" -ow "$out/stk.wav"
