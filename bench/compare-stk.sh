#!/usr/bin/env bash
# Renders the committed 16-note chord (keys 36, 39 ... 81, velocity 100, held 30 s, 48 kHz) through
# ondavell-render with one physical model, and the same chord as SKINI through stk-demo with the
# peer instrument of that model (dna: the built-in DNA instrument against ModalBar); prints both times (best of RUNS) and their ratio.
#   bench/compare-stk.sh MODEL [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
model=${1:?usage: bench/compare-stk.sh MODEL [RUNS]}
runs=${2:-3}
render=build/bin/ondavell-render
midi=bench/scores/chord16.mid
ski=bench/scores/chord16.ski

# Our side and STK's peer instrument, per model.
ours=(--physical "$model")
case "$model" in
    objects|piano) peer=ModalBar ;;
    epiano)        peer=Rhodey ;;
    sax|flute|brass) peer=Saxofony; ours+=(--physical-set playMono=0) ;;
    guitar)        peer=Mandolin ;;
    dna)           # the built-in instrument, unpacked by the processor into a temporary HOME
                   export HOME=$(mktemp -d); unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
                   ours=(--dna "$HOME/Documents/Tactivane/DNA/AcousticGuitar"); peer=ModalBar ;;
    *) echo "unknown model $model" >&2; exit 2 ;;
esac

out=$(mktemp -d)
trap 'rm -rf "$out"; [ "$model" != dna ] || rm -rf "$HOME"' EXIT
best() { sort -n | head -1; }
time_ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || return 1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }

a=$(for i in $(seq "$runs"); do time_ms "$render" --midi "$midi" "${ours[@]}" --rate 48000 --block 512 --seconds 30 --out "$out/ours.wav"; done | best)
b=$(for i in $(seq "$runs"); do time_ms stk-demo "$peer" -n 16 -s 48000 -if "$ski" -ow "$out/stk.wav"; done | best)
if [ -z "$a" ]; then echo "ondavell-render failed for $model" >&2; exit 1; fi
echo "ondavell-render: ${a} ms   stk-demo ${peer}: ${b} ms   ratio (ours / stk): $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
