"""The shapes of effects. Each draws one moment, `t` from 0 to 1, at a size where 100 is the recipe's size."""

import math
import random
from collections.abc import Callable
from dataclasses import dataclass
from typing import NamedTuple

from .. import icons, svg
from ..palette import INK, WHITE, Tone, alpha
from ..typefaces import FACES
from .art import Box


class Moment(NamedTuple):
    t: float
    tone: Tone
    subject: str

    @property
    def grown(self) -> float:
        return 1 - (1 - self.t) ** 3

    @property
    def left(self) -> float:
        """How much has not yet faded."""
        return min(1.0, 1.9 * (1 - self.t))

    def wave(self, offset: float = 0) -> float:
        return math.sin(math.tau * (self.t + offset))


@dataclass(frozen=True)
class Shape:
    draw: Callable[[Moment], str]
    extent: Box
    frames: int
    seconds: float
    loops: bool
    # Stands on its origin, like a figure; other shapes are centred on it.
    grounded: bool


SHAPES: dict[str, Shape] = {}
_SQUARE = (-50, -50, 50, 50)


def shape(extent: Box, frames: int, seconds: float, loops: bool = False, grounded: bool = False):
    def enter(draw):
        SHAPES[draw.__name__] = Shape(draw, extent, frames, seconds, loops, grounded)
        return draw

    return enter


def _glow(m: Moment, x: float, y: float, r: float, strength: float, ry: float | None = None) -> str:
    fill = svg.radial(alpha(m.tone.light, strength), alpha(m.tone.base, strength * 0.55), alpha(m.tone.base, 0))
    return svg.ellipse(x, y, r, ry or r, fill)


def _twinkle(m: Moment, x: float, y: float, r: float, strength: float = 1) -> str:
    return svg.star(x, y, r, r / 4.5, 4, alpha(m.tone.light, strength))


def _scatter(count: int) -> list[tuple[float, float, float]]:
    """The same three numbers from 0 to 1 for each speck in every frame; the first is spread evenly."""
    rng = random.Random(count)
    return [((i + rng.random() * 0.7) / count, rng.random(), rng.random()) for i in range(count)]


def _needles(m: Moment, count: int, width: float) -> str:
    def needle(turn: float, length: float) -> str:
        outer = (28 + 21 * length) * m.grown
        inner = outer * m.t * 0.9
        middle = (inner + outer) / 2
        corners = [(inner, 0), (middle, -width * m.left), (outer, 0), (middle, width * m.left)]
        return svg.place(svg.polygon(corners, m.tone.light), turn=360 * turn)

    return "".join(needle(turn, length) for turn, length, _ in _scatter(count))


def _ground_ring(m: Moment, r: float, strength: float, flat: float = 0.28) -> str:
    return "".join(
        svg.ellipse(0, 0, r, r * flat, "none", alpha(colour, strength * share), width)
        for colour, share, width in ((m.tone.base, 0.3, 5), (m.tone.base, 0.6, 2.6), (m.tone.light, 1, 1))
    )


def _rising(m: Moment, count: int, width: float, height: float, strength: float = 1) -> str:
    def speck(x: float, start: float, size: float) -> str:
        age = (m.t + start) % 1
        return _twinkle(m, width * (2 * x - 1), -height * age, (2.5 + 3.5 * size) * math.sin(math.pi * age), strength)

    return "".join(speck(*seed) for seed in _scatter(count))


def _crescent(m: Moment, strength: float) -> str:
    return svg.path("M-14-48Q76 0-14 48Q18 0-14-48Z", alpha(m.tone.base, 0.75 * strength)) + svg.path(
        "M-14-48Q76 0-14 48Q52 0-14-48Z", alpha(m.tone.light, strength)
    )


@shape(_SQUARE, 6, 0.24)
def hit(m: Moment) -> str:
    flash = svg.star(0, 0, 34 * (1 - m.t), 8 * (1 - m.t), 4, WHITE, 20)
    return _glow(m, 0, 0, 22 + 20 * m.grown, m.left * 0.8) + _needles(m, 9, 2.6) + flash


@shape(_SQUARE, 6, 0.24)
def slash(m: Moment) -> str:
    length, width = 49 * m.grown, 9 * (1 - m.t) + 1
    cut = "".join(
        svg.path(f"M{-length} 0Q0 {-w} {length} 0Q0 {w} {-length} 0Z", colour)
        for w, colour in ((width * 1.7, alpha(m.tone.base, 0.7 * m.left)), (width * 0.8, alpha(WHITE, m.left)))
    )
    return _glow(m, 0, 0, 30, 0.6 * m.left) + svg.place(cut, turn=-38) + svg.place(cut, scale=0.6, turn=48)


@shape(_SQUARE, 9, 0.5)
def sparkle(m: Moment) -> str:
    specks = "".join(
        _twinkle(m, *svg.polar((22 + 20 * far) * m.grown, 360 * turn), (3 + 6 * size) * m.left)
        for turn, far, size in _scatter(12)
    )
    ring = svg.circle(0, 0, 42 * m.grown, "none", alpha(m.tone.light, 1 - m.t), 4 * (1 - m.t))
    return _glow(m, 0, 0, 48, 1 - m.t) + ring + specks + _twinkle(m, 0, 0, 40 * (1 - m.t))


def _puffs(m: Moment, colours: tuple[str, ...]) -> str:
    return "".join(
        svg.circle(
            *svg.polar((10 + 20 * far) * m.grown * (1 - 0.25 * layer), 360 * turn, (0, -4 * m.t)),
            max(
                0.0,
                (10 + 7 * size) * (1 - 0.24 * layer) * min(1.0, 0.4 + 3 * m.t) * (1 - m.t**2 * (0.7 + 0.4 * layer)),
            ),
            alpha(colour, m.left * 1.3),
        )
        for layer, colour in enumerate(colours)
        for turn, far, size in _scatter(10)
    )


@shape(_SQUARE, 8, 0.45)
def blast(m: Moment) -> str:
    return _glow(m, 0, 0, 50, m.left) + _puffs(m, (m.tone.dark, m.tone.base, m.tone.light)) + _needles(m, 11, 1.6)


@shape((-50, -84, 50, 16), 8, 0.5, grounded=True)
def smoke(m: Moment) -> str:
    return svg.place(_puffs(m, (m.tone.base, m.tone.light)), 0, -32)


@shape((-53, -36, 53, 17), 8, 0.45, grounded=True)
def shockwave(m: Moment) -> str:
    def shard(turn: float, tall: float, _: float) -> str:
        x, y = svg.polar(38 * m.grown, 360 * turn)
        peak = (x * 1.15, y * 0.28 - (9 + 15 * tall) * math.sin(math.pi * m.t))
        return svg.polygon([(x - 3, y * 0.28), peak, (x + 3, y * 0.28)], alpha(m.tone.light, 0.85 * m.left))

    return (
        _glow(m, 0, 0, 48, m.left, 14)
        + _ground_ring(m, 49 * m.grown, m.left)
        + "".join(shard(*seed) for seed in _scatter(18))
    )


@shape((-53, -52, 53, 10), 9, 0.6, grounded=True)
def eruption(m: Moment) -> str:
    def crystal(place: float, tall: float, row: float) -> str:
        x, y = 84 * place - 42, 10 * row - 5
        height = (22 + 22 * tall) * min(1.0, max(0.0, 5 * m.t - place)) * min(1.0, 4 * (1 - m.t))
        peak = (x + height * 0.18, y - height)
        return (
            (
                svg.polygon([(x - 6, y), peak, (x + 6, y)], m.tone.base, m.tone.deep, 0.6)
                + svg.polygon([(x + 1, y), peak, (x + 6, y)], m.tone.light)
            )
            if height > 1
            else ""
        )

    return _glow(m, 0, 0, 52, m.left, 10) + "".join(crystal(*seed) for seed in sorted(_scatter(11), key=lambda s: s[2]))


@shape((-34, -100, 34, 11), 10, 0.9, grounded=True)
def pillar(m: Moment) -> str:
    light = svg.vertical(alpha(m.tone.base, 0), alpha(m.tone.light, 0.3 * m.left))
    shafts = "".join(svg.rect(-w * m.left, -100 * m.grown, 2 * w * m.left, 100 * m.grown, light) for w in (22, 15, 7))
    hoop = svg.place(_ground_ring(m, 22, m.left * 0.8), 0, -70 * m.t)
    return (
        _glow(m, 0, 0, 34, m.left, 10)
        + _ground_ring(m, 30 * m.grown, m.left)
        + shafts
        + hoop
        + _rising(m, 14, 26, 92, m.left)
    )


@shape((-30, -100, 30, 9), 6, 0.36, grounded=True)
def lightning(m: Moment) -> str:
    rng = random.Random(int(m.t * 3))
    fork = [(rng.uniform(-9, 9) * (y < 0), y) for y in range(-96, 1, 12)]
    strokes = ((m.tone.base, 0.35, 7), (m.tone.light, 0.8, 3), (WHITE, 1, 1.3))
    return _glow(m, 0, 0, 30, m.left, 9) + "".join(svg.line(fork, alpha(c, a * m.left), w) for c, a, w in strokes)


@shape((-53, -58, 53, 10), 6, 0.3, loops=True, grounded=True)
def whirl(m: Moment) -> str:
    def gust(level: int) -> str:
        angles = [360 * m.t + level * 130 + 12 * i for i in range(16)]
        outer = [svg.polar(34 + 5 * level, a) for a in angles]
        inner = [svg.polar(34 + 5 * level - 0.9 * i, a) for i, a in enumerate(angles)]
        blade = svg.polygon(outer + inner[::-1], alpha(m.tone.light if level % 2 else m.tone.base, 0.75))
        return svg.place(blade, 0, -6 - 12 * level, scale_y=0.3)

    return "".join(map(gust, range(4)))


@shape((-40, -100, 40, 14), 8, 0.9, loops=True, grounded=True)
def aura(m: Moment) -> str:
    return _glow(m, 0, 0, 40, 0.5, 12) + _ground_ring(m, 33 + 2 * m.wave(), 0.9) + _rising(m, 11, 30, 92)


@shape((-42, -104, 42, 13), 12, 0.9, loops=True, grounded=True)
def portal(m: Moment) -> str:
    def arm(turn: float) -> str:
        spiral = [svg.polar(3 + 3.3 * i, turn + 17 * i) for i in range(13)]
        return svg.line(spiral, alpha(m.tone.base, 0.55), 7) + svg.line(spiral, alpha(m.tone.light, 0.85), 2)

    well = svg.circle(0, 0, 44, svg.radial(m.tone.light, (0.3, m.tone.dark), alpha(m.tone.deep, 0.92)))
    gate = _glow(m, 0, 0, 54, 1) + well + "".join(arm(120 * (i - m.t)) for i in range(3)) + _ground_ring(m, 45, 1, 1)
    return (
        _glow(m, 0, 0, 42, 0.8, 12)
        + _ground_ring(m, 34, 0.7 + 0.2 * m.wave())
        + svg.place(gate, 0, -49, 0.62, scale_y=1)
        + _rising(m, 10, 35, 90)
    )


@shape((-76, -26, 26, 26), 4, 0.24, loops=True, grounded=True)
def bolt(m: Moment) -> str:
    flick = 4 * m.wave()
    tail = svg.path(
        f"M2-15Q-30-16-74 {flick}Q-30 16 2 15a15 15 0 0 0 0-30Z", svg.horizontal(alpha(m.tone.base, 0), m.tone.base)
    )
    specks = "".join(_twinkle(m, -20 - 50 * ((m.t + start) % 1), 30 * y - 15, 4) for start, y, _ in _scatter(4))
    return (
        tail
        + _glow(m, 0, 0, 26, 1)
        + svg.circle(2, 0, 11 + flick / 4, m.tone.light)
        + svg.circle(4, 0, 7, WHITE)
        + specks
    )


@shape((-50, -100, 36, 2), 4, 0.24, loops=True, grounded=True)
def wave(m: Moment) -> str:
    echoes = "".join(
        svg.place(_crescent(m, 0.45 * (1 - age)), -38 * age, -49, 1 - 0.3 * age) for age in (m.t / 2, 0.5 + m.t / 2)
    )
    return echoes + svg.place(_crescent(m, 1), 0, -49)


@shape((-50, -24, 50, 24), 8, 0.7, loops=True)
def stars(m: Moment) -> str:
    def star(turn: float) -> str:
        x, y = svg.polar(36, turn)
        r = 10 + y / 14
        return svg.star(x, y * 0.3, r + 1.5, r / 2 + 1, 5, m.tone.deep) + svg.star(x, y * 0.3, r, r / 2, 5, m.tone.base)

    return _ground_ring(m, 36, 0.4, 0.3) + "".join(star(120 * (i + m.t)) for i in range(3))


@shape(_SQUARE, 10, 1.2, loops=True)
def glint(m: Moment) -> str:
    specks = "".join(
        _twinkle(m, *svg.polar(16 + 20 * far, 360 * turn), 13 * max(0.0, m.wave(3 * turn)))
        for turn, far, _ in _scatter(7)
    )
    return _glow(m, 0, 0, 44, 0.5 + 0.15 * m.wave()) + specks


@shape(_SQUARE, 6, 0.9, loops=True)
def dots(m: Moment) -> str:
    return "".join(svg.circle(22 * i, -5 * max(0.0, m.wave(-i / 5)), 6, m.tone.base) for i in (-1, 0, 1))


@shape((-50, -56, 50, 56), 8, 0.9, loops=True)
def mark(m: Moment) -> str:
    """A bobbing icon, or a single character."""
    if len(m.subject) == 1:
        sign = FACES["heavy"].emboss(m.subject, 0, 34, 96, m.tone)
    else:
        sign = icons.draw(m.subject, 0, 0, 78, INK, INK, 7)
        sign += icons.draw(m.subject, 0, 0, 78, svg.vertical(m.tone.light, m.tone.base))
    return _glow(m, 0, 0, 50, 0.45) + svg.place(sign, 0, 7 * m.wave())


@shape((-50, -14, 50, 14), 10, 1.2)
def word(m: Moment) -> str:
    """Lettering that springs up, stays and folds away."""
    face = FACES["heading"]
    size = 4 * min(15.0, 76 / face.measure(m.subject, 1))
    spring = {0: 0.5, 1: 1.2, 2: 0.94}.get(int(m.t * 10), 1.0)
    letters = svg.place(
        face.emboss(m.subject, 0, size * 0.3, size, m.tone),
        scale=spring / 4,
        scale_y=(0.4 if m.t > 0.9 else spring) / 4,
    )
    return _glow(m, 0, 0, 50, 0.7, 14) + letters
