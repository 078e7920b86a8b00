#!/usr/bin/env python3
"""Writes the MIDI files the compare-*.sh scripts play (committed beside this script):
  piano-32-notes.mid   30 s, a new note every 0.25 s held 8 s (about 32 sounding), program 0
  texture-16-notes.mid 30 s, a new note every 0.25 s held 4 s (16 sounding)
  texture-15-notes.mid 30 s, a new note every 0.25 s held 3.75 s (15 sounding)
  dense-64-notes.mid   30 s, a new note every 0.125 s held 7 s on a key not held (28..100): 56 held
                       and the release tails of the last second, about 64 sounding from 7 s on
  texture-64-notes.mid 30 s, a new note every 0.125 s held 7.5 s on a key not held (33..96),
                       velocities 55..115: 60 held and
                       the release tails, about 64 sounding from 7.5 s on
and into ../scores the fast-note score of compare-stk.sh with its SKINI twin for stk-demo:
  rep8.mid, rep8.ski   16th notes at 140 BPM for 30 s, eight keys over two octaves played upward
                       in turn (48 52 55 59 62 65 69 72), velocity 100, each held 90 % of its step
  rep20.mid, rep20.ski 20 notes a second: 600 notes, one every 50 ms over keys 60 64 67 72 in turn,
                       each held 40 ms, velocities 70..110 (seeded), 30 s"""
import os, random, struct

def vlq(n):
    b = [n & 0x7f]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7f))
        n >>= 7
    return bytes(reversed(b))

def write(path, notes, program=0, tpq=480, bpm=120, off_velocity=64):
    ev = []
    for st, du, k, v in notes:
        ev.append((st, 1, bytes([0x90, k, v])))
        ev.append((st + du, 0, bytes([0x80, k, off_velocity])))
    ev.sort(key=lambda e: (e[0], e[1]))
    tps = tpq * bpm / 60.0
    data = b'\x00\xff\x51\x03' + struct.pack('>I', int(60e6 / bpm))[1:] + b'\x00' + bytes([0xC0, program])
    last = 0
    for t, _, m in ev:
        tick = int(round(t * tps))
        data += vlq(tick - last) + m
        last = tick
    data += b'\x00\xff\x2f\x00'
    with open(path, 'wb') as f:
        f.write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, tpq) + b'MTrk' + struct.pack('>I', len(data)) + data)

here = os.path.dirname(os.path.abspath(__file__))
r = random.Random(12)
notes, t = [], 0.0
while t < 22.0:
    notes.append((t, 8.0, r.randint(36, 84), r.randint(50, 110)))
    t += 0.25
write(os.path.join(here, 'piano-32-notes.mid'), notes)

def texture(count):
    r = random.Random(count)
    notes, t, hold = [], 0.0, count * 0.25
    while t < 30.0 - hold:
        notes.append((t, hold, r.randint(40, 76), r.randint(60, 110)))
        t += 0.25
    write(os.path.join(here, 'texture-%d-notes.mid' % count), notes)

texture(16)
texture(15)

def unheld(name, seed, until, hold, keys, velocities):
    # A new note every 0.125 s, each on a key that is not held, so that no note-on retriggers a sounding key.
    r = random.Random(seed)
    notes, t = [], 0.0
    while t < until:
        held = {k for st, du, k, v in notes if st + du > t}
        notes.append((t, hold, r.choice([k for k in keys if k not in held]), r.randint(*velocities)))
        t += 0.125
    write(os.path.join(here, name), notes)

unheld('dense-64-notes.mid', 64, 23.0, 7.0, range(28, 101), (60, 110))
unheld('texture-64-notes.mid', 6464, 22.5, 7.5, range(33, 97), (55, 115))

def score(name, notes, bpm, comment):
    scores = os.path.join(here, '..', 'scores')
    write(os.path.join(scores, name + '.mid'), notes, bpm=bpm, off_velocity=0)
    # SKINI times are seconds since the previous line.
    lines = ['// ' + comment]
    events = sorted([(t, 1, 'NoteOn', k, v) for t, d, k, v in notes] + [(t + d, 0, 'NoteOff', k, 0) for t, d, k, v in notes])
    now = 0.0
    for t, _, kind, k, v in events:
        lines.append('%s\t%.6f\t1\t%d\t%d' % (kind, t - now, k, v))
        now = t
    with open(os.path.join(scores, name + '.ski'), 'w') as f:
        f.write('\n'.join(lines) + '\n')

def rep8():
    keys, step = [48, 52, 55, 59, 62, 65, 69, 72], 60.0 / 140 / 4
    notes = [(i * step, step * 0.9, keys[i % len(keys)], 100) for i in range(int(round(30.0 / step)))]
    score('rep8', notes, 140, '16th notes at 140 BPM for 30 s over keys 48 52 55 59 62 65 69 72, velocity 100, held 90 % of a step')

def rep20():
    r = random.Random(20)
    keys = [60, 64, 67, 72]
    notes = [(i * 0.05, 0.04, keys[i % len(keys)], r.randint(70, 110)) for i in range(600)]
    score('rep20', notes, 120, '20 notes a second for 30 s: one every 50 ms over keys 60 64 67 72, held 40 ms, velocities 70-110')

rep8()
rep20()
