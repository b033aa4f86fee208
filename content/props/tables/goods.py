"""Gems, the novice's gifts, the icons of items and sundries, and the prices of bag cells and of gold."""

from pathlib import Path

# In the order of GemAttribute: name, what it raises, value at level 1
_GEMS = [
    ("Ruby", "attack", 6),
    ("Sapphire", "defence", 5),
    ("Emerald", "health", 50),
    ("Topaz", "critical rating", 3),
    ("Amber", "hit rating", 3),
    ("Moonstone", "dodge rating", 3),
    ("Amethyst", "mana", 6),
    ("Aquamarine", "mana recovery", 4),
]
_FREE_CELLS = 18


def _icons(table):
    """A row for each of this feature's pictures in the table's folder, whose file name starts with its id."""
    folder = f"icon/{table}/"
    for line in (Path(__file__).parent.parent / "pictures.txt").read_text().splitlines():
        if line.startswith(folder):
            file = line.split()[0].removeprefix(folder)
            yield {"id": int(file.split("_")[0]), "file": file, "folder": folder}


def res_item():
    yield from _icons("res_item")


def res_sundries():
    yield from _icons("res_sundries")


def sundries():
    for kind, (name, raised, value) in enumerate(_GEMS, 1):
        for level in range(1, 10):
            cut = (level - 1) // 3
            yield {
                "id": kind * 1000 + level,
                "name": f"{name} Lv {level}",
                "iconId": kind * 1000 + cut * 3 + 1,
                "description": f"Set it into a piece of equipment to raise your {raised}.",
                "kind": "Gem",
                "requiredLevel": 1,
                "color": min(4, (level + 1) // 2),
                "stackSize": 99,
                "sellPrice": 50 * level * level,
                "gemAttribute": kind,
                "gemValue": value * level * (level + 1) // 2,
                "blendGoldCost": 200 * level * level,
                "removeGoldCost": 100 * level,
                "convertDiamondCost": 2 * level,
            }


def item():
    for number, level in enumerate([1, 5, 10, 15, 20, 25, 30]):
        yield {
            "id": 311 + number,
            "name": f"Novice's Gift (Lv {level})",
            "iconId": 311,
            "description": "Gold, whetstones and a gem, from the elder of Quelmarch.",
            "kind": "Chest",
            "requiredLevel": level,
            "color": "kGradeGreen",
            "stackSize": 1,
            "gold": 1000 * (number + 1),
            "contents": [{"id": 2, "count": 5 * (number + 1)}, {"id": (number % 3 + 1) * 1000 + 1, "count": 1}],
        }


def package():
    total = 0
    for cells in range(1, 52):
        total += 2 * max(0, cells - _FREE_CELLS)
        yield {"id": cells, "totalDiamondCost": total}


def quick_purchase():
    for number in range(1, 31):
        yield {"id": number, "diamondPrice": 5 + 5 * number, "giftGoldPrice": 10 + 10 * number}
