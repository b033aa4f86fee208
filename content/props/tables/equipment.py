"""The equipment: eight lines, each in six tiers and four colours, with the tables that go by tier and colour.

A piece's id is slot * 10,000,000 + career * 1,000,000 + required level * 10 + colour.
"""

_TIERS = {1: "Recruit's", 10: "Militia", 20: "Warden's", 30: "Knight's", 40: "Stormforged", 50: "Dragonfall"}
_COLOURS = {1: "Plain", 2: "Fine", 3: "Superb", 4: ""}
_STRENGTH = {1: 1.0, 2: 1.25, 3: 1.6, 4: 2.1}
_IRON, _WHETSTONE, _STAR_SHARD, _DRILL = 1, 2, 3, 4

# slot, career, picture, noun, description, attributes at level 10
_LINES = [
    (1, 1, "hammer", "Hammer", "Heavy enough to settle any argument.", {"attack": 40, "hit": 8}),
    (1, 2, "sword", "Sword", "Balanced for long chains of quick cuts.", {"attack": 42, "critical": 6}),
    (1, 5, "pistol", "Pistol", "Loud, true and quick to reload.", {"attack": 41, "critical": 4, "hit": 4}),
    (2, 0, "helm", "Helm", "A dent in this is a dent not in you.", {"hp": 120, "defence": 8}),
    (3, 0, "armour", "Armour", "Proof against fang, blade and weather.", {"hp": 220, "defence": 16}),
    (4, 0, "boots", "Boots", "Made for the long roads of the march.", {"defence": 6, "dodge": 8}),
    (5, 0, "necklace", "Necklace", "It hums when magic is near.", {"mp": 20, "mpRecovery": 10, "hit": 6}),
    (6, 0, "ring", "Ring", "Guides the hand to the gap in the armour.", {"attack": 12, "critical": 8}),
]

# The value of one extra attribute at level 10, by attribute type.
_EXTRAS = {2: 80, 4: 10, 5: 5, 6: 9, 7: 7, 8: 5, 9: 5, 10: 6}


def _id(slot, career, level, colour):
    return slot * 10_000_000 + career * 1_000_000 + level * 10 + colour


def _growth(level):
    return (level + 5) / 15


def _grades():
    return [(level, colour) for level in _TIERS for colour in _COLOURS]


def res_equip():
    for slot, career, picture, *_ in _LINES:
        for level in _TIERS:
            yield {"id": _id(slot, career, level, 0), "file": f"{picture}_{level}.png", "folder": "icon/res_equip/"}


def equip():
    for slot, career, _, noun, description, attributes in _LINES:
        for level, colour in _grades():
            scale = _growth(level) * _STRENGTH[colour]
            yield {
                "id": _id(slot, career, level, colour),
                "name": f"{_COLOURS[colour]} {_TIERS[level]} {noun}".strip(),
                "description": description,
                "iconId": _id(slot, career, level, 0),
                "slot": slot,
                "career": career,
                "requiredLevel": level,
                "color": colour,
                "quality": colour,
                "attributes": {name: max(1, round(value * scale)) for name, value in attributes.items()},
                "binding": "OnWear" if colour > 1 else "Never",
                "sellPrice": (level + 5) * 10 * colour,
                "sellMaterial": {"id": _IRON if colour == 1 else _WHETSTONE, "count": colour + level // 20},
                "gemHoles": 1 if colour == 4 else 0,
                "holePunchId": _DRILL,
                "weaponAnim": colour if slot == 1 else 0,
                "glowGroup": 1 if slot == 1 else 0,
            }


def Equip_set():
    """The orange pieces of the two highest tiers."""
    for number, (level, name) in enumerate([(40, "Stormforged Panoply"), (50, "Dragonfall Regalia")], 1):
        pieces = [(career, str(_id(slot, career, level, 4))) for slot, career, *_ in _LINES]
        bonuses = {2: f"2-{level * 20}", 3: f"7-{level * 2}", 4: f"6-{level * 3}|8-{level}", 6: f"5-{level * 2}|9-{level}"}
        yield {
            "id": number,
            "name": name,
            "commonPieces": "|".join(piece for career, piece in pieces if not career),
            "careerPieces": "|".join(piece for career, piece in pieces if career),
            "tiers": [{"piecesNeeded": needed, "bonuses": text} for needed, text in bonuses.items()],
            "buffTriggerId": 9000 + number,
        }


def _forge_level(level, colour, step, certain_up_to):
    success = 1000 if step <= certain_up_to else max(200, 1000 - 55 * (step - certain_up_to))
    downgrade = (1000 - success) // 3 if step > certain_up_to + 4 else 0
    return {
        "id": colour * 100_000 + level * 100 + step,
        "successOdds": success,
        "downgradeOdds": downgrade,
        "keepOdds": 1000 - success - downgrade,
    }


def upgrade():
    for level, colour in _grades():
        for step in range(21):
            yield _forge_level(level, colour, step, 5) | {
                "name": f" +{step}" if step else "",
                "flatBonus": step,
                "bonusPerMille": 50 * step,
                "goldCost": step * (level + 5) * 5 * colour,
                "materials": [{"id": _WHETSTONE, "count": (step + 1) // 2}] if step else [],
            }


def star_levelup():
    """Only orange pieces of level 40 or more bear stars."""
    ranks = ["Ember", "Verdant", "Astral", "Solar"]
    for level in (40, 50):
        for step in range(29):
            yield _forge_level(level, 4, step, 7) | {
                "name": f"{ranks[(step - 1) // 7]} {(step - 1) % 7 + 1}" if step else "Starless",
                "flatBonus": step,
                "bonusPerMille": 25 * step,
                "goldCost": step * level * 40,
                "materials": [{"id": _STAR_SHARD, "count": (step + 2) // 3}] if step else [],
            }


def unlock_diamond():
    for level, colour in _grades():
        yield {"id": colour * 1000 + level, "baseCost": colour * (level + 5), "costPerIntensifyLevel": 5, "costPerStarLevel": 10}


def addition_attribute():
    for level in _TIERS:
        for attribute, value in _EXTRAS.items():
            width = max(1, round(value * _growth(level) / 2))
            bands = [{"min": band * width + 1, "max": (band + 1) * width} for band in range(4)]
            yield {"id": level * 100 + attribute, "equipLevel": level, "attributeType": attribute, "bands": bands}
