"""Drawings that know their extent, so that frames can be trimmed without looking at pixels."""

import math
import re
from dataclasses import dataclass
from functools import cache as memoised

from .. import svg
from ..palette import WHITE, mix
from ..svg import Point

OUTLINE = "#1a1424"
OUTLINE_WIDTH = 2.0

# Left, top, right, bottom. As everywhere in the cast, y grows downwards and the ground is at 0.
Box = tuple[float, float, float, float]


def box_around(points, margin: float = 0) -> Box:
    xs, ys = zip(*points)
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


@dataclass(frozen=True)
class Art:
    markup: str = ""
    hull: tuple[Point, ...] = ()

    def __add__(self, front: "Art") -> "Art":
        return Art(self.markup + front.markup, self.hull + front.hull)

    def at(self, origin: Point = (0, 0), turn: float = 0, scale: float = 1, scale_y: float | None = None) -> "Art":
        if not self.markup:
            return self
        sy = scale if scale_y is None else scale_y
        cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        hull = tuple(
            (origin[0] + x * scale * cos - y * sy * sin, origin[1] + x * scale * sin + y * sy * cos)
            for x, y in self.hull
        )
        return Art(svg.place(self.markup, *origin, scale, turn, scale_y), hull)


NOTHING = Art()


def shade(colour: str, share: float = 0.28) -> str:
    return mix(colour, "#241a3c", share)


def light(colour: str, share: float = 0.3) -> str:
    return mix(colour, WHITE, share)


@memoised
def _cel(colour: str) -> str:
    """Two-tone shading, lit from the front."""
    return svg.horizontal((0.3, shade(colour)), (0.32, colour), (0.7, colour), (1, light(colour, 0.16)))


def _points(outline: str) -> tuple[Point, ...]:
    values = [float(value) for value in re.findall(r"-?[\d.]+", outline)]
    return tuple(zip(values[::2], values[1::2]))


def solid(outline: str, colour: str) -> Art:
    """A shaded, outlined shape. Paths here use only the absolute commands M, L, Q, C and Z."""
    return Art(svg.path(outline, _cel(colour), OUTLINE, OUTLINE_WIDTH), _points(outline))


def patch(outline: str, fill: str) -> Art:
    return Art(svg.path(outline, fill), _points(outline))


def stroke(outline: str, colour: str = OUTLINE, width: float = OUTLINE_WIDTH) -> Art:
    left, top, right, bottom = box_around(_points(outline), width / 2)
    return Art(svg.path(outline, "none", colour, width), ((left, top), (right, top), (left, bottom), (right, bottom)))


def rod(outline: str, colour: str, width: float) -> Art:
    return stroke(outline, OUTLINE, width + 2 * OUTLINE_WIDTH) + stroke(outline, colour, width)


def _oval_hull(x: float, y: float, rx: float, ry: float) -> tuple[Point, ...]:
    return tuple((x + rx * dx, y + ry * dy) for dx, dy in (svg.polar(1.09, angle) for angle in range(0, 360, 45)))


def ball(x: float, y: float, rx: float, colour: str, ry: float | None = None) -> Art:
    ry = ry or rx
    return Art(svg.ellipse(x, y, rx, ry, _cel(colour), OUTLINE, OUTLINE_WIDTH), _oval_hull(x, y, rx, ry))


def dot(x: float, y: float, rx: float, fill: str, ry: float | None = None) -> Art:
    ry = ry or rx
    return Art(svg.ellipse(x, y, rx, ry, fill), _oval_hull(x, y, rx, ry))


def through(*points: Point) -> str:
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


def heading(start: Point, end: Point) -> float:
    return math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))


def reach(root: Point, target: Point, bone: float, bend: int) -> tuple[Point, Point]:
    """The middle joint and the end of a limb of two equal bones that reaches for the target."""
    distance = min(math.dist(root, target), 2 * bone - 0.2)
    direction = heading(root, target)
    opening = math.degrees(math.acos(distance / (2 * bone)))
    return svg.polar(bone, direction + bend * opening, root), svg.polar(distance, direction, root)


def limb(root: Point, joint: Point, end: Point, colour: str, width: float) -> Art:
    bones = through(root, joint, end)
    return rod(bones, shade(colour), width) + stroke(bones, colour, width * 0.62).at((width * 0.17, -width * 0.08))
