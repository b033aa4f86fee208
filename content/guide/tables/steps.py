"""The newbie guide's script: one row for each step, in the order that they are played.

Holes and arrows name the control that they lie on or point at, by its view id on the step's screen: "#8" with the
word "view". The game places them on that view as it is drawn, at any window size, and follows it when it moves; an
arrow stands on the side that it points from. Other places are design pixels of the 960 x 640 screen from its top-left
corner, with the word that says which edges they keep to. A hole's first field is 1 when a touch in it moves the guide
on; over a control that moves the guide on by itself it is 0, or the guide would move twice.
"""

_DARK = "b4000000"
_CLEAR = "00000000"
_SKIP = "{400,12,160,52}|=top|=Skip the guide"

# Shapes of holes: 0 passes touches without a hole, 1 a framed hole, 3 a round one, 4 a plain one.
_PASS, _PLAIN, _FRAMED, _ROUND = 0, 4, 1, 3
# Arrows point: 1 right, 2 left, 3 up, 4 down.
_RIGHT, _LEFT, _UP, _DOWN = 1, 2, 3, 4

# The controls, by their view ids: the battle HUD's stick and attack button, the town's way to the task's NPC and the
# first slot of its menu (the bag, for a new hero), the bag's close button, the settlement's "Tap to continue" and the
# way back to town after it.
_STICK, _ATTACK_BUTTON, _NAVIGATION, _BAG_SLOT, _BAG_CLOSE, _CONTINUE, _RETURN = 1, 10, 8, 3101, 1, 29, 3


def _hole(view, shape, notify=0):
    return f"{notify}|=#{view}|={shape}|=view"


def _arrow(view, direction):
    return f"{direction}|=#{view}|=view"


_JOYSTICK = _hole(_STICK, _PLAIN)
# Lets the stick be used under the shade, which it leaves whole: it cuts through what stands over the stick.
_STICK_CORNER = f"0|={{0,316,400,324}}|={_PASS}|=lb"
_ATTACK = _hole(_ATTACK_BUTTON, _ROUND, notify=1)
_NAVIGATE = _hole(_NAVIGATION, _FRAMED)
_BAG_BUTTON = _hole(_BAG_SLOT, _FRAMED)

# fmt: off
_STEPS = [
    # The wreck: the raiders' ship comes in while the hero cannot act yet.
    {"screenName": "LandBattleUI", "kind": "Action", "shadeColor": _CLEAR,
     "events": "Event_Hide_Misc;Event_Hide_Drug;Event_Hide_First_Skill;Event_Hide_Second_Skill;"
               "Event_Hide_NormalAttack;Event_Hide_Rudder;Event_AddBossShip"},
    {"screenName": "LandBattleUI", "kind": "Action", "shadeColor": _CLEAR, "events": "Event_BackCamera"},
    {"screenName": "LandBattleUI", "kind": "Prompt", "shadeColor": _DARK, "stencils": _JOYSTICK,
     "arrows": _arrow(_STICK, _DOWN),
     "promptTexts": "{360,360,430,130}|=lb|=Drag the stick to walk along the path.|=1",
     "events": "Event_Show_Rudder;Event_SubscriberHeroPos"},
    # From the first blow on, a fall or a quit goes on in town, as the end of the fight does.
    {"resumeStepId": 7, "screenName": "LandBattleUI", "kind": "Prompt", "shadeColor": _DARK, "stencils": _ATTACK,
     "arrows": _arrow(_ATTACK_BUTTON, _RIGHT),
     "promptTexts": "{300,330,400,110}|=rb|=Something moves in the grass. Tap to strike!|=1",
     "events": "Event_Show_NormalAttack"},
    # The fight is the player's own; the guide waits for the result.
    # A tap anywhere goes on; the tip and its arrow point at the panel's own "Tap to continue".
    {"screenName": "BattleBalance", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": _hole(_CONTINUE, _PASS) + ";0|={0,0,960,640}|=0|=full", "arrows": _arrow(_CONTINUE, _LEFT),
     "promptTexts": "{745,440,205,110}|=rb|=Tap to collect your reward.|=1"},
    # The stick stays free for the loot that the raiders left on the sand.
    {"screenName": "DialogBattleEnd", "kind": "Prompt", "shadeColor": _DARK,
     # The stick belongs to the fight's screen, not this one's, so its hole is given by the screen's corner.
     "stencils": _hole(_RETURN, _FRAMED) + ";" + _STICK_CORNER, "arrows": _arrow(_RETURN, _UP),
     # Above the question that loot left on the path brings up.
     "promptTexts": "{270,40,420,96}|=center|=Quelhaven is near. Make for the town.|=1",
     "events": "Event_ReturnTo_MainCity"},
    # Quelhaven. From here on a restart comes back to this step.
    {"resumeStepId": 7, "screenName": "GameCity", "kind": "Prompt", "shadeColor": _DARK, "stencils": _NAVIGATE,
     "arrows": _arrow(_NAVIGATION, _RIGHT),
     "promptTexts": "{380,462,410,104}|=rb|=Elder Rowan has work for you. Tap here to go to him.|=1",
     "skipButtons": _SKIP, "events": "Event_NpcPrompt"},
    # Once the task is taken, a restart goes on at the bag.
    {"resumeStepId": 11, "screenName": "GameNpcPlan", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": "0|={0,0,960,640}|=0|=full", "events": "Event_RemoveLandArrow"},
    # The server accepts the task, and finds it done at once.
    {"screenName": "GameCity", "kind": 4},
    {"screenName": "GameCity", "kind": 4},
    {"resumeStepId": 11, "screenName": "GameCity", "kind": "Prompt", "shadeColor": _DARK, "stencils": _BAG_BUTTON,
     "arrows": _arrow(_BAG_SLOT, _DOWN),
     "promptTexts": "{340,440,420,110}|=rb|=What you find on the road goes in your bag. Open it.|=1",
     "skipButtons": _SKIP, "events": "Event_Expand_Menu"},
    {"screenName": "Backpack", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": "0|={0,0,960,640}|=0|=full;" + _hole(_BAG_CLOSE, _FRAMED), "arrows": _arrow(_BAG_CLOSE, _UP),
     "promptTexts": "{470,400,400,104}|=center|=All that you carry is kept here. Close the bag when you are done.|=2",
     "events": "Event_Backpak_Default_Equip"},
]


def newbie_guide():
    for step_id, step in enumerate(_STEPS, start=1):
        yield {"id": step_id, "kind": "Prompt"} | step
