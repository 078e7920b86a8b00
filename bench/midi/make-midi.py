#!/usr/bin/env python3
"""Writes the MIDI files the compare-*.sh scripts play (committed beside this script):
  piano-32-notes.mid   30 s, a new note every 0.25 s held 8 s (about 32 sounding), program 0
  texture-16-notes.mid 30 s, a new note every 0.25 s held 4 s (16 sounding)
  texture-15-notes.mid 30 s, a new note every 0.25 s held 3.75 s (15 sounding)"""
import os, random, struct

def vlq(n):
    b = [n & 0x7f]
    n >>= 7
    while n:
        b.append(0x80 | (n & 0x7f))
        n >>= 7
    return bytes(reversed(b))

def write(path, notes, program=0, tpq=480, bpm=120):
    ev = []
    for st, du, k, v in notes:
        ev.append((st, 1, bytes([0x90, k, v])))
        ev.append((st + du, 0, bytes([0x80, k, 64])))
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
