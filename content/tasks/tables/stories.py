"""The scenes that the story line's tasks start. The hero stands on the left, and everybody else on the right."""

_HERO = ("%name", None)
_ROWAN = ("Elder Rowan", "elder")
_WREN = ("Scout Wren", "courier")
_GRASK = ("Warlord Grask", "warlord")
_MORVATH = ("Morvath", "lich")

_FIRST_THEATRE = 1000

# The task, what starts the scene, the screen, NPC or monster that it waits for, and the lines.
# fmt: off
_STORIES = [
    (10030, "kTriggerAccept", 0, [
        (_WREN, "One more thing, %name. Those goblins had their cooking pots with them, and their children."),
        (_HERO, "Raiders don't bring their children. They were running away."),
        (_WREN, "And I would dearly like to know from what."),
    ]),
    (10060, "kTriggerMonster", 2032, [
        (_GRASK, "One? The soft town sends ONE?"),
        (_HERO, "The others were busy. Turn your clans round, Grask."),
        (_GRASK, "Round? You have not seen what is behind us!"),
    ]),
    (10060, "kTriggerFinish", 0, [
        (_GRASK, "Fool. We only wanted your walls... to hide behind."),
        (_HERO, "To hide from whom?"),
        (_GRASK, "Morvath. He is waking."),
    ]),
    (10090, "kTriggerAccept", 0, [
        (_ROWAN, "%name, wait. The storm that sank your ship came out of a clear sky."),
        (_HERO, "You think that he raised it?"),
        (_ROWAN, "I think that he was afraid of someone on board. Go and show him why."),
    ]),
    (10090, "kTriggerScreen", 200711, [
        (_MORVATH, "I drowned two hundred to be rid of you, %name."),
        (_HERO, "I knew their names. You are going to learn them."),
    ]),
    (10090, "kTriggerFinish", 0, [
        (_MORVATH, "Break these bones, if it pleases you. I keep nothing of value in them."),
        (_HERO, "The casket is empty. Where is your heart, lich?"),
    ]),
    (10150, "kTriggerFinish", 0, [
        (_MORVATH, "It beats... I had forgotten that it could stop."),
        (_HERO, "That was for the two hundred."),
    ]),
]
# fmt: on


def theatre():
    for theatre_id, (task, trigger, value, _) in enumerate(_STORIES, start=_FIRST_THEATRE):
        yield {"id": theatre_id, "taskId": task, "trigger": trigger, "triggerValue": value}


def performer():
    for theatre_id, (*_, lines) in enumerate(_STORIES, start=_FIRST_THEATRE):
        for row_id, ((speaker, face), line) in enumerate(lines, start=theatre_id * 100):
            yield {
                "id": row_id,
                "theatreId": theatre_id,
                "portrait": f"icon/res_face/{face}.png" if face else "0",
                "onRight": int(face is not None),
                "speaker": speaker,
                "line": line,
            }
