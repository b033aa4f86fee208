"""The tower's floors, the grounds of the arena and the expedition, and their rewards."""

_FLOORS = range(1, 31)
_STAGE_COUNT = 12  # whose monsters the floors borrow
_ARENA, _EXPEDITION = 50011, 50021
_CAVE, _RUINS, _COLOSSEUM = 13, 14, 15
_ORE, _WHETSTONE = 1, 2
_FIRST_AWARD = 7000


def _floor_area(floor):
    return 40001 + floor * 10


def _area(area_id, name, **columns):
    return {"id": area_id, "name": name, "minLevel": 1, "maxLevel": 200, "firstScreenId": area_id * 10 + 1} | columns


def area():
    yield _area(_ARENA, "Arena", timeLimitSeconds=90)
    yield _area(_EXPEDITION, "Expedition", kind="Expedition", type="NoRevive", timeLimitSeconds=120)
    for floor in _FLOORS:
        costs = {"staminaCost": 5, "reviveDiamondCost": 10, "timeLimitSeconds": 180}
        # 1000 is where a VIP's share in ninety-ninths first parts from the settlement's hundredths at VIP 2.
        gains = {"experience": 800 + 200 * floor, "recommendedFight": 150 + 40 * floor}
        yield _area(_floor_area(floor), f"Tower floor {floor}", kind="Tower", autoFight="VipOrLevel", **costs, **gains)


def cfg_scrn():
    screens = [(_ARENA, _COLOSSEUM, "Arena"), (_EXPEDITION, _COLOSSEUM, "Battle")]
    screens += [(_floor_area(floor), _CAVE if floor % 5 else _RUINS, "Battle") for floor in _FLOORS]
    for area_id, scene, kind in screens:
        walk_area = {"x": 60, "y": 30, "width": 1380, "height": 190}
        yield {"id": area_id * 10 + 1, "sceneId": scene, "type": kind, "walkArea": walk_area}


def cfg_refresh_list():
    """One wave to a floor, with a chief on every fifth."""
    for floor in _FLOORS:
        first = 2000 + (floor - 1) * _STAGE_COUNT // len(_FLOORS) * 10
        enemies = [first, first + 1, first, first + (1 if floor % 5 else 2)]
        for number, (enemy, y) in enumerate(zip(enemies, (150, 70, 190, 110))):
            place = {"screenId": _floor_area(floor) * 10 + 1, "x": 720 + 110 * number, "y": y}
            yield {"id": 40000 + floor * 10 + number, "kind": "Monster", "typeId": enemy} | place


def babel():
    for floor in _FLOORS:
        yield {"id": floor, "areaId": _floor_area(floor), "dropGroup": _FIRST_AWARD + floor, "continueDiamondCost": 10 + floor}


def drop_rate():
    for floor in _FLOORS:
        sundries = [{"id": _ORE, "count": 2 + floor // 2}, {"id": _WHETSTONE, "count": 1 + floor // 10}]
        yield {"id": _FIRST_AWARD + floor, "group": _FIRST_AWARD + floor, "sundries": sundries}


def expedition_define():
    for point in range(1, 16):
        yield {"id": point, "name": f"Point {point}", "bonusPercent": point * 5 - 15}


def arena_level():
    for level, name in enumerate(["Recruit", "Duelist", "Gladiator", "Veteran", "Legend"], start=1):
        yield {"id": level, "points": 100 * level * level, "name": name}


def arena_place_reward():
    for row, (first, last, ore) in enumerate([(1, 1, 30), (2, 3, 20), (4, 10, 12), (11, 50, 8), (51, 1000, 4)], start=1):
        yield {"id": row, "places": {"min": first, "max": last}, "firstReward": ore, "secondReward": ore * 200}
