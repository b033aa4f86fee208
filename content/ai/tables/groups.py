"""The AI groups, each a list of decisions in the order in which they are tried. See docs/ai.md."""

_DECISIONS_PER_GROUP = 100

# Rows of ai_condition.csv. A skill's position is added to the last three.
_ALWAYS, _TARGET, _NO_TARGET, _SEES_ENEMY, _CROWDED, _TOO_CLOSE, _ROOM_BEHIND, _TARGET_UP, _TARGET_ATTACKS = range(1, 10)
_ARMS_LENGTH, _COMBO_REACHES, _HURT, _NOT_CORNERED, _TARGET_BRACES = 10, 15, 41, 42, 43
_NO_ENEMY_LEFT, _DROPS, _WAY_OPEN = 51, 52, 53
_REACHES, _READY, _MANA = 10, 20, 30

# Rows of ai_state_node.csv. A skill's position is added to the last.
_PAUSE, _BREATHE, _PATROL, _LOOK, _BACK_OFF, _SIDESTEP, _CIRCLE, _WAIT_TURN, _FOLLOW, _KEEP_AWAY = range(1, 11)
_CLOSE_IN, _CLOSE_FOR_COMBO, _COMBO, _GATHER, _TO_PORTAL = 21, 25, 35, 41, 42
_CAST = 30

# Groups of ai_interrupt.csv.
_UNTIL_ENEMY, _UNTIL_CLOSE, _UNTIL_IN_RANGE, _UNTIL_COMBO, _FOR_A_WHILE = range(1, 6)


def _do(state, *conditions, rate=100, until=0):
    return {"stateId": state, "conditions": ";".join(map(str, conditions)), "ratePercent": rate, "interruptGroup": until}


def _cast(position, *conditions, rate=100):
    return _do(_CAST + position, _READY + position, _REACHES + position, *conditions, rate=rate)


def _book(*conditions, rate):
    return [_cast(position, _MANA + position, *conditions, rate=rate) for position in (4, 3, 2, 1)]


_FIND_TARGET = _do(_LOOK, _NO_TARGET, _SEES_ENEMY)
_ROAM = _do(_PATROL, _ALWAYS, until=_UNTIL_ENEMY)
_BRAWL = [
    _cast(1, _TARGET_UP, rate=75),
    _do(_BACK_OFF, _ARMS_LENGTH, _NOT_CORNERED, rate=20),
    _do(_PAUSE, _ARMS_LENGTH),
    _do(_WAIT_TURN, _CROWDED, rate=40),
    _do(_SIDESTEP, _CROWDED, rate=40, until=_FOR_A_WHILE),
    _do(_PAUSE, _TARGET, rate=15),
    _do(_CLOSE_IN, _TARGET, until=_UNTIL_CLOSE),
]
# The combo's condition is generous, so now and then a step closer takes its place.
_FENCE = [_do(_COMBO, _COMBO_REACHES, rate=70), _do(_CLOSE_FOR_COMBO, _TARGET, until=_UNTIL_COMBO)]
_DODGE = _do(_SIDESTEP, _TARGET_BRACES, until=_FOR_A_WHILE)

_GROUPS = {
    # Plain melee.
    1: [_FIND_TARGET, *_BRAWL, _ROAM],
    # Melee with a special move.
    2: [_FIND_TARGET, _cast(2, _TARGET_UP, rate=60), *_BRAWL, _ROAM],
    # A skirmisher, which dodges and circles.
    3: [
        _FIND_TARGET,
        _cast(2, _TARGET_UP, rate=60),
        _do(_SIDESTEP, _TARGET_ATTACKS, _TOO_CLOSE, rate=20, until=_FOR_A_WHILE),
        _do(_CIRCLE, _ARMS_LENGTH, _ROOM_BEHIND, rate=20),
        *_BRAWL,
        _ROAM,
    ],
    # An ally.
    4: [_FIND_TARGET, _cast(2, rate=60), *_BRAWL, _do(_FOLLOW, _ALWAYS, until=_UNTIL_ENEMY)],
    # Ranged.
    21: [
        _FIND_TARGET,
        _cast(2, _TARGET_UP, rate=40),
        _cast(1, _TARGET_UP, rate=85),
        _do(_KEEP_AWAY, _TOO_CLOSE, _NOT_CORNERED, rate=35),
        _do(_PAUSE, _TOO_CLOSE, rate=70),
        _do(_PAUSE, _REACHES + 1),
        _do(_CLOSE_IN, _TARGET, until=_UNTIL_IN_RANGE),
        _ROAM,
    ],
    # A boss, which keeps its last move until it is hurt.
    31: [
        _FIND_TARGET,
        _cast(4, _HURT, rate=70),
        _cast(3, _TARGET_UP, rate=35),
        _cast(2, _TARGET_UP, rate=50),
        _cast(1, _TARGET_UP, rate=80),
        _do(_PAUSE, _ARMS_LENGTH),
        _do(_PAUSE, _TARGET, rate=25),
        _do(_CLOSE_IN, _TARGET, until=_UNTIL_CLOSE),
        _ROAM,
    ],
    # The hero in an automatic fight. Gathering can fail, or a drop that a full bag refuses would keep him for ever.
    41: [
        _FIND_TARGET,
        *_book(rate=100),
        *_FENCE,
        _do(_GATHER, _NO_ENEMY_LEFT, _DROPS, rate=98),
        _do(_TO_PORTAL, _WAY_OPEN),
    ],
    # An opponent in the arena.
    42: [
        _FIND_TARGET,
        _DODGE,
        *_book(_TARGET_UP, rate=60),
        _do(_CIRCLE, _ARMS_LENGTH, _ROOM_BEHIND, rate=10),
        _do(_BREATHE, _TARGET, rate=20),
        *_FENCE,
    ],
    # An opponent on an expedition, who is slower to act.
    43: [_FIND_TARGET, *_book(_TARGET_UP, rate=35), _do(_PAUSE, _TARGET, rate=25), *_FENCE],
}


def ai_config():
    for group, decisions in _GROUPS.items():
        for index, decision in enumerate(decisions, start=1):
            yield decision | {"id": group * _DECISIONS_PER_GROUP + index, "aiGroup": group}
