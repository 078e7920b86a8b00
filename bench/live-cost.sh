#!/usr/bin/env bash
# What live play costs the processes that play it: the window (Tactivane under Xvfb, its front
# panel showing), the headless shell (Tactivane --headless) and fluidsynth as a JACK client
# (OMP_NUM_THREADS=1, as ours renders on one thread), each playing TimGM6mb through a JACK server
# of the script's own (`jackd -d dummy`, 48 kHz, one period size). Ours plays the SoundFont preset
# the MIDI file's first program change names, as fluidsynth does.
#
# For each side, in interleaved rounds (window, headless, fluidsynth, window, ...), the script
# starts the process, waits for its JACK ports, lets it settle (a first start's install of the
# delivered sounds ends), then measures
#   - idle with audio running: the seconds given by --idle, no note played;
#   - live play: the MIDI file played into it by ondavell-live-play (recorded, RMS printed);
# and prints per side the share of one core used (utime + stime of the whole process, from
# /proc/PID/stat), the wake-ups a second (voluntary + involuntary context switches of every thread,
# from /proc/PID/task/*/status) and, for the window, its message thread's share of a core (the
# process's first thread). Medians over the rounds, the lowest and highest in brackets, and the
# machine's load average at the start of each round.
#
# Aims (printed as "MISSED", exit 1): idle, the window and the headless shell each at most
# fluidsynth's idle; live, the window at most twice fluidsynth's and its message thread at most
# 2 % of a core.
#
# Usage: bench/live-cost.sh [--rounds N] [--period FRAMES] [--idle SECONDS] [--midi FILE] [--bin TACTIVANE]
#                           [--page PAGE] [--sides "window headless fluidsynth"]
# (--page: the page the window shows, the front panel by default; --sides: the sides measured.)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin="$root/build/bin"
source "$here/live-common.sh"
rounds=3
period=256
idle=10
midi="$here/midi/piano-32-notes.mid"
app="$bin/Tactivane"
page=front
sides="window headless fluidsynth"
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --period) period=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --midi) midi=$2; shift 2 ;;
    --bin) app=$2; shift 2 ;;
    --page) page=$2; shift 2 ;;
    --sides) sides=$2; shift 2 ;;
    *) echo "usage: bench/live-cost.sh [--rounds N] [--period FRAMES] [--idle SECONDS] [--midi FILE] [--bin TACTIVANE] [--page PAGE] [--sides \"window headless fluidsynth\"]" >&2; exit 2 ;;
  esac
done
sf2=/usr/share/sounds/sf2/TimGM6mb.sf2
for tool in jackd jack_lsp fluidsynth midicsv xvfb-run "$app" "$bin/ondavell-live-play"; do
  command -v "$tool" >/dev/null || { echo "live-cost.sh: $tool is missing (scripts/setup-deps.sh, then scripts/build.sh)" >&2; exit 2; }
done
[ -f "$sf2" ] || { echo "live-cost.sh: $sf2 is missing" >&2; exit 2; }

read -r bank program < <(midi_preset "$midi")

work=$(mktemp -d)
export JACK_DEFAULT_SERVER="ondavell-cost-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd_pid=
side_pid=
cleanup() { stop_pid "$side_pid"; stop_pid "$jackd_pid"; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 143' TERM INT

start_server "$period" || exit 1

ticks=$(getconf CLK_TCK)
cpu_of() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'; }
switches_of() {  # every thread's voluntary + involuntary switches
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
installer_cpu() {  # the CPU ticks of the sound installer's thread (0 without it)
  local t n=0
  for t in /proc/"$1"/task/*; do
    [ "$(cat "$t/comm" 2>/dev/null)" = SonsDuSite ] && n=$((n + $(cpu_of "$t/stat")))
  done
  echo "$n"
}
now() { date +%s.%N; }
snapshot() { echo "$(now) $(cpu_of /proc/"$1"/stat) $(cpu_of /proc/"$1"/task/"$1"/stat) $(switches_of "$1")"; }
# rate BEFORE AFTER: "cpu% wakeups/s message-thread-cpu%"
rate() {
  awk -v hz="$ticks" -v a="$1" -v b="$2" 'BEGIN { split (a, x, " "); split (b, y, " "); t = y[1] - x[1];
      printf "%.2f %.1f %.2f\n", 100 * (y[2] - x[2]) / hz / t, (y[4] - x[4]) / t, 100 * (y[3] - x[3]) / hz / t }'
}
wait_port() {  # wait_port PORT: up to 30 s
  for _ in $(seq 300); do jack_lsp 2>/dev/null | grep -qx "$1" && return 0; sleep 0.1; done
  return 1
}

# run_side SIDE: starts it, measures idle and play; prints "idle_cpu idle_wake idle_msg play_cpu play_wake play_msg rms".
run_side() {
  local side=$1 home="$work/home-$1" to left right pidfile="$work/pid-$1"
  rm -rf "$home" "$pidfile"; mkdir -p "$home"
  case "$side" in
    window)
      HOME="$home" TMPDIR="$work" xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'echo $$ > "$0"; exec "$@"' "$pidfile" \
          "$app" --page "$page" --sf2 "$sf2" --program "$program" --bank "$bank" >"$work/$side.log" 2>&1 &
      side_pid=$!
      for _ in $(seq 100); do [ -s "$pidfile" ] && break; sleep 0.1; done
      pid=$(cat "$pidfile")
      to=Tactivane:midi_in; left=Tactivane:out_1; right=Tactivane:out_2 ;;
    headless)
      HOME="$home" "$app" --headless --sf2 "$sf2" --program "$program" --bank "$bank" >"$work/$side.log" 2>&1 &
      side_pid=$!; pid=$side_pid
      to=Tactivane:midi_in; left=Tactivane:out_1; right=Tactivane:out_2 ;;
    fluidsynth)
      OMP_NUM_THREADS=1 fluidsynth -a jack -m jack -i -s -q -g 0.5 -r 48000 -o shell.port=$((20000 + RANDOM % 20000)) \
          -o audio.jack.id=fluidsynth -o midi.jack.id=fluidsynth-midi "$sf2" >"$work/$side.log" 2>&1 &
      side_pid=$!; pid=$side_pid
      to=fluidsynth-midi:midi_00; left=fluidsynth-midi:left; right=fluidsynth-midi:right ;;
  esac
  wait_port "$left" || { echo "live-cost.sh: $side did not open its JACK ports" >&2; tail -5 "$work/$side.log" >&2; return 1; }
  sleep 4
  # A first start in a fresh home installs the delivered sounds on a thread of its own
  # ("SonsDuSite"): the measure waits until that thread has been still for two seconds (at most 120 s).
  local c0 c1 i
  for i in $(seq 60); do
    c0=$(installer_cpu "$pid"); sleep 2; c1=$(installer_cpu "$pid")
    [ "$c0" = "$c1" ] && break
  done
  local a b idle_fig play_fig
  a=$(snapshot "$pid"); sleep "$idle"; b=$(snapshot "$pid"); idle_fig=$(rate "$a" "$b")
  a=$(snapshot "$pid")
  "$bin/ondavell-live-play" --midi "$midi" --to "$to" --left "$left" --right "$right" --out "$work/$side.wav" >"$work/$side.play" 2>&1 \
      || { echo "live-cost.sh: playing into $side failed" >&2; cat "$work/$side.play" >&2; return 1; }
  b=$(snapshot "$pid"); play_fig=$(rate "$a" "$b")
  stop_pid "$side_pid"; side_pid=
  local rms
  rms=$(awk '{ for (i = 1; i < NF; ++i) if ($i == "rms") { print $(i + 1); exit } }' "$work/$side.play")
  echo "$idle_fig $play_fig ${rms:-?}"
}

median() { sort -g | awk '{ a[++n] = $1 } END { if (n == 0) print 0; else print (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) }'; }
range() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }
col() { awk -v c="$2" '{ print $c }' "$work/table-$1"; }

echo "live cost: $(basename "$midi"), TimGM6mb preset bank $bank program $program, $period frames at 48 kHz" \
     "($([ "$server_rt" = -R ] && echo real-time || echo "without real-time priority")), $rounds rounds, ${idle} s idle each"
for s in $sides; do : >"$work/table-$s"; done
for r in $(seq "$rounds"); do
  echo "  round $r: load $(cut -d' ' -f1-3 /proc/loadavg)"
  for s in $sides; do
    line=$(run_side "$s") || exit 1
    echo "$line" >>"$work/table-$s"
  done
done

status=0
printf '  %-10s %16s %16s %18s %16s %16s %18s %8s\n' side "idle cpu %" "idle wake/s" "idle msg-thread %" \
    "play cpu %" "play wake/s" "play msg-thread %" "rms dBFS"
for s in $sides; do
  printf '  %-10s' "$s"
  for c in 1 2 3 4 5 6; do
    printf ' %7s (%s)' "$(col "$s" $c | median)" "$(col "$s" $c | range)"
  done
  printf ' %8s\n' "$(col "$s" 7 | median)"
done
if [ -s "$work/table-fluidsynth" ]; then
  pi=$(col fluidsynth 1 | median); pp=$(col fluidsynth 4 | median)
  for s in window headless; do
    [ -s "$work/table-$s" ] || continue
    v=$(col "$s" 1 | median)
    awk -v a="$v" -v b="$pi" 'BEGIN { exit ! (a > b) }' && { echo "  MISSED: $s idle $v % above fluidsynth's $pi %"; status=1; }
  done
  if [ -s "$work/table-window" ]; then
    wp=$(col window 4 | median); wm=$(col window 6 | median)
    awk -v a="$wp" -v b="$pp" 'BEGIN { exit ! (a > 2 * b) }' && { echo "  MISSED: the window's live play $wp % above twice fluidsynth's $pp %"; status=1; }
    awk -v a="$wm" 'BEGIN { exit ! (a > 2) }' && { echo "  MISSED: the window's message thread $wm % of a core while playing (aim 2 %)"; status=1; }
  fi
fi
exit $status
