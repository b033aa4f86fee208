"""The skills of the three careers, the monsters and the traps. `content/build.py --blows` has the actions' timings."""

_LEVELS = range(1, 6)
_FIRST_BOOK_GROUP = 4
# The hero level at which each of a career's eleven groups opens.
_OPENS_AT = (1, 1, 4, 9, 14, 19, 24, 30, 36, 44, 52)
_FIGURES = "{br}Hits: %d{br}Damage: %d + %d{br}Cooldown: %d s{br}Mana: %d"
_MONSTER_IDS = 100_000
_SORCERERS = (14, 22)

_SPARK, _SLASH, _WOUND, _BURST, _HEX = range(300001, 300006)
_JOLT, _THUD, _QUAKE = 1, 2, 3
_TIMER = 310000
(
    _RALLY, _WARD, _REGROWTH, _HASTE, _BLEED, _CHILL, _THIRST,
    _BURN, _FOCUS, _POISON, _CURSE, _IMMOVABLE, _UNTOUCHABLE, _ENRAGE,
) = range(101, 115)  # fmt: skip


def _list(*numbers):
    return ";".join(map(str, numbers))


def _always(value):
    return _list(0, 9000, value)


def _blow(reach, push=400, lift=0, stiff=350, stop=40, hits=1, every=0, nearest=0):
    """What a touch does, and from how far the AI should try it."""
    return {
        "minAttackDistance": nearest,
        "maxAttackDistance": reach,
        "horizontalForceWindows": _always(push),
        "verticalForceWindows": _always(lift),
        "stiffWindows": _always(stiff),
        "hitStopMs": stop,
        "hitsPerTarget": hits,
        "hitIntervalMs": every,
    }


def _daze(ms):
    return {"stiffWindows": "0", "dizzyWindows": _always(ms)}


def _heavy(at, shake=_THUD):
    return {"shakes": _list(at, shake), "frameStopWindows": _always(90), "hitsGround": 1, "hitFacing": "ByPosition"}


def _rush(start, end):
    return {"afterImageWindow": _list(start, end)}


def _armour(end):
    return {"armourWindow": _list(0, end)}


def _shot(effect, at, height, speed=1300, distance=620, end=None):
    """A projectile. It pierces unless it has an `end`."""
    return {
        "flyEffectId": effect,
        "flyLaunchTimes": _list(at),
        "flyLaunchHeights": _list(height),
        "flySpeed": speed,
        "flyRange": distance,
        "flyStopsOnHit": int(end is not None),
        "flyEndEffectId": end or 0,
    }


def _at(ms, effect):
    """An effect that starts during the cast, where the caster then stands."""
    return _shot(_TIMER, ms, 0, speed=0, distance=0, end=effect)


def _gives(trigger):
    return {"buffTriggerId": trigger}


def _invocation(effect, trigger):
    """Throws back whatever stands near, and breaks a stun."""
    return _blow(150, push=1100) | _at(260, effect) | _gives(trigger) | {"hitFacing": "ByPosition", "freeCast": 1}


_UPPERCUT = _blow(130, push=200, lift=1500, stop=60) | {"hitsGround": 1}
_DASH = _blow(300, push=1300, stiff=500, hits=2, every=120) | _rush(100, 460)
_WHIRL = (
    _blow(120, push=150, stop=20, hits=4, every=140)
    | _armour(700)
    | {"frontEffectIds": "300013", "moveWindow": "120;660", "hitFacing": "ByPosition"}
)


def _smash(effect, shake=_THUD):
    return _blow(240, push=500, lift=1200) | _armour(500) | _heavy(370, shake) | _at(370, effect)


# By career: its hit effect, then name, action, damage percent and behaviour of each blow of its combo.
_COMBOS = {
    1: (_SPARK, [
        ("Strike", 11, 100, _blow(120)),
        ("Shield Jab", 12, 105, _blow(110)),
        ("Crush", 13, 150, _blow(130, push=1000, stiff=450, stop=70) | {"shakes": _list(180, _JOLT)}),
    ]),
    2: (_SLASH, [
        ("Cut", 11, 100, _blow(120)),
        ("Back Cut", 12, 100, _blow(120)),
        ("Finisher", 13, 140, _blow(130, push=1000, stiff=450, stop=70) | {"shakes": _list(160, _JOLT)}),
    ]),
    5: (_SPARK, [
        ("Shot", 11, 90, _blow(320, push=300, stop=0)),
        ("Low Shot", 12, 90, _blow(320, push=300, stop=0) | {"hitsGround": 1}),
        ("Double Shot", 13, 70, _blow(320, push=600, stop=0, hits=2, every=120)),
    ]),
}  # fmt: skip

# By career: name, text, action, damage percent, cool-down in seconds, mana and behaviour of each group.
_BOOKS = {
    1: [
        ("Upswing", "Knocks foes into the air.", 21, 180, 4, 10, _UPPERCUT),
        ("Charge", "Drives through the line, shield first.", 22, 110, 6, 15, _DASH | _armour(460)),
        ("Whirlwind", "Spins on the move, and nothing stops it.", 23, 75, 8, 22, _WHIRL),
        ("War Cry", "Throws foes back and raises your side's attack.", 25, 90, 16, 25, _invocation(300019, _RALLY)),
        ("Leaping Smash", "Leaps, and shakes the ground.", 24, 280, 9, 28, _smash(300011)),
        ("Shield Bash", "Leaves foes reeling.", 12, 160, 8, 20, _blow(110, stop=80) | _daze(2000)),
        ("Fissure", "Splits the earth ahead.", 13, 300, 10, 32, _blow(300, lift=1600) | _heavy(180) | _at(180, 300015)),
        ("Second Wind", "Your side regains health for a while.", 25, 60, 24, 35, _invocation(300012, _REGROWTH)),
        ("Radiant Edge", "A wave of light cuts all in its path.", 11, 320, 9, 36, _blow(500, push=900) | _shot(310006, 120, 0)),
        ("Bulwark", "Wards off much of the harm done to you.", 25, 90, 22, 40, _invocation(310002, _WARD)),
        ("Earthshaker", "Nothing staggers you after this blow.", 24, 520, 20, 55, _smash(310002, _QUAKE) | _gives(_IMMOVABLE)),
    ],
    2: [
        ("Rising Cut", "Knocks foes into the air.", 21, 180, 4, 10, _UPPERCUT),
        ("Phantom Dash", "Cuts through the line in a blur.", 22, 115, 5, 15, _DASH),
        ("Blade Storm", "Spins on the move, and nothing stops it.", 23, 80, 8, 22, _WHIRL),
        ("Tailwind", "Throws foes back and quickens your step.", 25, 110, 14, 20, _invocation(300012, _HASTE)),
        ("Crescent", "A flying arc cuts all in its path.", 11, 240, 7, 26, _blow(500, push=900) | _shot(300023, 100, 0)),
        ("Falling Star", "Leaps, and shakes the ground.", 24, 290, 9, 30, _smash(300012)),
        ("Rend", "Opens a wound that bleeds.", 13, 240, 7, 26, _blow(130, stop=80) | _gives(_BLEED)),
        ("Frost Spikes", "Ice bursts up ahead and slows foes.", 21, 300, 10, 34, _blow(300, lift=1400) | _at(160, 300014) | _gives(_CHILL)),
        ("Bloodthirst", "Your blows heal you for a while.", 25, 110, 24, 38, _invocation(300019, _THIRST)),
        ("Thunderclap", "Lightning leaves foes reeling.", 25, 380, 14, 44, _blow(300, nearest=160) | _daze(2000) | _heavy(280) | _at(260, 300016)),
        ("Thousand Cuts", "A storm of steel that nothing can touch.", 23, 110, 22, 55, _WHIRL | {"hitsPerTarget": 6, "hitIntervalMs": 80, "selfBuff": "2;800", "armourWindow": "0"}),
    ],
    5: [
        ("High Kick", "Knocks foes into the air.", 21, 170, 4, 10, _UPPERCUT | {"maxAttackDistance": 100}),
        ("Cannon Shot", "A shell that bursts on the first foe.", 22, 220, 5, 15, _blow(520, push=1200, stop=0) | _shot(300021, 220, 95, end=300024) | {"shakes": _list(220, _JOLT)}),
        ("Barrage", "Five shots, and nothing stops them.", 23, 65, 8, 22, _blow(320, push=250, stop=0, hits=5, every=120) | _armour(700)),
        ("Deadeye", "Throws foes back and raises your side's attack.", 25, 90, 16, 25, _invocation(300011, _RALLY)),
        ("Mortar", "A shell falls on the ground ahead.", 24, 280, 9, 28, _blow(380, lift=1400, nearest=200) | _heavy(320) | _at(300, 300017)),
        ("Frost Round", "Pierces foes and slows them.", 22, 200, 8, 24, _blow(560, stop=0) | _shot(310005, 220, 95) | _gives(_CHILL)),
        ("Firebomb", "Sets foes ablaze.", 24, 260, 10, 32, _blow(380, nearest=200) | _heavy(320) | _at(300, 300017) | _gives(_BURN)),
        ("Field Tonic", "You regain mana for a while.", 25, 60, 26, 10, _invocation(310007, _FOCUS)),
        ("Rail Shot", "Pierces the whole line.", 22, 360, 10, 40, _blow(700, push=1400, stop=0) | _shot(300021, 220, 95, speed=2600, distance=900)),
        ("Smoke Screen", "For a moment nothing can hit you.", 25, 110, 22, 40, _invocation(300012, _UNTOUCHABLE)),
        ("Bombardment", "Levels everything ahead.", 24, 540, 20, 55, _blow(420, lift=1700, nearest=180) | _heavy(320, _QUAKE) | _at(300, 310004)),
    ],
}  # fmt: skip

_BITE = _blow(90, stiff=250, stop=0)
_LUNGE = _blow(280, push=900, stiff=300, nearest=90) | _rush(400, 720)
_BOSS_STRIKE = _blow(170, push=900, stiff=300)
_BOSS_RUSH = _LUNGE | _blow(330, push=900, lift=1100, nearest=120) | _armour(760)
_BOSS_SMASH = _blow(280, push=500, lift=1300) | _heavy(690, _QUAKE) | _at(690, 300019) | {"selfBuff": "1;1100", "prepareRigidMs": 500}  # fmt: skip

# By action id: name, damage percent, cool-down in seconds and behaviour.
_MONSTERS = {
    1111: ("Goblin Strike", 100, 2, _BITE),
    1112: ("Goblin Rush", 130, 7, _LUNGE),
    1211: ("Wolf Bite", 100, 2, _BITE),
    1212: ("Wolf Pounce", 130, 6, _LUNGE),
    1311: ("Bone Strike", 110, 2, _BITE | {"maxAttackDistance": 110}),
    1312: ("Bone Rush", 140, 7, _LUNGE),
    1411: ("Shadow Bolt", 100, 3, _blow(420, stiff=250, stop=0, nearest=120) | _shot(300022, 400, 100, 620, 560, 300025)),
    1412: ("Withering", 120, 9, _blow(280, nearest=160) | _at(440, 310003) | _gives(_CURSE)),
    1511: ("Slime Bite", 80, 2, _BITE | _gives(_POISON)),
    1512: ("Slime Pounce", 110, 8, _LUNGE | _gives(_CHILL)),
    1611: ("Bat Bite", 90, 2, _BITE),
    1612: ("Bat Swoop", 120, 6, _LUNGE),
    2111: ("Cleave", 110, 2, _BOSS_STRIKE),
    2112: ("Trample", 150, 8, _BOSS_RUSH),
    2113: ("Ruinous Leap", 190, 11, _BOSS_SMASH),
    2114: ("Bellow", 80, 20, _blow(170, push=1300) | _armour(800) | _heavy(440) | _at(440, 300019) | _gives(_ENRAGE)),
    2211: ("Grave Touch", 110, 2, _BOSS_STRIKE),
    2212: ("Wraith Rush", 150, 8, _BOSS_RUSH),
    2213: ("Tomb Fall", 190, 11, _BOSS_SMASH),
    2214: ("Black Lightning", 160, 10, _blow(300, nearest=160) | _daze(1000) | _armour(800) | _at(440, 310003) | _gives(_CURSE)),
    5111: ("Spikes", 0, 0, _blow(60, push=700, stop=0) | {"hitFacing": "ByPosition"}),
    5211: ("Burner", 0, 0, _blow(60, push=500, lift=900, stop=0) | {"hitFacing": "ByPosition"}),
}  # fmt: skip


def _row(group, level, name, action, percent):
    return {
        "id": group * 10 + level,
        "group": group,
        "level": level,
        "name": name,
        "actionId": action,
        "damagePercent": percent,
    }


def _combo_skills():
    for career, (hit_effect, blows) in _COMBOS.items():
        for index, (name, action, percent, behaviour) in enumerate(blows):
            row = _row(career * 100 + 1 + index, 1, name, career * 100 + action, percent)
            yield row | {"career": career, "hitEffectId": hit_effect, "normalAttack": 1} | behaviour


def _book_skills():
    for career, book in _BOOKS.items():
        for index, (name, text, action, percent, cooldown, mana, behaviour) in enumerate(book):
            group = career * 100 + _FIRST_BOOK_GROUP + index
            for level in _LEVELS:
                step = level - 1
                required = min(_OPENS_AT[index] + step * (6 if index < 8 else 2), 60)
                row = _row(group, level, name, career * 100 + action, percent + percent * step // 10)
                yield row | {
                    "description": text + _FIGURES,
                    "iconId": group,
                    "career": career,
                    "requiredLevel": required,
                    "goldCost": 0 if required == 1 else 100 * required * level,
                    "diamondCost": 20 if level == _LEVELS[-1] else 0,
                    "flatDamage": percent * required // 100,
                    "cooldownMs": cooldown * 1000,
                    "mpCost": mana + 2 * step,
                    "hitEffectId": _COMBOS[career][0],
                } | behaviour


def _monster_skills():
    for action, (name, percent, cooldown, behaviour) in _MONSTERS.items():
        row = _row(_MONSTER_IDS // 10 + action, 1, name, action, percent)
        hit_effect = _HEX if action // 100 in _SORCERERS else _BURST if percent == 0 else _WOUND
        yield row | {"cooldownMs": cooldown * 1000, "hitEffectId": hit_effect} | behaviour


def skill():
    yield from _combo_skills()
    yield from _book_skills()
    yield from _monster_skills()


def arena_skill():
    for row in _book_skills():
        yield {
            "id": row["id"],
            "mpCost": row["mpCost"],
            "cooldownMs": row["cooldownMs"] + 2000,
            "damagePercent": row["damagePercent"] * 7 // 10,
            "flatDamage": row["flatDamage"] // 2,
        }


def res_skillicon():
    for group in sorted({row["group"] for row in _book_skills()}):
        yield {"id": group, "image": f"icon/skill/{group}.png"}
