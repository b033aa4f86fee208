"""The home town's team stage in its three difficulties, which an id's last two digits name."""

from collections import namedtuple

_Tier = namedtuple("_Tier", "area name level enemies scenes")

# The enemies are the two common monsters and the chief of a stage of about that level.
_TIERS = [
    _Tier(20201, "Goblin Warren", 1, 2000, (11, 13)),
    _Tier(20202, "Deep Warren", 10, 2050, (13, 13)),
    _Tier(20203, "Warlord's Warren", 30, 2090, (13, 14)),
]
_CITY = 1001
_FIRST_ROW = 52000
_EXIT_PORTAL = 300051
_ORE, _WHETSTONE = 1, 2


def _screens(tier):
    return tier.area * 10 + 1, tier.area * 10 + 2


def area():
    for tier in _TIERS:
        yield {
            "id": tier.area,
            "name": tier.name,
            "description": "||efe6d2||There are too many of them for one blade. Bring friends.",
            "minLevel": tier.level,
            "maxLevel": 200,
            "cityId": _CITY,
            "staminaCost": 5,
            "experience": 600 * tier.level,
            "reviveDiamondCost": 10,
            "firstScreenId": _screens(tier)[0],
            "bossId": tier.enemies + 2,
            "recommendedFight": 300 + 48 * tier.level,
        }


def cfg_scrn():
    walk_area = {"x": 60, "y": 30, "width": 1880, "height": 190}
    for tier in _TIERS:
        for screen, scene in zip(_screens(tier), tier.scenes):
            yield {"id": screen, "sceneId": scene, "type": "Battle", "walkArea": walk_area}


def transmit():
    for first, second in map(_screens, _TIERS):
        way_on = {"id": first * 10, "name": "Onward", "type": "Team", "screenId": first, "target": second}
        yield way_on | {"x": 1860, "y": 125, "effectId": _EXIT_PORTAL}


def cfg_refresh_list():
    places = [(800, 150), (910, 70), (1030, 190), (1120, 110), (1260, 140)]
    for index, tier in enumerate(_TIERS):
        for number, (screen, wave) in enumerate(zip(_screens(tier), [(0, 1, 0, 1, 1), (1, 1, 0, 0, 2)])):
            for slot, (enemy, (x, y)) in enumerate(zip(wave, places)):
                row_id = _FIRST_ROW + index * 100 + number * 10 + slot
                yield {"id": row_id, "screenId": screen, "kind": "Monster", "typeId": tier.enemies + enemy, "x": x, "y": y}


def drop_rate():
    for index, tier in enumerate(_TIERS):
        finds = [{"id": _ORE, "count": 4 + 2 * index}, {"id": _WHETSTONE, "count": 1 + index}]
        yield {"id": _FIRST_ROW + index, "group": tier.area, "gold": 300 * tier.level, "sundries": finds}
