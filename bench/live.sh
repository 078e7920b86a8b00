#!/usr/bin/env bash
# Live play beside fluidsynth, through JACK, in the same run. For each period (64, 128 and 256
# frames at 48 kHz) the script starts a JACK server of its own (`jackd -d dummy`, a private server
# name, real-time priority when the machine grants it), and for each engine plays the same MIDI
# file, in interleaved pairs, into the application's audio shell (`Tactivane --headless`) and into
# fluidsynth (`fluidsynth -a jack -m jack`, TimGM6mb, on one thread as ours plays: OMP_NUM_THREADS=1),
# with ondavell-live-play on both sides: the same notes and length, both recordings' RMS printed.
#
# The sampler row plays the same sound on both sides: the SoundFont preset the MIDI file's first
# program change (and bank select) names, which is what fluidsynth plays, chosen for ours with
# --program/--bank; its two recordings must lie within 3 dB of each other. The other rows play our
# own sounds against fluidsynth's piano (their levels printed for reference): the synth, FM and
# physical piano engines, and "default", the sound a player hears at the first start (the
# delivered pack "Acid Thread", loaded as a pack with --import-pack). Every row of ours is also
# rendered offline (ondavell-render with the same sound options, the server's rate and period):
# the live recording must lie within 3 dB of it (RMS over the recording's length, by sox), so a
# row plays the sound it names.
#
# Per engine and period it prints, as medians over the pairs: the server's xruns while the file
# played (late cycles, counted the same way for both sides), the server's DSP load (mean, percent
# of the period), the DSP load ratio ours / fluidsynth with its spread, and our shell's own count of
# late cycles (its work longer than the period) and its load.
#
# Limits (exit 1 when one is missed):
#   - at 256 frames, no late cycle of ours on any engine (our own count and the server's xruns);
#   - at 128 and 64 frames, our server xruns at most fluidsynth's + 2 per run (median);
#   - our mean load below 50 % of the period at 128 and 256 frames.
# Either recording silent (below -90 dBFS) also fails: it would not be the same work; so does a
# sampler row whose two recordings differ by more than 3 dB, and a row of ours more than 3 dB from
# its offline render. A sound the application refuses ends its run with status 1: the row fails.
#
# Usage: bench/live.sh [--pairs N] [--midi FILE] [--periods "64 128 256"] [--engines "sampler synth fm piano default"]
# ("default" is the sound a player hears at the first start.)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin="$root/build/bin"
source "$here/live-common.sh"
pairs=3
midi="$here/midi/piano-32-notes.mid"
periods="64 128 256"
engines="sampler synth fm piano default"
while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs=$2; shift 2 ;;
    --midi) midi=$2; shift 2 ;;
    --periods) periods=$2; shift 2 ;;
    --engines) engines=$2; shift 2 ;;
    *) echo "usage: bench/live.sh [--pairs N] [--midi FILE] [--periods \"64 128 256\"] [--engines \"sampler synth fm piano default\"]" >&2; exit 2 ;;
  esac
done
sf2=/usr/share/sounds/sf2/TimGM6mb.sf2
starting="$bin/Sons/Acid Thread.ovakpack"
for tool in jackd fluidsynth midicsv sox "$bin/Tactivane" "$bin/ondavell-live-play" "$bin/ondavell-render"; do
  command -v "$tool" >/dev/null || { echo "live.sh: $tool is missing (scripts/setup-deps.sh, then scripts/build.sh)" >&2; exit 2; }
done
[ -f "$starting" ] || { echo "live.sh: $starting is missing (scripts/build.sh makes the delivered sounds)" >&2; exit 2; }

# The preset fluidsynth plays: the MIDI file's first program change and the bank selects before it.
read -r bank program < <(midi_preset "$midi")

# Our side's options, one a line (a path may hold spaces).
sound_of() {
  case "$1" in
    sampler) printf '%s\n' --sf2 "$sf2" --program "$program" --bank "$bank" ;;
    synth) echo "--synth" ;;
    fm) echo "--fm" ;;
    piano) printf '%s\n' --physical piano ;;
    default) printf '%s\n' --import-pack "$starting" ;;
    *) echo "live.sh: unknown engine $1" >&2; return 1 ;;
  esac
}

work=$(mktemp -d)
export JACK_DEFAULT_SERVER="ondavell-bench-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd_pid=
child_pid=
cleanup() { stop_pid "$child_pid"; stop_pid "$jackd_pid"; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 143' TERM INT


# One side's run: prints ondavell-live-play's line, then (ours) the shell's figures line.
run_ours() {
  local engine=$1 home="$work/home-$engine" out="$work/ours.txt"
  local sound=()
  rm -rf "$home"; mkdir -p "$home"
  mapfile -t sound < <(sound_of "$engine")
  HOME="$home" "$bin/Tactivane" --headless "${sound[@]}" >"$out" 2>"$work/ours.err" &
  child_pid=$!
  "$bin/ondavell-live-play" --midi "$midi" --to Tactivane:midi_in --left Tactivane:out_1 --right Tactivane:out_2 \
      --out "$work/ours.wav" || { stop_pid "$child_pid"; child_pid=; return 1; }
  # A sound it refused ends the run by itself, with status 1.
  if ! kill -0 "$child_pid" 2>/dev/null; then wait "$child_pid"; child_pid=; return 1; fi
  stop_pid "$child_pid"; child_pid=
  grep '^live: cycles' "$out" | sed 's/^live: /shell /'
}

# sox's RMS level (dB) of FILE over its first SECONDS seconds, both channels mixed.
rms_of() { sox "$1" -n trim 0 "$2" remix - stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }

# The offline render of ENGINE's sound and the MIDI file at PERIOD frames: prints its RMS over
# the live recording's length.
offline_rms() {
  local engine=$1 period=$2 home="$work/home-offline" sound=() len
  rm -rf "$home"; mkdir -p "$home"
  mapfile -t sound < <(sound_of "$engine")
  HOME="$home" "$bin/ondavell-render" "${sound[@]}" --midi "$midi" --rate 48000 --block "$period" \
      --out "$work/offline.wav" >"$work/offline.txt" 2>&1 || return 1
  len=$(soxi -D "$work/ours.wav") || return 1
  rms_of "$work/offline.wav" "$len"
}

run_peer() {
  local port=$((20000 + RANDOM % 20000))
  OMP_NUM_THREADS=1 fluidsynth -a jack -m jack -i -s -q -g 0.5 -r 48000 -o shell.port=$port -o audio.jack.id=fluidsynth \
      -o midi.jack.id=fluidsynth-midi "$sf2" >"$work/peer.txt" 2>&1 &
  child_pid=$!
  "$bin/ondavell-live-play" --midi "$midi" --to fluidsynth-midi:midi_00 --left fluidsynth-midi:left --right fluidsynth-midi:right \
      --out "$work/peer.wav" || { stop_pid "$child_pid"; child_pid=; return 1; }
  stop_pid "$child_pid"; child_pid=
}

field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i + 1); exit } }'; }
median() { sort -g | awk '{ a[++n] = $1 } END { if (n == 0) print 0; else print (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) }'; }

status=0
echo "live play beside fluidsynth: $(basename "$midi"), $pairs pairs per engine and period;" \
     "fluidsynth's preset bank $bank, program $program (the MIDI file's), the sampler's the same;" \
     "fluidsynth on one thread (OMP_NUM_THREADS=1), as ours plays"
for period in $periods; do
  start_server "$period" || exit 1
  for engine in $engines; do
    sound_of "$engine" >/dev/null || exit 2
    table="$work/table-$engine-$period"
    : >"$table"
    for p in $(seq "$pairs"); do
      ours=$(run_ours "$engine") || { echo "live.sh: $engine at $period frames: our run failed" >&2; cat "$work/ours.err" >&2; exit 1; }
      peer=$(run_peer) || { echo "live.sh: fluidsynth at $period frames failed" >&2; cat "$work/peer.txt" >&2; exit 1; }
      o=$(echo "$ours" | head -1); s=$(echo "$ours" | grep '^shell' || true)
      if [ "$p" = 1 ]; then
        off=$(offline_rms "$engine" "$period") || { echo "live.sh: the offline render of $engine failed" >&2; cat "$work/offline.txt" >&2; exit 1; }
        live_sox=$(rms_of "$work/ours.wav" "$(soxi -D "$work/ours.wav")")
        echo "$live_sox $off" >"$table.offline"
      fi
      echo "$(echo "$o" | field xruns) $(echo "$o" | field mean) $(echo "$o" | field rms) $(echo "$peer" | field xruns) \
$(echo "$peer" | field mean) $(echo "$peer" | field rms) $(echo "$s" | field late) $(echo "$s" | awk '{ for (i = 1; i < NF; ++i) if ($i == "mean") print $(i + 1) }')" >>"$table"
    done
    ox=$(awk '{ print $1 }' "$table" | median); ol=$(awk '{ print $2 }' "$table" | median); orms=$(awk '{ print $3 }' "$table" | median)
    px=$(awk '{ print $4 }' "$table" | median); pl=$(awk '{ print $5 }' "$table" | median); prms=$(awk '{ print $6 }' "$table" | median)
    late=$(awk '{ print $7 }' "$table" | median); own=$(awk '{ print $8 }' "$table" | median)
    ratio=$(awk '{ print ($5 > 0 ? $2 / $5 : 0) }' "$table" | median)
    spread=$(awk '{ r = ($5 > 0 ? $2 / $5 : 0); if (NR == 1 || r < lo) lo = r; if (NR == 1 || r > hi) hi = r } END { printf "%.2f-%.2f", lo, hi }' "$table")
    printf "  %-7s %3d frames: DSP load ours %5.1f %% fluidsynth %5.1f %%, ratio %.2f (%s); xruns ours %s fluidsynth %s; shell late %s, own load %s %%; RMS ours %s dBFS fluidsynth %s dBFS\n" \
      "$engine" "$period" "$ol" "$pl" "$ratio" "$spread" "$ox" "$px" "$late" "$own" "$orms" "$prms"
    if awk -v a="$orms" -v b="$prms" 'BEGIN { exit ! (a < -90 || b < -90) }'; then
      echo "  FAIL: a silent recording ($engine, $period frames)"; status=1
    fi
    read -r live_sox off <"$table.offline"
    if awk -v a="$live_sox" -v b="$off" 'BEGIN { d = a - b; if (d < 0) d = -d; exit ! (d > 3) }'; then
      echo "  FAIL: live $live_sox dB against the offline render's $off dB (first pair, by sox): not the sound it names"; status=1
    else
      echo "  live against the offline render of the same sound (first pair, by sox): $live_sox dB and $off dB, within 3 dB"
    fi
    if [ "$engine" = sampler ]; then
      if awk -v a="$orms" -v b="$prms" 'BEGIN { d = a - b; if (d < 0) d = -d; exit ! (d > 3) }'; then
        echo "  FAIL: the same preset sounds more than 3 dB apart (ours $orms dBFS, fluidsynth $prms dBFS): not the same sound"; status=1
      else
        echo "  the same preset on both sides: RMS within 3 dB"
      fi
    else
      echo "  our $engine sound against fluidsynth's piano: RMS ours $orms dBFS, fluidsynth $prms dBFS (levels for reference)"
    fi
    if [ "$period" -ge 256 ] && awk -v x="$ox" -v l="$late" 'BEGIN { exit ! (x > 0 || l > 0) }'; then
      echo "  FAIL: late cycles at 256 frames ($engine)"; status=1
    fi
    if [ "$period" -lt 256 ] && awk -v x="$ox" -v p="$px" 'BEGIN { exit ! (x > p + 2) }'; then
      echo "  FAIL: more xruns than fluidsynth + 2 ($engine, $period frames)"; status=1
    fi
    if [ "$period" -ge 128 ] && awk -v l="$own" 'BEGIN { exit ! (l >= 50) }'; then
      echo "  FAIL: our load reaches 50 % of the period ($engine, $period frames)"; status=1
    fi
  done
done
exit $status
