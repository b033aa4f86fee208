"""The kinds of picture that a line of pictures.txt can ask for."""

import random
from collections.abc import Callable
from dataclasses import dataclass, replace
from pathlib import Path

from . import icons, recipes, scenery, svg
from .cast import figures
from .cast.art import box_around
from .palette import INK, PANEL_BOTTOM, PANEL_TOP, TONES, TRIM, WHITE, Tone, alpha, mix
from .recipes import choose
from .typefaces import FACES

# Left, top, right and bottom borders that a nine-patch does not stretch.
Borders = tuple[int, int, int, int]


@dataclass(frozen=True)
class Order:
    """What one line asks of its kind."""

    w: int
    h: int
    subject: str
    tone: Tone
    back: Tone
    options: dict[str, str]
    folder: Path

    @property
    def side(self) -> int:
        return min(self.w, self.h)

    @property
    def centre(self) -> svg.Point:
        return self.w / 2, self.h / 2

    def number(self, option: str, default: float) -> float:
        return float(self.options.get(option, default))

    def box(self, inset: float, fill: str = "none", radius: float = 0, stroke: str | None = None, width: float = 1):
        return svg.rect(inset, inset, self.w - 2 * inset, self.h - 2 * inset, fill, radius, stroke, width)


@dataclass(frozen=True)
class Kind:
    draw: Callable[[Order], str]
    colours: str
    size: str
    borders: Borders | None


KINDS: dict[str, Kind] = {}


def kind(colours: str, size: str, borders: Borders | int | None = None):
    """Enters a drawing function under its name, with the colours and size of a line that gives none."""

    def enter(draw: Callable[[Order], str]) -> Callable[[Order], str]:
        KINDS[draw.__name__] = Kind(draw, colours, size, (borders,) * 4 if isinstance(borders, int) else borders)
        return draw

    return enter


def _emblem(o: Order, side: float, centre: svg.Point | None = None) -> str:
    """The line's icon, or else its text= option, with a shadow."""
    x, y = centre or o.centre
    if not o.subject:
        return _lettering(o, o.options.get("text", ""), max(side, o.w - o.h * 0.5), side * 1.25, (x, y), "heavy")
    drop = max(1.0, side / 36)
    shade = alpha(INK, 0.65)
    face = svg.vertical(o.tone.light, (0.6, o.tone.base), mix(o.tone.base, o.tone.dark, 0.45))
    shadow = icons.draw(o.subject, x + drop * 0.5, y + drop, side, shade, shade, drop * 1.5)
    return shadow + icons.draw(o.subject, x, y, side, face)


def _lettering(o: Order, words: str, w: float, h: float, centre: svg.Point, face: str = "heading") -> str:
    if not words:
        return ""
    typeface = choose(FACES, o.options.get("face", face), "typeface")
    size = min(h * 0.76, w * 0.92 / typeface.measure(words, 1))
    return typeface.emboss(words, centre[0], centre[1] + size * 0.33, size, o.tone)


def _fading(colour: str, *opacities: float) -> list[str]:
    return [alpha(colour, opacity) for opacity in opacities]


@kind("gold", "96x160", 30)
def window(o: Order) -> str:
    """The outer 10 pixels hold the shadow."""
    x, y, w, h = 10, 10, o.w - 20, o.h - 20
    shadow = "".join(svg.rect(x - i, y - i + 2, w + 2 * i, h + 2 * i, alpha(INK, 0.09), 14 + i) for i in range(2, 9))
    body = svg.rect(x, y, w, h, svg.vertical(PANEL_TOP, PANEL_BOTTOM), 14, TRIM, 3)
    return shadow + body + svg.rect(x + 6.5, y + 6.5, w - 13, h - 13, "none", 9, alpha(TRIM, 0.35))


@kind("gold/night", "48x48", 14)
def panel(o: Order) -> str:
    fill = svg.vertical(*(alpha(colour, o.number("opacity", 1)) for colour in (o.back.base, o.back.dark)))
    return o.box(1, fill, 11, mix(o.tone.base, o.tone.dark, 0.35), 2)


@kind("slate/night", "32x32", 10)
def inset(o: Order) -> str:
    return o.box(1, alpha(o.back.deep, o.number("opacity", 1)), 8, o.tone.dark, 2)


@kind("gold/night", "72x54", (30, 26, 30, 26))
def plate(o: Order) -> str:
    return o.box(1.5, svg.vertical(o.back.base, o.back.dark), o.h / 2 - 1.5, mix(o.tone.base, o.tone.dark, 0.35), 3)


@kind("slate", "44x36", 10)
def button(o: Order) -> str:
    body = o.box(1, svg.vertical(o.tone.base, o.tone.dark), 8, o.tone.light, 1.5)
    shine = svg.rect(7, 2.5, o.w - 14, 1.5, alpha(WHITE, 0.16), 0.75)
    return body + shine + _emblem(replace(o, tone=TONES["white"]), o.side * 0.58)


@kind("black", "24x24", 9)
def flat(o: Order) -> str:
    return o.box(0, alpha(o.tone.base, o.number("opacity", 0.6)), o.number("radius", 8))


@kind("gold", "60x60", 20)
def outline(o: Order) -> str:
    halo = "".join(o.box(6, "none", 10, alpha(o.tone.base, 0.14), width) for width in (12, 9, 6))
    return halo + o.box(6, "none", 10, o.tone.light, 2.5)


@kind("gold/night", "64x64", (34, 14, 14, 26))
def bubble(o: Order) -> str:
    right, bottom = o.w - 1, o.h - 13
    shape = (
        f"M11 1H{right - 10}q10 0 10 10V{bottom - 10}q0 10-10 10H32L16 {o.h - 1}L18 {bottom}H11"
        "q-10 0-10-10V11q0-10 10-10Z"
    )
    return svg.path(shape, svg.vertical(o.back.base, o.back.dark), o.tone.base, 2)


@kind("green", "16x16", (5, 4, 5, 4))
def bar(o: Order) -> str:
    fill = svg.vertical(mix(o.tone.base, o.tone.light, 0.6), (0.45, o.tone.base), o.tone.dark)
    return o.box(o.number("inset", 0), fill, min(4, o.h / 3))


@kind("slate/night", "16x16", 6)
def track(o: Order) -> str:
    return o.box(0.75, o.back.deep, min(5, o.h / 3), o.tone.base, 1.5)


@kind("silver", "76x76", 12)
def frame(o: Order) -> str:
    """With half=1 only the left half, for a mirrored drawable."""
    w = o.w * 2 if "half" in o.options else o.w
    return svg.rect(1.5, 1.5, w - 3, o.h - 3, svg.vertical(o.tone.deep, "#14161f"), 8, o.tone.base, 2)


@kind("silver", "48x48")
def icon(o: Order) -> str:
    return _emblem(o, o.side * 0.9)


@kind("silver", "96x96")
def item(o: Order) -> str:
    return _emblem(o, o.side * 0.74)


@kind("silver/slate", "76x76")
def tile(o: Order) -> str:
    fill = svg.radial(o.back.dark, mix(o.back.deep, INK, 0.4), cy=0.35, r=0.75)
    return o.box(1.5, fill, o.side / 9, o.back.base, 2) + _emblem(o, o.side * 0.7)


@kind("gold/slate", "72x72")
def medal(o: Order) -> str:
    """The round icon button. Options: caption= is written across its foot, and margin= is left empty around it."""
    x, y = o.centre
    side = o.side - 2 * o.number("margin", 0)
    caption = o.options.get("caption", "")
    r = side / 2 - 2.5
    fill = svg.radial(mix(o.back.base, o.back.dark, 0.45), o.back.deep, cy=0.3, r=0.8)
    rim = svg.vertical("#f0d08a", TRIM, "#8a6428")
    return (
        svg.circle(x, y + 1, r + 1.4, alpha(INK, 0.55))
        + svg.circle(x, y, r - 0.5, fill, rim, max(2, side / 26))
        + (_captioned_emblem(o, caption) if caption else _emblem(o, side * 0.58))
    )


def _captioned_emblem(o: Order, caption: str) -> str:
    x, y = o.centre
    plate = svg.rect(4, o.h - 20, o.w - 8, 19, alpha(INK, 0.92), 9, TRIM, 1.2)
    words = svg.text(caption, x, o.h - 5.6, "Lato", 700, 14, "#efe6d2")
    return _emblem(o, o.side * 0.54, (x, y - o.side * 0.07)) + plate + words


@kind("white/red", "28x28")
def badge(o: Order) -> str:
    body = o.box(1.5, svg.vertical(o.back.base, o.back.dark), o.side / 2 - 1.5, o.back.light, 1.5)
    return body + _emblem(o, o.side * 0.62)


_SIGNS = {
    "cross": "M-9-9L9 9M9-9L-9 9",
    "plus": "M-11 0H11M0-11V11",
    "minus": "M-11 0H11",
    "tick": "M-11 1L-4 9L11-9",
    "left": "M4-11L-7 0L4 11",
    "right": "M-4-11L7 0L-4 11",
    "up": "M-11 4L0-7L11 4",
    "down": "M-11-4L0 7L11-4",
    "none": "",
}


@kind("white/slate", "48x48")
def sign(o: Order) -> str:
    """A plain stroke sign on a disc (the default), a box, or nothing: option on=."""
    grounds = {
        "disc": svg.circle(
            *o.centre, o.side / 2 - 2, svg.vertical(mix(o.back.base, o.back.dark, 0.6), o.back.dark), TRIM, 2.5
        ),
        "box": o.box(o.side * 0.12, o.back.deep, 7, o.back.base, 2),
        "nothing": "",
    }
    on = o.options.get("on", "disc")
    shape = choose(_SIGNS, o.subject, "sign")
    strokes = svg.path(shape, "none", alpha(INK, 0.5), 7) + svg.path(shape, "none", o.tone.light, 4.5)
    return choose(grounds, on, "ground") + svg.place(strokes, *o.centre, o.side / (32 if on == "nothing" else 50))


@kind("gold", "280x72")
def word(o: Order) -> str:
    return _lettering(o, o.subject, o.w, o.h, o.centre)


@kind("gold/red", "360x80")
def banner(o: Order) -> str:
    w, h, tail = o.w, o.h, o.h * 0.6
    end = svg.polygon(
        [(2, h * 0.26), (tail * 1.4, h * 0.26), (tail * 1.4, h - 2), (2, h - 2), (tail * 0.45, h * 0.62)],
        mix(o.back.dark, o.back.deep, 0.5),
        TRIM,
        2,
    )
    face = svg.rect(
        tail, 2, w - 2 * tail, h * 0.8, svg.vertical(mix(o.back.base, o.back.dark, 0.4), o.back.dark), 4, TRIM, 2.5
    )
    words = _lettering(o, o.subject, w - 2.4 * tail, h * 0.74, (w / 2, h * 0.42))
    return end + svg.place(end, w, 0, -1, scale_y=1) + face + words


@kind("gold/night", "128x48", (60, 6, 60, 6))
def band(o: Order) -> str:
    """A strip that fades out at both ends."""
    edge = svg.horizontal(*_fading(o.tone.base, 0, 0.9, 0))
    body = o.box(0, svg.horizontal(*_fading(o.back.deep, 0, 0.8, 0.88, 0.8, 0)))
    return body + svg.rect(0, 1, o.w, 1.5, edge) + svg.rect(0, o.h - 2.5, o.w, 1.5, edge)


@kind("gold", "256x7", (100, 2, 100, 2))
def divider(o: Order) -> str:
    return svg.rect(0, o.h / 2 - 0.75, o.w, 1.5, svg.horizontal(*_fading(o.tone.base, 0, 0.7, 0.7, 0.7, 0)))


@kind("gold", "48x48")
def flourish(o: Order) -> str:
    """The ornament of a top left corner."""
    curl = "M3 44V14Q3 3 14 3H44M9 30Q9 9 30 9"
    return svg.place(
        svg.path(curl, "none", alpha(o.tone.base, 0.55), 1.3) + svg.star(9, 9, 6, 2, 4, o.tone.base, 45),
        scale=o.side / 48,
    )


@kind("black", "16x24", 2)
def fade(o: Order) -> str:
    """Darkest at the top, or with flip=y at the bottom."""
    return o.box(0, svg.vertical(*_fading(o.tone.base, o.number("opacity", 0.6), 0)))


@kind("white", "8x8")
def fill(o: Order) -> str:
    return o.box(0, alpha(o.tone.base, o.number("opacity", 1)))


@kind("white", "64x64")
def disc(o: Order) -> str:
    return svg.ellipse(*o.centre, o.w / 2 - 0.5, o.h / 2 - 0.5, alpha(o.tone.base, o.number("opacity", 1)))


@kind("white", "4x4")
def empty(_: Order) -> str:
    return ""


@kind("gold", "96x96")
def glow(o: Order) -> str:
    strength = o.number("opacity", 1)
    stops = alpha(o.tone.light, strength), *_fading(o.tone.base, 0.6 * strength, 0.2 * strength, 0)
    return svg.ellipse(*o.centre, o.w / 2, o.h / 2, svg.radial(*stops))


@kind("black", "120x36")
def shadow(o: Order) -> str:
    return svg.ellipse(*o.centre, o.w / 2, o.h / 2, svg.radial(*_fading(o.tone.base, 0.55, 0.45, 0)))


@kind("gold", "96x96")
def ring(o: Order) -> str:
    clear = alpha(o.tone.base, 0)
    halo = svg.radial(
        (0.62, clear), (0.8, alpha(o.tone.base, 0.6)), (0.85, o.tone.light), (0.89, alpha(o.tone.base, 0.6)), (1, clear)
    )
    count = int(o.number("sparks", 0))
    sparks = "".join(svg.star(*svg.polar(42, 360 * i / count), 8, 1.8, 4, WHITE) for i in range(count))
    return svg.place(svg.circle(0, 0, 50, halo) + sparks, *o.centre, o.w / 100, scale_y=o.h / 100)


@kind("gold", "192x192")
def rays(o: Order) -> str:
    wedges = "".join(
        svg.polygon([o.centre, svg.polar(o.side, a - 7, o.centre), svg.polar(o.side, a + 7, o.centre)], WHITE)
        for a in range(0, 360, 30)
    )
    return svg.clipped(wedges, glow(o)) + svg.place(glow(o), o.w * 0.2, o.h * 0.2, 0.6)


@kind("gold", "48x48")
def spark(o: Order) -> str:
    return svg.place(glow(o), o.w * 0.15, o.h * 0.15, 0.7) + svg.star(
        *o.centre, o.side / 2, o.side / 14, 4, o.tone.light
    )


@kind("yellow", "128x256")
def beam(o: Order) -> str:
    """A shaft of light from the middle of the top edge."""
    light = svg.vertical(*_fading(o.tone.light, 0.16, 0.08, 0))
    x = o.w / 2
    return "".join(
        svg.polygon([(x - x * s / 6, 0), (x + x * s / 6, 0), (x + x * s, o.h), (x - x * s, o.h)], light)
        for s in (1, 0.86, 0.72, 0.58, 0.44, 0.3)
    )


@kind("white", "64x64")
def sheen(o: Order) -> str:
    """An upright soft stripe: a light-scan mask, or a rain drop."""
    return o.box(0, svg.horizontal(*_fading(o.tone.base, 0, o.number("opacity", 1), 0)))


@kind("white", "256x128")
def cloud(o: Order) -> str:
    """Puffs of the opacity that stack where they overlap; with veil=1 they melt into one veil of that opacity, a fog
    that whatever lies under its thickest part still shows through."""
    rng = random.Random(o.number("seed", 1))
    opacity = o.number("opacity", 0.8)
    veil = o.number("veil", 0) > 0
    puff = svg.radial(*_fading(o.tone.base, *((1 if veil else opacity) * s for s in (1, 0.75, 0))))
    puffs = "".join(
        svg.ellipse(
            o.w * rng.uniform(0.22, 0.78),
            o.h * rng.uniform(0.38, 0.62),
            o.w * rng.uniform(0.12, 0.21),
            o.h * rng.uniform(0.22, 0.36),
            puff,
        )
        for _ in range(16)
    )
    return svg.tag("g", puffs, opacity=opacity) if veil else puffs


@kind("gold", "960x640")
def backdrop(o: Order) -> str:
    """The subject is a land and a sky, as in "forest/dusk"; layers= picks some of far, back, ground and close."""
    land, _, sky = o.subject.partition("/")
    scale = o.h / scenery.HEIGHT
    layers = scenery.paint(land, sky or "dusk", round(o.w / scale), int(o.number("seed", 1)))
    names = o.options.get("layers", "+".join(layers)).split("+")
    return svg.place("".join(choose(layers, name, "layer") for name in names), scale=scale)


def _figure_named(name: str) -> figures.Figure:
    return choose({figure.name: figure for figure in figures.read(recipes.features())}, name, "figure")


@kind("gold", "256x256")
def figure(o: Order) -> str:
    """A member of the cast at full length."""
    art = _figure_named(o.subject).portrait()
    left, top, right, bottom = box_around(art.hull, 3)
    scale = min(o.w / (right - left), o.h / (bottom - top))
    return svg.place(art.markup, o.w / 2 - scale * (left + right) / 2, o.h - scale * bottom, scale)


@kind("gold/slate", "96x96")
def portrait(o: Order) -> str:
    """The head and shoulders of a member of the cast, on a medal, a tile or nothing: option on=."""
    member = _figure_named(o.subject)
    (x, y), span = member.face()
    scale = o.side / span
    art = svg.place(member.portrait().markup, o.w / 2 - scale * x, o.h / 2 - scale * y, scale)
    blank = replace(o, subject="")
    ground, opening = choose(
        {
            "medal": (medal(blank), svg.circle(*o.centre, o.side * 0.48 - 3, WHITE)),
            "tile": (tile(blank), o.box(2.5, WHITE, o.side / 10)),
            "nothing": ("", o.box(0, WHITE)),
        },
        o.options.get("on", "medal"),
        "ground",
    )
    return ground + svg.clipped(opening, art)


@kind("white", "128x128")
def drawing(o: Order) -> str:
    """An SVG file beside the recipe, without its XML declaration; its viewBox is fitted to the size."""
    try:
        return svg.tag("svg", (o.folder / o.subject).read_text(encoding="utf-8"), width=o.w, height=o.h)
    except OSError as error:
        raise ValueError(str(error)) from None
