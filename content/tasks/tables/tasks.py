"""The story line, the errands beside it, and the tasks that come back every day."""

_ROWAN, _GARRICK, _MAREN, _BRANN, _WREN, _ISOLDE, _TORVALD = 3, 1, 2, 4, 8, 11, 12
_FROSTMERE = 10021
_ORE, _WHETSTONE, _STAR_SHARD = 1, 2, 3
_STAMINA_POTION, _GOLD_POUCH = 1, 11


def _stage(number):
    return 20001 + number * 10


def _monster(stage, which):
    """0 and 1 are the stage's common monsters, 2 is its chief."""
    return 1990 + stage * 10 + which


def _gear(slot, level, colour):
    return {"kind": "kPropsEquip", "typeId": slot * 10_000_000 + level * 10 + colour, "count": 1}


def _item(type_id, count=1):
    return {"kind": "kPropsItem", "typeId": type_id, "count": count}


def _sundry(type_id, count=1):
    return {"kind": "kPropsSundry", "typeId": type_id, "count": count}


def _clear(stage, **conditions):
    kind = "kTargetClearAreaTimed" if "timeLimitSeconds" in conditions else "kTargetClearArea"
    return {"target": kind, "area": {"areaId": _stage(stage)} | conditions}


def _clear_times(area_id, count):
    return {"target": "kTargetClearAreaTimes", "area": {"areaId": area_id, "clearCount": count}}


def _hunt(stage, *kills):
    kills = [{"enemyId": _monster(stage, which), "count": count} for which, count in kills]
    return {"target": "kTargetKill", "area": {"areaId": _stage(stage), "kills": kills}}


# Met by having the task's own level, so only the walk to the taker is left.
_REPORT = {"target": "kTargetReachLevel"}


def _task(name, summary, description, objective, reward, **more):
    """A reward is experience, gold, diamonds and then props. An exchange is the NPC's line and the hero's answer."""
    return {"name": name, "summary": summary, "description": description, "reward": reward} | objective | more


# fmt: off
_STORY = [
    _task("A Stranger in Quelhaven", "Report to Smith Brann.",
          "Elder Rowan has work for anyone who can hold a blade, but not dressed like that. The smith will fit you out.",
          _REPORT, (60, 200, 0, _gear(2, 1, 2)), level=1, npcs=(_ROWAN, _BRANN),
          offer=[("So you are the one they pulled from the wreck. The sea seldom gives anything back.", "Where am I?"),
                 ("Quelhaven, last town on the march. We are short of fighters. Brann will fit you out.", "I'll go and see him.")],
          submit=("Rowan sent you? Then take this. Wear it on your head, and keep the head.", "Thank you.")),
    _task("Trouble on Bramble Road", "Clear Bramble Road.",
          "No ore has reached the forge for a week. Goblins are robbing the carts on the road beyond the Winter Gate.",
          _clear(1), (100, 400, 5, _gear(1, 1, 2), _item(_STAMINA_POTION)), level=1, npcs=(_BRANN, _WREN),
          offer=[("Goblins have had three of my ore carts. Clear the road, and tell Wren at the gate when it's done.", "Consider it done.")],
          submit=("Snagtooth, dead? Odd, though. Goblins never came this near the walls before.", "Something drove them here.")),
    _task("Signs and Rumours", "Question Garrick, then Sister Maren.",
          "Something is driving the forest's creatures towards the town. The watchman and the healer may have seen signs of it.",
          {"target": "kTargetTalk"}, (150, 500, 0, _item(_GOLD_POUCH)), level=2, npcs=(_WREN, _ROWAN),
          offer=[("Garrick watches the woods all night, and Maren sees every wound. Ask them, then tell the elder.", "I'll ask around.")],
          visits=[(_GARRICK, "Green lights over the barrows, three nights running. And the wolves howl at them.", "The elder must hear of this."),
                  (_MAREN, "The bites I dress are cold as ice, and they do not close. That is no common wolf.", "The elder must hear of this.")],
          submit=("Green fire and cold wounds. I had hoped never to hear of those again.", "You know what this is?")),
    _task("The Howling Glade", "Thin out Greymane's pack.",
          "The pack of the glade carries the cold sickness. It has to be stopped before it reaches the farms.",
          _hunt(2, (0, 4), (2, 1)), (250, 800, 0, _gear(3, 1, 2), _sundry(_ORE, 5)), level=2, npcs=(_ROWAN, _WREN),
          offer=[("I will not name a fear until I am sure. First the wolves, before they reach the farms.", "Where do they den?"),
                 ("In the Howling Glade. Their leader is Greymane. Have Wren look at what you find.", "I'm on my way.")],
          submit=("A collar of bone, with a goblin's knot. Somebody owned that wolf.", "Where does the trail lead?")),
    _task("Under the Hill", "Get through Dripstone Cave",
          "The goblins' trail runs through a cave whose roof is giving way. There will be no time to look around.",
          _clear(3, timeLimitSeconds=170), (400, 1200, 5, _sundry(_WHETSTONE, 3)), level=4, npcs=(_WREN, _WREN),
          offer=[("Through Dripstone Cave, and the roof is coming down. Run, and see what lies on the far side.", "I'll be quick.")],
          submit=("A war camp? With siege ladders? Then we have days, not weeks.", "Then we strike first.")),
    _task("Warlord Grask", "Defeat the goblins' warlord.",
          "Grask has gathered the goblin clans to march on Quelhaven. Without him they will scatter.",
          _hunt(4, (2, 1)), (700, 2000, 10, _gear(4, 1, 3), _item(_STAMINA_POTION)), level=6, npcs=(_WREN, _ROWAN),
          offer=[("Grask holds the clans together by fear. Bring him down and they will be home by morning.", "He won't see the walls.")],
          submit=("Morvath. So it is true. My grandfather helped to seal his vault.", "Seals can be mended.")),
    _task("The Restless Barrows", "Clear the Old Barrows",
          "Morvath's servants are waking the old kings to be his army. Put them back to sleep, and do it thoroughly.",
          _clear(5, requiredGrade=4), (1000, 3000, 0, _sundry(_ORE, 10), _sundry(_STAR_SHARD, 2)), level=8, npcs=(_ROWAN, _MAREN),
          offer=[("He will want an army, and the barrows are full of one. Maren will bless the ground after you.", "The dead can die twice.")],
          submit=("There is ash on your boots, and it smells of incense. They are using the old shrine.", "Then that is next.")),
    _task("Ashes and Incense", "Break the cult of the shrine.",
          "The cultists' chant is wearing through the last seal of the vault. Silence them and their high priest.",
          _hunt(6, (0, 4), (2, 1)), (1500, 4000, 10, _gear(1, 10, 3)), level=10, npcs=(_MAREN, _ROWAN),
          offer=[("Vel was my teacher once. Whatever speaks with his voice now, do not listen to it.", "I'll make it swift.")],
          submit=("Too late by an hour. The vault is open, but he is still weak.", "Then there is still time.")),
    _task("The Lich's Vault", "Destroy Morvath.",
          "Morvath is awake. Nobody who falls in his vault can be revived, so go well armed.",
          _clear(7), (3000, 8000, 30, _gear(5, 10, 3), _gear(6, 10, 3), _item(_GOLD_POUCH, 3)), level=12, npcs=(_ROWAN, _ROWAN),
          offer=[("Twelve went into that vault in my grandfather's day, and two came out.", "I need only come out once."),
                 ("Then go, and all Quelhaven's hopes go with you.", "Keep a fire lit for me.")],
          submit=("The bells have not rung like this in sixty years. Yet you found no heart in him?", "Only an empty casket.")),
    _task("The Mountain Road", "Report to Warden Isolde in Frostmere.",
          "A lich lives while its heart does, and Morvath's was carried north. The world map is at the west end of the town.",
          _REPORT, (4000, 6000, 0, _item(_STAMINA_POTION, 2)), level=20, npcs=(_ROWAN, _ISOLDE),
          offer=[("A sealed cart went north on the night that the vault opened. Frostmere must be warned.", "I'll take the road.")],
          submit=("Your cart ran our gate a month ago. We have had nothing but trouble since.", "Tell me about it.")),
    _task("White Wolves", "Hunt down Frostfang.",
          "The cart's tracks lead up the Frostfang Trail, where the white wolves let nobody pass.",
          _hunt(8, (2, 1)), (6000, 9000, 10, _gear(1, 20, 3)), level=20, npcs=(_ISOLDE, _ISOLDE),
          offer=[("The tracks go up the trail, and so did two of my patrols. Frostfang had them both.", "Not a third.")],
          submit=("The cart was empty? Then they went on by foot, through the mine.", "I'll follow.")),
    _task("What the Miners Woke", "Clear the Glacier Mine.",
          "The bearers of the heart passed through the mine, and the dead rose behind them.",
          _clear(9), (9000, 12000, 0, _sundry(_STAR_SHARD, 5)), level=24, npcs=(_ISOLDE, _TORVALD),
          offer=[("Torvald's crew is trapped down there with whatever woke. Get them out.", "Every one of them.")],
          submit=("All nine, alive! They saw the casket go up to Rime Keep.", "Who holds the keep?")),
    _task("A Brother's Grudge", "Defeat Warlord Ulfr.",
          "Grask's brother guards the only pass to the south, and he knows your name.",
          _hunt(10, (2, 1)), (14000, 18000, 20, _gear(2, 30, 3)), level=30, npcs=(_TORVALD, _ISOLDE),
          offer=[("Ulfr does. He has sworn to drink from your skull, so you might want a better helmet.", "He can try.")],
          submit=("The pass is ours, but the heart has gone on to Emberwatch.", "It is running out of road.")),
    _task("Fields of Cinder", "Cross the Cinder Fields.",
          "The land round Emberwatch is burning. Find a way across it to the old throne.",
          _clear(11), (22000, 26000, 0, _gear(1, 40, 3)), level=40, npcs=(_ISOLDE, _ISOLDE),
          offer=[("No word has come from Emberwatch since the sky turned red. Find us a way in.", "I'll find one.")],
          submit=("So he has a body again, and a throne to put it on.", "Not for long.")),
    _task("The Throne of Embers", "Destroy Morvath and his heart.",
          "Morvath has taken his heart back into his chest. That makes him stronger, and for the first time mortal.",
          _clear(12), (40000, 50000, 100, _gear(1, 50, 4)), level=50, npcs=(_ROWAN, _ROWAN),
          offer=[("He wears his heart again. He has never been so strong, nor so easy to kill for good.", "Then this ends today.")],
          submit=("Three hundred winters, and now there will be another. Welcome home.", "It's good to be back.")),
]

_ERRANDS = [
    _task("Dressed for the Work", "Put on a piece of equipment.",
          "Good gear does nothing at the bottom of a backpack.",
          {"target": "kTargetFirstHint"}, (80, 300, 0, _gear(5, 1, 2)), level=3, after=10040, npcs=(_GARRICK, _GARRICK),
          offer=[("You clank like a tinker. If that pack is full of armour, try wearing some.", "Fair point.")],
          submit=("Better. Now you only look half dead.", "High praise.")),
    _task("Bitter Medicine", "Use an item.",
          "Sister Maren has noticed that heroes hoard their supplies until it is too late.",
          {"target": "kTargetSecondHint"}, (120, 300, 0, _item(_STAMINA_POTION, 2)), level=4, after=10040, npcs=(_MAREN, _MAREN),
          offer=[("I have buried many a hero with a full backpack. Use something, and come back.", "Yes, Sister.")],
          submit=("There. That did not hurt, did it?", "Only a little.")),
    _task("A Warm Welcome", "Arrive in Frostmere.",
          "Frostmere greets whoever has braved the mountain road with a traveller's purse.",
          _REPORT, (0, 3000, 5), level=20, after=10090, automatic_in=_FROSTMERE),
    _task("Over the Pass", "Reach Frostmere.",
          "Warden Isolde keeps the gates of Frostmere, and will want to see for herself who has come over the mountain.",
          {"target": "kTargetReachScreen", "world": {"screenId": _FROSTMERE}}, (2000, 2000, 0), level=18, after=10080,
          npcs=(_ROWAN, _ISOLDE),
          offer=[("The road over the pass is open again. Frostmere will be glad of a fighter.", "I'll go.")],
          submit=("You came by the mountain road? On foot? Then you will do.", "It was a long walk.")),
]

_DAILY = [
    _task("Road Patrol", "Clear Bramble Road twice.", "The carters will not set out until Bramble Road has been swept twice.",
          _clear_times(_stage(1), 2), (3000, 3000, 0, _sundry(_ORE, 5))),
    _task("Wolf Pelts", "Hunt the wolves of the glade.", "Winter is coming, and the Howling Glade has more wolves than it needs.",
          _hunt(2, (0, 10)), (3000, 4000, 0)),
    _task("Grave Duty", "Put down the barrows' skeletons.", "A few of the dead in the Old Barrows still get up every night.",
          _hunt(5, (0, 10)), (4000, 3000, 0, _sundry(_WHETSTONE, 2))),
    _task("Keep the Trail Open", "Clear the Frostfang Trail.", "The post to Frostmere goes by the Frostfang Trail. See that it gets through.",
          _clear_times(_stage(8), 1), (5000, 4000, 2)),
]

_BOUNTIES = [
    _task(f"Wanted: {name}", f"Defeat {name}.", f"There is a price on the head of {name}, last seen {where}.",
          _hunt(stage, (2, 1)), (1200 * stage, 1000 * stage, stage // 2, _sundry(_STAR_SHARD)))
    for name, where, stage in [
        ("Warlord Grask", "in the Raiders' Camp", 4), ("Frostfang", "on the Frostfang Trail", 8),
        ("the Barrow King", "in the Old Barrows", 5), ("the Foreman", "in the Glacier Mine", 9),
        ("High Priest Vel", "at the Ashen Shrine", 6), ("Warlord Ulfr", "in Rime Keep", 10),
        ("Greymane", "in the Howling Glade", 2),
    ]
]

_LIVENESS = [
    _task("Adventurer", "Clear any 3 stages.", "Clear any 3 stages.", _clear_times(0, 3), (600, 2000, 0)),
    _task("Well Supplied", "Use an item.", "Use an item.", {"target": "kTargetSecondHint"}, (300, 1000, 0)),
    _task("Challenger", "Fight twice in the arena.", "Fight twice in the arena.",
          {"target": "kTargetArenaFights", "arena": {"count": 2}}, (800, 0, 5)),
    _task("Climber", "Clear a floor of the tower.", "Clear a floor of the tower.",
          {"target": "kTargetTowerFloors", "activity": {"towerFloors": 1}}, (800, 3000, 0)),
    _task("Patron", "Buy something in the mall.", "Buy something in the mall.",
          {"target": "kTargetMallPurchases", "world": {"count": 1}}, (0, 0, 10)),
]
# fmt: on


def _tasks():
    for index, task in enumerate(_STORY):
        task_id = 10010 + index * 10
        yield task | {"id": task_id, "type": "kTaskMain", "after": task_id - 10 if index else 0}
    for index, task in enumerate(_ERRANDS):
        yield task | {"id": 20010 + index * 10, "type": "kTaskBranch"}
    for first_id, kind, level, tasks in [
        (30001, "kTaskDaily", 22, _DAILY),
        (40001, "kTaskReward", 35, _BOUNTIES),
        (50001, "kTaskLiveness", 6, _LIVENESS),
    ]:
        for task_id, task in enumerate(tasks, start=first_id):
            yield task | {"id": task_id, "type": kind, "level": level}


def _texts(task):
    """Each different text of the task, with its id."""
    exchanges = task.get("offer", []) + [visit[1:] for visit in task.get("visits", [])] + [task.get("submit", ())]
    texts = [task["name"], task["summary"], task["description"]] + [line for pair in exchanges for line in pair]
    return {text: text_id for text_id, text in enumerate(dict.fromkeys(texts), start=task["id"] * 100)}


def _exchange(task, lines):
    return dict(zip(("npcTextId", "playerTextId"), (_texts(task)[line] for line in lines)))


def _targets(table):
    return [task[table] | {"id": task["id"]} for task in _tasks() if table in task]


def task_info_text():
    for task in _tasks():
        for text, text_id in _texts(task).items():
            yield {"id": text_id, "text": text}


def task_base_define():
    for task in _tasks():
        texts = _texts(task)
        giver, taker = task.get("npcs", (0, 0))
        screen = task.get("automatic_in", 0)
        yield {
            "id": task["id"],
            "type": task["type"],
            "nameTextId": texts[task["name"]],
            "summaryTextId": texts[task["summary"]],
            "descriptionTextId": texts[task["description"]],
            "previousTaskId": task.get("after", 0),
            "minLevel": task["level"],
            "automatic": int(screen != 0),
            "autoAcceptScreenId": screen,
            "autoSubmitScreenId": screen,
            "giverNpcId": giver,
            "takerNpcId": taker,
            "offerLines": [_exchange(task, lines) for lines in task.get("offer", [])],
            "submitLines": _exchange(task, task.get("submit", ())),
            "targetType": task["target"],
        }


def task_reward():
    for task in _tasks():
        experience, gold, diamonds, *props = task["reward"]
        yield {"id": task["id"], "experience": experience, "gold": gold, "diamonds": diamonds, "props": props}


def task_target_world():
    yield from _targets("world")
    for task in _tasks():
        if "visits" in task:
            visits = [{"npcId": npc, "lines": _exchange(task, lines)} for npc, *lines in task["visits"]]
            yield {"id": task["id"], "hasOwnLines": 1, "visits": visits}


def task_target_area():
    yield from _targets("area")


def task_target_arena():
    yield from _targets("arena")


def task_target_activity():
    yield from _targets("activity")
