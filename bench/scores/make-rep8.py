#!/usr/bin/env python3
"""Writes rep8.mid and its SKINI twin rep8.ski (committed beside this script): 16th notes at
140 BPM for 30 s, eight keys over two octaves played upward in turn (48 52 55 59 62 65 69 72),
velocity 100, each note held for 90 % of its step; the fast-note score of compare-stk.sh."""
import os, struct

here = os.path.dirname(os.path.abspath(__file__))
keys = [48, 52, 55, 59, 62, 65, 69, 72]
bpm, step, length = 140, 60.0 / 140 / 4, 30.0
notes = []
i = 0
while i * step + step <= length + 1e-9:
    notes.append((i * step, step * 0.9, keys[i % len(keys)]))
    i += 1

def vlq(n):
    b = [n & 0x7f]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7f))
        n >>= 7
    return bytes(reversed(b))

tpq = 480
tps = tpq * bpm / 60.0
ev = []
for t, d, k in notes:
    ev.append((round(t * tps), 1, bytes([0x90, k, 100])))
    ev.append((round((t + d) * tps), 0, bytes([0x80, k, 0])))
ev.sort(key=lambda e: (e[0], e[1]))
data = b'\x00\xff\x51\x03' + struct.pack('>I', int(60e6 / bpm))[1:] + b'\x00' + bytes([0xC0, 0])
last = 0
for tick, _, m in ev:
    data += vlq(tick - last) + m
    last = tick
# End of track at 30 s, so the file lasts as long as the score.
data += vlq(round(length * tps) - last) + b'\xff\x2f\x00'
with open(os.path.join(here, 'rep8.mid'), 'wb') as f:
    f.write(b'MThd' + struct.pack('>IHHH', 6, 0, 1, tpq) + b'MTrk' + struct.pack('>I', len(data)) + data)

# SKINI times are seconds since the previous line.
lines = ['// 16th notes at 140 BPM for 30 s over keys 48 52 55 59 62 65 69 72, velocity 100, held 90 % of a step']
events = sorted([(t, 1, 'NoteOn', k, 100) for t, d, k in notes] + [(t + d, 0, 'NoteOff', k, 0) for t, d, k in notes])
now = 0.0
for t, _, kind, k, v in events:
    lines.append('%s\t%.6f\t1\t%d\t%d' % (kind, t - now, k, v))
    now = t
with open(os.path.join(here, 'rep8.ski'), 'w') as f:
    f.write('\n'.join(lines) + '\n')
