"""The newbie guide's script: one row for each step, in the order that they are played.

Places are design pixels of the 960 x 640 screen from its top-left corner, with the word that says which edges they
keep to. A hole's first field is 1 when a touch in it moves the guide on; over a control that moves the guide on by
itself it is 0, or the guide would move twice.
"""

_DARK = "b4000000"
_CLEAR = "00000000"
_SKIP = "{400,12,160,52}|=top|=Skip the guide"

# Holes: notify, shape, place and word. Shapes: 0 passes touches without a hole, 1 a framed hole, 3 a round one,
# 4 a plain one.
_JOYSTICK = "0|={0,316,400,324}|=4|=lb"
_ATTACK = "1|={870,550,72}|=3|=rb"
_NAVIGATE = "0|={866,452,84,84}|=1|=rb"
_BAG_BUTTON = "0|={780,552,76,76}|=1|=rb"

# fmt: off
_STEPS = [
    # The wreck: the raiders' ship comes in while the hero cannot act yet.
    {"screenName": "LandBattleUI", "kind": "Action", "shadeColor": _CLEAR,
     "events": "Event_Hide_Misc;Event_Hide_Drug;Event_Hide_First_Skill;Event_Hide_Second_Skill;"
               "Event_Hide_NormalAttack;Event_Hide_Rudder;Event_AddBossShip"},
    {"screenName": "LandBattleUI", "kind": "Action", "shadeColor": _CLEAR, "events": "Event_BackCamera"},
    {"screenName": "LandBattleUI", "kind": "Prompt", "shadeColor": _DARK, "stencils": _JOYSTICK,
     "arrows": "4|={175,330}|=lb",
     "promptTexts": "{360,360,430,130}|=lb|=Drag the stick to walk along the path.|=1",
     "events": "Event_Show_Rudder;Event_SubscriberHeroPos"},
    {"screenName": "LandBattleUI", "kind": "Prompt", "shadeColor": _DARK, "stencils": _ATTACK,
     "arrows": "1|={712,512}|=rb",
     "promptTexts": "{300,330,400,110}|=rb|=Something moves in the grass. Tap to strike!|=1",
     "events": "Event_Show_NormalAttack"},
    # The fight is the player's own; the guide waits for the result.
    {"screenName": "BattleBalance", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": "0|={0,0,960,640}|=0|=full",
     "promptTexts": "{745,180,205,120}|=right|=Tap to collect your reward.|=1"},
    # The stick stays free for the loot that the raiders left on the sand.
    {"screenName": "DialogBattleEnd", "kind": "Prompt", "shadeColor": _DARK,
     "stencils": "0|={396,309,168,64}|=1|=center;" + _JOYSTICK, "arrows": "3|={452,378}|=center",
     # Above the question that loot left on the path brings up.
     "promptTexts": "{270,40,420,96}|=center|=Quelhaven is near. Make for the town.|=1",
     "events": "Event_ReturnTo_MainCity"},
    # Quelhaven. From here on a restart comes back to this step.
    {"resumeStepId": 7, "screenName": "GameCity", "kind": "Prompt", "shadeColor": _DARK, "stencils": _NAVIGATE,
     "arrows": "1|={792,470}|=rb",
     "promptTexts": "{380,462,410,104}|=rb|=Elder Rowan has work for you. Tap here to go to him.|=1",
     "skipButtons": _SKIP, "events": "Event_NpcPrompt"},
    {"screenName": "GameNpcPlan", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": "0|={0,0,960,640}|=0|=full", "events": "Event_RemoveLandArrow"},
    # The server accepts the task, and finds it done at once.
    {"screenName": "GameCity", "kind": 4},
    {"screenName": "GameCity", "kind": 4},
    {"resumeStepId": 11, "screenName": "GameCity", "kind": "Prompt", "shadeColor": _DARK, "stencils": _BAG_BUTTON,
     "arrows": "4|={785,470}|=rb",
     "promptTexts": "{340,440,420,110}|=rb|=Rowan wants you fitted out. Open your bag.|=1",
     "skipButtons": _SKIP, "events": "Event_Expand_Menu"},
    {"screenName": "Backpack", "kind": "Prompt", "shadeColor": _CLEAR,
     "stencils": "0|={0,0,960,640}|=0|=full;0|={880,28,56,56}|=1|=rt", "arrows": "3|={880,92}|=rt",
     "promptTexts": "{470,200,400,104}|=rt|=All that you carry is kept here. Close the bag when you are done.|=2",
     "events": "Event_Backpak_Default_Equip"},
]


def newbie_guide():
    for step_id, step in enumerate(_STEPS, start=1):
        yield {"id": step_id, "kind": "Prompt"} | step
