"""What the development server lets monsters drop: one row of the group for their rank and level, picked at random."""

_FIRST_ROW = 5000
_FIRST_GROUP = 9000
_COMMON, _ELITE, _BOSS = range(3)
_LEVEL_BANDS = range(10)
_GEAR_LEVELS = (1, 10, 20, 30, 40, 50)
_ARMOUR_SLOTS = range(2, 7)
_WHITE, _GREEN, _PURPLE = 1, 2, 3
_ORE, _WHETSTONE, _STAMINA_POTION = 1, 2, 1
_TROPHIES = (11, 12, 13, 14)


def _gear(band, slot, colour):
    level = _GEAR_LEVELS[min(band, len(_GEAR_LEVELS) - 1)]
    return {"equipIds": [slot * 10_000_000 + level * 10 + colour]}


def _sundry(type_id, count=1):
    return {"sundries": [{"id": type_id, "count": count}]}


def _rows(rank, band):
    gold = {"gold": (15 + 20 * band) * (1, 4, 15)[rank]}
    if rank == _COMMON:
        finds = [_sundry(type_id) for type_id in (_ORE, *_TROPHIES)]
        return [{}] * 4 + [gold] * 8 + finds + [_gear(band, _ARMOUR_SLOTS[band % len(_ARMOUR_SLOTS)], _WHITE)]
    if rank == _ELITE:
        return [gold | _sundry(_WHETSTONE)] * 5 + [gold | _gear(band, slot, _GREEN) for slot in _ARMOUR_SLOTS]
    extras = gold | _sundry(_WHETSTONE, 2) | {"items": [{"id": _STAMINA_POTION, "count": 1}]}
    return [extras | _gear(band, slot, colour) for slot in _ARMOUR_SLOTS for colour in (_GREEN, _PURPLE)]


def drop_rate():
    rows = (
        row | {"group": _FIRST_GROUP + rank * 100 + band}
        for rank in (_COMMON, _ELITE, _BOSS)
        for band in _LEVEL_BANDS
        for row in _rows(rank, band)
    )
    for row_id, row in enumerate(rows, start=_FIRST_ROW):
        yield row | {"id": row_id}
