#!/usr/bin/env bash
# Every peer comparison of bench/ in one run, and one table of their figures: for each case the
# comparison's label, the pairs it timed, its median CPU ratio (ours / peer) with the spread of the
# pairs, the limit it is held to and whether it kept it. Exits non-zero when any case misses its
# limit, fails (not the same work, a silent render, a failed run) or cannot run (a peer missing).
#   bench/peers.sh [--full] [--only REGEX]
# The short mode (the default) times each case over 7 interleaved pairs (the scripts' least) on
# shorter material where a script takes its length from COMPARE_SECONDS (the effects' noise: 10 s
# unless COMPARE_SECONDS is set; the scores keep their lengths), and the SoundFont levels on
# TimGM6mb alone; --full runs every script as it runs alone. --only keeps the cases whose name
# matches REGEX (grep -E). COMPARE_LIMIT replaces every limit, as in each script.
# Cases: the sampler against fluidsynth (TimGM6mb and FluidR3 pianos on the dense 64-note score,
# TimGM6mb on the 32-note texture, the three banks on the 64-note texture, MuseScore General on
# both 64-note scores where it is installed), FM against hexter, the synth against amsynth, the reverbs and
# the convolution, Slots Reverb, Zav AV against fil4, each physical model and DNA against STK on
# the held chord, the fast notes and 20 repeated notes a second, and the sampler's levels against fluidsynth's.
set -uo pipefail
cd "$(dirname "$0")/.."
full=0
only=
while [ $# -gt 0 ]; do
    case "$1" in
        --full) full=1; shift ;;
        --only) only=${2:-}; shift 2 ;;
        *) echo "usage: bench/peers.sh [--full] [--only REGEX]" >&2; exit 2 ;;
    esac
done
if [ "$full" = 0 ]; then
    export COMPARE_SECONDS=${COMPARE_SECONDS:-10}
    levels=(/usr/share/sounds/sf2/TimGM6mb.sf2)
else
    levels=()
fi

# name|script and arguments
cases=(
    "fluidsynth-timgm6mb-dense64|compare-fluidsynth.sh bench/midi/dense-64-notes.mid /usr/share/sounds/sf2/TimGM6mb.sf2"
    "fluidsynth-fluidr3-dense64|compare-fluidsynth.sh bench/midi/dense-64-notes.mid /usr/share/sounds/sf2/FluidR3_GM.sf2"
    "fluidsynth-timgm6mb-piano32|compare-fluidsynth.sh bench/midi/piano-32-notes.mid /usr/share/sounds/sf2/TimGM6mb.sf2"
    "fluidsynth-timgm6mb-texture64|compare-fluidsynth.sh bench/midi/texture-64-notes.mid /usr/share/sounds/sf2/TimGM6mb.sf2"
    "fluidsynth-fluidr3-texture64|compare-fluidsynth.sh bench/midi/texture-64-notes.mid /usr/share/sounds/sf2/FluidR3_GM.sf2"
    "hexter|compare-hexter.sh"
    "amsynth|compare-amsynth.sh"
    "reverbs|compare-reverbs.sh"
    "slots-reverb|compare-slots-reverb.sh"
    "fil4|compare-fil4.sh"
)
# MuseScore General (Debian's musescore-general-soundfont-lossless, too large to install for every
# build) is measured where it is installed, and its rows say so where it is not.
general=/usr/share/sounds/sf2/MuseScore_General_Full.sf2
for score in dense64:dense-64-notes texture64:texture-64-notes; do
    short=${score%%:*}; midi=${score#*:}
    if [ -f "$general" ]; then
        cases+=("fluidsynth-general-$short|compare-fluidsynth.sh bench/midi/$midi.mid $general")
    else
        cases+=("fluidsynth-general-$short|missing-bank $general (apt-get install musescore-general-soundfont-lossless)")
    fi
done
for model in objects epiano sax piano flute brass guitar dna; do
    for score in chord16 rep8 rep20; do
        cases+=("stk-$model-$score|compare-stk.sh $model --score $score")
    done
done
cases+=("sf2-levels|compare-sf2-levels.sh ${levels[*]}")
# The short mode measures MuseScore General's piano, organs and strings; --full every preset.
if [ "$full" = 0 ]; then
    if [ -f "$general" ]; then cases+=("sf2-levels-general|PRESETS=0:0,0:16,0:19,0:48 compare-sf2-levels.sh $general")
    else cases+=("sf2-levels-general|missing-bank $general (apt-get install musescore-general-soundfont-lossless)")
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows="$work/rows"
: >"$rows"
status=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    command=${entry#*|}
    if [ -n "$only" ] && ! grep -qE "$only" <<<"$name"; then continue; fi
    read -r -a words <<<"$command"
    settings=()
    while [[ "${words[0]}" == *=* ]]; do settings+=("${words[0]}"); words=("${words[@]:1}"); done
    if [ "${words[0]}" = missing-bank ]; then
        echo "== $name: ${words[*]:1}: not installed, not measured" >&2
        printf "%s\t%s\t-\t-\t-\t%s\n" "$name" "${words[1]} not installed" "not measured" >>"$rows"
        continue
    fi
    log="$work/$name.log"
    echo "== $name: bench/$command" >&2
    env "${settings[@]}" bash "bench/${words[0]}" "${words[@]:1}" >"$log" 2>&1
    code=$?
    # Each timed comparison prints a ratio line, then "within the limit L" or "MISSED: ... limit L".
    awk -v name="$name" -v code="$code" '
        function flush(verdict, limit) {
            if (label == "") return
            printf "%s\t%s\t%s\t%s\t%s\t%s\n", name, label, pairs, ratio, limit, verdict
            label = ""; ++rows
        }
        / ratio \(ours \/ peer\) over [0-9]+ pairs, wall / {
            flush("?", "?")
            label = $0; sub(/: ratio \(ours \/ peer\).*/, "", label)
            pairs = $0; sub(/.* over /, "", pairs); sub(/ pairs.*/, "", pairs)
            ratio = $0; sub(/.*CPU /, "", ratio)
            next
        }
        /^render alone .*: CPU ratio / {
            flush("?", "?")
            label = "render alone"
            ratio = $0; sub(/.*CPU ratio /, "", ratio); sub(/ over .*/, "", ratio)
            pairs = $0; sub(/.* over /, "", pairs); sub(/ pairs.*/, "", pairs)
            next
        }
        /^ +within the limit / { l = $0; sub(/.*within the limit /, "", l); flush("kept", l); next }
        /^ +MISSED: / { l = $0; sub(/.*the limit /, "", l); flush("MISSED", l); next }
        END {
            flush("?", "?")
            if (rows == 0) printf "%s\t%s\t-\t-\t-\t%s\n", name, "(no timed pairs)", code == 0 ? "kept" : "FAILED (exit " code ")"
            else if (code != 0) printf "%s\t%s\t-\t-\t-\tFAILED (exit %s)\n", name, "the script as a whole", code
        }' "$log" >>"$rows"
    if [ "$code" != 0 ]; then
        status=1
        echo "-- $name exits $code; its last lines:" >&2
        tail -4 "$log" | sed 's/^/   /' >&2
    fi
done

echo
printf "%-30s %-62s %5s %-20s %6s %s\n" case comparison pairs "CPU ratio (spread)" limit verdict
awk -F '\t' '{ printf "%-30s %-62.62s %5s %-20s %6s %s\n", $1, $2, $3, $4, $5, $6 }' "$rows"
if grep -qE $'\t(MISSED|FAILED)' "$rows"; then status=1; fi
missed=$(grep -cE $'\t(MISSED|FAILED)' "$rows")
echo
echo "$(wc -l <"$rows") rows, $missed missed or failed"
exit "$status"
