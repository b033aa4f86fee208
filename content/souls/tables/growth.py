"""The experience of pets, and all the tables of star souls."""

_TOP_PET_LEVEL = 30
_TOP_SOUL_LEVEL = 15
_EXPERIENCE_SOUL = 10000
_GRADES = ("Dim", "Clear", "Bright", "Royal")
# The look, the attribute's bit and its value for each level and quality. A type is quality * 10 + the place here.
_KINDS = (("might", 8, 6), ("ward", 16, 5), ("life", 1, 50), ("fury", 2, 3), ("aim", 32, 3), ("wind", 64, 3), ("mind", 4, 8))


def pet_exp():
    for level in range(1, _TOP_PET_LEVEL + 1):
        steps = level if level < _TOP_PET_LEVEL else 0
        yield {"id": level, "experienceByKind": [steps * 80, steps * 120, steps * 180]}


def star_soul_res():
    for number, look in enumerate([kind[0] for kind in _KINDS] + ["lore"], 1):
        yield {"id": number, "particleFile": f"particle/soul_{look}.plist"}


def _soul(soul_type, level, name, look, quality, **columns):
    identity = {"id": soul_type * 100 + level, "type": soul_type, "level": level}
    return {**identity, "name": name, "particleIds": str(look), "quality": quality, **columns}


def star_soul_info():
    for quality, grade in enumerate(_GRADES, 1):
        for number, (look, bit, value) in enumerate(_KINDS, 1):
            for level in range(1, _TOP_SOUL_LEVEL + 1):
                yield _soul(
                    quality * 10 + number,
                    level,
                    f"{grade} {look.title()}",
                    number,
                    quality,
                    feedExperience=30 * quality * level,
                    attributes=[{"typeBit": bit, "value": value * quality * level}],
                )
    yield _soul(_EXPERIENCE_SOUL, 1, "Star Lore", len(_KINDS) + 1, 2, feedExperience=100)


def star_soul_level_up_info():
    for quality in range(1, len(_GRADES) + 1):
        for level in range(1, _TOP_SOUL_LEVEL):
            needed = 30 * quality * level * level
            yield {"id": quality * 100 + level, "quality": quality, "level": level, "nextLevelExperience": needed}


def star_soul_transfer():
    for quality, price in ((3, 60), (4, 200)):
        for number in range(1, len(_KINDS) + 1):
            yield {"id": quality * 10 + number, "starStonePrice": price}
    yield {"id": _EXPERIENCE_SOUL, "starStonePrice": 10}


def astrology_activation_info():
    for star, cost in enumerate((400, 600, 1000, 2000, 4000), 1):
        yield {"id": star, "goldCost": cost}


def astrology_equip_slot_unlock():
    for slot, level in enumerate((1, 10, 20, 30, 40, 50, 60), 1):
        yield {"id": slot, "kind": "Level", "requiredLevel": level}
    yield {"id": 101, "kind": "Vip", "requiredVipLevel": 2}
    yield {"id": 102, "kind": "Vip", "requiredVipLevel": 5}
    yield {"id": 103, "kind": "LevelAndVip", "requiredLevel": 55, "requiredVipLevel": 6}


def astrology_storage_slot_unlock():
    for bought in range(19):
        yield {"id": 12 + bought, "totalCost": 5 * bought * (bought + 1)}
