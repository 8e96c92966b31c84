#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ (16-bit mono WAV), standard library only.

Effects are 44100 Hz and short; the music is a 40 s loop at 22050 Hz that is rendered on a
circular buffer, so every note's tail wraps round to the start and the file loops without
a seam. Noise comes from a fixed-seed generator, so every run writes the same bytes.

The music is stored as Ogg Vorbis, a twelfth of its WAV size (a browser downloads it):
oggenc from Debian's vorbis-tools encodes it, with a fixed stream serial so that every run
writes the same bytes.

Usage: python3 tools/make_sounds.py [assets-dir]
"""

import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

TAU = 2.0 * math.pi


class Noise:
    """xorshift32: the same white noise on every machine and every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def buffer(seconds, rate):
    return array.array("d", bytes(8 * int(round(seconds * rate))))


def note_hz(name):
    """'A4' = 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((names[pitch] + 12 * (octave - 4)) / 12.0)


def fade_edges(samples, rate, fade_in=0.002, fade_out=0.010):
    """Short raised-cosine ramps so that no effect starts or ends with a click."""
    n = len(samples)
    a = max(1, int(fade_in * rate))
    b = max(1, int(fade_out * rate))
    for i in range(min(a, n)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    k = peak / top
    for i in range(len(samples)):
        samples[i] *= k


def write_wav(path, samples, rate):
    frames = bytearray()
    for v in samples:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", -32768 if s < -32768 else (32767 if s > 32767 else s))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


class OnePole:
    """A one-pole low-pass whose cut-off may change per sample."""

    def __init__(self, rate):
        self.rate = rate
        self.y = 0.0

    def __call__(self, x, cutoff):
        k = 1.0 - math.exp(-TAU * cutoff / self.rate)
        self.y += (x - self.y) * k
        return self.y


# ============================================================================ effects

FX_RATE = 44100


def next_level():
    """A rising major arpeggio, bell-like, for a new row coming in."""
    rate = FX_RATE
    out = buffer(0.85, rate)
    notes = ["C5", "E5", "G5", "C6"]
    for k, name in enumerate(notes):
        f = note_hz(name)
        start = int(k * 0.075 * rate)
        length = int((0.55 - k * 0.04) * rate)
        for i in range(length):
            t = i / rate
            env = min(1.0, t / 0.004) * math.exp(-t / 0.16)
            v = (math.sin(TAU * f * t) + 0.35 * math.sin(TAU * 2 * f * t) * math.exp(-t / 0.05)
                 + 0.12 * math.sin(TAU * 3 * f * t) * math.exp(-t / 0.03))
            out[start + i] += v * env * (0.8 + 0.1 * k)
    normalise(out, 0.70)
    fade_edges(out, rate, fade_out=0.04)
    return out, rate


def damage_brick():
    """A short soft tick: played for nearly every contact, so quiet and dry."""
    rate = FX_RATE
    out = buffer(0.07, rate)
    noise = Noise(11)
    lp = OnePole(rate)
    phase = 0.0
    for i in range(len(out)):
        t = i / rate
        f = 620.0 + 900.0 * math.exp(-t / 0.006)
        phase += TAU * f / rate
        tone = math.sin(phase) * math.exp(-t / 0.014)
        click = lp(noise.next(), 5000.0) * math.exp(-t / 0.0025)
        out[i] = tone * 0.8 + click * 0.9
    normalise(out, 0.42)
    fade_edges(out, rate, fade_in=0.0008, fade_out=0.02)
    return out, rate


def destroy_brick():
    """A crunchy pop: a falling thump under a burst of filtered, bit-crushed noise."""
    rate = FX_RATE
    out = buffer(0.32, rate)
    noise = Noise(23)
    lp = OnePole(rate)
    phase = 0.0
    held = 0.0
    for i in range(len(out)):
        t = i / rate
        f = 70.0 + 230.0 * math.exp(-t / 0.035)
        phase += TAU * f / rate
        thump = math.sin(phase) * math.exp(-t / 0.07)
        if i % 3 == 0:  # sample-and-hold gives the burst its crunch
            held = noise.next()
        burst = lp(held, 600.0 + 7000.0 * math.exp(-t / 0.04)) * math.exp(-t / 0.06)
        sparkle = math.sin(TAU * 1900.0 * t) * math.exp(-t / 0.018) * 0.25
        out[i] = thump * 0.9 + burst * 1.3 + sparkle
    normalise(out, 0.80)
    fade_edges(out, rate, fade_in=0.001, fade_out=0.05)
    return out, rate


# One brick after another broken in a volley sounds a semitone higher each time, up to
# this many steps: destroy_brick_up1 .. destroy_brick_up7.
RISING_STEPS = 7


def pitched(sound, semitones):
    """`sound` played faster by `semitones` (shorter and higher, as a sped-up tape)."""
    samples, rate = sound()
    ratio = 2.0 ** (semitones / 12.0)
    n = int(len(samples) / ratio)
    out = buffer(n / rate, rate)
    for i in range(len(out)):
        x = i * ratio
        j = int(x)
        frac = x - j
        a = samples[j] if j < len(samples) else 0.0
        b = samples[j + 1] if j + 1 < len(samples) else 0.0
        out[i] = a + (b - a) * frac
    fade_edges(out, rate, fade_in=0.001, fade_out=0.04)
    return out, rate


def gain_coin():
    """A bright two-note chime, B5 then E6."""
    rate = FX_RATE
    out = buffer(0.65, rate)
    for start_s, name, gain in ((0.0, "B5", 0.75), (0.085, "E6", 1.0)):
        f = note_hz(name)
        start = int(start_s * rate)
        for i in range(len(out) - start):
            t = i / rate
            env = min(1.0, t / 0.002) * math.exp(-t / 0.18)
            v = (math.sin(TAU * f * t) + 0.5 * math.sin(TAU * 2 * f * t) * math.exp(-t / 0.06)
                 + 0.25 * math.sin(TAU * 4.2 * f * t) * math.exp(-t / 0.02))
            out[start + i] += v * env * gain
    normalise(out, 0.65)
    fade_edges(out, rate, fade_out=0.05)
    return out, rate


def gain_ball():
    """A bubbly up-sweep: two quick rising blips with a wobble."""
    rate = FX_RATE
    out = buffer(0.36, rate)
    for start_s, f0, f1, dur, gain in ((0.0, 260.0, 900.0, 0.16, 0.9), (0.12, 420.0, 1500.0, 0.2, 1.0)):
        start = int(start_s * rate)
        n = int(dur * rate)
        phase = 0.0
        for i in range(n):
            t = i / rate
            u = t / dur
            f = f0 * (f1 / f0) ** u * (1.0 + 0.06 * math.sin(TAU * 32.0 * t))
            phase += TAU * f / rate
            env = math.sin(math.pi * min(1.0, u * 1.05)) ** 1.5
            out[start + i] += (math.sin(phase) + 0.2 * math.sin(2 * phase)) * env * gain
    normalise(out, 0.60)
    fade_edges(out, rate, fade_out=0.03)
    return out, rate


def button_click():
    """A tiny click for buttons."""
    rate = FX_RATE
    out = buffer(0.035, rate)
    noise = Noise(5)
    lp = OnePole(rate)
    for i in range(len(out)):
        t = i / rate
        out[i] = (math.sin(TAU * 1400.0 * t) * math.exp(-t / 0.005)
                  + 0.6 * lp(noise.next(), 3500.0) * math.exp(-t / 0.0015))
    normalise(out, 0.45)
    fade_edges(out, rate, fade_in=0.0005, fade_out=0.01)
    return out, rate


# ============================================================================ music

MUSIC_RATE = 22050
BPM = 96.0
BEAT = 60.0 / BPM            # 0.625 s
BAR = 4 * BEAT               # 2.5 s
BARS = 16                    # 40 s

# vi - IV - I - V in C major, one chord per bar, four times round.
CHORDS = [("A", ["A3", "C4", "E4"], "A2"), ("F", ["F3", "A3", "C4"], "F2"),
          ("C", ["G3", "C4", "E4"], "C3"), ("G", ["G3", "B3", "D4"], "G2")]

# The lead of the second half, (bar, beat, length in beats, note); rests are gaps.
MELODY = [
    (8, 0, 1.5, "E5"), (8, 1.5, 0.5, "D5"), (8, 2, 2, "C5"),
    (9, 0, 1, "A4"), (9, 1, 1, "C5"), (9, 2, 2, "F5"),
    (10, 0, 1.5, "E5"), (10, 1.5, 0.5, "D5"), (10, 2, 1, "C5"), (10, 3, 1, "E5"),
    (11, 0, 3, "D5"), (11, 3, 1, "B4"),
    (12, 0, 1.5, "C5"), (12, 1.5, 0.5, "B4"), (12, 2, 2, "A4"),
    (13, 0, 1, "C5"), (13, 1, 1, "F5"), (13, 2, 2, "A5"),
    (14, 0, 1.5, "G5"), (14, 1.5, 0.5, "E5"), (14, 2, 2, "C5"),
    (15, 0, 2, "D5"), (15, 2, 2, "B4"),
]


def wavetable(harmonics, size=2048):
    """One cycle built from (harmonic, amplitude) pairs, peak-normalised."""
    table = [sum(a * math.sin(TAU * h * i / size) for h, a in harmonics) for i in range(size)]
    top = max(abs(v) for v in table)
    return [v / top for v in table]


SOFT_SAW = wavetable([(h, 1.0 / h ** 1.6) for h in range(1, 9)])
SOFT_SQUARE = wavetable([(h, 1.0 / h ** 1.3) for h in range(1, 10, 2)])
TRIANGLE = wavetable([(h, (-1) ** ((h - 1) // 2) / (h * h)) for h in range(1, 10, 2)])
SINE = wavetable([(1, 1.0)])


def add_note(out, table, start_s, length_s, freq, gain, attack, release, decay=None,
             vibrato=0.0, detune=0.0):
    """Adds one note to the circular buffer out; its release wraps past the end."""
    rate = MUSIC_RATE
    n_total = len(out)
    size = len(table)
    start = int(round(start_s * rate))
    hold = int(length_s * rate)
    tail = int(release * rate)
    step = freq * (2.0 ** (detune / 1200.0)) * size / rate
    phase = 0.0
    level_at_release = 0.0
    for i in range(hold + tail):
        t = i / rate
        if i < hold:
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if decay:
                env *= math.exp(-t / decay)
            level_at_release = env
        else:
            u = (i - hold) / tail
            env = level_at_release * (1.0 - u) ** 2
        if vibrato:
            phase += step * (1.0 + vibrato * math.sin(TAU * 5.0 * t) * min(1.0, t / 0.3))
        else:
            phase += step
        out[(start + i) % n_total] += table[int(phase) % size] * env * gain


def echo(dry, delay_s, feedback, mix):
    """A feedback delay on a circular buffer: a few laps settle the wrapped echoes."""
    n = len(dry)
    d = int(delay_s * MUSIC_RATE)
    wet = array.array("d", dry)
    for _ in range(6):  # feedback**6 is below 0.2 %: no audible step at the seam
        for i in range(n):
            wet[i] = dry[i] + feedback * wet[i - d]  # negative index wraps round
    return array.array("d", (dry[i] + mix * (wet[i] - dry[i]) for i in range(n)))


def music_loop():
    rate = MUSIC_RATE
    n = int(round(BARS * BAR * rate))
    pad = array.array("d", bytes(8 * n))
    bass = array.array("d", bytes(8 * n))
    arp = array.array("d", bytes(8 * n))
    lead = array.array("d", bytes(8 * n))
    perc = array.array("d", bytes(8 * n))

    for bar in range(BARS):
        _, triad, root = CHORDS[bar % 4]
        t0 = bar * BAR
        # Pad: the triad held over the bar, two detuned voices per note.
        for name in triad:
            f = note_hz(name)
            for cents in (-7.0, 7.0):
                add_note(pad, SOFT_SAW, t0, BAR, f, 0.07, attack=0.5, release=0.9, detune=cents)
        # Bass: root on beats 1 and 3, the fifth's octave on the "and" of 4 in later bars.
        rf = note_hz(root)
        add_note(bass, TRIANGLE, t0, BEAT * 1.8, rf, 0.34, attack=0.01, release=0.15, decay=1.2)
        add_note(bass, TRIANGLE, t0 + 2 * BEAT, BEAT * 1.3, rf, 0.30, attack=0.01, release=0.15, decay=1.2)
        if bar >= 4:
            add_note(bass, TRIANGLE, t0 + 3.5 * BEAT, BEAT * 0.45, rf * 2, 0.2, attack=0.01, release=0.08)
        # Arpeggio: eighth notes over the chord an octave up; the pattern changes each lap.
        tones = [note_hz(x) * 2 for x in triad]
        patterns = [[0, 1, 2, 1, 0, 1, 2, 1], [0, 1, 2, 3, 2, 1, 0, 1],
                    [0, 2, 1, 3, 0, 2, 1, 3], [2, 1, 0, 1, 3, 2, 1, 0]]
        pattern = patterns[(bar // 4) % 4]
        for k, idx in enumerate(pattern):
            f = tones[idx] if idx < 3 else tones[0] * 2
            accent = 1.0 if k % 2 == 0 else 0.75
            add_note(arp, SOFT_SQUARE, t0 + k * BEAT / 2, BEAT / 2 * 0.7, f, 0.085 * accent,
                     attack=0.004, release=0.12, decay=0.18)
        # Shaker on the off-beats from the second lap; a soft kick on beat 1 from the third.
        if bar >= 4:
            noise = Noise(1000 + bar)
            for k in range(8):
                start = int((t0 + k * BEAT / 2) * rate)
                gain = 0.05 if k % 2 else 0.025
                lp = OnePole(rate)
                prev = 0.0
                for i in range(int(0.05 * rate)):
                    t = i / rate
                    x = noise.next()
                    hp = x - lp(x, 4000.0)  # keep only the hiss
                    prev = hp
                    perc[(start + i) % n] += prev * gain * math.exp(-t / 0.012)
        if bar >= 8:
            start = int(t0 * rate)
            phase = 0.0
            for i in range(int(0.25 * rate)):
                t = i / rate
                phase += TAU * (48.0 + 70.0 * math.exp(-t / 0.03)) / rate
                perc[(start + i) % n] += math.sin(phase) * 0.35 * math.exp(-t / 0.09)

    for bar, beat, length, name in MELODY:
        add_note(lead, SINE, bar * BAR + beat * BEAT, length * BEAT * 0.92, note_hz(name), 0.16,
                 attack=0.03, release=0.35, vibrato=0.004)
        add_note(lead, SINE, bar * BAR + beat * BEAT, length * BEAT * 0.92, note_hz(name) * 2, 0.03,
                 attack=0.03, release=0.2, decay=0.4)

    arp = echo(arp, BEAT * 0.75, 0.35, 0.6)
    lead = echo(lead, BEAT * 0.75, 0.3, 0.45)

    mixed = array.array("d", (pad[i] + bass[i] + arp[i] + lead[i] + perc[i] for i in range(n)))
    # A gentle low-pass over the mix, run twice round so its state is settled at the seam.
    lp = OnePole(rate)
    for _ in range(2):
        for i in range(n):
            mixed[i] = lp(mixed[i], 6500.0)
    normalise(mixed, 0.62)

    # Start on a rising zero crossing close to the top of the loop, so that the first play
    # from silence does not click; rotating keeps the loop seamless.
    best, best_score = 0, None
    for i in range(-int(0.01 * rate), int(0.01 * rate)):
        a, b = mixed[i % n], mixed[(i + 1) % n]
        if a <= 0.0 < b:
            score = abs(a) + abs(b)
            if best_score is None or score < best_score:
                best, best_score = i % n, score
    rotated = array.array("d", (mixed[(best + i) % n] for i in range(n)))
    return rotated, rate


SOUNDS = [
    ("next_level", next_level, "KEY_NEXT_LEVEL: a new row comes in"),
    ("damage_brick", damage_brick, "KEY_DAMAGE_BRICK: a ball hits a brick"),
    ("destroy_brick", destroy_brick, "KEY_DESTROY_BRICK: a brick breaks"),
] + [
    ("destroy_brick_up%d" % step, (lambda step=step: pitched(destroy_brick, step)),
     "KEY_DESTROY_BRICK_UP%d: the next brick broken in the same volley" % step)
    for step in range(1, RISING_STEPS + 1)
] + [
    ("gain_coin", gain_coin, "KEY_GAIN_COIN: a coin brick is hit"),
    ("gain_ball", gain_ball, "KEY_GAIN_BALL: an extra-ball brick is hit"),
    ("button_click", button_click, "button taps"),
    ("music_loop", music_loop, "background music, loops seamlessly"),
]


# Sounds stored as Ogg Vorbis, with oggenc's quality setting: the music, and the longest
# effect, which as a WAV weighed most in the browser's first download (effects are decoded
# whole when loaded, so it plays as soon as a WAV does). The rest are WAV: the brick pops
# start on a noise burst whose first samples the codec's ringing would turn into a click.
VORBIS_QUALITY = {"music_loop": "3", "next_level": "4"}


def file_name(name):
    return name + (".ogg" if name in VORBIS_QUALITY else ".wav")


def write_vorbis(path, samples, rate, quality):
    if not shutil.which("oggenc"):
        sys.exit("make_sounds.py: oggenc is missing (Debian package vorbis-tools)")
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "in.wav")
        write_wav(wav, samples, rate)
        subprocess.run(["oggenc", "--quiet", "--serial", "1224", "--discard-comments", "-q", quality,
                        "-o", path, wav], check=True)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    folder = os.path.join(root, "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, fn, _ in SOUNDS:
        samples, rate = fn()
        path = os.path.join(folder, file_name(name))
        if name in VORBIS_QUALITY:
            write_vorbis(path, samples, rate, VORBIS_QUALITY[name])
        else:
            write_wav(path, samples, rate)
        print("{:<28} {:>6.2f} s  {} Hz".format("Sounds/" + file_name(name), len(samples) / rate, rate))


if __name__ == "__main__":
    main(sys.argv)
