"""Turns sounds.txt into sound files, and into the rows of the sound table."""

from collections.abc import Iterator
from functools import partial
from pathlib import Path, PurePosixPath

from . import cache, programs, recipes, synth
from .music import TUNES
from .synth import BELL, HARP, HORN, PURE, mix, noise, pitch, tone

_COLUMNS = ("path", "voice", "id")


def _notes(notes: tuple[int, ...], gap: float, seconds: float, timbre=HARP, decay=5.0) -> synth.Clip:
    return mix([(i * gap, 1, tone(pitch(note), seconds, timbre, decay)) for i, note in enumerate(notes)])


def _fanfare(lead_in: tuple[int, ...], chord: tuple[int, ...], gap: float) -> synth.Clip:
    ending = _notes(chord, 0, 1.2, HORN, 3)
    return mix([(0, 1, _notes(lead_in, gap, gap * 1.2, HORN, 1)), (gap * len(lead_in), 0.55, ending)])


def _impact(hertz: float, seconds: float, brightness: float) -> synth.Clip:
    return mix([(0, 1, tone(hertz, seconds, bend=0.3)), (0, 1.6, noise(seconds, brightness, brightness / 10, 6))])


_VOICES = {
    "click": lambda: mix([(0, 1, tone(880, 0.06, HARP, 7, bend=0.8)), (0, 0.4, noise(0.02, 6000, 2000))]),
    "tick": lambda: tone(1500, 0.03, PURE, 6),
    "close": lambda: tone(620, 0.1, HARP, 5, bend=0.6),
    "page": lambda: noise(0.22, 1500, 7000, 3, 0.07),
    "chime": lambda: _notes((84, 91), 0.11, 0.6, BELL),
    "coin": lambda: _notes((95, 100), 0.06, 0.3, BELL),
    "count": lambda: _notes((88, 91) * 6, 0.06, 0.08, BELL),
    "success": lambda: _notes((72, 76, 79, 84), 0.08, 0.6),
    "failure": lambda: _notes((62, 58, 55), 0.14, 0.4, HORN),
    "sparkle": lambda: _notes((84, 88, 91, 96, 100, 103), 0.045, 0.4, BELL),
    "victory": lambda: _fanfare((67, 72, 76, 79, 76), (72, 79, 84), 0.14),
    "defeat": lambda: _fanfare((64, 62, 60), (45, 52, 57), 0.32),
    "alarm": lambda: _notes((45, 46, 45, 46), 0.3, 0.34, HORN, 1),
    "anvil": lambda: mix([(0, 1, tone(1180, 0.45, BELL, 7)), (0, 1, _impact(200, 0.08, 6000))]),
    "swing": lambda: noise(0.2, 500, 4500, 2.5, 0.08),
    "hit": lambda: _impact(190, 0.15, 5000),
    "shot": lambda: _impact(420, 0.18, 9000),
    "slam": lambda: _impact(110, 0.45, 2200),
    "blast": lambda: _impact(80, 0.9, 3000),
    "thunder": lambda: mix([(0, 1, noise(0.4, 5000, 400)), (0.1, 1.4, noise(2.4, 320, 60, 3, 0.15))]),
    "waves": lambda: noise(3.0, 1400, 300, 2, 1.2),
    "magic": lambda: mix([(0, 1, tone(330, 0.55, BELL, 2.5, 0.1, 3.5)), (0, 0.8, noise(0.55, 600, 5000, 3, 0.2))]),
    "growl": lambda: mix([(0, 1, tone(130, 0.6, HORN, 2.5, 0.04, 0.45)), (0, 1.2, noise(0.6, 900, 200, 3, 0.04))]),
    "chirp": lambda: mix([(start, 1, tone(1100, 0.1, bend=1.8)) for start in (0, 0.12)]),
} | {name: tune.play for name, tune in TUNES.items()}


def _sound(recipe: recipes.Recipe, instruments: str) -> cache.Files:
    with recipe.blamed():
        voice = recipes.choose(_VOICES, recipe["voice"], "voice")
        peak, speed = float(recipe.options.get("volume", 0.7)), float(recipe.options.get("pitch", 1))
        if not (0 < peak <= 1 and speed > 0):
            raise ValueError("the volume lies above 0 and up to 1, the pitch above 0")
    key = cache.digest(instruments, recipe["voice"], f"{peak} {speed}")
    return programs.sound_file(recipe["path"], cache.remember(key, lambda: synth.wav(voice(), peak, speed)))


def build(features: list[Path]) -> cache.Files:
    tools = Path(__file__).parent
    instruments = cache.digest_files([tools / name for name in ("sounds.py", "synth.py", "music.py")], tools)
    return programs.in_parallel(
        partial(_sound, recipe, instruments) for recipe in recipes.read(features, "sounds.txt", _COLUMNS)
    )


def rows(features: list[Path]) -> Iterator[dict]:
    for recipe in recipes.read(features, "sounds.txt", _COLUMNS):
        if recipe["id"]:
            path = PurePosixPath(recipe["path"])
            yield {
                "id": recipe["id"],
                "replaySeconds": recipe.options.get("interval", 0.05),
                "file": path.name,
                "folder": str(path.parent),
                "loop": int(recipe["voice"] in TUNES),
            }
