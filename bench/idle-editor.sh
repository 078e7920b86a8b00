#!/usr/bin/env bash
# The idle editor's cost: starts the application under Xvfb on each page with no sound and no
# mouse, lets it settle, then reads /proc over the measured seconds and prints, per page, the
# share of one core used (user + system) and the wake-ups per second (voluntary context switches of
# every thread: each one is a sleep that ended in a wake-up), with the threads that wake most.
#
#   bench/idle-editor.sh [--seconds S] [--settle S] [--bin PATH] [PAGE...]
#
# Defaults: 20 s measured after 6 s of settling (and after a first start's install of the
# delivered sounds has ended), build/bin/Tactivane, the pages sampler mod fx arp.
# The application runs with a fresh HOME (no user settings read or written). Aims: at most 1 % of
# a core and at most 60 wake-ups a second on every page.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=20
settle=6
bin="$here/build/bin/Tactivane"
pages=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --settle) settle=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        *) pages+=("$1"); shift ;;
    esac
done
[ ${#pages[@]} -gt 0 ] || pages=(sampler mod fx arp)
[ -x "$bin" ] || { echo "error: $bin is not built" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "error: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

ticks=$(getconf CLK_TCK)

# "CPU_TICKS" of the whole process (utime + stime, fields 14 and 15 after the command name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The CPU ticks of the delivered sounds' installer thread (0 without it).
installer_ticks() {
    local t n=0
    for t in /proc/"$1"/task/*; do
        [ "$(cat "$t/comm" 2>/dev/null)" = SonsDuSite ] && n=$((n + $(sed 's/^.*) //' "$t/stat" | awk '{ print $12 + $13 }')))
    done
    echo "$n"
}

# One line per thread: "TID VOLUNTARY NONVOLUNTARY NAME".
thread_switches() {
    local pid=$1 t
    for t in /proc/"$pid"/task/*; do
        [ -r "$t/status" ] || continue
        awk -v tid="${t##*/}" '
            /^Name:/ { $1 = ""; name = substr ($0, 2) }
            /^voluntary_ctxt_switches:/ { v = $2 }
            /^nonvoluntary_ctxt_switches:/ { n = $2 }
            END { printf "%s %d %d %s\n", tid, v, n, name }' "$t/status" 2>/dev/null || true
    done
}

status=0
printf '%-10s %8s %12s %14s   %s\n' page "cpu_%" "wakeups/s" "involuntary/s" "busiest threads (wake-ups/s)"
for page in "${pages[@]}"; do
    work=$(mktemp -d)
    mkdir -p "$work/home"
    pidfile="$work/pid"
    HOME="$work/home" TMPDIR="$work" xvfb-run -a -s "-screen 0 1600x1000x24" \
        sh -c 'echo $$ > "$0"; exec "$@"' "$pidfile" "$bin" --page "$page" >"$work/out.log" 2>&1 &
    runner=$!
    for _ in $(seq 100); do [ -s "$pidfile" ] && break; sleep 0.1; done
    pid=$(cat "$pidfile" 2>/dev/null || true)
    if [ -z "$pid" ]; then
        echo "error: $page: the application did not start" >&2
        status=1
        kill "$runner" 2>/dev/null || true
        rm -rf "$work"
        continue
    fi
    sleep "$settle"
    # A first start in a fresh home installs the delivered sounds on a thread of its own
    # ("SonsDuSite", tens of seconds): the measure waits until it has been still for two seconds.
    for _ in $(seq 60); do
        i0=$(installer_ticks "$pid"); sleep 2; i1=$(installer_ticks "$pid")
        [ "$i0" = "$i1" ] && break
    done
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "error: $page: the application ended early:" >&2
        tail -5 "$work/out.log" >&2
        status=1
        rm -rf "$work"
        continue
    fi
    c0=$(cpu_ticks "$pid")
    thread_switches "$pid" >"$work/before"
    t0=$(date +%s.%N)
    sleep "$seconds"
    c1=$(cpu_ticks "$pid")
    thread_switches "$pid" >"$work/after"
    t1=$(date +%s.%N)
    kill -TERM "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true

    awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v page="$page" '
        FNR == NR { v0[$1] = $2; n0[$1] = $3; next }
        {
            name = $4; for (i = 5; i <= NF; ++i) name = name " " $i
            dv = $2 - v0[$1]; dn = $3 - n0[$1]
            vol += dv; inv += dn
            byName[name] += dv
        }
        END {
            span = t1 - t0
            cpu = 100.0 * (c1 - c0) / hz / span
            busiest = ""
            n = 0
            for (k in byName) { names[++n] = k }
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
                if (byName[names[j]] > byName[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
            for (i = 1; i <= n && i <= 4; ++i)
                if (byName[names[i]] > 0)
                    busiest = busiest sprintf ("%s %.1f  ", names[i], byName[names[i]] / span)
            printf "%-10s %8.2f %12.1f %14.1f   %s\n", page, cpu, vol / span, inv / span, busiest
        }' "$work/before" "$work/after"
    rm -rf "$work"
done
exit $status
