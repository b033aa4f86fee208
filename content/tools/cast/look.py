"""What a line of figures.txt says about a figure's appearance."""

from dataclasses import dataclass, fields
from typing import NamedTuple

from ..svg import Point
from .art import Art

_COLOURS = ("skin", "hair", "eyes", "cloth", "legs", "leather", "trim", "metal", "cape", "shield")


@dataclass(frozen=True)
class Look:
    skin: str = "#f2c29b"
    hair: str = "#6b4226"
    eyes: str = "#3a6ea8"
    cloth: str = "#4a6fa5"
    legs: str = "#3a3850"
    leather: str = "#7a5232"
    trim: str = "#e0ac4c"
    metal: str = "#c3ccd8"
    # Worn only when given a colour.
    cape: str = ""
    shield: str = ""
    # Lists of parts, joined by "+".
    head: str = "short"
    wear: str = "tunic"
    weapon: str = ""
    scale: float = 1.0
    bulk: float = 1.0
    head_scale: float = 1.0

    @staticmethod
    def parse(options: dict[str, str]) -> "Look":
        types = {field.name: field.type for field in fields(Look)}
        if unknown := options.keys() - types.keys():
            raise ValueError(f"unknown option '{min(unknown)}'; there are: {', '.join(types)}")
        return Look(**{name: f"#{text}" if name in _COLOURS else types[name](text) for name, text in options.items()})


class Body(NamedTuple):
    """A figure in one pose, before the pose's roll and lift."""

    art: Art
    # The points that a blow must reach to land.
    core: tuple[Point, ...]
    face: Point
    # Where a weapon is held, and the foremost point of an unarmed blow.
    hand: Point
    front: Point
    # The share of the pose's roll that suits this build.
    rolls: float = 1.0
