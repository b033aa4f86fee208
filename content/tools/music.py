"""Looping tunes: a written melody over chords, with harp, bass and optional drums."""

from dataclasses import dataclass

from .synth import FLUTE, HARP, HORN, PURE, Clip, looped, mix, noise, pitch, tone

_MAJOR = (0, 2, 4, 5, 7, 9, 11)
_MINOR = (0, 2, 3, 5, 7, 8, 10)
_ARPEGGIO = (0, 4, 7, 9, 7, 4, 2, 4)
_STEPS = len(_ARPEGGIO)


@dataclass(frozen=True)
class Tune:
    key: int
    scale: tuple[int, ...]
    beats_per_minute: int
    # The scale degree (from 1) of each bar's chord.
    chords: str
    # A word to a bar and a character to a quaver: a degree, "-" to hold the note, "." to rest.
    melody: str
    lead: tuple = FLUTE
    drums: bool = False

    @property
    def quaver(self) -> float:
        return 30 / self.beats_per_minute

    def _hertz(self, degree: int, octave: int) -> float:
        return pitch(self.key + 12 * (octave + degree // 7) + self.scale[degree % 7])

    def _bar(self, root: int) -> Clip:
        bar = self.quaver * _STEPS
        parts = [
            (i * self.quaver, 0.3, tone(self._hertz(root + step, -1), 1.0, HARP, 5)) for i, step in enumerate(_ARPEGGIO)
        ]
        parts += [(0, 0.09, tone(self._hertz(root + step, -1), bar, FLUTE, 0.6, 0.4)) for step in (0, 2, 4)]
        parts += [
            (i * self.quaver, 0.4, tone(self._hertz(root, -2), bar / 2, HARP, 3))
            for i in ((0, 3, 6) if self.drums else (0, 4))
        ]
        if self.drums:
            parts += [(i * self.quaver, 0.8, tone(120, 0.18, PURE, 4, bend=0.35)) for i in (0, 3, 4)]
            parts += [(i * self.quaver, 0.55, noise(0.14, 5000, 1500, 5)) for i in (2, 6)]
        return mix(parts)

    def _lead(self) -> list[tuple[float, float, Clip]]:
        score = self.melody.replace(" ", "")
        parts = []
        for i, mark in enumerate(score):
            if mark.isdigit():
                held = len(score[i:]) - len(score[i + 1 :].lstrip("-"))
                note = tone(self._hertz(int(mark) - 1, 0), held * self.quaver, self.lead, 1.0, 0.03)
                parts += [(i * self.quaver, 0.34, note), ((i + 1.5) * self.quaver, 0.05, note)]
        return parts

    def play(self) -> Clip:
        bar = self.quaver * _STEPS
        bars = {chord: self._bar(int(chord) - 1) for chord in set(self.chords)}
        backing = [(i * bar, 1.0, bars[chord]) for i, chord in enumerate(self.chords)]
        return looped(mix(backing + self._lead()), bar * len(self.chords))


TUNES = {
    "title": Tune(
        69, _MINOR, 76, "16371645", "1--35--- 6--53--- 3--57-5- 4---2--- 1--35-8- 8--76--- 6-4-6-8- 7---5---"
    ),
    "town": Tune(
        67, _MAJOR, 96, "156441251", "3-5-8-5- 7--52--- 3-6-8-6- 6---4--- 4-6-8-6- 5--31--- 2-4-6-4- 2---7--- 8-----.."
    ),
    "battle": Tune(
        62,
        _MINOR,
        138,
        "11671145",
        "1-1-5--4 3-2-1--. 6-6-8--6 7-4-2--. 1-1-5--7 8-7-5--. 6-4-6-8- 7---5--.",
        HORN,
        True,
    ),
    "boss": Tune(
        57,
        _MINOR,
        156,
        "11661125",
        "1.1.3.1. 5-4-3-2- 6.6.8.6. 3---1--- 1.1.3.5. 8-7-5-3- 2-4-6-4- 5---7---",
        HORN,
        True,
    ),
}
