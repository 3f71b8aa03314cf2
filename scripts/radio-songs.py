#!/usr/bin/env python3
"""Writes the local radio station's songs as mono 22.05 kHz WAV files: short tunes of our own
(a bass line, a chord pad and a plucked melody over a kick), one per title, so a stream has
music in it and a title that changes from song to song.

usage: radio-songs.py OUTDIR SECONDS  -> prints "file<TAB>title" per song
"""
import math
import struct
import sys
import wave

RATE = 22050
SONGS = [
    ("Night Drive", 57, [0, 5, 3, 7], 112),
    ("Ring Road Rain", 62, [0, 3, 5, 2], 96),
    ("Toll Booth Sunrise", 60, [0, 4, 7, 5], 124),
]


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def render(root, progression, bpm, seconds):
    n = int(seconds * RATE)
    beat = 60.0 / bpm
    out = [0.0] * n
    melody = [0, 2, 4, 7, 4, 2, 9, 7]
    for i in range(n):
        t = i / RATE
        bar = int(t / (4 * beat)) % len(progression)
        chord = root + progression[bar]
        in_beat = (t % beat) / beat
        # Kick on every beat: a falling sine with a quick decay.
        kick = math.sin(2 * math.pi * 55 * t * (1 + 2 * math.exp(-in_beat * 20))) * math.exp(-in_beat * 9) * 0.5
        bass = math.sin(2 * math.pi * freq(chord - 12) * t) * 0.22
        pad = sum(math.sin(2 * math.pi * freq(chord + k) * t) for k in (0, 4 if progression[bar] % 2 == 0 else 3, 7))
        pad *= 0.07
        step = int(t / (beat / 2)) % len(melody)
        in_step = (t % (beat / 2)) / (beat / 2)
        note = chord + 12 + melody[step]
        pluck = math.sin(2 * math.pi * freq(note) * t) * math.exp(-in_step * 6) * 0.18
        fade = min(1.0, t / 0.5, (seconds - t) / 0.5)
        out[i] = max(-1.0, min(1.0, (kick + bass + pad + pluck) * fade * 0.8))
    return out


def main():
    outdir, seconds = sys.argv[1], float(sys.argv[2])
    for index, (title, root, progression, bpm) in enumerate(SONGS):
        path = f"{outdir}/song{index}.wav"
        samples = render(root, progression, bpm, seconds)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(s * 32000)) for s in samples))
        print(f"{path}\t{title}")


if __name__ == "__main__":
    main()
