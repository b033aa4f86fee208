"""Packs drawings onto pages, each of which is drawn from one SVG document."""

from dataclasses import dataclass, field

from . import plist, programs, svg
from .cache import Files

PAGE_SIDE = 2048
# Pixels between neighbours, so that linear sampling never mixes them.
_GAP = 2


@dataclass(frozen=True)
class Sprite:
    name: str
    w: int
    h: int
    body: str
    # For a trimmed sprite: its top left corner within the whole frame, and the size of that frame.
    offset: tuple[int, int] = (0, 0)
    size: tuple[int, int] | None = None

    def at(self, x: int, y: int) -> str:
        """A drawing that runs past its edge goes on into its half of the gap, so mirrored halves join unseen."""
        bleed = _GAP // 2
        content = svg.place(self.body, bleed - self.offset[0], bleed - self.offset[1])
        return svg.tag("svg", content, x=x - bleed, y=y - bleed, width=self.w + _GAP, height=self.h + _GAP)

    def document(self) -> str:
        return svg.document(self.w, self.h, self.at(0, 0))


@dataclass
class _Shelf:
    y: int
    h: int
    used: int = _GAP


@dataclass
class Page:
    width: int = PAGE_SIDE
    placed: list[tuple[Sprite, int, int]] = field(default_factory=list)
    _shelves: list[_Shelf] = field(default_factory=list)

    def _bottom(self) -> int:
        return self._shelves[-1].y + self._shelves[-1].h + _GAP if self._shelves else _GAP

    def _shelf_for(self, sprite: Sprite) -> _Shelf | None:
        roomy = [s for s in self._shelves if sprite.h <= s.h and s.used + sprite.w + _GAP <= self.width]
        if roomy:
            return min(roomy, key=lambda shelf: shelf.h)
        if self._bottom() + sprite.h + _GAP > PAGE_SIDE or sprite.w + 2 * _GAP > self.width:
            return None
        self._shelves.append(_Shelf(self._bottom(), sprite.h))
        return self._shelves[-1]

    def fill(self, sprites: list[Sprite]) -> list[Sprite]:
        """Places as many as fit, tallest first, and returns the rest."""
        rest = []
        for sprite in sorted(sprites, key=lambda sprite: -sprite.h):
            if shelf := self._shelf_for(sprite):
                self.placed.append((sprite, shelf.used, shelf.y))
                shelf.used += sprite.w + _GAP
            else:
                rest.append(sprite)
        return rest

    def document(self, ground: str | None = None) -> str:
        w, h = max((shelf.used for shelf in self._shelves), default=_GAP), self._bottom()
        body = "".join(sprite.at(x, y) for sprite, x, y in self.placed)
        return svg.document(w, h, (svg.rect(0, 0, w, h, ground) if ground else "") + body)

    def files(self, base: str) -> Files:
        frames = {}
        for sprite, x, y in self.placed:
            frame = frames[sprite.name] = {"rect": f"{x},{y},{sprite.w},{sprite.h}"}
            if sprite.size:
                frame.update(offset="{},{}".format(*sprite.offset), size="{},{}".format(*sprite.size))
        return {f"{base}.plist": plist.dumps({"frames": frames})} | programs.picture_files(
            f"{base}.qmimg", self.document()
        )
