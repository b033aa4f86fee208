"""The prices of washing, and each career's outfits with their sales and their item."""

_CAREERS = {1: "Guard", 2: "Fighter", 5: "Gunner"}
# A fashion's id is the career * 100 + one of these.
_PLAIN, _DUSK, _FESTIVAL = 0, 1, 2
_OUTFIT_ITEM = 151


def addition_value():
    for level in (1, 10, 20, 30, 40, 50):
        yield {"id": level, "washGoldCosts": [(level + 10) * 10 * quality for quality in range(1, 5)]}


def fashion():
    for career, name in _CAREERS.items():
        yield {
            "id": career * 100 + _PLAIN,
            "name": f"{name}'s Garb",
            "career": career,
            "weaponAnim": 1,
            "requiredLevel": 1,
            "icon": "icon/fashion/plain.png",
            "description": "||a3abc4||Patched, proven and paid for.",
        }
        costume = {"look": 1, "career": career, "hp": 400, "attack": 40, "defence": 30}
        yield costume | {
            "id": career * 100 + _DUSK,
            "name": "Duskwatch",
            "weaponAnim": 3,
            "requiredLevel": 10,
            "diamondPrice": 300,
            "icon": "icon/fashion/dusk.png",
            "description": "||a3abc4||The colours of those who walk the walls at night.",
        }
        yield costume | {
            "id": career * 100 + _FESTIVAL,
            "name": "Emberfest",
            "weaponAnim": 4,
            "requiredLevel": 20,
            "requiredVipLevel": 1,
            "diamondPrice": 680,
            "attack": 80,
            "critical": 25,
            "icon": "icon/fashion/festival.png",
            "description": "||a3abc4||The night watch's dress, with a weapon lit at the festival fire.",
        }


def time_based_object():
    for career in _CAREERS:
        fashion_id = career * 100 + _FESTIVAL
        yield {
            "id": fashion_id,
            "kind": "Fashion",
            "objectId": fashion_id,
            "saleStart": "2026-01-01 00:00:00",
            "purchaseLimit": 3,
        }


def res_item():
    yield {"id": _OUTFIT_ITEM, "file": "151_outfit.png", "folder": "icon/res_item/"}


def item():
    yield {
        "id": _OUTFIT_ITEM,
        "name": "Duskwatch Parcel",
        "iconId": _OUTFIT_ITEM,
        "description": "Dresses you in the Duskwatch outfit for 7 days.",
        "kind": "Fashion",
        "requiredLevel": 10,
        "color": 3,
        "stackSize": 99,
        "fashionBase": _DUSK,
    }
