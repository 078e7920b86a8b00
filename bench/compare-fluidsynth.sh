#!/usr/bin/env bash
# Renders the same MIDI file with the same SoundFont preset through ondavell-render (sampler
# layer 1 alone) and through fluidsynth, at the same length and block size, and prints the
# median ratio of interleaved pairs of whole-process times with both renders' RMS and the notes
# each played; exits non-zero when the CPU ratio passes 0.5.
#   bench/compare-fluidsynth.sh [MIDI] [SF2] [RUNS]
# The preset is the one the MIDI file's first program change (and bank select) names, which is
# what fluidsynth plays; ours is told the same with --program/--bank. fluidsynth renders past the
# score while notes ring; ours renders exactly as long as fluidsynth's file. fluidsynth runs at
# gain 1 (its default of 0.2 is a volume knob, not part of the sound).
# Default: FluidR3's piano (program 0) on a 30 s file that keeps about 32 notes sounding, 48 kHz.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare-common.sh
midi=${1:-bench/midi/piano-32-notes.mid}
sf2=${2:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
runs=${3:-7}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r bank program < <(midicsv "$midi" | awk -F', *' '
    $3 == "Control_c" && $5 == 0 && bank == "" { bank = $6 * 128 }
    $3 == "Control_c" && $5 == 32 && fine == "" { fine = $6 }
    $3 == "Program_c" { program = $5; exit }
    END { print (bank == "" ? 0 : bank) + (fine == "" ? 0 : fine), (program == "" ? 0 : program) }')
echo "preset: bank $bank, program $program (the MIDI file's program change)"

peer=(fluidsynth -ni -q -R 0 -C 0 -g 1 -z 512 -r 48000 -F "$out/fluid.wav" "$sf2" "$midi")
"${peer[@]}" >/dev/null 2>&1
seconds=$(seconds_of "$out/fluid.wav")
ours=(build/bin/ondavell-render --midi "$midi" --sf2 "$sf2" --program "$program" --bank "$bank"
      --rate 48000 --block 512 --seconds "$seconds" --out "$out/ours.wav")
export COMPARE_MIDI="$midi"
compare_pairs "fluidsynth ($seconds s)" "$runs" 0.5 "$out/ours.wav" "$out/fluid.wav" -- "${ours[@]}" -- "${peer[@]}"
