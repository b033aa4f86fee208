"""The game-icons.net set (CC BY 3.0), which scripts/setup unpacks into the user's data folder."""

import difflib
import json
import os
import re
from functools import cache as memoised
from pathlib import Path

from . import svg
from .errors import ContentError

_DATA = Path(os.environ.get("XDG_DATA_HOME") or Path.home() / ".local" / "share")
SOURCE = _DATA / "quelmarch" / "game-icons" / "icons.json"
_SIDE = 512


@memoised
def _bodies() -> dict[str, str]:
    if not SOURCE.exists():
        raise ContentError(f"{SOURCE} is missing: run scripts/setup")
    return {name: icon["body"] for name, icon in json.loads(SOURCE.read_text())["icons"].items()}


def search(word: str) -> list[str]:
    return [name for name in _bodies() if word in name]


def draw(name: str, x: float, y: float, side: float, fill: str, stroke: str | None = None, width: float = 0) -> str:
    """The icon centred on (x, y), in a square of `side`."""
    if name not in _bodies():
        near = difflib.get_close_matches(name, _bodies(), 6, 0.5)
        raise ValueError(f"unknown icon '{name}'; near it: {', '.join(near)}")
    scale = side / _SIDE
    outlines = re.findall(r' d="([^"]+)"', _bodies()[name])
    shapes = "".join(svg.path(outline, fill, stroke, width / scale) for outline in outlines)
    return svg.place(shapes, x - side / 2, y - side / 2, scale)
