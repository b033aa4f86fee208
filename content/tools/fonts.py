"""Turns fonts.txt into TrueType files and bitmap fonts."""

import math
from pathlib import Path, PurePosixPath

from . import lining, programs, recipes
from .atlas import Page, Sprite
from .cache import Files
from .package import merge
from .palette import Tone, tone
from .typefaces import FACES, Typeface, outline_width

_COLUMNS = ("path", "face", "colour", "size", "characters")
_DIGITS = "0123456789 +-.,:/%x"
_PRINTABLE = "".join(map(chr, range(32, 127)))
_PAGE_WIDTH = 512
_FIGURES = {"own": lambda font: font, "lining": lining.with_lining_figures}


def _bitmap_font(path: PurePosixPath, face: Typeface, colour: Tone, size: int, characters: str) -> Files:
    pad = math.ceil(outline_width(size))
    line_height = round(size * 1.2)
    page = Page(_PAGE_WIDTH)
    page.fill(
        [
            Sprite(
                c,
                math.ceil(face.measure(c, size)) + 2 * pad,
                line_height + pad,
                face.emboss(c, pad, round(size * 0.95), size, colour, "start"),
            )
            for c in characters
        ]
    )
    picture = path.with_suffix(".png")
    lines = [f"common lineHeight={line_height}", f'page id=0 file="{picture.name}"']
    lines += [
        f"char id={ord(glyph.name)} x={x} y={y} width={glyph.w} height={glyph.h} xoffset={-pad} yoffset=0"
        f" xadvance={glyph.w - 2 * pad}"
        for glyph, x, y in page.placed
    ]
    return {str(path): "\n".join(lines + [""]).encode()} | programs.picture_files(str(picture), page.document())


def _font(recipe: recipes.Recipe) -> Files:
    with recipe.blamed():
        face = recipes.choose(FACES, recipe["face"], "typeface")
        path = PurePosixPath(recipe["path"])
        if path.suffix == ".ttf":
            figures = recipes.choose(_FIGURES, recipe.options.get("figures", "own"), "figures")
            return {str(path): figures(face.data)}
        characters = {"": _DIGITS, "all": _PRINTABLE}.get(recipe["characters"], recipe["characters"])
        return _bitmap_font(path, face, tone(recipe["colour"]), int(recipe["size"]), characters)


def build(features: list[Path]) -> Files:
    return merge([_font(recipe) for recipe in recipes.read(features, "fonts.txt", _COLUMNS)])
