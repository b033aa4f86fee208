"""A very small synthesiser. A clip is a list of mono samples."""

import io
import math
import operator
import random
import wave
from array import array
from functools import cache as memoised

RATE = 22050

Clip = list[float]

# The strength of each overtone, by its ratio to the note.
PURE = ((1, 1.0),)
HARP = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))
FLUTE = ((1, 1.0), (2, 0.2), (3, 0.08))
HORN = ((1, 1.0), (2, 0.7), (3, 0.45), (4, 0.25), (5, 0.12))
BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))


def pitch(note: float) -> float:
    """The frequency of a MIDI note number."""
    return 440 * 2 ** ((note - 69) / 12)


def _envelope(seconds: float, attack: float, decay: float) -> Clip:
    count = int(seconds * RATE)
    rise, release = max(1.0, attack * RATE), min(count / 4, 0.08 * RATE)
    return [min(1.0, i / rise, (count - i) / release) * math.exp(-decay * i / count) for i in range(count)]


@memoised
def tone(hertz: float, seconds: float, timbre=PURE, decay=4.0, attack=0.004, bend=1.0) -> Clip:
    """`bend` is the ratio of the last frequency to the first."""
    envelope = _envelope(seconds, attack, decay)
    step, slide = math.tau * hertz / RATE, (bend - 1) / (2 * len(envelope))
    phases = [step * i * (1 + slide * i) for i in range(len(envelope))]
    samples = [0.0] * len(envelope)
    for ratio, strength in timbre:
        if hertz * ratio < RATE / 2:
            samples = [sample + strength * math.sin(ratio * phase) for sample, phase in zip(samples, phases)]
    return list(map(operator.mul, samples, envelope))


@memoised
def noise(seconds: float, first_hertz: float, last_hertz: float, decay=4.0, attack=0.002) -> Clip:
    """Noise through a low-pass filter that sweeps from one cut-off to the other."""
    rng = random.Random(1)
    envelope = _envelope(seconds, attack, decay)
    samples, once, twice = [], 0.0, 0.0
    for i, level in enumerate(envelope):
        cutoff = first_hertz + (last_hertz - first_hertz) * i / len(envelope)
        share = 1 - math.exp(-math.tau * cutoff / RATE)
        once += share * (rng.uniform(-1, 1) - once)
        twice += share * (once - twice)
        samples.append(twice * level / math.sqrt(share))
    return samples


def mix(parts: list[tuple[float, float, Clip]]) -> Clip:
    """Each part is a start time, a gain and a clip."""
    samples = [0.0] * max(int(start * RATE) + len(clip) for start, _, clip in parts)
    for start, gain, clip in parts:
        span = slice(int(start * RATE), int(start * RATE) + len(clip))
        samples[span] = [sample + gain * added for sample, added in zip(samples[span], clip)]
    return samples


def looped(clip: Clip, seconds: float) -> Clip:
    """Cut to the length, with what rings on past the end laid over the start."""
    count = int(seconds * RATE)
    return mix([(0, 1, [0.0] * count), (0, 1, clip[:count]), (0, 1, clip[count:])])


def wav(clip: Clip, peak: float, speed: float = 1.0) -> bytes:
    gain = 32767 * peak / max(map(abs, clip))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(array("h", (int(clip[int(i * speed)] * gain) for i in range(int(len(clip) / speed)))))
    return buffer.getvalue()
