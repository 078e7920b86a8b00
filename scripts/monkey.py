#!/usr/bin/env python3
"""Random input for the application, to find what ends it without a word.

Starts Tactivane on an X server of its own (Xvfb) with a fresh HOME, then for a bounded time sends
random clicks, drags, wheel turns and keys through the X server to its window (xdotool's XTEST
input, which reaches the window's peer as a player's would), chosen by a seeded generator so a
run can be replayed. After each action it checks whether the program is still running; when it
ends, the run stops and says after which action and with what status.

  tests/support/monkey.py --app build/bin/Tactivane --seed 1005 --seconds 180 [--page full]
                          [--log monkey.log] [--display :93]

Exit status: 0 when the program was still running at the end (it is then stopped with SIGTERM, an
explicit quit), 1 when it ended by itself, 2 when it could not be started.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KEYS = (["a", "s", "d", "f", "z", "x", "q", "w", "space", "Return", "Escape", "Tab", "BackSpace", "Delete",
         "Left", "Right", "Up", "Down", "Page_Up", "Page_Down", "Home", "End", "F1", "F4", "F5", "F10", "F11", "F12",
         "1", "2", "plus", "minus"]
        + ["ctrl+q", "ctrl+w", "alt+F4", "ctrl+s", "ctrl+z", "ctrl+o", "ctrl+n", "ctrl+a", "shift+Tab", "alt+Tab",
           "ctrl+shift+i", "alt+q", "ctrl+c", "super+q"])


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                          text=True, timeout=10)


def window_of(display, pid, limit_s=60.0):
    """The largest visible window of the process, as (id, x, y, w, h); None when none shows in time."""
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        found = xdotool(display, "search", "--onlyvisible", "--pid", str(pid), "")
        best = None
        for wid in found.stdout.split():
            geo = xdotool(display, "getwindowgeometry", "--shell", wid).stdout
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            try:
                x, y, w, h = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            except (KeyError, ValueError):
                continue
            if w >= 300 and h >= 200 and (best is None or w * h > best[3] * best[4]):
                best = (wid, x, y, w, h)
        if best is not None:
            return best
        time.sleep(0.25)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--app", required=True)
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--seconds", type=float, default=180.0)
    ap.add_argument("--page", default="sampler", help="--page given to the application (a page of the full editor)")
    ap.add_argument("--log", default=None)
    ap.add_argument("--display", default=":%d" % (90 + os.getpid() % 400))
    ap.add_argument("--pause", type=float, default=0.12, help="seconds between actions")
    args = ap.parse_args()

    log = open(args.log, "w") if args.log else sys.stdout
    home = tempfile.mkdtemp(prefix="monkey-home-")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        time.sleep(1.0)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, DISPLAY=args.display)
        command = [args.app, "--seed", str(args.seed)]
        if args.page:
            command += ["--page", args.page]
        app = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        win = window_of(args.display, app.pid)
        if win is None:
            print("no window within 60 s", file=log)
            return 2
        wid, wx, wy, ww, wh = win
        print("window %s at %d,%d size %dx%d; seed %d, %g s" % (wid, wx, wy, ww, wh, args.seed, args.seconds), file=log)
        rng = random.Random(args.seed)
        start = time.monotonic()
        actions = 0
        recent = []
        while time.monotonic() - start < args.seconds:
            x = wx + rng.randrange(ww)
            y = wy + rng.randrange(wh)
            kind = rng.choices(["click", "right", "double", "drag", "wheel", "key"], [40, 6, 8, 16, 12, 18])[0]
            if kind == "click":
                xdotool(args.display, "mousemove", str(x), str(y), "click", "1")
                what = "click %d,%d" % (x - wx, y - wy)
            elif kind == "right":
                xdotool(args.display, "mousemove", str(x), str(y), "click", "3")
                what = "right-click %d,%d" % (x - wx, y - wy)
            elif kind == "double":
                xdotool(args.display, "mousemove", str(x), str(y), "click", "--repeat", "2", "1")
                what = "double-click %d,%d" % (x - wx, y - wy)
            elif kind == "drag":
                x2 = wx + rng.randrange(ww)
                y2 = wy + rng.randrange(wh)
                xdotool(args.display, "mousemove", str(x), str(y), "mousedown", "1", "mousemove", str((x + x2) // 2),
                        str((y + y2) // 2), "mousemove", str(x2), str(y2), "mouseup", "1")
                what = "drag %d,%d -> %d,%d" % (x - wx, y - wy, x2 - wx, y2 - wy)
            elif kind == "wheel":
                button = rng.choice(["4", "5"])
                xdotool(args.display, "mousemove", str(x), str(y), "click", "--repeat", str(1 + rng.randrange(4)), button)
                what = "wheel %s at %d,%d" % ("up" if button == "4" else "down", x - wx, y - wy)
            else:
                key = rng.choice(KEYS)
                xdotool(args.display, "key", key)
                what = "key " + key
            actions += 1
            recent = (recent + [what])[-12:]
            time.sleep(args.pause)
            if app.poll() is not None:
                print("ENDED by itself after %d actions, %.1f s, status %d; last actions:" % (
                    actions, time.monotonic() - start, app.returncode), file=log)
                for r in recent:
                    print("  " + r, file=log)
                err = app.stderr.read()
                if err.strip():
                    print("stderr: " + err.strip()[-2000:], file=log)
                return 1
        print("still running after %d actions, %.1f s: stopped with SIGTERM" % (actions, time.monotonic() - start),
              file=log)
        return 0
    finally:
        if app is not None and app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                app.wait(timeout=20)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(home, ignore_errors=True)
        if log is not sys.stdout:
            log.close()


if __name__ == "__main__":
    sys.exit(main())
