#!/usr/bin/env python3
"""Synthesises the game's music and sound effects and writes the sound data file.

Usage: tools/make_sounds.py [assets-folder]   (default: the repository's assets/)

Everything is made from sine waves and seeded noise, so running it again gives byte-identical
files. Output: mono 16-bit PCM WAV at 22050 Hz.
- Sound/BGM/<Track>.wav: seamless loops. Each track is a whole number of bars; notes that ring
  past the end are wrapped round to the start, so the last sample flows into the first. A 'smpl'
  chunk marks the loop (first to last sample).
- Sound/SFX/<Effect>.wav: one-shot effects.
- Sound/SoundData.json: one entry per track and per effect, with its clip and volume.
Only the Python 3 standard library is used.
"""
import json
import math
import os
import random
import struct
import sys

SR = 22050
TAU = 2.0 * math.pi


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- instruments: each returns a list of float samples starting at the note's onset ----------

def envelope(i, n_sustain, attack, release):
    """Linear attack, flat sustain, linear release after n_sustain samples."""
    if i < attack:
        return i / attack
    if i < n_sustain:
        return 1.0
    return max(0.0, 1.0 - (i - n_sustain) / release)


def pad(freq, seconds, amp=0.10):
    attack, release = int(0.25 * SR), int(0.6 * SR)
    n_sus = int(seconds * SR)
    out = []
    f1, f2, f3 = TAU * freq * 0.997 / SR, TAU * freq * 1.003 / SR, TAU * freq * 2.0 / SR
    for i in range(n_sus + release):
        e = envelope(i, n_sus, attack, release)
        out.append(amp * e * (math.sin(f1 * i) + math.sin(f2 * i) + 0.25 * math.sin(f3 * i)))
    return out


def pluck(freq, seconds=0.45, amp=0.22, decay=7.0):
    n = int(seconds * SR)
    w = TAU * freq / SR
    attack = int(0.003 * SR)
    out = []
    for i in range(n):
        t = i / SR
        e = math.exp(-t * decay) * min(1.0, i / attack)
        out.append(amp * e * (math.sin(w * i) + 0.45 * math.sin(2 * w * i) * math.exp(-t * 6)
                              + 0.2 * math.sin(3 * w * i) * math.exp(-t * 10)))
    return out


def bass(freq, seconds, amp=0.30):
    n_sus = int(seconds * SR)
    attack, release = int(0.006 * SR), int(0.04 * SR)
    w = TAU * freq / SR
    out = []
    for i in range(n_sus + release):
        e = envelope(i, n_sus, attack, release) * (0.75 + 0.25 * math.exp(-i / SR * 6))
        # a soft triangle: first three odd harmonics
        s = math.sin(w * i) - math.sin(3 * w * i) / 9.0 + math.sin(5 * w * i) / 25.0
        out.append(amp * e * s)
    return out


def lead(freq, seconds, amp=0.13):
    n_sus = int(seconds * SR)
    attack, release = int(0.012 * SR), int(0.08 * SR)
    out = []
    phase = 0.0
    for i in range(n_sus + release):
        t = i / SR
        vib = 1.0 + (0.006 * math.sin(TAU * 5.5 * t) if t > 0.15 else 0.0)
        phase += TAU * freq * vib / SR
        e = envelope(i, n_sus, attack, release)
        s = math.sin(phase) + math.sin(3 * phase) / 3.0 * 0.5 + math.sin(5 * phase) / 5.0 * 0.25
        out.append(amp * e * s)
    return out


def bell(freq, seconds=0.9, amp=0.25):
    n = int(seconds * SR)
    partials = [(1.0, 1.0, 3.0), (2.0, 0.5, 4.5), (2.76, 0.35, 6.0), (5.4, 0.2, 9.0)]
    attack = int(0.002 * SR)
    out = []
    for i in range(n):
        t = i / SR
        s = sum(a * math.exp(-t * d) * math.sin(TAU * freq * r * t) for r, a, d in partials)
        out.append(amp * min(1.0, i / attack) * s)
    return out


def kick(amp=0.55):
    n = int(0.32 * SR)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / SR
        phase += TAU * (48.0 + 110.0 * math.exp(-t * 28.0)) / SR
        out.append(amp * math.exp(-t * 11.0) * math.sin(phase))
    return out


def snare(rng, amp=0.32):
    n = int(0.22 * SR)
    out = []
    for i in range(n):
        t = i / SR
        noise = rng.uniform(-1.0, 1.0) * math.exp(-t * 18.0)
        tone = math.sin(TAU * 185.0 * t) * math.exp(-t * 30.0)
        out.append(amp * (0.7 * noise + 0.5 * tone))
    return out


def hat(rng, amp=0.10, decay=70.0, seconds=0.07):
    n = int(seconds * SR)
    out = []
    prev = 0.0
    for i in range(n):
        t = i / SR
        x = rng.uniform(-1.0, 1.0)
        out.append(amp * (x - prev) * 0.5 * math.exp(-t * decay))  # first difference: a high pass
        prev = x
    return out


def sweep(f0, f1, seconds, amp=0.2, decay=0.0):
    n = int(seconds * SR)
    out = []
    phase = 0.0
    attack = int(0.004 * SR)
    for i in range(n):
        t = i / SR
        f = f0 * (f1 / f0) ** (i / n)
        phase += TAU * f / SR
        release = min(1.0, (n - i) / (0.02 * SR))
        out.append(amp * min(1.0, i / attack) * release * math.exp(-t * decay) * math.sin(phase))
    return out


# --- a looping track: a ring buffer a whole number of bars long ------------------------------

class Track:
    def __init__(self, bpm, bars, seed):
        assert (SR * 60) % bpm == 0, "a beat must be a whole number of samples"
        self.beat = SR * 60 // bpm
        self.bars = bars
        self.length = self.beat * 4 * bars
        self.buf = [0.0] * self.length
        self.rng = random.Random(seed)

    def seconds(self, beats):
        return beats * self.beat / SR

    def add(self, beat_pos, samples):
        start = int(round(beat_pos * self.beat))
        n = self.length
        buf = self.buf
        for i, s in enumerate(samples):
            buf[(start + i) % n] += s  # tails wrap round: the loop is seamless

    def chords(self, progression, octave=60, amp=0.08):
        for bar in range(self.bars):
            for note in progression[bar % len(progression)]:
                self.add(bar * 4, pad(midi_freq(octave + note), self.seconds(4), amp))

    def bassline(self, progression, pattern, octave=36, amp=0.28):
        """pattern: (beat offset in the bar, length in beats, semitone above the root)"""
        for bar in range(self.bars):
            root = progression[bar % len(progression)][0]
            for pos, length, step in pattern:
                self.add(bar * 4 + pos, bass(midi_freq(octave + root + step), self.seconds(length) * 0.9, amp))

    def arpeggio(self, progression, step_beats, order, octave=72, amp=0.12, decay=8.0):
        per_bar = int(round(4 / step_beats))
        for bar in range(self.bars):
            chord = progression[bar % len(progression)]
            for k in range(per_bar):
                idx = order[k % len(order)]
                note = chord[idx % len(chord)] + 12 * (idx // len(chord))
                self.add(bar * 4 + k * step_beats, pluck(midi_freq(octave + note), 0.5, amp, decay))

    def melody(self, progression, scale, rhythms, octave=72, amp=0.12, phrase_bars=4):
        """A phrase of phrase_bars is made once and repeated with its last bar varied."""
        phrase = []
        prev = progression[0][0] + 12
        for bar in range(phrase_bars):
            rhythm = self.rng.choice(rhythms)
            pos = 0.0
            notes = []
            for length in rhythm:
                chord = progression[bar % len(progression)]
                if pos == 0.0 or self.rng.random() < 0.4:
                    cands = [c + 12 * o for c in chord for o in (0, 1)]
                else:
                    cands = [s + 12 * o for s in scale for o in (0, 1)]
                prev = min(cands, key=lambda c: abs(c - prev) + self.rng.random() * 3.0)
                notes.append((pos, length, prev))
                pos += length
            phrase.append(notes)
        for bar in range(self.bars):
            notes = phrase[bar % phrase_bars]
            last_of_phrase = bar % phrase_bars == phrase_bars - 1
            if last_of_phrase and (bar // phrase_bars) % 2 == 1:
                # the answer: end the phrase on the chord's root
                root = progression[bar % len(progression)][0] + 12
                notes = notes[:-1] + [(notes[-1][0], notes[-1][1], root)]
            for pos, length, note in notes:
                self.add(bar * 4 + pos, lead(midi_freq(octave + note - 12), self.seconds(length) * 0.85, amp))

    def drums(self, kicks, snares, hats, open_hats=(), hat_amp=0.08):
        for bar in range(self.bars):
            for p in kicks:
                self.add(bar * 4 + p, kick())
            for p in snares:
                self.add(bar * 4 + p, snare(self.rng))
            for p in hats:
                self.add(bar * 4 + p, hat(self.rng, hat_amp))
            for p in open_hats:
                self.add(bar * 4 + p, hat(self.rng, hat_amp, 18.0, 0.2))

    def render(self, peak=0.85):
        top = max(abs(s) for s in self.buf) or 1.0
        return [s * peak / top for s in self.buf]


# Chords as semitones above C (the octave is added when played).
C, Am, F, G = (0, 4, 7), (9, 12, 16), (5, 9, 12), (7, 11, 14)
Dm, Bb = (2, 5, 9), (10, 14, 17)
Em = (4, 7, 11)
D_, A_, Bm, G2 = (2, 6, 9), (9, 13, 16), (11, 14, 18), (7, 11, 14)
MAJOR_PENTA = (0, 2, 4, 7, 9)


def track_title():
    t = Track(90, 8, seed=11)
    prog = [C, Am, F, G, C, Em, F, G]
    t.chords(prog, 48, 0.07)
    t.bassline(prog, [(0, 2, 0), (2, 2, 7)], 36, 0.2)
    t.arpeggio(prog, 0.5, [0, 1, 2, 3, 2, 1, 0, 1], 60, 0.09, 5.0)
    t.melody(prog, MAJOR_PENTA, [(2, 1, 1), (1, 1, 2), (3, 1), (1.5, 0.5, 2)], 84, 0.09)
    t.drums(kicks=(0,), snares=(), hats=(1, 2, 3), hat_amp=0.04)
    return t


def track_lobby():
    t = Track(120, 12, seed=22)
    prog = [F, Dm, Bb, C]
    t.chords(prog, 48, 0.05)
    t.bassline(prog, [(0, 1, 0), (1.5, 0.5, 0), (2, 1, 7), (3, 0.5, 12), (3.5, 0.5, 7)], 36, 0.24)
    t.arpeggio(prog, 1.0, [0, 1, 2, 1], 60, 0.11, 9.0)
    t.melody(prog, (5, 7, 9, 0, 2), [(1, 0.5, 0.5, 2), (0.5, 0.5, 1, 2), (1, 1, 1, 1), (2, 2)], 84, 0.11)
    t.drums(kicks=(0, 2), snares=(1, 3), hats=(0.5, 1.5, 2.5, 3.5), hat_amp=0.06)
    return t


def track_minigame():
    t = Track(140, 12, seed=33)
    prog = [Am, F, C, G]
    t.chords(prog, 48, 0.045)
    t.bassline(prog, [(i * 0.5, 0.5, 0 if i % 4 != 3 else 12) for i in range(8)], 33, 0.24)
    t.arpeggio(prog, 0.5, [0, 1, 2, 1, 3, 2, 1, 2], 69, 0.10, 10.0)
    t.melody(prog, (9, 11, 0, 2, 4, 5, 7), [(0.5, 0.5, 1, 0.5, 0.5, 1), (1, 1, 0.5, 0.5, 1), (1.5, 0.5, 2)], 84, 0.11)
    t.drums(kicks=(0, 1, 2, 3), snares=(1, 3), hats=tuple(i * 0.5 + 0.25 for i in range(8)), hat_amp=0.06)
    return t


def track_fever():
    t = Track(175, 16, seed=44)
    prog = [D_, A_, Bm, G2]
    t.chords(prog, 50, 0.045)
    t.bassline(prog, [(i * 0.5, 0.5, 0 if i % 2 == 0 else 12) for i in range(8)], 38, 0.24)
    t.arpeggio(prog, 0.25, [0, 1, 2, 3, 4, 3, 2, 1], 74, 0.08, 14.0)
    t.melody(prog, (2, 4, 6, 9, 11), [(0.5, 0.5, 0.5, 0.5, 1, 1), (1, 0.5, 0.5, 2), (0.5,) * 8], 86, 0.10)
    t.drums(kicks=(0, 1, 2, 3), snares=(1, 3), hats=tuple(i * 0.25 for i in range(16)),
            open_hats=(0.5, 1.5, 2.5, 3.5), hat_amp=0.05)
    return t


# --- sound effects ---------------------------------------------------------------------------

def mix(length_s, *parts):
    """parts: (offset in seconds, samples)"""
    out = [0.0] * int(length_s * SR)
    for offset, samples in parts:
        start = int(offset * SR)
        for i, s in enumerate(samples):
            if start + i < len(out):
                out[start + i] += s
    return out


def normalise(samples, peak=0.9):
    top = max(abs(s) for s in samples) or 1.0
    n = len(samples)
    fade = int(0.005 * SR)  # end on silence: no click when an effect is cut short by its end
    return [s * peak / top * min(1.0, (n - i) / fade) for i, s in enumerate(samples)]


def whoosh(rng, seconds):
    n = int(seconds * SR)
    out = []
    y = 0.0
    for i in range(n):
        x = i / n
        cutoff = 0.04 + 0.5 * x  # one-pole low pass opening up
        y += cutoff * (rng.uniform(-1, 1) - y)
        out.append(y * math.sin(math.pi * x) ** 1.5)
    return out


def effects():
    rng = random.Random(99)
    fx = {}
    fx["ClickButtonShort"] = mix(0.07, (0, pluck(1760, 0.07, 0.5, 70)), (0, pluck(880, 0.07, 0.3, 60)))
    fx["ClickButtonLong"] = mix(0.32, (0, pluck(660, 0.2, 0.4, 20)), (0.08, pluck(990, 0.24, 0.4, 16)))
    sparkle = [(0.55 + 0.08 * k, bell(midi_freq(84 + s), 0.6, 0.15)) for k, s in enumerate((0, 4, 7, 12))]
    fx["Gacha"] = mix(1.2, (0, sweep(300, 1500, 0.7, 0.3)), *sparkle)
    fx["GachaResult"] = mix(0.8, (0, bell(midi_freq(88), 0.8, 0.3)), (0.04, bell(midi_freq(95), 0.76, 0.2)))
    fx["SelectAlbum"] = mix(0.4, (0, sweep(300, 750, 0.05, 0.4)), (0.05, bell(midi_freq(84), 0.35, 0.25)))
    fx["OpenAlbum"] = mix(0.5, (0, [s * 0.8 for s in whoosh(rng, 0.45)]), (0.2, sweep(520, 900, 0.25, 0.12, 6)))
    for k, semis in enumerate((0, 2, 4, 7, 9)):
        fx["NormalTouch%d" % (k + 1)] = mix(0.2, (0, pluck(midi_freq(84 + semis), 0.2, 0.4, 22)))
    for k, semis in enumerate((0, 3, 5, 7, 10)):
        thump = kick(0.7)[: int(0.3 * SR)]
        crack = [rng.uniform(-1, 1) * 0.4 * math.exp(-i / SR * 40) for i in range(int(0.12 * SR))]
        fx["ImpactTouch%d" % (k + 1)] = mix(0.4, (0, thump), (0, crack), (0.01, bell(midi_freq(79 + semis), 0.38, 0.3)))
    return {name: normalise(s) for name, s in fx.items()}


# --- files -----------------------------------------------------------------------------------

def write_wav(path, samples, loop=False):
    pcm = struct.pack("<%dh" % len(samples), *(max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    fmt = struct.pack("<HHIIHH", 1, 1, SR, SR * 2, 2, 16)
    chunks = [b"fmt " + struct.pack("<I", len(fmt)) + fmt, b"data" + struct.pack("<I", len(pcm)) + pcm]
    if loop:
        # sampler chunk: one forward loop over the whole clip, played without end
        smpl = struct.pack("<9I", 0, 0, 1000000000 // SR, 60, 0, 0, 0, 1, 0)
        smpl += struct.pack("<6I", 0, 0, 0, len(samples) - 1, 0, 0)
        chunks.append(b"smpl" + struct.pack("<I", len(smpl)) + smpl)
    body = b"WAVE" + b"".join(chunks)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


BGM = [("Title", track_title, 0.7), ("Lobby", track_lobby, 0.6), ("MiniGame", track_minigame, 0.6),
       ("Fever", track_fever, 0.65)]
SFX_VOLUME = {"ClickButtonShort": 0.8, "ClickButtonLong": 0.8, "Gacha": 0.9, "GachaResult": 0.8,
              "SelectAlbum": 0.8, "OpenAlbum": 0.7}
SFX_ORDER = ["ClickButtonShort", "ClickButtonLong", "Gacha", "GachaResult", "SelectAlbum", "OpenAlbum"] + \
            ["NormalTouch%d" % k for k in range(1, 6)] + ["ImpactTouch%d" % k for k in range(1, 6)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    sound = os.path.join(root, "Sound")
    data = {"bgmClips": [], "sfxClips": []}
    for name, make, volume in BGM:
        track = make()
        write_wav(os.path.join(sound, "BGM", name + ".wav"), track.render(), loop=True)
        data["bgmClips"].append({"Name": name, "Clip": "Sound/BGM/" + name, "Volume": volume})
        print("BGM %-9s %6.2f s" % (name, track.length / SR))
    fx = effects()
    for name in SFX_ORDER:
        write_wav(os.path.join(sound, "SFX", name + ".wav"), fx[name])
        volume = SFX_VOLUME.get(name, 0.6 if name.startswith("Normal") else 0.8)
        data["sfxClips"].append({"Name": name, "Clip": "Sound/SFX/" + name, "Volume": volume})
    with open(os.path.join(sound, "SoundData.json"), "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
    print("wrote", sound)


if __name__ == "__main__":
    main()
