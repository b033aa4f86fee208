"""Paints landscapes in four layers: far (sky and mountains), back, ground and close."""

import math
import random
from collections.abc import Iterator
from dataclasses import dataclass

from . import svg
from .palette import INK, WHITE, alpha, mix
from .recipes import choose

HEIGHT = 480
# Where the walkable ground begins.
HORIZON = 304
# The close layer reaches no higher than this above the bottom edge.
CLOSE_HEIGHT = 56


@dataclass(frozen=True)
class Sky:
    top: str
    middle: str
    low: str
    # What distance fades things into, and what tints those that are near.
    haze: str
    ambient: str
    gloom: float
    orb: str
    starry: bool = False
    snowy: bool = False


SKIES = {
    "day": Sky("#3f86d0", "#86c0ea", "#e4f2ec", "#9cc4dc", "#4a6a88", 0.08, "#fffbe0"),
    "dusk": Sky("#1f2a58", "#8a5580", "#f8b070", "#8a6488", "#3a2c54", 0.3, "#ffe9b8"),
    "night": Sky("#090e26", "#18285a", "#3c5c94", "#2c4274", "#121c40", 0.5, "#e4ecff", starry=True),
    "winter": Sky("#1a2c5c", "#4c70a8", "#d4c8d8", "#7c94c0", "#2c3c6c", 0.26, "#f4f6ff", starry=True, snowy=True),
    "ember": Sky("#1c0c1c", "#68202c", "#f07c38", "#78302e", "#301420", 0.42, "#ffc078"),
}

_LAMP = "#ffd27a"
_SNOW = "#f0f4ff"
_TIMBER = "#4a3226"
_STONE = "#8c8894"
_HOUSE_SCALE = 1.28


class _Painter:
    def __init__(self, sky: Sky, width: int, seed: int):
        self.sky, self.width = sky, width
        self.rng = random.Random(seed)
        self.between = self.rng.uniform

    def lit(self, colour: str, distance: float = 0) -> str:
        return mix(mix(colour, self.sky.ambient, self.sky.gloom), self.sky.haze, distance)

    def capped(self, colour: str, distance: float = 0) -> str:
        """The colour of a surface on which snow would lie."""
        return self.lit(mix(colour, _SNOW, 0.85) if self.sky.snowy else colour, distance)

    def along(self, least: float, most: float) -> Iterator[float]:
        x = self.between(-least / 2, least / 2)
        while x < self.width + least:
            yield x
            x += self.between(least, most)

    def halo(self, x: float, y: float, r: float, colour: str, strength: float = 0.5, ry: float | None = None) -> str:
        fill = svg.radial(alpha(colour, strength), (0.4, alpha(colour, strength * 0.35)), alpha(colour, 0))
        return svg.ellipse(x, y, r, ry or r, fill)

    def band(self, top: float, bottom: float, *stops) -> str:
        return svg.rect(0, top, self.width, bottom - top, svg.vertical(*stops))

    def mist(self, height: float, strength: float, colour: str = "") -> str:
        colour = colour or mix(self.sky.haze, self.sky.low, 0.45)
        return self.band(HORIZON - height, HORIZON + 4, alpha(colour, 0), alpha(colour, strength))

    def heavens(self) -> str:
        sky = self.sky
        art = self.band(0, HEIGHT, sky.top, (0.3, sky.middle), (0.58, sky.low), sky.low)
        for _ in range(self.width // 9 * sky.starry):
            y = self.between(0, 170)
            art += svg.circle(self.between(0, self.width), y, self.between(0.4, 1.1), alpha(WHITE, 0.9 - y / 200))
        x, y = min(self.width * 0.68, 520), 138 if sky.gloom > 0.2 and not sky.starry else 84
        art += self.halo(x, y, 190, sky.orb, 0.5) + svg.circle(x, y, 25, sky.orb)
        return art + "".join(
            self._cloud(x, self.between(50, 150), self.between(0.6, 1.3)) for x in self.along(150, 300)
        )

    def _cloud(self, x: float, y: float, size: float) -> str:
        colour = mix(self.sky.low, WHITE, 0.25)
        outline = "M-80 0Q-70-12-48-10Q-40-28-14-22Q4-38 26-20Q48-24 56-9Q76-10 90 0Z"
        return svg.place(
            svg.path(outline, svg.vertical(alpha(colour, 0.62 - self.sky.gloom * 0.7), alpha(colour, 0.05))),
            x,
            y,
            size,
            scale_y=size * 0.75,
        )

    def mountains(self, low: float, high: float, distance: float) -> str:
        art = ""
        for x in self.along(110, 210):
            h = self.between(low, high)
            w, top = h * self.between(1.1, 1.5), HORIZON - h
            spine = [(x, top), (x + w * 0.08, top + h * 0.3), (x - w * 0.04, top + h * 0.5), (x + w * 0.2, HORIZON)]
            left = [(x - w, HORIZON), (x - w * 0.48, top + h * 0.52), (x - w * 0.36, top + h * 0.46)]
            right = [(x + w, HORIZON), (x + w * 0.42, top + h * 0.38), (x + w * 0.26, top + h * 0.3)]
            art += svg.polygon([*left, (x, top), *right[::-1]], self.lit("#3c4468", distance))
            art += svg.polygon(spine + right, self.capped("#8088a8", distance))
        return art

    def hills(self, height: float, colour: str) -> str:
        phase = self.between(0, 9)
        crest = [
            (x, HORIZON - height * (0.7 + 0.2 * math.sin(x / 130 + phase) + 0.1 * math.sin(x / 47 + phase)))
            for x in range(0, self.width + 12, 12)
        ]
        return svg.polygon([(0, HORIZON + 8), *crest, (self.width + 12, HORIZON + 8)], colour)

    def pine(self, x: float, h: float, distance: float) -> str:
        art = svg.rect(x - h * 0.025, HORIZON - h * 0.2, h * 0.05, h * 0.2 + 4, self.lit(_TIMBER, distance))
        for tier in range(4):
            w, y = h * (0.26 - 0.05 * tier), HORIZON - h * (0.1 + 0.19 * tier)
            peak = (x, y - h * 0.34)
            art += svg.polygon([(x - w, y), peak, (x + w, y), (x, y + h * 0.03)], self.lit("#1f5444", distance))
            art += svg.polygon([(x + w * 0.15, y - h * 0.05), peak, (x + w, y)], self.capped("#38805a", distance))
        return art

    def oak(self, x: float, h: float, distance: float = 0) -> str:
        trunk = "M-15 3Q-5-6-6-34Q-8-48-22-62L-17-64Q-6-56-1-46Q4-60 16-68L19-64Q7-50 7-32Q6-6 17 3Z"
        art = svg.path(trunk, svg.horizontal(self.lit("#38261e", distance), self.lit("#70503a", distance)))
        clumps = [(self.between(-34, 34), self.between(-14, 10), self.between(11, 17)) for _ in range(15)]
        for layer, colour in enumerate(
            (self.lit("#1f5038", distance), self.lit("#32784a", distance), self.capped("#58a058", distance))
        ):
            art += "".join(
                svg.circle(dx + 2.5 * layer, dy - 78 + dx * dx / 90 - 4 * layer, r * (1 - 0.24 * layer), colour)
                for dx, dy, r in clumps[: 15 - 3 * layer]
            )
        return svg.place(art, x, HORIZON + 3, h / 100)

    def bush(self, x: float, y: float, size: float) -> str:
        lobes = ((-13, -6, 10), (0, -11, 13), (14, -6, 10))
        return svg.place(
            "".join(svg.circle(dx, dy, r, self.lit("#245a3c")) for dx, dy, r in lobes)
            + "".join(svg.circle(dx + 2, dy - 3, r * 0.68, self.capped("#44904e")) for dx, dy, r in lobes),
            x,
            y,
            size,
        )

    def rock(self, x: float, y: float, size: float, colour: str = _STONE) -> str:
        return svg.place(
            svg.ellipse(0, 1, 21, 4, alpha(INK, 0.25))
            + svg.path("M-18 1L-13-12L-2-18L12-13L19 1Z", self.lit(mix(colour, INK, 0.35)))
            + svg.path("M-2-18L12-13L19 1L5-6L-8-9Z", self.capped(colour)),
            x,
            y,
            size,
        )

    def tuft(self, x: float, y: float, size: float, colour: str) -> str:
        return svg.place(
            svg.path("M-6 0Q-7-7-12-11Q-4-8-2-2Q-3-12 0-18Q3-10 2-2Q5-9 12-12Q7-6 6 0Z", colour), x, y, size
        )

    def _window(self, x: float, y: float, w: float, h: float) -> str:
        glowing = self.sky.gloom > 0.2 and self.rng.random() < 0.8
        glass = svg.vertical("#ffe9ad", "#f0a040") if glowing else self.lit("#38507c")
        bars = svg.path(f"M{x:.1f} {y:.1f}v{h}m{-w / 2} {-h / 2}h{w}", "none", self.lit(_TIMBER), 1.4)
        return (
            self.halo(x, y + h / 2, 30, _LAMP, 0.4 * glowing)
            + svg.rect(x - w / 2, y, w, h, glass, 2, self.lit(_TIMBER), 2.5)
            + bars
            + svg.rect(x - w / 2 - 3, y + h, w + 6, 3.5, self.capped("#70503a"))
        )

    def _roof(self, w: float, eaves: float, gabled: bool) -> str:
        tiles = self.rng.choice(("#a8483a", "#3c6088", "#8a5a34", "#3a7068"))
        timber = self.lit(_TIMBER)
        art = svg.rect(w * 0.68, eaves - 66, 15, 50, self.lit("#76666a")) + svg.rect(
            w * 0.68 - 2, eaves - 69, 19, 5, self.capped("#54484e")
        )
        if gabled:
            peak = (w / 2, eaves - w * 0.46)
            slopes = [(-12, eaves + 3), peak, (w + 12, eaves + 3)]
            return (
                art
                + svg.polygon([(-5, eaves), peak, (w + 5, eaves)], self.lit("#dcc8a4"), timber, 3)
                + self._window(w / 2, eaves - 30, 14, 18)
                + svg.line(slopes, self.lit(mix(tiles, INK, 0.35)), 11)
                + svg.place(svg.line(slopes, self.capped(tiles), 7), 0, -3)
            )
        art += svg.polygon(
            [(-14, eaves + 2), (12, eaves - 48), (w - 12, eaves - 48), (w + 14, eaves + 2)],
            svg.vertical(self.capped(mix(tiles, WHITE, 0.12)), self.capped(mix(tiles, INK, 0.2))),
            timber,
            2,
        )
        rows = (
            svg.line([(-12 + 5.2 * i, eaves - 10 * i), (w + 12 - 5.2 * i, eaves - 10 * i)], alpha(INK, 0.18), 1.4)
            for i in range(1, 5)
        )
        return art + "".join(rows)

    def _shop_front(self, x: float) -> str:
        cloth = self.lit(self.rng.choice(("#c4443c", "#2f8a74", "#d89a34")))
        stripes = "".join(
            svg.path(
                f"M{x - 24 + 8 * i:.1f}-56h8l{i * 1.6 - 3.2:.1f} 15q-4.8 6-9.6 0Z",
                self.lit("#f4e8d0") if i % 2 else cloth,
            )
            for i in range(6)
        )
        return self._window(x, -44, 38, 26) + stripes

    def house(self, x: float, w: float) -> str:
        eaves, storey = -self.between(122, 140), -68
        timber = self.lit(_TIMBER)
        plaster = self.lit(self.rng.choice(("#ecdcb8", "#e4c8a4", "#d8d4c4", "#e0bca4")))
        art = svg.rect(0, storey, w, -storey, self.lit(_STONE))
        art += "".join(
            svg.rect(
                self.between(1, w - 17),
                -9.5 * self.rng.randint(1, 7),
                16,
                8,
                alpha(self.rng.choice((INK, WHITE)), 0.1),
                2,
            )
            for _ in range(26)
        )
        art += svg.rect(-5, eaves, w + 10, storey - eaves, plaster, 0, timber, 4) + svg.rect(
            0, storey + 2, w, 7, alpha(INK, 0.28)
        )
        bay = (w + 10) / 3
        for i in range(3):
            left = -5 + bay * i
            art += svg.line([(left, eaves), (left, storey)], timber, 3.5)
            art += (
                svg.line([(left, eaves), (left + bay, storey), (left + bay, eaves), (left, storey)], timber, 2.5)
                if i == 1
                else self._window(left + bay / 2, eaves + 20, 20, 26)
            )
        door, shop = self.rng.sample((w * 0.27, w * 0.72), 2)
        art += svg.path(f"M{door - 15:.1f} 0v-40a15 15 0 0 1 30 0v40Z", self.lit("#7a4c2c"), timber, 3)
        art += svg.path(f"M{door - 5:.1f} 0v-53m10 0v53", "none", alpha(INK, 0.25)) + svg.circle(
            door + 9, -24, 1.8, _LAMP
        )
        return svg.place(
            art + self._shop_front(shop) + self._roof(w, eaves, self.rng.random() < 0.55), x, HORIZON + 2, _HOUSE_SCALE
        )

    def lantern(self, x: float) -> str:
        iron = self.lit("#242030")
        post = svg.path("M-5 0L-2-16V-84H2V-16L5 0ZM-10-103L0-112L10-103Z", iron)
        light = self.halo(0, -93, 58, _LAMP, 0.25 + self.sky.gloom) + svg.path(
            "M-5-85L-8-103H8L5-85Z", "#ffeeb8", iron, 1.6
        )
        return svg.place(self.halo(0, 16, 80, _LAMP, self.sky.gloom, 24) + post + light, x, HORIZON + 12, 1.2)

    def tower(self, x: float, h: float, distance: float) -> str:
        w, top, wall = h * 0.2, HORIZON - h, self.lit("#585878", distance)
        spire = svg.polygon(
            [(x - w * 0.68, top), (x, top - w * 1.5), (x + w * 0.68, top)], self.capped("#343858", distance)
        )
        return (
            svg.rect(x - w / 2, top, w, h, wall)
            + svg.rect(x - w * 1.6, top + h * 0.42, w * 3.2, h * 0.6, wall)
            + spire
            + svg.rect(x - 2, top + 12, 4, 9, alpha(_LAMP, 0.75), 2)
        )

    def column(self, x: float, h: float, distance: float = 0) -> str:
        stone = svg.horizontal(self.lit("#5c586c", distance), self.lit("#b4acb0", distance), self.lit(_STONE, distance))
        flutes = svg.path(f"M-7-12V{18 - h:.0f}M0-12V{18 - h:.0f}M7-12V{18 - h:.0f}", "none", alpha(INK, 0.16), 2)
        top = (
            svg.rect(-21, -h - 8, 42, 12, stone, 2)
            if h > 150
            else svg.path(f"M-15 {1 - h:.0f}l4-14l9 8l8-12l9 18Z", stone)
        )
        return svg.place(
            svg.rect(-15, -h, 30, h, stone) + flutes + top + svg.rect(-21, -10, 42, 12, stone, 2), x, HORIZON + 3
        )

    def brazier(self, x: float) -> str:
        fire = svg.path("M-10-40Q-15-54-4-62Q-3-56 1-72Q16-54 10-40Z", svg.vertical("#f06428", "#ffe9a0"))
        bowl = svg.path("M-16-42H16Q13-30 3-29V-6L10 0H-10L-3-6V-29Q-13-30-16-42Z", self.lit("#2c2634"))
        return svg.place(
            self.halo(0, 14, 80, "#ffa040", 0.4, 22) + self.halo(0, -52, 66, "#ffa040", 0.6) + fire + bowl,
            x,
            HORIZON + 10,
        )

    def crystals(self, x: float, y: float, size: float) -> str:
        colour = self.rng.choice(("#58d8f0", "#b078f5"))
        prism = svg.path("M-5 0L-7-26L0-36L7-26L5 0Z", mix(colour, INK, 0.3)) + svg.path(
            "M0-36L7-26L5 0H0Z", mix(colour, WHITE, 0.4)
        )
        cluster = "".join(
            svg.place(prism, dx, 0, scale, turn) for dx, scale, turn in ((-6, 0.65, -30), (7, 0.75, 26), (0, 1, -3))
        )
        return svg.place(self.halo(0, -14, 62, colour, 0.45) + cluster, x, y, size)

    def teeth(self, base: float, length: float, colour: str, spacing: float) -> str:
        """Stalactites, or with a negative length stalagmites."""
        edge = []
        for x in self.along(spacing * 0.6, spacing):
            edge += [
                (x - spacing * 0.27, base + length * self.between(0.1, 0.3)),
                (x, base + length * self.between(0.35, 1)),
            ]
        return svg.polygon([(-spacing, base), *edge, (self.width + 2 * spacing, base)], colour)

    def paving(self, colour: str, length: float) -> str:
        """Rows of stones that grow towards the viewer."""
        colour = mix(colour, _SNOW, 0.55) if self.sky.snowy else colour
        art = self.band(HORIZON, HEIGHT, self.lit(mix(colour, INK, 0.22)), self.lit(mix(colour, INK, 0.3)))
        y, h = HORIZON + 1.0, length / 8
        while y < HEIGHT:
            x = -self.between(0, 3 * h)
            while x < self.width + h:
                w = h * self.between(3.6, 5.6)
                stone = self.lit(mix(colour, self.rng.choice((WHITE, INK, "#c08858")), self.between(0, 0.09)))
                slant, right, bottom = h * 0.7, x + w - h * 0.24, y + h * 0.86
                art += svg.polygon([(x, y), (right, y), (right - slant, bottom), (x - slant, bottom)], stone)
                x += w
            y, h = y + h, h * 1.085
        return art

    def earth(self, colour: str) -> str:
        colour = mix(colour, _SNOW, 0.8) if self.sky.snowy else colour
        art = self.band(HORIZON, HEIGHT, self.lit(colour), self.lit(mix(colour, INK, 0.18)))
        for _ in range(self.width // 5):
            y = self.between(HORIZON + 10, HEIGHT)
            r = self.between(2, 22) * (y - HORIZON + 70) / 150
            art += svg.ellipse(
                self.between(0, self.width), y, r, r * 0.2 + 0.6, alpha(self.rng.choice((INK, INK, WHITE)), 0.07)
            )
        return art

    def verge(self, y: float, depth: float) -> str:
        grass = self.capped("#48884a")
        edge = [(x, y + depth * self.between(0.7, 1)) for x in self.along(10, 26)]
        return svg.polygon([(-20, y), *edge, (self.width + 40, y)], grass) + "".join(
            self.tuft(x, top + 1, self.between(0.35, 0.7), grass) for x, top in edge
        )

    def vignette(self) -> str:
        return self.band(
            HORIZON, HEIGHT, alpha(INK, 0.3), (0.16, alpha(INK, 0)), (0.6, alpha(INK, 0.04)), alpha(INK, 0.42)
        )

    def fringe(self, grassy: bool) -> str:
        dark = mix(self.sky.ambient, INK, 0.68)
        if not grassy:
            return self.teeth(HEIGHT, -30, dark, 70)
        return "".join(
            self.tuft(x + dx, HEIGHT + 2, self.between(1.2, 2.7), dark)
            for x in self.along(90, 260)
            for dx in (0, 17, 32)
        )

    def distance(self) -> str:
        return (
            self.heavens()
            + self.mountains(100, 170, 0.78)
            + self.mist(120, 0.6)
            + self.mountains(55, 105, 0.6)
            + self.mist(60, 0.5)
        )


def _town(p: _Painter) -> tuple[str, ...]:
    back = p.hills(70, p.capped("#2c5048", 0.55)) + "".join(
        p.tower(x, p.between(120, 190), 0.55) for x in p.along(150, 330)
    )
    back += "".join(p.pine(x, p.between(60, 100), 0.4) for x in p.along(25, 70)) + p.mist(60, 0.35)
    houses, gardens, lanterns = "", "", ""
    x = 26.0
    while x < p.width:
        w, gap = p.between(170, 205), p.rng.choice((44, 150, 200))
        houses += p.house(x, w / _HOUSE_SCALE)
        lanterns += p.lantern(x + w + 22)
        if gap > 100:
            middle = x + w + gap / 2
            gardens += p.oak(middle + 14, p.between(125, 160), 0.1) + svg.rect(
                x + w, HORIZON - 20, gap, 22, p.lit("#6c6878")
            )
            gardens += svg.rect(x + w, HORIZON - 24, gap, 6, p.capped("#a09ca8")) + p.bush(middle + 22, HORIZON + 2, 1)
        x += w + gap
    return p.distance(), back, p.paving("#988a84", 32) + p.vignette() + gardens + houses + lanterns, p.fringe(True)


def _forest(p: _Painter) -> tuple[str, ...]:
    back = p.hills(60, p.capped("#2c5848", 0.6)) + "".join(p.pine(x, p.between(80, 130), 0.58) for x in p.along(16, 44))
    back += p.mist(90, 0.5) + "".join(p.pine(x, p.between(120, 200), 0.3) for x in p.along(50, 150)) + p.mist(40, 0.3)
    ground = p.earth("#a4845a") + p.verge(HORIZON - 2, 26) + p.verge(HEIGHT, -20) + p.vignette()
    ground += "".join(p.oak(x, p.between(210, 280)) for x in p.along(280, 430))
    ground += "".join(
        p.rng.choice((p.bush, p.bush, p.rock))(x, HORIZON + p.between(2, 9), p.between(0.7, 1.5))
        for x in p.along(40, 130)
    )
    ground += "".join(
        svg.circle(x, HORIZON + p.between(8, 20), 1.6, p.rng.choice(("#ffe680", "#f8f0ff", "#f890b0")))
        for x in p.along(8, 50)
    )
    return p.distance(), back, ground, p.fringe(True)


def _cave(p: _Painter) -> tuple[str, ...]:
    haze = p.sky.haze
    far = p.band(0, HEIGHT, mix(haze, INK, 0.7), (0.5, haze), haze)
    far += "".join(p.halo(x, 220, 170, mix(p.sky.low, WHITE, 0.3), 0.5) for x in p.along(300, 480))
    far += (
        p.teeth(0, 220, mix(haze, INK, 0.3), 70)
        + p.teeth(HORIZON + 4, -150, mix(haze, INK, 0.22), 64)
        + p.mist(110, 0.55)
    )
    back = (
        p.teeth(0, 170, mix(haze, INK, 0.55), 100)
        + p.teeth(HORIZON + 4, -110, mix(haze, INK, 0.45), 90)
        + p.mist(50, 0.3)
    )
    ground = p.earth("#8480a0") + p.vignette() + p.teeth(0, 95, mix(haze, INK, 0.78), 60)
    ground += "".join(p.rock(x, HORIZON + p.between(3, 10), p.between(0.9, 2.8), "#8884a8") for x in p.along(24, 70))
    ground += "".join(p.crystals(x, HORIZON + p.between(8, 14), p.between(0.8, 1.9)) for x in p.along(130, 270))
    return far, back, ground, p.fringe(False)


def _ruins(p: _Painter) -> tuple[str, ...]:
    back = p.hills(50, p.lit("#403850", 0.55)) + "".join(
        p.tower(x, p.between(110, 190), 0.6) for x in p.along(260, 460)
    )
    back += "".join(p.column(x, p.between(50, 130), 0.45) for x in p.along(70, 190)) + p.mist(80, 0.45)
    ground = p.paving("#948c90", 56) + p.vignette() + svg.rect(0, HORIZON - 20, p.width, 22, p.lit("#5c586c"))
    ground += "".join(svg.rect(x, HORIZON - 26, 44, 12, p.capped("#8c8894"), 2) for x in p.along(46, 62))
    for x in p.along(330, 400):
        cloth = svg.path("M0 0H44V104L22 88L0 104Z", p.lit("#a82c38"), p.lit("#e0ac4c"), 2) + svg.star(
            22, 44, 15, 5, 4, p.lit("#e8b250")
        )
        ground += svg.place(cloth, x + 78, HORIZON - 204) + p.column(x + 40, 200) + p.column(x + 160, 200)
        ground += svg.rect(x + 10, HORIZON - 222, 180, 19, p.capped("#98929c"), 2) + p.brazier(x + 100)
        ground += p.column(x + 270, p.between(50, 120)) + p.rock(x + 234, HORIZON + 10, 1.1)
    return p.distance(), back, ground, p.fringe(False)


def _sea(p: _Painter) -> tuple[str, ...]:
    water = p.band(HORIZON, HEIGHT, mix(p.sky.low, p.sky.haze, 0.5), (0.3, p.lit("#2c6c9c")), p.lit("#12305c"))
    for _ in range(p.width // 3):
        depth = p.rng.random() ** 1.6
        water += svg.ellipse(
            p.between(0, p.width),
            HORIZON + 3 + depth * (HEIGHT - HORIZON),
            p.between(5, 18) * (1 + 2 * depth),
            0.5 + depth,
            alpha(p.sky.low, p.between(0.1, 0.45)),
        )
    isles = "".join(
        p.tower(x, 84, 0.4) + svg.path(f"M{x - 110:.0f} {HORIZON + 4}q50-34 110-34t120 34Z", p.lit("#28404c", 0.35))
        for x in p.along(620, 800)
    )
    return p.distance(), svg.place(isles, 170), water, ""


LANDS = {"town": _town, "forest": _forest, "cave": _cave, "ruins": _ruins, "sea": _sea}


def paint(land: str, sky: str, width: int, seed: int) -> dict[str, str]:
    """The layers, from the back to the front, each `width` by HEIGHT."""
    layers = choose(LANDS, land, "land")(_Painter(choose(SKIES, sky, "sky"), width, seed))
    return dict(zip(("far", "back", "ground", "close"), layers))
