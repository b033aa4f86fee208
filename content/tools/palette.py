"""The game's colours. A tone is a family of four shades that one word in a recipe stands for."""

import re
from typing import NamedTuple

from .recipes import choose

INK = "#0b0d16"
WHITE = "#ffffff"
PANEL_TOP = "#252d42"
PANEL_BOTTOM = "#151a28"
TRIM = "#c79a4b"


class Tone(NamedTuple):
    light: str
    base: str
    dark: str
    deep: str


def channels(colour: str) -> tuple[int, int, int]:
    return int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)


def mix(a: str, b: str, share: float) -> str:
    """`a` moved by `share` towards `b`."""
    return "#" + "".join(f"{round(x + (y - x) * share):02x}" for x, y in zip(channels(a), channels(b)))


def alpha(colour: str, opacity: float) -> str:
    return f"{colour[:7]}{round(255 * min(1.0, max(0.0, opacity))):02x}"


def shades(base: str) -> Tone:
    return Tone(mix(base, WHITE, 0.55), base, mix(base, INK, 0.4), mix(base, INK, 0.72))


TONES = {
    "gold": Tone("#ffe9ad", "#e8b250", "#a96a1e", "#4f3412"),
    "silver": Tone("#ffffff", "#c3ccd8", "#7f8ba0", "#363d4f"),
    "bronze": Tone("#f6cfa6", "#cd8a52", "#85502a", "#3f2615"),
    "white": Tone("#ffffff", "#f4f4f4", "#b9c0cc", "#363d4f"),
    "grey": Tone("#b9bfcc", "#7d8598", "#4d5467", "#262b39"),
    "slate": Tone("#7585b3", "#47557d", "#2d3654", "#1a2034"),
    "night": Tone("#39425f", "#252d42", "#151a28", "#10131d"),
    "black": Tone("#2a2d38", "#000000", "#000000", "#000000"),
    "red": Tone("#ffb0a0", "#e0483e", "#8e2428", "#451417"),
    "orange": Tone("#ffd9a0", "#f9a23c", "#b85c18", "#5c3216"),
    "yellow": Tone("#fffbd0", "#ffdf4f", "#d09a1a", "#55420f"),
    "green": Tone("#c4f5bd", "#5cc468", "#2b7a3e", "#1e4630"),
    "teal": Tone("#c2fbf0", "#3fcdb8", "#1c7d78", "#123f42"),
    "blue": Tone("#c9f0ff", "#4fb2f0", "#2561b0", "#172f57"),
    "purple": Tone("#e8d0ff", "#b078f5", "#6a3bb0", "#3d2561"),
    "pink": Tone("#ffd6e8", "#f277ac", "#aa3570", "#521b3a"),
    "brown": Tone("#dcb88c", "#9c6c42", "#5f3e26", "#2f1f15"),
    "parchment": Tone("#fff8e6", "#efe0bd", "#c4a877", "#5d4a2c"),
}


def tone(name: str) -> Tone:
    """A tone by name, or the shades of six hexadecimal digits."""
    return shades(f"#{name}") if re.fullmatch("[0-9a-fA-F]{6}", name) else choose(TONES, name, "colour")
