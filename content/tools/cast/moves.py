"""What the figures can do, by action number. Numbers 1 to 10 are the states of every entity."""

from math import cos, pi, sin

from .poses import Key, Move, Pose, Strike, cycle, keyed

SWING, QUAKE, SHOT, LAUNCH = Strike

GUARD = Pose(near_arm=(72, 42))
AT_EASE = Pose(
    hip=(0, -77), lean=0, near_foot=(-11, 0), far_foot=(12, 0), near_arm=(100, 49), far_arm=(76, 48), weapon=-92, wind=0
)
_FIERCE = GUARD.but(mood="fierce", wind=0.6)
_CROUCH = _FIERCE.but(hip=(-4, -52), lean=22, nod=-14, near_foot=(-28, 0), far_foot=(26, 0))
_LUNGE = _FIERCE.but(hip=(20, -58), lean=24, nod=-16, near_foot=(-34, 0), far_foot=(50, 0), far_arm=(120, 36), wind=0.9)
_REAR = _FIERCE.but(hip=(-8, -70), lean=-12, nod=8, near_foot=(-26, 0), far_foot=(24, 0), far_arm=(10, 42), wind=0.2)
_AIRBORNE = _REAR.but(near_foot=(-26, -22), far_foot=(20, -32), lift=70)
_HURT = Pose(
    hip=(-10, -68),
    lean=-20,
    nod=-12,
    far_foot=(24, -5),
    near_arm=(60, 46),
    far_arm=(10, 46),
    weapon=10,
    wind=-0.2,
    mood="hurt",
)
_THROWN = _HURT.but(hip=(0, -66), roll=-48, near_foot=(2, -4), far_foot=(28, -16), near_arm=(30, 50), far_arm=(-10, 50))
_LYING = Pose(
    hip=(0, -17),
    lean=0,
    nod=10,
    roll=-88,
    near_foot=(-7, 60),
    far_foot=(-4, 48),
    near_arm=(104, 50),
    far_arm=(80, 46),
    weapon=86,
    wind=-0.25,
    mood="out",
)
_BOUNCING = _LYING.but(lift=16, lean=14, near_foot=(16, 52), far_foot=(24, 42), near_arm=(70, 48), mood="hurt")


def _idle(stance: Pose) -> Move:
    def pose_at(a: float) -> Pose:
        breath = (1 - cos(a)) / 2
        return stance.but(
            hip=(stance.hip[0], stance.hip[1] + 3 * breath),
            lean=stance.lean + 1.5 * breath,
            nod=-2 * breath,
            weapon=stance.weapon + 3 * sin(a),
            far_arm=(stance.far_arm[0] + 4 * sin(a), stance.far_arm[1]),
        )

    return cycle("idle", 8, 0.11, pose_at)


def _run(carry: float) -> Move:
    def foot(a: float):
        return -2 + 42 * cos(a), -max(0.0, 34 * sin(a + pi + 0.5))

    def pose_at(a: float) -> Pose:
        return Pose(
            hip=(4, -68 - 4 * cos(2 * a + 0.6)),
            lean=17,
            nod=-11,
            near_foot=foot(a),
            far_foot=foot(a + pi),
            near_arm=(100 + 34 * cos(a), 39),
            far_arm=(62 - 42 * cos(a), 37),
            weapon=carry + 10 * cos(a),
            wind=1,
        )

    return cycle("run", 10, 0.055, pose_at)


def _states(stance: Pose, carry: float) -> dict[int, Move]:
    # The weapon is raised before the chest, not over the head, so that a figure on show stays inside its frame.
    cheer = stance.but(
        hip=(0, -76), lean=-6, nod=-8, near_arm=(-10, 44), far_arm=(70, 30), weapon=-62, wind=0.6, mood="glad"
    )
    falling = _THROWN.but(roll=-80, lean=12, near_foot=(22, -8), far_foot=(40, -22))
    return {
        1: _idle(stance),
        2: _run(carry),
        3: keyed("lie dead", _LYING, Key(_BOUNCING, seconds=0.1), Key(_LYING, seconds=0.8)),
        4: keyed(
            "die",
            _HURT,
            Key(_HURT, seconds=0.14),
            Key(_THROWN),
            Key(_LYING, 2),
            Key(_BOUNCING, seconds=0.08),
            Key(_LYING, seconds=0.7),
        ),
        5: keyed(
            "hurt", stance, Key(_HURT, seconds=0.12), Key(_HURT.towards(stance, 0.3).but(mood="hurt"), seconds=0.6)
        ),
        6: keyed(
            "victory",
            stance,
            Key(_CROUCH.but(mood="calm"), 2, 0.08),
            Key(cheer.but(lift=22), 2, 0.08),
            Key(cheer, seconds=0.25),
            Key(cheer.but(beat=0.3, wind=0.4), seconds=0.5),
            Key(stance, 3, 0.07),
        ),
        7: keyed(
            "bounce", _LYING, Key(_LYING), Key(_BOUNCING, seconds=0.1), Key(_LYING, seconds=0.3), Key(_CROUCH, 3, 0.06)
        ),
        8: cycle("rise", 2, 0.1, lambda a: _THROWN.but(roll=-48 + 3 * cos(a))),
        9: cycle("fall", 2, 0.1, lambda a: falling.but(roll=-80 + 3 * cos(a))),
        10: cycle(
            "dizzy",
            6,
            0.12,
            lambda a: stance.but(
                hip=(5 * cos(a), -66),
                lean=12 + 9 * sin(a),
                nod=12 + 8 * cos(a),
                near_arm=(92, 51),
                far_arm=(84, 50),
                weapon=18,
                mood="out",
            ),
        ),
    }


def _blow(
    name: str,
    stance: Pose,
    ready: Pose,
    struck: Pose,
    wind_up: float = 0.05,
    strike: Strike = SWING,
    step: int = 8,
    sound: str = "swing",
) -> Move:
    """Draw back, strike, hold and recover. A long wind-up gives the player time to dodge."""
    return keyed(
        name,
        stance,
        Key(ready, 2, wind_up),
        Key(struck, 2, 0.04, strike, step),
        Key(struck.but(wind=0.5), seconds=0.04 + wind_up),
        Key(struck.towards(stance, 0.6), seconds=0.07),
        sound=sound,
    )


_RAISED = _REAR.but(near_arm=(-125, 44), weapon=-165)
_CHOPPED = _LUNGE.but(near_arm=(32, 52), weapon=24)
_LOW = _CROUCH.but(near_arm=(125, 48), weapon=160)
_UPPERCUT = _LUNGE.but(hip=(16, -68), lean=2, nod=-4, near_arm=(-42, 52), weapon=-62)
_DRAWN_BACK = _REAR.but(near_arm=(160, 30), weapon=-4)
_THRUST = _LUNGE.but(near_arm=(8, 53), weapon=0)
_SMASHED = _LUNGE.but(hip=(16, -46), lean=36, near_arm=(46, 52), weapon=18)


def _leap(stance: Pose, wind_up: float = 0.06) -> Move:
    high = _AIRBORNE.but(near_arm=(-120, 48), weapon=-175)
    return keyed(
        "leaping smash",
        stance,
        Key(_CROUCH, 2, wind_up),
        Key(high, 3, 0.07, step=30),
        Key(high.towards(_SMASHED, 0.6), seconds=0.04, strike=SWING, step=20),
        Key(_SMASHED, 1, 0.08, QUAKE),
        Key(_SMASHED.but(wind=0.3), seconds=0.2),
        Key(stance, 2),
        sound="swing",
    )


def _dash(name: str, stance: Pose, ready: Pose, rushing: Pose, wind_up: float = 0.06) -> Move:
    return keyed(
        name,
        stance,
        Key(ready, 2, wind_up),
        Key(rushing, 1, 0.04, SWING, 40),
        Key(rushing.but(beat=0.75), 3, 0.06, SWING, 64),
        Key(rushing.but(wind=0.4), seconds=0.12, step=10),
        Key(stance, 2),
        sound="swing",
    )


def _whirl(stance: Pose) -> Move:
    front = _CROUCH.but(hip=(4, -62), lean=10, near_arm=(12, 52), weapon=2, wind=1)
    back = front.but(hip=(-4, -62), lean=-6, near_arm=(168, 52), weapon=178, far_arm=(0, 48), wind=0.4)
    turn = (Key(front, 1, 0.09, QUAKE), Key(back, 1, 0.09, QUAKE))
    return keyed("whirlwind", stance, Key(back, 1, 0.12), *turn * 3, Key(front), Key(stance), sound="swing")


def _invoke(stance: Pose, wind_up: float = 0.07) -> Move:
    aloft = _REAR.but(near_arm=(-122, 52), far_arm=(-30, 50), weapon=-88, nod=-14, wind=0.9)
    return keyed(
        "invoke",
        stance,
        Key(_CROUCH, 2, wind_up),
        Key(aloft, 2),
        Key(aloft.but(beat=0.3), 1, 0.1, LAUNCH),
        Key(aloft.but(beat=0.6), seconds=0.2),
        Key(stance, 2),
        sound="magic",
    )


def _swordsman() -> dict[int, Move]:
    rising = _UPPERCUT.but(lift=46, near_foot=(-14, -6), far_foot=(36, -30), near_arm=(-70, 52), weapon=-100)
    return _states(GUARD, 172) | {
        11: _blow("cut", GUARD, _RAISED, _CHOPPED),
        12: _blow("back cut", _CHOPPED, _LOW, _UPPERCUT, 0.04),
        13: _blow("finisher", _UPPERCUT, _RAISED.but(lift=24), _SMASHED, 0.08, step=16),
        21: _blow("rising cut", GUARD, _LOW, rising, 0.08, step=18),
        22: _dash("dash", GUARD, _DRAWN_BACK, _THRUST),
        23: _whirl(GUARD),
        24: _leap(GUARD),
        25: _invoke(GUARD),
    }


def _shield_bearer() -> dict[int, Move]:
    stance = GUARD.but(near_arm=(112, 38), far_arm=(48, 40), weapon=-112)
    braced = _CROUCH.but(near_arm=(140, 40), far_arm=(70, 24), weapon=-140)
    bash = _LUNGE.but(near_arm=(150, 42), far_arm=(8, 50), weapon=-160)
    return _states(stance, -150) | {
        11: _blow("strike", stance, _RAISED, _CHOPPED, 0.06),
        12: _blow("shield bash", _CHOPPED, braced, bash, step=14),
        13: _blow("crush", bash, _RAISED.but(lift=18), _SMASHED, 0.09, step=12),
        21: _blow("upswing", stance, _LOW, _UPPERCUT, 0.09, step=14),
        22: _dash("charge", stance, braced, bash),
        23: _whirl(stance),
        24: _leap(stance),
        25: _invoke(stance),
    }


def _gunner() -> dict[int, Move]:
    stance = GUARD.but(near_arm=(76, 42), weapon=16, far_arm=(96, 34))
    aim = _FIERCE.but(lean=6, near_foot=(-26, 0), far_foot=(24, 0), near_arm=(10, 53), far_arm=(30, 30), weapon=0)
    kneel = aim.but(hip=(-6, -44), near_foot=(-44, 0), far_foot=(26, 0), near_arm=(2, 53))
    skyward = aim.but(lean=-8, nod=-10, near_arm=(-14, 53), weapon=-24)

    def fire(name: str, pose: Pose, shots: int = 1, strike: Strike = SHOT, wind_up: float = 0.04, step: int = 0):
        recoil = pose.but(lean=pose.lean - 7, near_arm=(pose.near_arm[0] - 10, 45), weapon=pose.weapon - 22, wind=0.2)
        shot = (Key(pose, 1, 0.06, strike), Key(recoil, 1, 0.08, step=step))
        return keyed(name, stance, Key(pose, 2, wind_up), *shot * shots, Key(pose, seconds=0.08), sound="shot")

    kick = _REAR.but(hip=(14, -74), lean=-28, near_foot=(78, -104), far_foot=(6, 0), near_arm=(150, 46), weapon=140)
    return _states(stance, 40) | {
        11: fire("shot", aim),
        12: fire("low shot", kneel),
        13: fire("double shot", aim, 2, step=-8),
        21: _blow("high kick", stance, _CROUCH.but(near_arm=(130, 44), weapon=130), kick, 0.06, step=16),
        22: fire("cannon shot", kneel, 1, LAUNCH, 0.11, -36),
        23: fire("barrage", aim, 5),
        24: fire("mortar", skyward, 1, LAUNCH, 0.1),
        25: _invoke(stance),
    }


def _brute() -> dict[int, Move]:
    stance = GUARD.but(lean=12, nod=-9, weapon=-16, mood="fierce")
    return _states(stance, -30) | {
        11: _blow("strike", stance, _RAISED, _CHOPPED, 0.18),
        12: _dash("rush", stance, _DRAWN_BACK, _THRUST, 0.22),
    }


def _warlord() -> dict[int, Move]:
    moves = _brute()
    stance = moves[1].frames[0].pose
    return moves | {13: _leap(stance, 0.22), 14: _invoke(stance, 0.16)}


def _caster() -> dict[int, Move]:
    stance = GUARD.but(near_arm=(50, 50), weapon=-72)
    cast = _LUNGE.but(near_arm=(30, 52), weapon=-22)
    return _states(stance, -50) | {
        11: _blow("cast", stance, _REAR.but(near_arm=(-110, 44), weapon=-110), cast, 0.2, LAUNCH, 0, "magic"),
        12: _invoke(stance, 0.16),
    }


def _beast() -> dict[int, Move]:
    coiled = _CROUCH.but(hip=(-16, -52))
    pounce = _LUNGE.but(hip=(34, -70), lean=-14, near_foot=(-4, -8), far_foot=(62, -12), lift=14)
    return _states(GUARD, 0) | {
        11: _blow("bite", GUARD, coiled, pounce, 0.16, step=14),
        12: _dash("pounce", GUARD, coiled, pounce.but(lift=30), 0.2),
    }


def _pet() -> dict[int, Move]:
    return {number: move for number, move in _states(GUARD, 0).items() if number in (1, 2, 6)}


def _trap() -> dict[int, Move]:
    """A trap is sprung as far as its pose is lifted."""
    rest, sprung = Pose(), Pose(lift=100)
    spring = keyed(
        "spring",
        rest,
        Key(rest.but(lift=14), seconds=0.2),
        Key(sprung, 2, 0.05, SWING),
        Key(sprung.but(beat=0.75), 3, 0.08, SWING),
        Key(rest, 3),
        sound="swing",
    )
    return dict.fromkeys(range(1, 11), cycle("idle", 4, 0.15, lambda _: rest)) | {11: spring}


MOVE_SETS = {
    "swordsman": _swordsman,
    "shield": _shield_bearer,
    "gunner": _gunner,
    "brute": _brute,
    "warlord": _warlord,
    "caster": _caster,
    "beast": _beast,
    "pet": _pet,
    "trap": _trap,
    "breakable": lambda: _states(GUARD, 0),
    "bystander": lambda: {1: _idle(AT_EASE)},
    "sentry": lambda: {1: _idle(AT_EASE.but(near_arm=(128, 44)))},
}
