"""Turns every feature's pictures.txt into atlases, loose pictures and the nine-patch table."""

import re
from collections import defaultdict
from dataclasses import dataclass
from functools import partial
from pathlib import Path
from xml.sax.saxutils import quoteattr

from . import programs, recipes, seascape, svg  # noqa: F401 (seascape enters its kinds)
from .atlas import Page, Sprite
from .cache import Files
from .errors import ContentError
from .kinds import KINDS, Borders, Order
from .palette import PANEL_BOTTOM, tone

_COLUMNS = ("path", "kind", "subject", "colour", "size")
_EXTENSIONS = (".png", ".jpg", ".jrgb", ".qmimg", ".qmjpg")

# One atlas overflows into the next. Only the first is loaded before the sign-in.
_COMMON_ATLASES = ("guiplist/qmgui1", "guiplist/qmgui2", "guiplist/qmgui3")
# The other atlases that the game loads by name, by the start of their pictures' paths.
_OWN_ATLASES = {
    "qmgui/login/": "guiplist/login",
    "qmgui/start/": "guiplist/start",
    "qmgui/guild/build": "guiplist/guild",
    "icon/res_emotion/": "icon/res_emotion",
}
_COMMON, _LOOSE = "common", "none"
_LARGEST_PACKED_AREA = 200 * 200
# Opaque to the edge and stretched far, where an atlas's clear gap would show.
_LOOSE_KINDS = ("fill", "sheen")


@dataclass(frozen=True)
class _Picture:
    sprite: Sprite
    atlas: str
    centre: tuple[int, int, int, int] | None
    feature: str


def _size(text: str) -> tuple[int, int]:
    if not (match := re.fullmatch(r"([1-9]\d*)(?:x([1-9]\d*))?", text)):
        raise ValueError(f"the size '{text}' is neither N nor WxH")
    return int(match[1]), int(match[2] or match[1])


def _order(recipe: recipes.Recipe, colours: str, size: str) -> Order:
    default_front, _, default_back = colours.partition("/")
    front, _, back = recipe["colour"].partition("/")
    tones = tone(front or default_front), tone(back or default_back or "night")
    return Order(*_size(recipe["size"] or size), recipe["subject"], *tones, recipe.options, recipe.source.parent)


def _oriented(body: str, order: Order) -> str:
    flip = order.options.get("flip", "")
    if not flip and "turn" not in order.options:
        return body
    x, y = order.centre
    scale_x, scale_y = (-1 if axis in flip else 1 for axis in "xy")
    return svg.place(svg.place(body, -x, -y), x, y, scale_x, order.number("turn", 0), scale_y)


def _stretched_centre(order: Order, borders: Borders | None) -> tuple[int, int, int, int] | None:
    if "borders" in order.options:
        borders = tuple(int(value) for value in order.options["borders"].split(","))
    if not borders:
        return None
    left, top, right, bottom = borders
    left, right = (min(side, (order.w - 1) // 2) if left + right >= order.w else side for side in (left, right))
    top, bottom = (min(side, (order.h - 1) // 2) if top + bottom >= order.h else side for side in (top, bottom))
    return left, top, order.w - left - right, order.h - top - bottom


def _atlas_for(recipe: recipes.Recipe, order: Order) -> str:
    path = recipe["path"]
    if "atlas" in recipe.options:
        return recipe.options["atlas"]
    if order.w * order.h > _LARGEST_PACKED_AREA or recipe["kind"] in _LOOSE_KINDS or not path.endswith(".png"):
        return _LOOSE
    own = (atlas for prefix, atlas in _OWN_ATLASES.items() if path.startswith(prefix))
    return next(own, _COMMON if path.startswith("qmgui/") else _LOOSE)


def _draw(recipe: recipes.Recipe) -> _Picture:
    with recipe.blamed():
        if not recipe["path"].endswith(_EXTENSIONS):
            raise ValueError(f"a picture's path ends in one of {' '.join(_EXTENSIONS)}")
        kind = recipes.choose(KINDS, recipe["kind"], "kind")
        order = _order(recipe, kind.colours, kind.size)
        sprite = Sprite(recipe["path"], order.w, order.h, _oriented(kind.draw(order), order))
        centre = _stretched_centre(order, kind.borders)
        return _Picture(sprite, _atlas_for(recipe, order), centre, recipe.source.parent.name)


def _draw_all(features: list[Path]) -> list[_Picture]:
    return [_draw(recipe) for recipe in recipes.read(features, "pictures.txt", _COLUMNS)]


def _pack(pictures: list[_Picture]) -> dict[str, Page]:
    pages = defaultdict(Page, {name: Page() for name in (*_COMMON_ATLASES, *_OWN_ATLASES.values())})
    groups = defaultdict(list)
    for picture in pictures:
        is_theme = picture.feature == "theme" and picture.atlas == _COMMON
        groups[_COMMON_ATLASES[0] if is_theme else picture.atlas].append(picture.sprite)
    groups.pop(_LOOSE, None)
    rest = groups.pop(_COMMON, [])
    for name, sprites in groups.items():
        if left := pages[name].fill(sprites):
            raise ContentError(f"the atlas {name} has no room for {left[0].name}")
    for name in _COMMON_ATLASES:
        rest = pages[name].fill(rest)
    if rest:
        raise ContentError(f"the interface atlases have no room for {rest[0].name}")
    return pages


def _nine_patch_table(pictures: list[_Picture]) -> bytes:
    rows = (
        f'  <patch path={quoteattr(picture.sprite.name)} rect="{",".join(map(str, picture.centre))}"/>\n'
        for picture in pictures
        if picture.centre
    )
    return f"<patches>\n{''.join(rows)}</patches>\n".encode()


def build(features: list[Path]) -> Files:
    pictures = _draw_all(features)
    jobs = [partial(page.files, name) for name, page in _pack(pictures).items()]
    jobs += [
        partial(programs.picture_files, picture.sprite.name, picture.sprite.document())
        for picture in pictures
        if picture.atlas == _LOOSE
    ]
    return programs.in_parallel(jobs) | {"nine_patch_params.xml": _nine_patch_table(pictures)}


def contact_sheet(feature: Path) -> bytes:
    """One PNG with as many of a feature's pictures as fit."""
    sprites = [picture.sprite for picture in _draw_all([feature])]
    page = Page(width=max([1100] + [sprite.w + 8 for sprite in sprites]))
    page.fill(sprites)
    return programs.picture_files("sheet.png", page.document(PANEL_BOTTOM))["sheet.png"]
