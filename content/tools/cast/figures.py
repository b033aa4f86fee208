"""Turns figures.txt into posed frames, their boxes, and the rows of the action and weapon tables."""

from collections.abc import Callable, Iterator
from dataclasses import dataclass
from functools import cache as memoised
from pathlib import Path

from .. import recipes, svg
from ..cache import Files
from ..palette import WHITE, alpha
from . import animation, biped, creatures
from .animation import Animation, Canvas, Cel
from .art import NOTHING, Art, Box, box_around, dot, light, patch, through
from .look import Body, Look
from .moves import MOVE_SETS
from .poses import Frame, Move, Pose, Strike
from .weapons import WEAPONS, Weapon

_COLUMNS = ("name", "base", "rig", "moves")
_RIGS = {"biped": biped.draw} | {
    rig.__name__: rig
    for rig in (
        creatures.wolf,
        creatures.slime,
        creatures.bat,
        creatures.drake,
        creatures.barrel,
        creatures.spikes,
        creatures.burner,
    )
}
# The game anchors figures at (0.5, 0.05) and places shadows and marks for a frame of this size.
_CANVAS = Canvas(960, 480, 480, 456)
_SOUNDS = {"": 0, "swing": 1101, "shot": 1102, "magic": 1103}

CAREERS = (1, 2, 5)
_WEAPON_STEP = 10_000
_COSTUME_STEP = 10_000_000
# The metal of the heroes' drawn weapons, and for each weapon number the drawing and its hue shift in degrees.
_WEAPON_METALS = {1: "#c3ccd8", 2: "#62c4f5"}
_HERO_WEAPONS = {1: (1, 0), 2: (2, 0), 3: (2, 75), 4: (2, 190)}

_HIT_MARGIN = 20
_SHOT_RANGE = 360
_QUAKE_RANGE = 150
# Blows reach at least this near to the ground, so that they find the smallest monster.
_LOWEST_BLOW = -45
_REACH_BEHIND = -50
_TRAIL_STEPS = 12


@memoised
def _moves(name: str) -> dict[int, Move]:
    return recipes.choose(MOVE_SETS, name, "set of moves")()


@dataclass(frozen=True)
class Figure:
    name: str
    base: int
    costume: int
    rig: Callable[[Look, Pose], Body]
    moves: dict[int, Move]
    look: Look
    recipe: recipes.Recipe

    @property
    def is_hero(self) -> bool:
        """A hero's weapon is a layer of its own, which every costume of the career shares."""
        return self.base in CAREERS

    def action_id(self, number: int) -> int:
        return self.costume * _COSTUME_STEP + self.base * 100 + number

    def _sheet(self, number: int) -> str:
        if self.look.scale > 1.2:
            return str(number)
        if not self.is_hero:
            return "all"
        return "town" if number in (1, 2, 6) else "hurt" if number <= 10 else "blows" if number <= 20 else "skills"

    def page(self, number: int) -> str:
        return f"action/{self.name}/{self._sheet(number)}"

    def weapon_page(self, drawing: int, number: int) -> str:
        return f"weapon/{self.base}_{drawing}/{self._sheet(number)}"

    def weapon_animation(self, drawing: int, number: int) -> int:
        return drawing * _WEAPON_STEP + self.base * 100 + number

    def weapon(self, metal: str = "") -> Weapon | None:
        name = self.look.weapon
        return recipes.choose(WEAPONS, name, "weapon")(metal or self.look.metal) if name else None

    def face(self) -> tuple[svg.Point, float]:
        """The centre and the side of the square that a head-and-shoulders picture shows."""
        posed = _Posed(self, self.moves[1].frames[0].pose)
        return posed.points(posed.body.face)[0], 100 * self.look.scale * self.look.head_scale

    def portrait(self) -> Art:
        pose = self.moves[1].frames[0].pose
        posed = _Posed(self, pose)
        return posed.figure() + posed.weapon(self.weapon())


class _Posed:
    """A figure in one pose, with everything in the frame's own units."""

    def __init__(self, figure: Figure, pose: Pose):
        self.pose, self.scale = pose, figure.look.scale
        self.body = figure.rig(figure.look, pose)

    def _placed(self, art: Art) -> Art:
        (x, y), pose = self.pose.hip, self.pose
        return art.at((-x, -y)).at((x, y - pose.lift), pose.roll * self.body.rolls).at(scale=self.scale)

    def points(self, *points: svg.Point) -> tuple[svg.Point, ...]:
        return self._placed(Art(" ", points)).hull

    def along(self, weapon: Weapon, share: float) -> svg.Point:
        point = Art(" ", ((weapon.tip[0] * share, weapon.tip[1]),))
        return self._placed(point.at(self.body.hand, self.pose.weapon)).hull[0]

    def figure(self) -> Art:
        return self._placed(self.body.art)

    def weapon(self, weapon: Weapon | None) -> Art:
        return self._placed(weapon.art.at(self.body.hand, self.pose.weapon)) if weapon else NOTHING

    def hit_box(self) -> Box | None:
        return box_around(self.points(*self.body.core), _HIT_MARGIN * self.scale) if self.body.core else None


def _above_ground(point: svg.Point) -> svg.Point:
    """Flattens a low arc, which then reads as sweeping past the figure's side."""
    x, y = point
    return x, min(y, -30 + (y + 30) * 0.35)


def _trail(sweep: list[_Posed], weapon: Weapon) -> Art:
    """A crescent behind the tip, widest at the weapon."""
    if abs(sweep[-1].pose.weapon - sweep[0].pose.weapon) < 30:
        return NOTHING

    def crescent(width: float, colour: str) -> Art:
        outer = [posed.along(weapon, 1.04) for posed in sweep]
        inner = [posed.along(weapon, 1.04 - width * i / _TRAIL_STEPS) for i, posed in enumerate(sweep)]
        return patch(through(*map(_above_ground, outer + inner[::-1])) + "Z", colour)

    return crescent(0.7, alpha(light(weapon.trail, 0.2), 0.4)) + crescent(0.28, alpha(WHITE, 0.85))


def _flash(posed: _Posed, weapon: Weapon) -> Art:
    halo = dot(10, 0, 30, svg.radial(alpha("#ffdf80", 0.9), alpha("#f9a23c", 0)))
    flare = patch("M-4 0L8 -7L10 -20L18 -7L52 0L18 7L10 20L8 7Z", "#fff6d0")
    return (halo + flare).at(posed.along(weapon, 1), posed.pose.weapon, posed.scale)


def _attack_box(strike: Strike, sweep: list[_Posed], weapon: Weapon | None) -> Box | None:
    now = sweep[-1]
    if strike is Strike.LAUNCH:
        return None
    points = list(now.points(now.body.hand, now.body.front))
    if strike is Strike.SHOT:
        points.append(svg.polar(_SHOT_RANGE, now.pose.weapon, now.along(weapon, 1)))
    elif weapon:
        points += [posed.along(weapon, 1) for posed in sweep]
    if strike is Strike.QUAKE:
        points += [(side * _QUAKE_RANGE * now.scale, 0) for side in (-1, 1)]
    left, top, right, bottom = box_around(points, 16)
    return left if strike is Strike.QUAKE else max(left, _REACH_BEHIND), top, right, max(bottom, _LOWEST_BLOW)


def _cels(figure: Figure, move: Move, weapon: Weapon | None, body: bool, armed: bool) -> Iterator[Cel]:
    before: Frame = move.frames[0]
    for frame in move.frames:
        posed = _Posed(figure, frame.pose)
        sweep = [posed]
        if frame.strike in (Strike.SWING, Strike.QUAKE):
            sweep[:0] = (_Posed(figure, before.pose.towards(frame.pose, i / _TRAIL_STEPS)) for i in range(_TRAIL_STEPS))
        art = posed.figure() if body else NOTHING
        if armed and weapon:
            art += _trail(sweep, weapon) + posed.weapon(weapon)
            art += _flash(posed, weapon) if frame.strike in (Strike.SHOT, Strike.LAUNCH) else NOTHING
        attack = _attack_box(frame.strike, sweep, weapon) if frame.strike else None
        boxes = (frame.step, posed.hit_box(), attack) if body else ()
        yield Cel(art.markup, box_around(art.hull, 3 * posed.scale), frame.seconds, *boxes)
        before = frame


def animations(figure: Figure) -> Iterator[Animation]:
    for number, move in figure.moves.items():
        cels = list(_cels(figure, move, figure.weapon(), body=True, armed=not figure.is_hero))
        yield Animation(figure.action_id(number), figure.page(number), _CANVAS, cels, move.loops)
        if figure.is_hero and not figure.costume:
            for drawing, metal in _WEAPON_METALS.items():
                cels = list(_cels(figure, move, figure.weapon(metal), body=False, armed=True))
                page = figure.weapon_page(drawing, number)
                yield Animation(figure.weapon_animation(drawing, number), page, _CANVAS, cels, move.loops)


def _figure(recipe: recipes.Recipe) -> Figure:
    with recipe.blamed():
        base, _, costume = recipe["base"].partition("/")
        if not 0 < int(base) < 100:
            raise ValueError("an action base lies between 1 and 99")
        rig = recipes.choose(_RIGS, recipe["rig"], "rig")
        return Figure(
            recipe["name"],
            int(base),
            int(costume or 0),
            rig,
            _moves(recipe["moves"]),
            Look.parse(recipe.options),
            recipe,
        )


def read(features: list[Path]) -> list[Figure]:
    return [_figure(recipe) for recipe in recipes.read(features, "figures.txt", _COLUMNS)]


def build(features: list[Path]) -> Files:
    everything = []
    for figure in read(features):
        with figure.recipe.blamed():
            everything += animations(figure)
    return animation.files("csv/frame_action.xml", everything)


def action_rows(features: list[Path]) -> Iterator[dict]:
    for figure in read(features):
        for number, move in figure.moves.items():
            action = figure.action_id(number)
            yield {"id": action, "animId": action, "resource": figure.page(number), "soundId": _SOUNDS[move.sound]}


def weapon_rows(features: list[Path]) -> Iterator[dict]:
    for figure in (figure for figure in read(features) if figure.is_hero):
        for number in figure.moves:
            for weapon, (drawing, hue) in _HERO_WEAPONS.items():
                yield {
                    "id": weapon * _WEAPON_STEP + figure.action_id(number),
                    "animId": figure.weapon_animation(drawing, number),
                    "resource": figure.weapon_page(drawing, number),
                    "hueShift": hue,
                }


def describe(figure: Figure) -> Iterator[str]:
    """A line for each blow, with the times that a skill row needs."""
    for number, move in figure.moves.items():
        if times := move.strike_times():
            strikes = ", ".join(f"{1000 * time:.0f}" for time in times)
            distance = sum(frame.step for frame in move.frames)
            yield (
                f"{figure.action_id(number):5} {figure.name} {move.name}: {1000 * move.seconds:.0f} ms,"
                f" strikes at {strikes}, moves {distance}"
            )
