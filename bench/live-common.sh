# Pieces the live comparisons share (sourced by bench/live.sh and bench/live-cost.sh; midi_preset
# also by bench/compare-fluidsynth.sh).

# midi_preset MIDI: prints "BANK PROGRAM", the preset the file's first program change names (with
# the bank selects before it), which is what fluidsynth plays.
midi_preset() {
  midicsv "$1" | awk -F', *' '
    $3 == "Control_c" && $5 == 0 && bank == "" { bank = $6 * 128 }
    $3 == "Control_c" && $5 == 32 && fine == "" { fine = $6 }
    $3 == "Program_c" { program = $5; exit }
    END { print (bank == "" ? 0 : bank) + (fine == "" ? 0 : fine), (program == "" ? 0 : program) }'
}

# stop_pid PID: TERM, then KILL after 10 s; waits for it.
stop_pid() {
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# start_server PERIOD: a dummy JACK server named $JACK_DEFAULT_SERVER, real-time priority first,
# without when refused; sets jackd_pid and server_rt (-R or -r), logs to $work/jackd.log.
start_server() {
  local period=$1 rt i
  for rt in -R -r; do
    stop_pid "$jackd_pid"
    jackd $rt -S -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p "$period" >"$work/jackd.log" 2>&1 &
    jackd_pid=$!
    for i in $(seq 100); do
      if jack_lsp >/dev/null 2>&1; then
        sleep 0.3
        if kill -0 "$jackd_pid" 2>/dev/null && { [ "$rt" = -r ] || ! grep -q "Cannot use real-time scheduling" "$work/jackd.log"; }; then
          server_rt=$rt
          echo "  server: $period frames, $([ "$rt" = -R ] && echo "real-time" || echo "without real-time priority")"
          return 0
        fi
        break
      fi
      kill -0 "$jackd_pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "$(basename "$0"): jackd did not start:" >&2; cat "$work/jackd.log" >&2
  return 1
}
