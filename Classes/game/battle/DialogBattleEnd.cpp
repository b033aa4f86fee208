/*
 * Offers the ways on after a stage, with one fewer in an expedition. The buttons go through
 * choose(), which asks first if treasure or loot is left and otherwise runs the chosen method at
 * once. doAgain() and doOther() check their own conditions before they act, while doReturn()
 * leaves without any. From onOpen() to its destruction the dialog is registered with the guide,
 * whose event can cut the choice down to the way back.
 */
#include "game/battle/DialogBattleEnd.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "game/arealist/GameArealist.h"
#include "game/battle/LeftBehind.h"
#include "game/changename/ChangeName.h"
#include "game/common/PriceCheck.h"
#include "game/team/SelectBattle.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/ModuleManager.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000033;
enum ViewId { kPanel = 1, kAgain = 2, kReturn = 3, kOther = 4, kGuideHighlight = 10 };
enum Text { kTreasureLeftText = 30098, kNoEntriesText = 40228, kLootLeftText = 40233 };

constexpr float kWideWidth = 580;
constexpr float kNarrowWidth = 400;

const ModuleRegistration<DialogBattleEnd> registration(MODULE_DIALOG_BATTLE_END);

} // namespace

DialogBattleEnd::DialogBattleEnd() : GameWindow(kLayout, kAnimated) {
    const bool expedition = LogicArea::getSingleton()->isExpedition();
    if (View* panel = get(kPanel)) {
        panel->getLayoutParams().width = (expedition ? kNarrowWidth : kWideWidth) * displayScale();
    }
    if (expedition) {
        setVisible(kAgain, false);
        setBackground(kOther, "9patch:qmgui/btn/12_1.png");
        setBackground(kReturn, "9patch:qmgui/theme/button_slate.png"); // one primary answer
    }
    onTap(kAgain, [this] { choose(&DialogBattleEnd::doAgain); });
    onTap(kReturn, [this] { choose(&DialogBattleEnd::doReturn); });
    onTap(kOther, [this] { choose(&DialogBattleEnd::doOther); });
    // Any change of stamina opens the button again, which ends the lock set by onClickEnter().
    subscribe(LogicAttrib::getSingleton(), kAttrStamina, [this] { setEnabled(kAgain, true); });
    subscribe(LogicGuide::getSingleton(), LogicGuide::kReturnToMainCity, [this] { promptReturn(); });
}

DialogBattleEnd::~DialogBattleEnd() {
    // The guide was given a pointer to this dialog in onOpen(), so it has to be taken back before
    // the object is gone.
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void DialogBattleEnd::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

void DialogBattleEnd::promptReturn() {
    setEnabled(kAgain, false);
    setEnabled(kOther, false);
    if (auto* box = get<BlinkBox>(kGuideHighlight)) {
        box->setVisible(true, true);
        box->makeTwinkle(BlinkBox::kSparks | BlinkBox::kGesture);
    }
}

void DialogBattleEnd::choose(Choice choice) {
    // Treasure goes before loot: with both left behind, the question speaks of the treasure.
    const bool treasure = LeftBehind::hasTreasure();
    if (!treasure && !LeftBehind::hasLoot()) {
        (this->*choice)();
        return;
    }
    // The left answer has no action here, so the choice is dropped; the right one runs the method
    // kept in the capture.
    ask({.message = clientText(treasure ? kTreasureLeftText : kLootLeftText),
         .left = {{.green = true}},
         .right = {{.action = [this, choice] { (this->*choice)(); }}}});
}

void DialogBattleEnd::doAgain() {
    const CDatasetAreaData* area = LogicArea::getSingleton()->getAreaData();
    if (!area) {
        return;
    }
    // The entries left count only where the area sets a daily number above 0.
    if (area->dailyEntries > 0 && ArealistCache::getSingleton()->getEntriesLeft(area->id) == 0) {
        toastText(kNoEntriesText);
        return;
    }
    // A member of a team skips the stamina check. When the check fails and the quick-buy window is
    // found, this dialog listens to it, so that a purchase locks the button through
    // onClickEnter(). The stage does not start by itself afterwards: this call has returned, and
    // the player taps again.
    if (!LogicTeam::getSingleton()->haveTeam() && !checkStamina(area->staminaCost)) {
        if (auto* offer = dynamic_cast<GameQuickBuy*>(ModuleManager::getSingleton()->findModule(MODULE_QUICK_BUY))) {
            offer->setClickListener(this);
        }
        return;
    }
    // If the area logic refuses, the dialog stays open for another choice.
    if (LogicArea::getSingleton()->checkAgain()) {
        LogicMap::getSingleton()->doAgain();
        close();
    }
}

// Until the stamina that was just bought has arrived.
void DialogBattleEnd::onClickEnter() {
    setEnabled(kAgain, false);
}

void DialogBattleEnd::doReturn() {
    LogicArea::getSingleton()->sendLeaveArea();
    close();
    LogicGuide::getSingleton()->nextStep();
}

void DialogBattleEnd::doOther() {
    const CDatasetAreaData* area = LogicArea::getSingleton()->getAreaData();
    if (!area) {
        return;
    }
    // A guild area has its cache prepared before the list opens, and the list is then put into
    // guild mode. Only the last branch, for the other kinds of area, has to pass checkOtherArea().
    if (area->kind == AreaKind::Guild) {
        ArealistCache::getSingleton()->prepareGuildAreaInfo();
        ArealistCache::getSingleton()->setCurCityID();
        if (auto* list = open<GameArealist>(MODULE_AREA)) {
            list->setGuildAreaMode();
        }
    } else if (area->kind == AreaKind::Expedition) {
        ChangeName::offerBefore(MODULE_EXPEDITION_BARRIER);
    } else if (LogicArea::getSingleton()->checkOtherArea()) {
        SelectBattle::goOnFrom(*area);
    }
}
