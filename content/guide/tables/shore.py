"""The newbie guide's first battle: the forest path where the hero is washed up, and the raider captain whose ship
lands there."""

_AREA = 99961
_SCREEN = 999612
_SHORE = 11
_CAPTAIN, _DECKHAND, _SLIME = 201, 202, 203
_FIRST_SPAWN = 9000
_SMOKE, _DARK_SMOKE = 300041, 300042

# The id, name, figure's action base, height, speed, AI group, skills, health and attack. The hero is level 1, and
# his first fight must not be lost: a player who only ever presses attack wins it.
# fmt: off
_CREW = [
    (_SLIME, "Moss Slime", 15, 80, 100, 1, 1, 120, 10, False),
    (_DECKHAND, "Deckhand", 11, 130, 150, 2, 2, 160, 12, False),
    (_CAPTAIN, "Captain Vorrek", 21, 290, 140, 31, 4, 600, 16, True),
]
# fmt: on


def area():
    yield {
        "id": _AREA,
        "name": "The Wreck",
        "description": "||efe6d2||The storm threw you ashore where the forest meets the sea. The raiders who sank your ship are landing.",
        "minLevel": 1,
        "maxLevel": 200,
        "firstScreenId": _SCREEN,
        "kind": "Stage",
        "bossId": _CAPTAIN,
        "experience": 120,
        "reviveDiamondCost": 10,
        "autoFight": "NotOffered",
    }


def cfg_scrn():
    yield {"id": _SCREEN, "sceneId": _SHORE, "type": "Battle", "walkArea": {"x": 60, "y": 30, "width": 1880, "height": 190}}


def enemy():
    for enemy_id, name, _, _, _, _, _, health, attack, chief in _CREW:
        yield {
            "id": enemy_id,
            "name": name,
            "level": 1,
            "type": "Boss" if chief else "Common",
            "displayId": enemy_id,
            "attributes": {"hp": health, "mp": 100, "critical": 1, "attack": attack, "defence": 4, "hit": 24, "dodge": 1},
        }


def res_enemy():
    common = {"scale": 1, "anchorY": 0.05, "side": 1, "hasShadow": 1, "inMainLayer": 1, "deathEffectId": _SMOKE}
    for enemy_id, _, base, height, speed, ai, skills, _, _, chief in _CREW:
        row = common | {
            "id": enemy_id,
            "actionBase": base,
            "skillIds": [100000 + (base * 100 + 11 + blow) * 10 + 1 for blow in range(skills)],
            "speed": speed,
            "fastSpeed": speed * 3 // 2,
            "aiGroup": ai,
            "height": height,
            "faceImage": "icon/head/warlord.png" if chief else f"icon/head/{'slime' if base == 15 else 'goblin'}.png",
        }
        if chief:
            row |= {"scale": 1.0, "resistX": 50, "resistZ": 40, "hpBarCount": 2, "deathEffectId": 0}
            row |= {"bossPicture": "qmgui/arealist/warlord.png", "bossPictureLeft": 10}
        yield row


def cfg_refresh_list():
    """Two slimes on the path, then the captain's boarding party from the ship. The guide points at the attack button as
    soon as the first slime shows, so both keep to the back of the path, above it."""
    waves = [
        [(_SLIME, 730, 150, {}), (_SLIME, 880, 190, {})],
        [(_DECKHAND, 1300, 150, {"entrance": "InPlace", "entranceParam": _SMOKE, "delayMs": 400}),
         (_CAPTAIN, 1450, 110, {"entrance": "InPlace", "entranceParam": _DARK_SMOKE, "delayMs": 1200})],
    ]
    for number, wave in enumerate(waves):
        for row_id, (type_id, x, y, entrance) in enumerate(wave, start=_FIRST_SPAWN + number * 10):
            yield {"id": row_id, "screenId": _SCREEN, "kind": "Monster", "typeId": type_id, "x": x, "y": y} | entrance
