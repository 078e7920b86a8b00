#!/usr/bin/env bash
# Runs one test area in folders of its own: TMPDIR and HOME (set by CTest for this area) are made
# fresh before the run and removed after it, so no area sees what another leaves or cleans.
# With --display the area also gets an X server of its own (Xvfb picks a free display number itself,
# so areas started at the same moment never share or fight over one).
# Usage: run-area.sh [--display] -- PROGRAM [ARGS...]
set -uo pipefail
display=0
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
: "${TMPDIR:?TMPDIR must name the area's own temporary folder}"
: "${HOME:?HOME must name the area's own home}"
rm -rf "$TMPDIR" "$HOME"
mkdir -p "$TMPDIR" "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR

xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$TMPDIR" "$HOME"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

if [ "$display" = 1 ]; then
  fifo="$TMPDIR/.displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" 2>"$TMPDIR/.xvfb.log" &
  xvfb_pid=$!
  read -r -t 30 number <"$fifo" || { echo "run-area: Xvfb did not start:" >&2; cat "$TMPDIR/.xvfb.log" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
else
  # An area without a display of its own never reaches one left in the environment. An empty
  # DISPLAY is not enough: the framework then opens ":0.0", the X server of whichever area started
  # first, and ends the program when that server goes away. A name no server has keeps it headless.
  unset WAYLAND_DISPLAY
  export DISPLAY=":none"
fi

"$@"
status=$?
if [ "$status" != 0 ]; then
  # Said in words, so a run that ended on a signal or an exit code with no failed check still shows why.
  if [ "$status" -gt 128 ]; then
    echo "run-area: $(basename "$1") ended on signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null))" >&2
  else
    echo "run-area: $(basename "$1") ended with status $status" >&2
  fi
fi
exit "$status"
