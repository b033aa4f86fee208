"""Poses, and moves as the frames between key poses. Every figure faces right."""

import math
from dataclasses import dataclass, replace
from enum import Enum, auto
from typing import NamedTuple

from ..svg import Point


@dataclass(frozen=True)
class Pose:
    """Angles are degrees clockwise; for an arm or a weapon 0 is forward and 90 is down."""

    hip: Point = (0, -71)
    lean: float = 4
    nod: float = 0
    # Where each foot stands, and each arm's direction and reach from its shoulder.
    near_foot: Point = (-19, 0)
    far_foot: Point = (19, 0)
    near_arm: Point = (88, 44)
    far_arm: Point = (52, 38)
    weapon: float = -28
    # The whole figure, turned about the hip and raised off the ground.
    roll: float = 0
    lift: float = 0
    # How far cloth and hair stream backwards, from 0 to 1.
    wind: float = 0.1
    # The place in a cycle of wing beats and flutter, in turns.
    beat: float = 0
    mood: str = "calm"

    def but(self, **changes) -> "Pose":
        return replace(self, **changes)

    def towards(self, other: "Pose", share: float) -> "Pose":
        def between(a, b):
            if isinstance(a, tuple):
                return tuple(map(between, a, b))
            return b if isinstance(a, str) else a + (b - a) * share

        return Pose(*map(between, vars(self).values(), vars(other).values()))

    def wave(self, offset: float = 0) -> float:
        return math.sin(math.tau * (self.beat + offset))


class Strike(Enum):
    SWING = auto()  # What the weapon swept since the frame before.
    QUAKE = auto()  # That, and the ground around the figure.
    SHOT = auto()  # A line from the muzzle.
    LAUNCH = auto()  # Only a flash: the skill's projectile does the harm.


class Frame(NamedTuple):
    pose: Pose
    seconds: float
    strike: Strike | None = None
    step: int = 0


class Key(NamedTuple):
    """A pose, reached in `count` frames of `seconds` each, every one of which moves the figure by `step`."""

    pose: Pose
    count: int = 1
    seconds: float = 0.06
    strike: Strike | None = None
    step: int = 0


@dataclass(frozen=True)
class Move:
    name: str
    frames: tuple[Frame, ...]
    loops: bool = False
    sound: str = ""

    @property
    def seconds(self) -> float:
        return sum(frame.seconds for frame in self.frames)

    def strike_times(self) -> list[float]:
        """When each run of striking frames begins."""
        times, clock, striking = [], 0.0, False
        for frame in self.frames:
            if frame.strike and not striking:
                times.append(clock)
            clock, striking = clock + frame.seconds, frame.strike is not None
        return times


def keyed(name: str, start: Pose, *keys: Key, sound: str = "") -> Move:
    frames = []
    for key in keys:
        for i in range(1, key.count + 1):
            share = i / key.count
            pose = key.pose if i == key.count else start.towards(key.pose, share * (1.4 - 0.4 * share))
            frames.append(Frame(pose, key.seconds, key.strike, key.step))
        start = key.pose
    return Move(name, tuple(frames), sound=sound)


def cycle(name: str, count: int, seconds: float, pose_at) -> Move:
    """A loop; `pose_at` is given the angle around it, in radians."""
    frames = (Frame(pose_at(math.tau * i / count).but(beat=i / count), seconds) for i in range(count))
    return Move(name, tuple(frames), loops=True)
