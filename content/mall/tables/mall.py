"""The goods of the NPC shops, the lotteries, the VIP levels with their packs, and the gifts for recharging."""

_EQUIP, _ITEM, _SUNDRY = 1, 2, 3
_CAREERS = (1, 2, 5)
_ARMOURY, _REMEDIES, _SUPPLIES, _EXCHANGE, _RELICS = 1, 2, 3, 4, 5
_ORE, _TOKEN, _FRAGMENT = 1, 101, 102


def _piece(slot, level, colour, career=0):
    return slot * 10_000_000 + career * 1_000_000 + level * 10 + colour


def _outfit(level, colour):
    yield from (_piece(1, level, colour, career) for career in _CAREERS)
    yield from (_piece(slot, level, colour) for slot in range(2, 7))


def _stack(kind, type_id, count=1):
    return {"kind": kind, "typeId": type_id, "count": count}


def _barter(sundry, count):
    return {"sundryPrice": {"id": sundry, "count": count}}


def _goods():
    """Shop, kind, type id and the price columns."""
    for level in (1, 10, 20, 30, 40, 50):
        for piece in _outfit(level, 2):
            yield _ARMOURY, _EQUIP, piece, {"goldPrice": 300 + 12 * level * level}
    yield _REMEDIES, _ITEM, 1, {"goldPrice": 2000, "purchaseLimit": 5}
    yield _REMEDIES, _ITEM, 2, {"goldPrice": 8000, "purchaseLimit": 2}
    yield _REMEDIES, _SUNDRY, 13, {"goldPrice": 120}
    yield _SUPPLIES, _SUNDRY, 1, {"goldPrice": 50}
    yield _SUPPLIES, _SUNDRY, 2, {"goldPrice": 400, "purchaseLimit": 20}
    yield _SUPPLIES, _SUNDRY, 201, {"goldPrice": 150}
    yield _SUPPLIES, _SUNDRY, 4, _barter(_ORE, 40)
    yield _SUPPLIES, _SUNDRY, 202, {"contributionPrice": 20}
    yield _EXCHANGE, _SUNDRY, 3, _barter(_TOKEN, 5) | {"purchaseLimit": 10}
    yield _EXCHANGE, _ITEM, 42, _barter(_TOKEN, 30) | {"purchaseLimit": 1}
    for level in (40, 50):
        for piece in _outfit(level, 4):
            yield _EXCHANGE, _EQUIP, piece, _barter(_TOKEN, 3 * level)
    yield _RELICS, _ITEM, 41, _barter(_FRAGMENT, 5)
    for level in (20, 30, 40, 50):
        for piece in _outfit(level, 3):
            yield _RELICS, _EQUIP, piece, _barter(_FRAGMENT, level)


def shop():
    # The ids up to 255 are the diamond shop's.
    for number, (shop_number, kind, type_id, price) in enumerate(_goods(), 1001):
        yield {"id": number, "shopNumber": shop_number, "propKind": kind, "typeId": type_id} | price


def npc():
    yield {"id": 999, "name": "Relic Exchange", "facility": "ExchangeShop", "shopNumber": _RELICS}


def bingo():
    yield {"id": 1, "currency": "Gold", "price": 5000}
    yield {"id": 2, "currency": "GiftGold", "price": 30}
    yield {"id": 3, "currency": "Diamonds", "price": 30, "dailyDraws": 10}
    yield {"id": 4, "currency": "Diamonds", "price": 80, "dailyDraws": 5}
    yield {"id": 5, "currency": "Diamonds", "price": 150, "dailyDraws": 3, "requiredVipLevel": 3}


def award():
    plain, rare, grand = 0, 1, 2
    for tier in range(1, 6):
        ring = [
            (_stack(_ITEM, 42 if tier > 2 else 41), grand),
            (_stack(_SUNDRY, 1, 10 * tier), plain),
            (_stack(_SUNDRY, 1000 + tier), plain),
            (_stack(_SUNDRY, 3, tier), rare),
            (_stack(_ITEM, 2 if tier > 2 else 1), plain),
            (_stack(_SUNDRY, 2, 3 * tier), plain),
            (_stack(_ITEM, 32 if tier > 2 else 31), rare),
            (_stack(_SUNDRY, 201, 5 * tier), plain),
            (_stack(_SUNDRY, 2000 + tier), plain),
            (_stack(_SUNDRY, 4, tier), rare),
            (_stack(_ITEM, 12 if tier > 2 else 11, tier), plain),
            (_stack(_SUNDRY, 3000 + tier), plain),
        ]
        for cell, (prize, frame) in enumerate(ring, 1):
            yield {"id": tier * 100 + cell, "awardSet": tier, "prize": prize, "frameKind": frame}


def _privilege(value, text):
    return f"||F0C873||{value} ||EFE6D2||{text}"


def recharge():
    total = 0
    for level in range(1, 21):
        step = 60 if level == 1 else 120 * (level - 1) * level
        total += step
        experience, potions, draws = 5 * level, 1 + level // 4, 1 + level
        privileges = [
            _privilege(f"+{experience}%", "experience from stages"),
            _privilege(1 + potions, "free potions in every stage"),
            _privilege(draws, "purple star-soul draws a day"),
        ]
        yield {
            "id": level,
            "stepRecharge": step,
            "totalRecharge": total,
            "privileges": "{br}".join(privileges),
            "experienceBonusPercent": experience,
            "potionHpPercent": 50 + 2 * level,
            "potionMpPercent": 50 + 2 * level,
            "extraFreePotions": potions,
            "dailyPurpleDraws": draws,
        }


def res_item():
    yield {"id": 51, "file": "51_vip_pack.png", "folder": "icon/res_item/"}
    yield {"id": 71, "file": "71_vip_trial.png", "folder": "icon/res_item/"}


def item():
    for level in range(1, 21):
        whetstones, gem = 10 * level, 1 + level // 3
        yield {
            "id": 50 + level,
            "name": f"VIP {level} Pack",
            "iconId": 51,
            "description": f"Holds {whetstones} whetstones, {2 * level} star shards and a ruby of level {gem}.",
            "kind": "SundryPack",
            "requiredLevel": 1,
            "color": "kGradeOrange" if level >= 10 else "kGradePurple",
            "stackSize": 1,
            "contents": [{"id": 2, "count": whetstones}, {"id": 3, "count": 2 * level}, {"id": 1000 + gem, "count": 1}],
        }
    yield {
        "id": 71,
        "name": "VIP Day Pass",
        "iconId": 71,
        "description": "Gives the privileges of VIP 5 for one day.",
        "kind": "TemporaryVip",
        "requiredLevel": 1,
        "color": "kGradePurple",
        "stackSize": 99,
    }


def campaign():
    for career in _CAREERS:
        yield {"id": career, "career": career, "giftId": career}


def res_campaign():
    for career in _CAREERS:
        weapon = _stack(_EQUIP, _piece(1, 10, 4, career))
        gifts = [weapon, _stack(_ITEM, 13), _stack(_ITEM, 2, 3), _stack(_SUNDRY, 2, 20), _stack(_ITEM, 31, 2)]
        yield {"id": career, "gifts": gifts + [_stack(_ITEM, 71)]}


def parameter():
    yield {"id": 4, "amount": 100}  # the month card's diamonds a day
