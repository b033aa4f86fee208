"""Guild levels, honour titles, buildings and the exchange shop."""

_LEVELS = range(1, 11)
_FIRST_SHOP = 9000
_AREA_OF_LEVEL = {1: 20131, 3: 20141}

_TITLES = "Champion Pathfinder Benefactor Duellist Lorekeeper Smith Vanguard Mentor Bard Mascot".split()

# Name, description, and the benefit that grows with its level.
_BUILDINGS = [
    ("Great Hall", "The guild's seat. Its level is the guild's, and no other building may rise above it.", None),
    ("Academy", "Old hands pass on what they know.", ("firstBenefit", "Experience")),
    ("Treasury", "Shrewd clerks find a use for every spoil.", ("secondBenefit", "Gold")),
    ("Workshop", "Salvagers follow the guild into the field.", ("thirdBenefit", "Loot")),
    ("Warden's Gate", "Opens battlefields that only members may enter.", None),
]

_ITEM, _SUNDRY = 2, 3
_GOODS = [
    (_ITEM, 1), (_SUNDRY, 1), (_ITEM, 11), (_SUNDRY, 2), (_ITEM, 2), (_SUNDRY, 3), (_ITEM, 21), (_SUNDRY, 201),
    (_ITEM, 31), (_SUNDRY, 4), (_ITEM, 12), (_SUNDRY, 103), (_ITEM, 22), (_SUNDRY, 202), (_ITEM, 3), (_ITEM, 40),
    (_ITEM, 32), (_ITEM, 13), (_ITEM, 41), (_ITEM, 42),
]  # fmt: skip


def guild_lv():
    for level in _LEVELS:
        yield {
            "id": level,
            "maxMembers": 15 + 5 * level,
            "postSlots": [1, 1 + level // 5, 1 + level // 3, 1 + level // 3, 1 + level // 4],
            "shopNumber": _FIRST_SHOP + level,
            "areaId": _AREA_OF_LEVEL.get(level, 0),
        }


def head_honor():
    for number, name in enumerate(_TITLES, 1):
        yield {"id": number, "name": name}


def _effect(kind, benefit, level):
    if benefit:
        return {"effectText": f"{benefit[1]} +{2 * level}%", benefit[0]: 2 * level}
    return {"effectText": f"{15 + 5 * level} members" if kind == 1 else f"Battlefields to rank {level}"}


def facility():
    for kind, (name, description, benefit) in enumerate(_BUILDINGS, 1):
        for level in [0, *_LEVELS]:
            yield {
                "id": kind * 100 + level,
                "name": name,
                "description": "||efe6d2||" + description,
                "kind": kind,
                "level": level,
                "upgradeCost": (2 if kind == 1 else 1) * 10_000 * (level + 1),
                "upgradeCooldownSeconds": 600 * (level + 1),
                "upkeep": 200 * level,
            } | _effect(kind, benefit, level)


def shop():
    for index, (kind, type_id) in enumerate(_GOODS):
        level = 1 + index // 2
        yield {
            "id": _FIRST_SHOP + 1 + index,
            "shopNumber": _FIRST_SHOP + level,
            "propKind": kind,
            "typeId": type_id,
            "purchaseLimit": 5,
            "contributionPrice": 40 * level + 10 * (index % 2),
        }
