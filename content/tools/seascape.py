"""The kinds of picture for the login screens and the opening show: a stormy sea and what lives there.

An animated kind draws one frame: `frame=3 of=12`.
"""

import math
import random
from dataclasses import replace

from . import icons, svg
from .kinds import Order, cloud, figure, kind
from .palette import INK, WHITE, alpha, mix


def _random(o: Order) -> random.Random:
    return random.Random(o.number("seed", 1))


def _phase(o: Order) -> float:
    """How far through its animation the frame is, from 0 to 1."""
    return o.number("frame", 0) / o.number("of", 1)


def _ridge(rng: random.Random, corners: list[svg.Point], roughness: float, depth: int = 3) -> list[svg.Point]:
    """A broken line through the corners."""
    for _ in range(depth):
        finer = corners[:1]
        for a, b in zip(corners, corners[1:]):
            reach = math.dist(a, b) * roughness
            finer += [tuple((p + q) / 2 + rng.uniform(-reach, reach) for p, q in zip(a, b)), b]
        corners = finer
    return corners


def _rock(rng: random.Random, corners: list[svg.Point], foot: float, o: Order) -> str:
    """A rock in the back colour, lit on its rim by the front colour."""
    top = _ridge(rng, corners, 0.09)
    outline = [(corners[0][0], foot), *top, (corners[-1][0], foot)]
    facets = "".join(
        svg.polygon([(x, y), (x - rng.uniform(20, 70), foot), (x + rng.uniform(0, 30), foot)], alpha(INK, 0.16))
        for x, y in top[::3]
    )
    shape = svg.polygon(outline, svg.vertical(o.back.light, o.back.base, o.back.deep))
    return shape + svg.clipped(shape, facets + svg.line(top, alpha(o.tone.light, 0.45), 4))


def _crest(x: float, y: float, length: float, colour: str) -> str:
    rise = length / 14
    return svg.path(f"M{x - length / 2:.1f} {y:.1f}q{length / 2:.1f} {-2 * rise:.1f} {length:.1f} 0"
                    f"q{-length / 2:.1f} {-rise:.1f} {-length:.1f} 0", colour)  # fmt: skip


@kind("orange/27325c", "1480x414")
def sky(o: Order) -> str:
    """The back colour overhead, glowing in the front colour towards the horizon, which lies at `horizon=` (1)."""
    rng, horizon = _random(o), o.number("horizon", 1)
    glow = mix(o.back.base, o.tone.base, 0.75)
    stops = (0, o.back.deep), (0.45 * horizon, o.back.base), (0.8 * horizon, mix(o.back.base, glow, 0.5)), (horizon, glow)
    clouds = ""
    for _ in range(o.w // 50):
        height = rng.random()
        w = round(rng.uniform(320, 620))
        tone = o.back._replace(base=mix(o.back.deep, mix(o.back.dark, o.tone.dark, 0.5), height))
        puff = replace(o, w=w, h=round(w * (0.26 - 0.18 * height)), tone=tone, options={"seed": rng.random(), "opacity": 0.4})
        clouds += svg.place(cloud(puff), rng.uniform(-200, o.w - 200), o.h * horizon * height * 0.9 - 50)
    return o.box(0, svg.vertical(*stops)) + clouds


@kind("orange/1f4a66", "1480x320")
def sea(o: Order) -> str:
    """Water from `horizon=` pixels below the top edge, and a far coast above it."""
    rng, horizon = _random(o), o.number("horizon", 70)
    coast = ""
    for _ in range(5):
        x, half = rng.uniform(0, o.w), rng.uniform(90, 220)
        peaks = [(x - half, horizon + 4), (x, horizon - rng.uniform(25, 60)), (x + half, horizon + 4)]
        coast += svg.polygon(_ridge(rng, peaks, 0.07), mix(o.back.dark, o.tone.dark, rng.uniform(0.15, 0.4)))
    water = svg.vertical(mix(o.back.base, o.tone.base, 0.5), (0.18, o.back.base), (0.55, o.back.dark), o.back.deep)
    crests = ""
    for _ in range(o.w // 4):
        near = rng.random() ** 1.8
        colour = alpha(mix(o.tone.light, o.back.light, min(1, near * 2.5)), rng.uniform(0.1, 0.35))
        crests += _crest(rng.uniform(0, o.w), horizon + 3 + near * (o.h - horizon), 24 + 120 * near, colour)
    return coast + svg.rect(0, horizon, o.w, o.h - horizon, water) + crests


@kind("orange/1f4a66", "960x640")
def seascape(o: Order) -> str:
    """Both of the above, meeting `horizon=` pixels below the top edge."""
    return sky(replace(o, options={"horizon": o.number("horizon", 70) / o.h})) + sea(o)


@kind("blue", "320x220")
def swell(o: Order) -> str:
    """Animated: crests that rise and sink again."""
    rng, crests = _random(o), ""
    for _ in range(40):
        x, near, life = rng.uniform(50, o.w - 50), rng.random(), (_phase(o) + rng.random()) % 1
        colour = alpha(o.tone.light, 0.4 * math.sin(math.pi * life))
        crests += _crest(x - 16 * life, 16 + near * (o.h - 20) - 5 * life, 24 + 44 * near, colour)
    return crests


@kind("blue", "128x96")
def lightning(o: Order) -> str:
    """Animated: a forked stroke that flickers and dies."""
    rng, phase = _random(o), _phase(o)
    strength = (1 - phase) * (1 if o.number("frame", 0) % 3 < 2 else 0.35)
    trunk = _ridge(rng, [(o.w * 0.55, 4), (o.w * 0.45, o.h - 4)], 0.16, 4)
    forks = [_ridge(rng, [(x, y), (x + rng.choice((-1, 1)) * o.w / 5, y + o.h / 4)], 0.16) for x, y in trunk[3:11:3]]
    return "".join(
        svg.line(stroke, alpha(colour, opacity * strength), width * (1 if stroke is trunk else 0.5))
        for colour, opacity, width in ((o.tone.base, 0.35, 3.5), (WHITE, 1, 1.1))
        for stroke in (trunk, *forks)
    )


_WING = "M0 0L22 -34L52 -46L100 -34Q82 -26 82 -8Q64 -16 56 4Q40 -6 30 14Q16 6 0 16Z"
_WING_BONES = "M0 4L22 -34L52 -46L100 -34M52 -46L82 -8M52 -46L56 4M52 -46L30 14"
_FLYER = (
    "M-50 -4L-42 -10L-32 -16L-36 -9Q-26 -2 -14 -4Q6 -7 18 1Q34 8 44 1L42 -4L52 -2L47 6L45 3Q34 14 16 8"
    "L18 16L10 9Q-8 12 -20 4Q-30 3 -38 -3Z"
)


@kind("141a30", "96x80")
def flyer(o: Order) -> str:
    """Animated: a distant dragon that flies to the left."""
    lift = math.cos(2 * math.pi * _phase(o))
    wings = "".join(
        svg.place(svg.path(_WING, colour), x, -2, 0.42, 0, 0.75 * lift + 0.1)
        for x, colour in ((-18, mix(o.tone.base, o.tone.light, 0.15)), (-10, o.tone.base))
    )
    return svg.place(wings + svg.path(_FLYER, o.tone.base), *o.centre, o.w / 108)


@kind("red/night", "200x130")
def wing(o: Order) -> str:
    """Its shoulder is near the top-left corner."""
    shape = svg.path(_WING, svg.vertical(o.tone.dark, o.tone.deep)) + svg.path(_WING_BONES, "none", o.back.deep, 2.5)
    scale = o.w / 116
    # Turned, the wing's upper bones rise this far above the shoulder; the shoulder sits just low enough to keep them.
    rise = 21
    return svg.place(svg.place(shape, 0, 0, 1, 28), 10, rise * scale + 3, scale)


@kind("night/orange", "128x128")
def silhouette(o: Order) -> str:
    """An icon as a dark shape, with a rim of light in the back colour."""
    x, y = o.centre
    rim = icons.draw(o.subject, x + o.side / 130, y - o.side / 130, o.side, alpha(o.back.base, 0.7))
    return rim + icons.draw(o.subject, x, y, o.side, svg.vertical(o.tone.base, o.tone.deep))


@kind("orange/night", "420x400")
def island(o: Order) -> str:
    """A crag with the subject, an icon, on its shoulder."""
    corners = [(0, 1), (0.1, 0.62), (0.2, 0.2), (0.3, 0.1), (0.42, 0.16), (0.52, 0.55), (0.82, 0.6), (0.9, 0.85), (1, 1)]
    keep = icons.draw(o.subject, o.w * 0.68, o.h * 0.47, o.w * 0.3, o.back.dark)
    surf = svg.ellipse(o.w / 2, o.h - 12, o.w / 2, 12, svg.radial(alpha(WHITE, 0.35), alpha(WHITE, 0)))
    return keep + _rock(_random(o), [(8 + x * (o.w - 16), y * (o.h - 12)) for x, y in corners], o.h - 12, o) + surf


@kind("orange/night", "1480x640")
def headland(o: Order) -> str:
    """A cliff at the right end, on which the subject, one of the cast, stands beside a standard's pole."""
    corners = [(-640, 640), (-540, 540), (-470, 425), (-330, 432), (-100, 440), (-40, 400), (10, 380)]
    pole = svg.rect(o.w - 306, 262, 6, 190, svg.horizontal(o.tone.dark, o.tone.deep), 3)
    hero = svg.place(figure(replace(o, w=280, h=310)), o.w - 30, 140, -1, 0, 1)
    return pole + _rock(_random(o), [(o.w + x, y) for x, y in corners], o.h, o) + hero


@kind("gold/brown", "200x96")
def ratings(o: Order) -> str:
    """Labelled rows of five pips: "Attack:4+Defence:2". The labels are in the colour `ink=`."""
    rows = [row.split(":") for row in o.subject.split("+")]
    ink, body = "#" + o.options.get("ink", "efe6d2"), ""
    for i, (label, count) in enumerate(rows):
        y = o.h * (i + 0.5) / len(rows)
        body += svg.text(label, 2, y + 6, "Lato", 700, 17, ink, anchor="start")
        for pip in range(5):
            fill = svg.vertical(o.tone.light, o.tone.base, o.tone.dark) if pip < int(count) else o.back.deep
            body += svg.rect(o.w - 112 + 22 * pip, y - 6, 19, 12, fill, 3, alpha(INK, 0.7))
    return body
