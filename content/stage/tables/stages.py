"""The stages behind each city's portal, with their screens, monsters, waves and drops."""

from collections import namedtuple

_Kind = namedtuple("_Kind", "name figure base height speed ai skills health attack")
_Stage = namedtuple("_Stage", "name description city level experience scenes commons chief chief_name rules")

_KINDS = {
    "goblin": _Kind("Goblin", "goblin", 11, 130, 150, 2, 2, 1.0, 1.0),
    "wolf": _Kind("Wolf", "wolf", 12, 115, 210, 3, 2, 0.8, 1.0),
    "skeleton": _Kind("Skeleton", "skeleton", 13, 165, 130, 2, 2, 1.3, 1.1),
    "cultist": _Kind("Cultist", "cultist", 14, 175, 120, 21, 2, 0.8, 1.1),
    "slime": _Kind("Slime", "slime", 15, 80, 100, 1, 1, 0.7, 0.8),
    "bat": _Kind("Bat", "bat", 16, 145, 190, 3, 2, 0.6, 0.9),
    "warlord": _Kind("Warlord", "warlord", 21, 290, 140, 31, 4, 1.2, 1.1),
    "lich": _Kind("Lich", "lich", 22, 290, 120, 31, 4, 1.1, 1.2),
}

_FOREST, _NIGHT_FOREST, _CAVE, _RUINS = 11, 12, 13, 14

# A guild's battlefield lies behind no portal.
_GUILD = {"kind": "Guild", "cityId": 0, "group": 0, "preAreaId": 0, "dailyEntries": 3, "sweepable": 0}

# fmt: off
_STAGES = [
    _Stage("Bramble Road", "Goblins have been robbing carts on the forest road. Their chief waits at the far end.",
           1001, 1, 350, [_FOREST, _FOREST], ["slime", "goblin"], "goblin", "Snagtooth", {"dailyEntries": 10}),
    _Stage("Howling Glade", "A pack hunts here after dark. Keep moving: wolves circle round to bite from behind.",
           1001, 2, 700, [_FOREST, _NIGHT_FOREST], ["wolf", "goblin"], "wolf", "Greymane", {}),
    _Stage("Dripstone Cave", "The roof is coming down. Get through in three minutes, and mind the spikes.",
           1001, 4, 1300, [_CAVE, _CAVE], ["bat", "slime"], "slime", "The Great Ooze",
           {"type": "Timed", "timeLimitSeconds": 180}),
    _Stage("Raiders' Camp", "The goblins answer to a warlord. Break his camp before he marches on the town.",
           1001, 6, 2600, [_NIGHT_FOREST, _RUINS], ["goblin", "wolf"], "warlord", "Warlord Grask", {"type": "Boss"}),
    _Stage("Old Barrows", "The dead no longer lie still. Someone has been chanting among the graves.",
           1001, 8, 4200, [_NIGHT_FOREST, _CAVE], ["skeleton", "bat"], "skeleton", "The Barrow King", {}),
    _Stage("Ashen Shrine", "Cultists strike from afar. Step out of their line, then close in quickly.",
           1001, 10, 6000, [_RUINS, _RUINS], ["cultist", "skeleton"], "cultist", "High Priest Vel", {}),
    _Stage("The Lich's Vault", "Here is the source of it all. Whoever falls in the vault cannot be revived.",
           1001, 12, 9000, [_CAVE, _CAVE, _RUINS], ["skeleton", "cultist"], "lich", "Morvath",
           {"type": "NoRevive", "sweepable": 0, "autoFight": "VipOrLevel"}),
    _Stage("Frostfang Trail", "Hunger has driven the white wolves down from the peaks.",
           1002, 20, 14000, [_NIGHT_FOREST, _NIGHT_FOREST], ["wolf", "bat"], "wolf", "Frostfang", {}),
    _Stage("Glacier Mine", "The miners dug too deep and woke those who had dug before them.",
           1002, 24, 20000, [_CAVE, _CAVE], ["skeleton", "slime"], "skeleton", "The Foreman", {}),
    _Stage("Rime Keep", "Grask's brother holds the pass, and he has sworn revenge.",
           1002, 30, 30000, [_NIGHT_FOREST, _RUINS], ["goblin", "cultist"], "warlord", "Warlord Ulfr", {}),
    _Stage("Cinder Fields", "Nothing grows here but embers, and things that feed on them.",
           1003, 40, 42000, [_RUINS, _RUINS], ["bat", "slime"], "bat", "Ashwing", {}),
    _Stage("Throne of Embers", "Morvath has risen again, and this time he is ready for you.",
           1003, 50, 60000, [_RUINS, _CAVE, _RUINS], ["cultist", "skeleton"], "lich", "Morvath Reborn",
           {"autoFight": "VipOrLevel", "goldCost": 2000}),
    _Stage("Warden's Pass", "Raiders test the guild's gate. Show them what it is made of.",
           1003, 15, 8000, [_NIGHT_FOREST, _RUINS], ["goblin", "wolf"], "warlord", "Gatebreaker", _GUILD | {"order": 1}),
    _Stage("Oathbreakers' Tomb", "Those who betrayed the guild lie here, and not quietly.",
           1003, 35, 24000, [_CAVE, _CAVE], ["skeleton", "cultist"], "lich", "The Forsworn", _GUILD | {"order": 2}),
]
# fmt: on

# City: the town screen with its stages' portal, and the turn of hue that sets its monsters apart.
_CITIES = {1001: (10012, 0), 1002: (10021, 100), 1003: (10031, -70)}
_FIRST_AREA = 20011
_FIRST_ENEMY = 2000
_FIRST_SPAWN = 1000
_FIRST_DROP = 1000
_BARREL = 2999
_SMOKE, _DARK_SMOKE, _EXIT_PORTAL, _STAGE_PORTAL = 300041, 300042, 300051, 300053
_SPIKES, _BURNER = 1, 2
# Waves appear beyond the right edge of the screen, wherever the hero met the wave before, and walk in: standing there
# they would be under the buttons in the HUD's corner. The first stands clear of a window as wide as 16:9 from the
# map's start (1138 of its units), figures and all; the camera shows no more of the way ahead on a wider window than
# on the design's, so the second, which comes in from past the way on, stays beyond its edge too.
_FIRST_WAVE_X, _SECOND_WAVE_X, _CHIEF_X = 1255, 1610, 1700
_WAY_ON = (1250, 180)
_ORE, _WHETSTONE, _GOLD_POUCH = 1, 2, 11


def _numbered():
    for index, stage in enumerate(_STAGES):
        yield index, _FIRST_AREA + index * 10, stage


def _screens(area_id, stage):
    return [area_id * 10 + number for number in range(1, len(stage.scenes) + 1)]


def _portal(city):
    return _CITIES[city][0] * 10 + 5


def _enemy_ids(index):
    """The two common monsters, then the chief."""
    return range(_FIRST_ENEMY + index * 10, _FIRST_ENEMY + index * 10 + 3)


def _gear(stage, slot, colour):
    return slot * 10_000_000 + max(1, stage.level // 10 * 10) * 10 + colour


def _gear_slot(index):
    return 2 + index % 5


def area():
    for index, area_id, stage in _numbered():
        order = [other for other in _STAGES if other.city == stage.city].index(stage) + 1
        slot = _gear_slot(index)
        yield {
            "id": area_id,
            "preAreaId": area_id - 10 if order > 1 else 0,
            "name": stage.name,
            "description": "||efe6d2||" + stage.description,
            "minLevel": stage.level,
            "maxLevel": 200,
            "cityId": stage.city,
            "group": _portal(stage.city),
            "order": order,
            "staminaCost": 5 + stage.level // 10,
            "experience": stage.experience,
            "firstExtraReward": 0 if index == 0 else 150 * stage.level,
            "secondExtraReward": 0 if index == 0 else 2 + stage.level // 5,
            "reviveDiamondCost": 10,
            "firstScreenId": _screens(area_id, stage)[0],
            "kind": "Stage",
            "bossId": _enemy_ids(index)[-1],
            "recommendedFight": 150 + 24 * stage.level,
            "drops": f"{_gear(stage, slot, 3)}-{_gear(stage, slot, 2)};{_GOLD_POUCH};{_WHETSTONE}",
            "autoFight": "Allowed",
            "sweepable": 1,
        } | stage.rules


def cfg_scrn():
    walk_area = {"x": 60, "y": 30, "width": 1880, "height": 190}
    for _, area_id, stage in _numbered():
        for screen, scene in zip(_screens(area_id, stage), stage.scenes):
            yield {"id": screen, "sceneId": scene, "type": "Battle", "walkArea": walk_area}


def transmit():
    for city, (screen, _) in _CITIES.items():
        portal = {"id": _portal(city), "name": "The Wilds", "type": "Area", "screenId": screen, "target": _portal(city)}
        yield portal | {"x": 2200, "y": 125, "effectId": _STAGE_PORTAL}
    for _, area_id, stage in _numbered():
        for screen in _screens(area_id, stage)[:-1]:
            way_on = {"id": screen * 10, "name": "Onward", "type": "Direct", "screenId": screen, "target": screen + 1}
            # Short of the far end and deep in the road: the hero comes back to it from the last wave, and the
            # camera then shows it clear of the buttons in the HUD's corner.
            yield way_on | {"x": _WAY_ON[0], "y": _WAY_ON[1], "effectId": _EXIT_PORTAL}


def _cast():
    for index, _, stage in _numbered():
        kinds = [_KINDS[name] for name in (*stage.commons, stage.chief)]
        for enemy_id, kind, is_chief in zip(_enemy_ids(index), kinds, (False, False, True)):
            yield enemy_id, kind, is_chief, stage


def enemy():
    for enemy_id, kind, is_chief, stage in _cast():
        level = stage.level
        # Equipment comes to outweigh a hero's own figures, so these grow faster than the level.
        growth = 1 + level / 25
        yield {
            "id": enemy_id,
            "name": stage.chief_name if is_chief else kind.name,
            "level": level,
            "type": "Boss" if is_chief else "Common",
            "displayId": enemy_id,
            "attributes": {
                "hp": round((200 + 40 * level) * growth * kind.health * (7 if is_chief else 1)),
                "mp": 100,
                "critical": level,
                "attack": round((38 + 8 * level) * growth * kind.attack * (1.4 if is_chief else 1)),
                "defence": round((4 + 2 * level) * growth),
                "hit": 20 + 4 * level,
                "dodge": level,
            },
        }
    yield {"id": _BARREL, "name": "Barrel", "level": 1, "type": "Breakable", "displayId": _BARREL, "attributes": {"hp": 20}}


def res_enemy():
    common = {"scale": 1, "anchorY": 0.05, "side": 1, "hasShadow": 1, "inMainLayer": 1}
    for enemy_id, kind, is_chief, stage in _cast():
        row = common | {
            "id": enemy_id,
            "actionBase": kind.base,
            "skillIds": [100000 + (kind.base * 100 + 11 + blow) * 10 + 1 for blow in range(kind.skills)],
            "speed": kind.speed,
            "fastSpeed": kind.speed * 3 // 2,
            "aiGroup": kind.ai,
            "hueShift": _CITIES[stage.city][1],
            "height": kind.height,
            "faceImage": f"icon/head/{kind.figure}.png",
            "deathEffectId": _SMOKE,
        }
        if is_chief:
            row |= {"scale": min(1.6, round(290 / kind.height, 1)), "resistX": 50, "resistZ": 40, "hpBarCount": 3}
            row |= {"bossPicture": f"qmgui/arealist/{kind.figure}.png", "bossPictureLeft": 10, "deathEffectId": 0}
        yield row
    yield common | {"id": _BARREL, "actionBase": 19, "rigid": 1, "resistX": 100, "resistZ": 100, "height": 85}


def _wave(enemies, x, **entrance):
    places = [(0, 150), (110, 70), (230, 190), (320, 110)]
    return [
        {"kind": "Monster", "typeId": enemy_id, "x": x + dx, "y": y} | entrance
        for enemy_id, (dx, y) in zip(enemies, places)
    ]


def _waves(index, stage, screen_number):
    first, second, chief = _enemy_ids(index)
    count = 2 if index == 0 else 3
    props = [{"kind": "Monster", "typeId": _BARREL, "x": 520, "y": 205}]
    trap = {_CAVE: _SPIKES, _RUINS: _BURNER}.get(stage.scenes[screen_number])
    if trap:
        props.append({"kind": "Trap", "typeId": trap, "x": 1050, "y": 60})
    yield _wave([first, second, first][:count], _FIRST_WAVE_X) + props
    out_of_smoke = {"entrance": "InPlace", "entranceParam": _SMOKE, "delayMs": 400}
    if screen_number + 1 < len(stage.scenes):
        yield _wave([second, first, second, second][: count + 1], _SECOND_WAVE_X, **out_of_smoke)
    else:
        boss = {"kind": "Monster", "typeId": chief, "x": _CHIEF_X, "y": 120, "delayMs": 1200}
        yield _wave([second, second][: count - 1], _SECOND_WAVE_X, **out_of_smoke) + [out_of_smoke | boss | {"entranceParam": _DARK_SMOKE}]


def cfg_refresh_list():
    """The rows of one wave have ids that differ only in their last digit."""
    waves = (
        [row | {"screenId": screen} for row in wave]
        for index, area_id, stage in _numbered()
        for number, screen in enumerate(_screens(area_id, stage))
        for wave in _waves(index, stage, number)
    )
    for wave_number, wave in enumerate(waves):
        for row_id, row in enumerate(wave, start=_FIRST_SPAWN + wave_number * 10):
            yield row | {"id": row_id}


def drop_rate():
    """What a sweep or a reward card gives: one row of the group that has the area's id."""
    for index, area_id, stage in _numbered():
        slot = _gear_slot(index)
        ore, whetstone = {"id": _ORE, "count": 3}, {"id": _WHETSTONE, "count": 1}
        finds = [
            {"sundries": [ore]},
            {"sundries": [ore, whetstone]},
            {"items": [{"id": _GOLD_POUCH, "count": 1}], "sundries": [whetstone]},
            {"equipIds": [_gear(stage, slot, 2)], "items": [{"id": _GOLD_POUCH, "count": 1}], "sundries": [ore]},
            {"equipIds": [_gear(stage, slot, 3)], "sundries": [whetstone]},
        ]
        for row_id, find in enumerate(finds, start=_FIRST_DROP + index * 10):
            yield find | {"id": row_id, "group": area_id, "gold": 100 + 150 * stage.level, "experience": 10 * stage.level}
