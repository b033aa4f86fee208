"""Turns effects.txt into frames and the rows of the effect table."""

import math
from collections.abc import Iterator
from pathlib import Path

from .. import recipes, svg
from ..cache import Files
from ..palette import tone
from . import animation
from .animation import Animation, Canvas, Cel
from .art import Box
from .shapes import SHAPES, Moment

_COLUMNS = ("id", "shape", "subject", "colour", "size")
# Frame data has one range of ids for actions and effects.
_FIRST_ANIMATION = 1_000_000_000
_GROUND_ANCHOR = 0.05
_BINDINGS = {"free": "None", "bound": "Bound", "breaks": "BreaksOff"}
# The part of an effect's run during which its attack box is live.
_HARMFUL = (0.1, 0.7)


def _page(recipe: recipes.Recipe) -> str:
    """Pages under effects/ are shown at their own size."""
    return f"effects/{recipe['id']}/{recipe['shape']}"


def _canvas(extent: Box, anchor: float) -> Canvas:
    """The smallest frame that holds the extent with the origin at the anchor, counted from the bottom."""
    left, top, right, bottom = extent
    half_width = math.ceil(max(-left, right))
    height = 20 * math.ceil(max(bottom / anchor, -top / (1 - anchor)) / 20)
    return Canvas(2 * half_width, height, half_width, round(height * (1 - anchor)))


def _animation(recipe: recipes.Recipe) -> Animation:
    shape = recipes.choose(SHAPES, recipe["shape"], "shape")
    options = recipe.options
    scale, shift = float(recipe["size"] or 100) / 100, (float(options.get("x", 0)), -float(options.get("y", 0)))
    extent = tuple(side * scale + shift[i % 2] for i, side in enumerate(shape.extent))
    seconds = float(options.get("time", shape.seconds)) / shape.frames
    cels = []
    for i in range(shape.frames):
        t = (i + (0 if shape.loops else 0.5)) / shape.frames
        drawing = shape.draw(Moment(t, tone(recipe["colour"] or "gold"), recipe["subject"]))
        harms = "attack" in options and (shape.loops or _HARMFUL[0] <= t <= _HARMFUL[1])
        cels.append(Cel(svg.place(drawing, *shift, scale), extent, seconds, attack=extent if harms else None))
    canvas = _canvas(extent, float(options.get("anchor", _GROUND_ANCHOR if shape.grounded else 0.5)))
    return Animation(
        _FIRST_ANIMATION + int(recipe["id"]),
        _page(recipe),
        canvas,
        cels * int(options.get("repeat", 1)),
        shape.loops,
        int(options.get("attack", 0)),
    )


def build(features: list[Path]) -> Files:
    animations = []
    for recipe in recipes.read(features, "effects.txt", _COLUMNS):
        with recipe.blamed():
            animations.append(_animation(recipe))
    return animation.files("csv/frame_effect.xml", animations)


def rows(features: list[Path]) -> Iterator[dict]:
    for recipe in recipes.read(features, "effects.txt", _COLUMNS):
        with recipe.blamed():
            yield {
                "id": recipe["id"],
                "animId": _FIRST_ANIMATION + int(recipe["id"]),
                "followsCaster": recipe.options.get("follow", 0),
                "binding": recipes.choose(_BINDINGS, recipe.options.get("bind", "free"), "binding"),
                "resource": _page(recipe),
                "soundId": recipe.options.get("sound", 0),
            }
