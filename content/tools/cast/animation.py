"""Animations on their way into atlas pages and the frame data."""

import math
from collections import defaultdict
from dataclasses import dataclass
from functools import partial

from .. import programs
from ..atlas import PAGE_SIDE, Page, Sprite
from ..cache import Files
from ..errors import ContentError
from .art import Box


@dataclass(frozen=True)
class Canvas:
    """The untrimmed frame, and the place in it (from the top left) of the drawing's origin."""

    w: int
    h: int
    x: int
    y: int

    def sprite(self, name: str, markup: str, extent: Box) -> Sprite:
        left, top = max(0, math.floor(self.x + extent[0])), max(0, math.floor(self.y + extent[1]))
        right, bottom = min(self.w, math.ceil(self.x + extent[2])), min(self.h, math.ceil(self.y + extent[3]))
        body = f'<g transform="translate({self.x} {self.y})">{markup}</g>'
        return Sprite(name, right - left, bottom - top, body, (left, top), (self.w, self.h))

    def rect(self, box: Box) -> str:
        """Frame data counts from the bottom left."""
        left, top, right, bottom = map(round, box)
        return f'<rect x="{self.x + left}" y="{self.h - self.y - bottom}" w="{right - left}" h="{bottom - top}"/>'


@dataclass(frozen=True)
class Cel:
    markup: str
    extent: Box
    seconds: float
    step: int = 0
    hit: Box | None = None
    attack: Box | None = None


@dataclass(frozen=True)
class Animation:
    id: int
    page: str
    canvas: Canvas
    cels: list[Cel]
    loops: bool = False
    # How far in depth, either way, its blows reach.
    depth: int = 40


def _frame_element(animation: Animation, cel: Cel, name: str) -> str:
    boxes = "".join(
        f"<{kind}>{animation.canvas.rect(box)}</{kind}>"
        for kind, box in (("hit", cel.hit), ("attack", cel.attack))
        if box
    )
    depth = animation.depth if cel.attack else 20
    return (
        f'    <frame name="{name}" time="{cel.seconds:.3g}" x_offset="{cel.step}" in="{depth}" out="{depth}">'
        f"{boxes}</frame>\n"
    )


def _page_files(name: str, sprites: list[Sprite]) -> Files:
    square = math.sqrt(sum(sprite.w * sprite.h for sprite in sprites))
    page = Page(width=min(PAGE_SIDE, int(square) + max(sprite.w for sprite in sprites)))
    if page.fill(sprites):
        raise ContentError(f"the frames of {name} do not fit on one page: make them smaller")
    return page.files(name)


def files(frame_data: str, animations: list[Animation]) -> Files:
    """The frame data file and the pages. Equal cels of one page are drawn once."""
    pages: dict[str, dict[str, Sprite]] = defaultdict(dict)
    elements = []
    for animation in animations:
        sprites = pages[animation.page]
        elements.append(f'  <id name="{animation.id}" loop="{animation.loops:d}" linear="1">\n')
        for cel in animation.cels:
            if cel.markup not in sprites:
                name = f"{animation.page}_{len(sprites):03}.png"
                sprites[cel.markup] = animation.canvas.sprite(name, cel.markup, cel.extent)
            elements.append(_frame_element(animation, cel, sprites[cel.markup].name))
        elements.append("  </id>\n")
    drawn = programs.in_parallel(partial(_page_files, name, list(sprites.values())) for name, sprites in pages.items())
    return drawn | {frame_data: f"<frames>\n{''.join(elements)}</frames>\n".encode()}
