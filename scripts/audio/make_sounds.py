#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/audio/ (22,050 Hz mono 16-bit WAV).

Pure Python and deterministic: the same script always writes the same files.
Run from anywhere: python3 scripts/audio/make_sounds.py [OUTPUT_DIR]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def seconds(n):
    return int(round(n * RATE))


def envelope(i, count, attack, release):
    """Linear attack over `attack` s, exponential-ish release over the last `release` s."""
    t = i / RATE
    left = (count - i) / RATE
    gain = 1.0
    if attack > 0 and t < attack:
        gain *= t / attack
    if release > 0 and left < release:
        gain *= (left / release) ** 2
    return gain


def tone(freq, length, volume=0.5, attack=0.005, release=0.05, shape="sine", vibrato=0.0):
    count = seconds(length)
    out = []
    phase = 0.0
    for i in range(count):
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.0 * i / RATE))
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * volume * envelope(i, count, attack, release))
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    out = [0.0] * length
    for track in tracks:
        for i, v in enumerate(track):
            out[i] += v
    return out


def place(target, sound, at):
    for i, v in enumerate(sound):
        j = at + i
        if j < len(target):
            target[j] += v


def low_passed_noise(count, smoothing, rng):
    out, last = [], 0.0
    for _ in range(count):
        last += (rng.uniform(-1.0, 1.0) - last) * smoothing
        out.append(last)
    return out


def thump(length, low, drop, sweep, volume, decay):
    """A sine whose pitch falls from `low + drop` Hz to `low` Hz (rate `sweep`) as it dies away
    (rate `decay`): the body of a kick, a hit or a blast."""
    out, phase = [], 0.0
    for i in range(seconds(length)):
        t = i / RATE
        phase += 2 * math.pi * (low + drop * math.exp(-t * sweep)) / RATE
        out.append(math.sin(phase) * volume * math.exp(-t * decay))
    return out


def explosion(rng):
    count = seconds(1.0)
    noise = low_passed_noise(count, 0.35, rng)
    burst = [noise[i] * 0.9 * math.exp(-i / RATE * 4.5) for i in range(count)]
    return fade_edges(mix(burst, thump(1.0, 38.0, 70.0, 9.0, 0.8, 5.0)), 0.002, 0.05)


def hit(rng):
    body = thump(0.25, 70.0, 110.0, 30.0, 0.8, 18.0)
    crack = [rng.uniform(-1.0, 1.0) * math.exp(-i / RATE * 80.0) * 0.32 for i in range(len(body))]
    return fade_edges(mix(body, crack), 0.001, 0.03)


def zombi(rng):
    count = seconds(0.8)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        pitch = 95.0 + 25.0 * math.sin(math.pi * t / 0.8) + 4.0 * math.sin(2 * math.pi * 7.0 * t)
        phase += 2 * math.pi * pitch / RATE
        # A buzzy fundamental with a few odd harmonics, roughened by noise: a throaty groan.
        v = sum(math.sin(phase * k) / k for k in (1, 2, 3, 5)) * 0.35
        v += rng.uniform(-1.0, 1.0) * 0.08
        out.append(v * math.sin(math.pi * t / 0.8) ** 0.7)
    return fade_edges(out, 0.01, 0.05)


def tap(_rng):
    return fade_edges(mix(tone(1400.0, 0.05, 0.35, 0.001, 0.04), tone(2800.0, 0.03, 0.1, 0.001, 0.025)), 0.001, 0.005)


NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.00, "A4": 440.00, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "C6": 1046.50,
        "C3": 130.81, "F3": 174.61, "G3": 196.00, "A3": 220.00, "Eb4": 311.13}


def win(_rng):
    out = [0.0] * seconds(1.2)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        place(out, tone(NOTE[name], 0.35 if k < 3 else 0.6, 0.3, 0.005, 0.25, "triangle"), seconds(0.1 * k))
    place(out, tone(NOTE["C4"], 0.9, 0.2, 0.01, 0.5, "triangle"), seconds(0.3))
    return fade_edges(out, 0.001, 0.05)


def lose(_rng):
    out = [0.0] * seconds(1.2)
    for k, name in enumerate(["G4", "Eb4", "C4"]):
        place(out, tone(NOTE[name], 0.45 if k < 2 else 0.7, 0.3, 0.01, 0.3, "square", vibrato=0.01), seconds(0.25 * k))
    return fade_edges(out, 0.001, 0.05)


def music(rng):
    """Eight seconds at 120 beats a minute: four bars of C, A minor, F, G. Every note ends inside
    its own slot, so the end joins the start without a click."""
    beat = 0.5
    total = seconds(16 * beat)
    out = [0.0] * total
    bars = [("C3", ["C4", "E4", "G4", "E4"]), ("A3", ["A4", "C5", "E5", "C5"]),
            ("F3", ["F4", "A4", "C5", "A4"]), ("G3", ["G4", "B4", "D5", "B4"])]
    for bar, (bass, arpeggio) in enumerate(bars):
        start = bar * 4 * beat
        for b in range(4):
            place(out, tone(NOTE[bass], beat * 0.9, 0.22, 0.005, 0.15, "triangle"), seconds(start + b * beat))
        for step in range(8):
            name = arpeggio[step % 4]
            place(out, tone(NOTE[name], beat * 0.45, 0.12, 0.003, 0.1, "square"), seconds(start + step * beat / 2))
    for b in range(16):  # kick on every beat, hat on the off-beats
        place(out, thump(0.18, 50.0, 90.0, 35.0, 0.45, 22.0), seconds(b * beat))
        hat = [rng.uniform(-1.0, 1.0) * 0.08 * math.exp(-i / RATE * 90.0) for i in range(seconds(0.05))]
        place(out, hat, seconds(b * beat + beat / 2))
    return out


def fade_edges(samples, attack, release):
    count = len(samples)
    return [v * envelope(i, count, attack, release) for i, v in enumerate(samples)]


def write(path, samples):
    # Every file peaks at the same level; the library's volumes set how loud each plays.
    scale = 0.9 / max(1e-9, max(abs(v) for v in samples))
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * scale)) * 32767))) for v in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


SOUNDS = {"explosion": explosion, "hit": hit, "zombi": zombi, "tap": tap, "win": win, "lose": lose, "music": music}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets" / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make(random.Random(name))
        write(folder / f"{name}.wav", samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
