"""Small builders for SVG text.

Gradients and clips are named after their content and collected by `document`, so that any number of
drawings can share a page. Nothing here uses filters or group opacity: each costs a page-sized buffer.
"""

import math
import re
from collections.abc import Iterable, Sequence
from html import escape

from .cache import digest

Point = tuple[float, float]

_definitions: dict[str, str] = {}


def number(value: float) -> str:
    return f"{round(value, 3) + 0:g}"


def tag(name: str, content: str = "", **attributes) -> str:
    """An element; "_" in an attribute's name stands for "-", and None leaves the attribute out."""
    text = "".join(
        f' {key.replace("_", "-")}="{value if isinstance(value, str) else number(value)}"'
        for key, value in attributes.items()
        if value is not None
    )
    return f"<{name}{text}>{content}</{name}>" if content else f"<{name}{text}/>"


def _define(name: str, content: str, **attributes) -> str:
    key = "d" + digest(name, content, repr(attributes))[:10]
    _definitions[key] = tag(name, content, id=key, **attributes)
    return f"url(#{key})"


def _stops(stops: Sequence) -> str:
    """Each stop is a colour, spread evenly, or a pair of offset and colour."""
    placed = (stop if isinstance(stop, tuple) else (i / (len(stops) - 1), stop) for i, stop in enumerate(stops))
    return "".join(tag("stop", offset=offset, stop_color=colour) for offset, colour in placed)


def vertical(*stops) -> str:
    return _define("linearGradient", _stops(stops), x2=0, y2=1)


def horizontal(*stops) -> str:
    return _define("linearGradient", _stops(stops))


def radial(*stops, cx: float = 0.5, cy: float = 0.5, r: float = 0.5) -> str:
    return _define("radialGradient", _stops(stops), cx=cx, cy=cy, r=r)


def clipped(shape: str, content: str) -> str:
    return tag("g", content, clip_path=_define("clipPath", shape))


def _paint(fill: str, stroke: str | None, width: float) -> dict:
    return {"fill": fill, "stroke": stroke, "stroke_width": width if stroke else None}


def rect(x, y, w, h, fill="none", radius=0.0, stroke=None, width=1.0) -> str:
    return tag("rect", x=x, y=y, width=w, height=h, rx=radius or None, **_paint(fill, stroke, width))


def ellipse(x, y, rx, ry, fill="none", stroke=None, width=1.0) -> str:
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, **_paint(fill, stroke, width))


def circle(x, y, r, fill="none", stroke=None, width=1.0) -> str:
    return ellipse(x, y, r, r, fill, stroke, width)


def path(d: str, fill="none", stroke=None, width=1.0) -> str:
    return tag("path", d=d, **_paint(fill, stroke, width))


def _through(points: Iterable[Point]) -> str:
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


def polygon(points: Iterable[Point], fill="none", stroke=None, width=1.0) -> str:
    return path(_through(points) + "Z", fill, stroke, width)


def line(points: Iterable[Point], stroke: str, width: float) -> str:
    return path(_through(points), "none", stroke, width)


def polar(radius: float, degrees: float, centre: Point = (0, 0)) -> Point:
    angle = math.radians(degrees)
    return centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)


def star(x, y, outer, inner, points: int, fill: str, turn: float = -90) -> str:
    corners = (polar(inner if i % 2 else outer, turn + 180 * i / points, (x, y)) for i in range(2 * points))
    return polygon(corners, fill)


def place(content: str, x=0.0, y=0.0, scale=1.0, turn=0.0, scale_y: float | None = None) -> str:
    steps = [f"translate({number(x)} {number(y)})"]
    if turn:
        steps.append(f"rotate({number(turn)})")
    if scale != 1 or scale_y is not None:
        steps.append(f"scale({number(scale)} {number(scale if scale_y is None else scale_y)})")
    return tag("g", content, transform=" ".join(steps))


def text(words: str, x, y, family: str, weight: int, size, fill, stroke=None, width=1.0, anchor="middle") -> str:
    font = {"font_family": family, "font_weight": weight, "font_size": size, "text_anchor": anchor}
    return tag("text", escape(words), x=x, y=y, paint_order="stroke", **font, **_paint(fill, stroke, width))


def document(width: int, height: int, body: str) -> str:
    used = sorted(set(re.findall(r"url\(#(d[0-9a-f]{10})\)", body)))
    definitions = tag("defs", "".join(_definitions[key] for key in used))
    rounded = {"stroke_linejoin": "round", "stroke_linecap": "round"}
    return tag("svg", definitions + body, xmlns="http://www.w3.org/2000/svg", width=width, height=height, **rounded)
