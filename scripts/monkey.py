#!/usr/bin/env python3
"""Random input for the application, to find what ends it without being asked to.

Starts Tactivane on an X server of its own (Xvfb) with a fresh HOME, shows the full editor (a
page of it, --page sampler by default), then sends random clicks, drags, wheel turns and keys
inside its window through the X server (xdotool's XTEST input, which reaches the window's peer as a
player's would), chosen by a seeded generator so that a run can be replayed, until the time or the
action count runs out. After each action it checks whether the program is still running.

The window's quit question ("Quit Tactivane?") is the deliberate way out. A monkey never means to
quit: whenever the question shows, it is counted and answered "Keep playing" with Escape, so any
end of the program is one it did not ask for. With --answer random the question is left to the
random input, and an end while it shows is reported as such.

  scripts/monkey.py --seed 1005 [--seconds 180] [--actions N] [--app build/bin/Tactivane]
                    [--page sampler] [--pause 0.12] [--log monkey.log]

It reports whether the program was still running at the end (it is then stopped with SIGTERM, the
explicit quit, and its status is given), or how it ended: after which action, with which exit
status or signal, the last actions and the end of its standard error.

After a quit with status 0 it checks the stored state: the settings file must hold the
instrument's state (key "filterState"). It then starts the application again for real, in the same
home (its window, the state restored), quits it with SIGTERM and compares the state it stored with
the one before: after a restart the stored sound is the same (the whole document, line by line).
Exit status: 0 when the program was still running at the end, quit with status 0 and its sound
came back whole after a restart; 1 when it ended by itself, its quit failed, nothing was stored or
the restart lost or changed the sound; 2 when it could not be started.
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

# The title of the quit question's window.
QUESTION = "^Quit Tactivane\\?$"


def xdotool(display, *args):
    try:
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                              text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return ""


def window_of(display, pid, limit_s):
    """The largest visible window of the process, as (id, x, y, w, h); None when none shows in time."""
    deadline = time.monotonic() + limit_s
    while True:
        best = None
        for wid in xdotool(display, "search", "--onlyvisible", "--pid", str(pid), "").split():
            geo = xdotool(display, "getwindowgeometry", "--shell", wid)
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            try:
                x, y, w, h = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            except (KeyError, ValueError):
                continue
            if w >= 300 and h >= 200 and (best is None or w * h > best[3] * best[4]):
                best = (wid, x, y, w, h)
        if best is not None or time.monotonic() > deadline:
            return best
        time.sleep(0.25)


def start_xvfb(folder):
    """An X server on a free display it picks itself; (process, ":N") or (None, reason)."""
    read_end, write_end = os.pipe()
    log_path = os.path.join(folder, "xvfb.log")
    with open(log_path, "w") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                                 "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=log, pass_fds=(write_end,))
    os.close(write_end)
    os.set_blocking(read_end, False)
    deadline = time.monotonic() + 30
    number = b""
    while time.monotonic() < deadline and not number.endswith(b"\n") and xvfb.poll() is None:
        try:
            number += os.read(read_end, 16)
        except BlockingIOError:
            time.sleep(0.05)
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        xvfb.wait()
        return None, "Xvfb did not start: " + tail(log_path, 500)
    return xvfb, ":" + number.decode().strip()


def ending(code):
    if code < 0:
        return "signal %d (%s)" % (-code, signal.Signals(-code).name)
    return "exit status %d" % code


def tail(path, limit=2000):
    with open(path, errors="replace") as f:
        text = f.read().strip()
    return text[-limit:]


# The framework's base-64 alphabet (its memory blocks' text form: "SIZE." and 6-bit groups, lowest
# bits first).
BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def stored_document(home):
    """The instrument's state document stored in HOME's settings, or (None, why)."""
    import xml.etree.ElementTree as ET
    path = os.path.join(home, ".config", "Tactivane.settings")
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        return None, "%s: %s" % (path, e)
    text = next((v.get("val") for v in root.iter("VALUE") if v.get("name") == "filterState"), None)
    if not text:
        return None, "%s holds no stored state (filterState)" % path
    size, _, chars = text.partition(".")
    try:
        value = sum(BASE64.index(c) << (6 * i) for i, c in enumerate(chars))
        blob = (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")
    except ValueError as e:
        return None, "the stored state is not the framework's base-64: %s" % e
    if blob[:4] != b"VC2!":
        return None, "the stored state does not start with VC2!"
    length = int.from_bytes(blob[4:8], "little")
    return blob[8:8 + length].decode("utf-8", "replace"), None


def restart_keeps_the_sound(command, env, folder, display, home, say):
    """Starts the application again for real in HOME, quits it with SIGTERM and compares the state
    it stored with the one before; True when the same."""
    import difflib
    before, why = stored_document(home)
    if before is None:
        say("NOT STORED: " + why)
        return False
    out_path, err_path = os.path.join(folder, "restart.stdout"), os.path.join(folder, "restart.stderr")
    with open(out_path, "w") as out, open(err_path, "w") as err:
        again = subprocess.Popen(command, env=env, cwd=folder, stdout=out, stderr=err, stdin=subprocess.DEVNULL)
    try:
        if window_of(display, again.pid, 60.0) is None:
            say("RESTART: no window within 60 s" + ("" if again.poll() is None else "; it ended with " + ending(again.returncode)))
            return False
        time.sleep(3.0)
        again.send_signal(signal.SIGTERM)
        try:
            code = again.wait(timeout=30)
        except subprocess.TimeoutExpired:
            say("RESTART: no end within 30 s of SIGTERM")
            return False
    finally:
        if again.poll() is None:
            again.kill()
            again.wait()
    if code != 0:
        say("RESTART: the quit ended with %s; stderr: %s" % (ending(code), tail(err_path)))
        return False
    after, why = stored_document(home)
    if after is None:
        say("RESTART: nothing stored after it: " + why)
        return False
    if after != before:
        lines = lambda doc: doc.replace("><", ">\n<").replace("\" ", "\"\n").splitlines()
        changed = [l for l in difflib.unified_diff(lines(before), lines(after), "before", "after", n=0, lineterm="")][:12]
        say("RESTART CHANGED THE SOUND: the stored state differs after a restart:")
        for line in changed:
            say("  " + line[:200])
        return False
    say("after a restart: the stored sound is the same (%d bytes of document)" % len(after))
    return True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--app", default=os.path.join(here, "..", "build", "bin", "Tactivane"))
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--seconds", type=float, default=180.0, help="time bound of the random input")
    ap.add_argument("--actions", type=int, default=100000, help="bound on the number of actions")
    ap.add_argument("--page", default="sampler", help="--page given to the application (a page of the full editor)")
    ap.add_argument("--log", default=None)
    ap.add_argument("--answer", choices=["keep", "random"], default="keep",
                    help="keep: the monkey answers each quit question Keep playing; random: its random input does")
    ap.add_argument("--pause", type=float, default=0.12, help="seconds between actions")
    args = ap.parse_args()

    log = open(args.log, "w") if args.log else sys.stdout

    def say(text):
        print(text, file=log, flush=True)

    folder = tempfile.mkdtemp(prefix="monkey-")
    home = os.path.join(folder, "home")
    os.mkdir(home)
    xvfb, display = start_xvfb(folder)
    if xvfb is None:
        say(display)
        return 2
    app = None
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, DISPLAY=display, TMPDIR=folder)
        command = [os.path.abspath(args.app), "--seed", str(args.seed), "--page", args.page]
        out_path, err_path = os.path.join(folder, "stdout"), os.path.join(folder, "stderr")
        with open(out_path, "w") as out, open(err_path, "w") as err:
            app = subprocess.Popen(command, env=env, cwd=folder, stdout=out, stderr=err, stdin=subprocess.DEVNULL)
        win = window_of(display, app.pid, 60.0)
        if win is None:
            say("no window within 60 s" + ("" if app.poll() is None else "; it ended with " + ending(app.returncode)))
            return 2
        wid, wx, wy, ww, wh = win
        say("window %s at %d,%d size %dx%d; seed %d, at most %g s and %d actions"
            % (wid, wx, wy, ww, wh, args.seed, args.seconds, args.actions))
        rng = random.Random(args.seed)
        start = time.monotonic()
        actions = questions = 0
        asking = False
        recent = []
        while time.monotonic() - start < args.seconds and actions < args.actions:
            x = wx + rng.randrange(ww)
            y = wy + rng.randrange(wh)
            kind = rng.choices(["click", "right", "double", "drag", "wheel", "key"], [40, 6, 8, 16, 12, 18])[0]
            if kind == "click":
                xdotool(display, "mousemove", str(x), str(y), "click", "1")
                what = "click %d,%d" % (x - wx, y - wy)
            elif kind == "right":
                xdotool(display, "mousemove", str(x), str(y), "click", "3")
                what = "right-click %d,%d" % (x - wx, y - wy)
            elif kind == "double":
                xdotool(display, "mousemove", str(x), str(y), "click", "--repeat", "2", "1")
                what = "double-click %d,%d" % (x - wx, y - wy)
            elif kind == "drag":
                x2 = wx + rng.randrange(ww)
                y2 = wy + rng.randrange(wh)
                xdotool(display, "mousemove", str(x), str(y), "mousedown", "1", "mousemove", str((x + x2) // 2),
                        str((y + y2) // 2), "mousemove", str(x2), str(y2), "mouseup", "1")
                what = "drag %d,%d -> %d,%d" % (x - wx, y - wy, x2 - wx, y2 - wy)
            elif kind == "wheel":
                button = rng.choice(["4", "5"])
                xdotool(display, "mousemove", str(x), str(y), "click", "--repeat", str(1 + rng.randrange(4)), button)
                what = "wheel %s at %d,%d" % ("up" if button == "4" else "down", x - wx, y - wy)
            else:
                key = rng.choice(KEYS)
                xdotool(display, "key", key)
                what = "key " + key
            actions += 1
            recent = (recent + [what])[-12:]
            time.sleep(args.pause)
            if app.poll() is None:
                showing = bool(xdotool(display, "search", "--onlyvisible", "--name", QUESTION).split())
                if showing and not asking:
                    questions += 1
                    recent.append("(quit question asked)")
                    say("quit question asked after action %d: %s" % (actions, what))
                asking = showing
                if asking and args.answer == "keep":
                    # The question's keyboard focus takes the Escape: "Keep playing".
                    xdotool(display, "key", "Escape")
                    recent.append("(key Escape: Keep playing)")
                    time.sleep(args.pause)
            if app.poll() is not None:
                how = "while the quit question showed" if asking else "by itself"
                say("ENDED %s after %d actions, %.1f s, with %s; quit questions asked %d; last actions:"
                    % (how, actions, time.monotonic() - start, ending(app.returncode), questions))
                for r in recent:
                    say("  " + r)
                if tail(err_path):
                    say("stderr: " + tail(err_path))
                return 1
            if actions % 50 == 0:
                # The window may have been resized or moved (the editor's scale menu).
                win = window_of(display, app.pid, 5.0) or win
                wid, wx, wy, ww, wh = win
        app.send_signal(signal.SIGTERM)
        try:
            code = ending(app.wait(timeout=30))
        except subprocess.TimeoutExpired:
            code = "no end within 30 s of SIGTERM"
        say("still running after %d actions, %.1f s; quit questions asked %d (answered by %s); "
            "stopped with SIGTERM: %s" % (actions, time.monotonic() - start, questions,
                                             "the monkey: Keep playing" if args.answer == "keep" else "random input", code))
        if app.returncode != 0:
            if tail(err_path):
                say("stderr: " + tail(err_path))
            return 1
        return 0 if restart_keeps_the_sound([os.path.abspath(args.app)], env, folder, display, home, say) else 1
    finally:
        if app is not None and app.poll() is None:
            app.kill()
            app.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
            xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)
        if log is not sys.stdout:
            log.close()


if __name__ == "__main__":
    sys.exit(main())
