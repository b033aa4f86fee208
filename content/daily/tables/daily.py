"""The sign-in calendar and the activities."""

_WEEK = [("Gold", 0, 5000), ("Item", 1, 2), ("Sundry", 1, 10), ("Experience", 0, 800), ("GiftGold", 0, 30), ("Gold", 0, 8000)]
_SPECIAL_DAYS = {7: ("Item", 21, 1), 14: ("Item", 31, 1), 21: ("Equip", 60000103, 1), 30: ("Item", 42, 1)}

_ACTIVITIES = [
    ("Market", "Trader Odessa's stall", "Shop", 6, 1, "Always open", "Ore, whetstones and other supplies, at fair prices."),
    ("Expedition", "The long road", "Expedition", 0, 20, "Resets every day", "Face one rival's hero after another."),
    ("Bounties", "Work that pays", "Tasks", 0, 9, "Refreshed every day", "Take on rewarded tasks. Rarer ones pay more."),
    ("Daily Rounds", "A little every day", "DailyTasks", 0, 9, "Refreshed every day", "Short errands around the town."),
    ("Tower", "How high can you climb?", "Tower", 0, 18, "Always open", "Each floor is harder than the last."),
    ("Winter Gate", "Beyond the market", "Portal", 100111, 1, "Until 2099", "Walk to the gate where the stages begin."),
    ("Harvest Fair", "Over for this year", "Shop", 6, 1, "Autumn only", "The stalls have packed up."),
]
_DATES = {6: ("2020-01-01 00:00:00", "2099-12-31 23:59:59"), 7: ("2020-09-01 00:00:00", "2020-09-30 23:59:59")}


def sign_reward():
    for day in range(1, 31):
        kind, type_id, count = _SPECIAL_DAYS.get(day, _WEEK[(day - 1) % len(_WEEK)])
        yield {"id": day, "special": int(day in _SPECIAL_DAYS), "kind": kind, "typeId": type_id, "count": count}


def activity():
    for number, (name, subtitle, kind, target, level, note, description) in enumerate(_ACTIVITIES, 1):
        start, end = _DATES.get(number, ("0", "0"))
        yield {
            "id": number,
            "name": name,
            "subtitle": subtitle,
            "type": kind,
            "targetId": target,
            "requiredLevel": level,
            "note": note,
            "description": "||efe6d2||" + description,
            "iconFolder": "qmgui/activity/",
            "iconFile": f"{kind.lower()}.png",
            "startTime": start,
            "endTime": end,
        }
