"""Weapons, drawn from the hand along +x. They lie over the figure, so the grip leaves a gap for the fist."""

from dataclasses import dataclass

from .. import svg
from ..palette import alpha
from .art import Art, ball, dot, light, patch, rod, shade, solid, stroke

_WOOD = "#7a5232"
_BRASS = "#e0ac4c"


@dataclass(frozen=True)
class Weapon:
    art: Art
    # The tip or muzzle.
    tip: svg.Point
    trail: str


def _haft(behind: int, ahead: int, width: float = 4.5) -> Art:
    return rod(f"M{-behind} 0L-11 0", _WOOD, width) + rod(f"M11 0L{ahead} 0", _WOOD, width)


def _sword(metal: str) -> Weapon:
    blade = solid("M14 -7L88 -8.5L108 0L88 8.5L14 7Z", metal) + patch("M16 -5.6L88 -7L104 0L16 0Z", light(metal, 0.55))
    guard = solid("M9 -6L6 -17L13 -19L18 -7L23 0L18 7L13 19L6 17L9 6Z", _BRASS) + dot(14, 0, 3, "#d8403c")
    return Weapon(ball(-13, 0, 4.5, _BRASS) + blade + stroke("M26 0L84 0", shade(metal), 1.4) + guard, (108, 0), metal)


def _hammer(metal: str) -> Weapon:
    head = solid("M58 -24L88 -24L85 -11L85 11L88 24L58 24L61 11L61 -11Z", metal)
    bands = solid("M59 -8L87 -8L87 8L59 8Z", _BRASS) + stroke("M63 -19L83 -19", light(metal, 0.6), 2.5)
    spike = solid("M86 -5L100 0L86 5Z", metal)
    return Weapon(_haft(20, 62, 5) + ball(-21, 0, 4, _BRASS) + spike + head + bands, (100, 0), metal)


def _pistol(metal: str) -> Weapon:
    stock = solid("M-9 -7Q-6 -16 6 -16L40 -13L40 -5L10 -4L7 -8Z", _WOOD) + ball(-4, 11, 4, _BRASS)
    barrel = solid("M8 -19L52 -18L64 -22L64 -5L52 -9L8 -9Z", metal) + stroke("M14 -16L50 -15.5", light(metal, 0.7), 1.6)
    fittings = rod("M34 -18L34 -6", _BRASS, 3) + rod("M2 -17L-3 -23", _BRASS, 2.5) + ball(12, -12, 6, _BRASS)
    return Weapon(stock + barrel + fittings, (66, -13), metal)


def _axe(metal: str) -> Weapon:
    bit = solid("M66 4Q60 22 48 30Q76 50 104 28Q90 20 86 4L86 -5L78 -24L66 -5Z", metal)
    return Weapon(_haft(24, 94, 5) + bit + stroke("M56 30Q76 43 97 28", light(metal, 0.7), 2.5), (102, 0), metal)


def _club(metal: str) -> Weapon:
    spikes = solid("M48 -8L54 -22L60 -9L70 -10L78 -22L80 -6L80 6L72 23L66 10L58 9L50 20L46 6Z", metal)
    return Weapon(_haft(14, 20) + spikes + solid("M12 -4L70 -13Q90 0 70 13L12 4Z", _WOOD), (84, 0), metal)


def _staff(gem: str) -> Weapon:
    halo = dot(88, 0, 26, svg.radial(alpha(gem, 0.7), alpha(gem, 0)))
    claw = rod("M96 -12Q76 -18 72 0Q76 18 96 12", _WOOD, 3)
    return Weapon(_haft(70, 72, 4) + halo + claw + ball(88, 0, 8, gem) + dot(90, 2, 3, "#ffffff"), (90, 0), gem)


def _spear(metal: str) -> Weapon:
    return Weapon(
        _haft(84, 96, 3.5) + solid("M92 0L102 -8L130 0L102 8Z", metal) + ball(92, 0, 4, _BRASS), (130, 0), metal
    )


WEAPONS = {
    "sword": _sword,
    "hammer": _hammer,
    "pistol": _pistol,
    "axe": _axe,
    "club": _club,
    "staff": _staff,
    "spear": _spear,
}
