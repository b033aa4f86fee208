"""Turns scenes.txt into the picture strips of the world's screens and the rows of the scene table."""

from collections.abc import Iterator
from functools import partial
from pathlib import Path

from . import plist, programs, recipes, scenery, svg
from .cache import Files

_COLUMNS = ("id", "land", "sky", "width")
_STRIPS = {"far": "farStrip", "back": "backStrip", "ground": "mapStrip", "close": "closeStrip"}
# The game enlarges strips by this much, and takes a twentieth of the screen's width off the map's.
_MAP_SCALE = 1.4
_MAP_MARGIN = 48


def _page(recipe: recipes.Recipe, layer: str) -> str:
    return f"map/{recipe['id']}/{layer}"


def _strip(page: str, width: int, height: int, art: str) -> Files:
    """A picture that is also an atlas of one frame, since the scene loader only knows atlases."""
    document = svg.document(width, height, svg.place(art, 0, height - scenery.HEIGHT))
    frames = {f"{page}.png": {"rect": f"0,0,{width},{height}"}}
    return programs.picture_files(f"{page}.png", document) | {f"{page}.plist": plist.dumps({"frames": frames})}


def build(features: list[Path]) -> Files:
    jobs = []
    for recipe in recipes.read(features, "scenes.txt", _COLUMNS):
        with recipe.blamed():
            width = round((int(recipe["width"]) + _MAP_MARGIN) / _MAP_SCALE)
            for layer, art in scenery.paint(recipe["land"], recipe["sky"], width, int(recipe["id"])).items():
                height = scenery.CLOSE_HEIGHT if layer == "close" else scenery.HEIGHT
                jobs.append(partial(_strip, _page(recipe, layer), width, height, art))
    return programs.in_parallel(jobs)


def rows(features: list[Path]) -> Iterator[dict]:
    """A line's options are further columns of its row."""
    for recipe in recipes.read(features, "scenes.txt", _COLUMNS):
        pages = {column: _page(recipe, layer) for layer, column in _STRIPS.items()}
        strips = {column: {"pictures": f"{page}.png", "preload": page} for column, page in pages.items()}
        yield {"id": recipe["id"]} | strips | recipe.options
