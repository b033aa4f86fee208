// After a floor of the tower: what it earned, and the choice between the next floor and the town.
#include "battle/rule/StageRule.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "game/battle/LeftBehind.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/common/PriceCheck.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTower/LogicTower.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000212;
// Unnumbered ids count on from the one before, so kTimeLeft is 102 and kExperience 103. Putting a
// new id between them shifts the later ones away from the layout.
enum ViewId { kLeave = 31, kNext = 35, kFloor = 101, kTimeLeft, kExperience, kClose = 110 };
enum Text { kFloorText = 30019, kTimeLeftText, kTreasureLeftText = 30098, kLootLeftText = 40233 };
constexpr int kMinute = 60;
constexpr int kHour = 3600;

// Zero when the current floor has no area.
int gainExpWhenTowerPass() {
    const CDatasetAreaData* area = LogicTower::areaOfFloor(LogicTower::getSingleton()->currentFloor);
    const auto* vip = findRow<CDatasetRechargeData>(LogicHeroData::getSingleton()->getActivateViplv());
    return area ? StageRule::towerExperience(area->experience, vip) : 0;
}

void doLeaveArea() {
    LogicArea::getSingleton()->sendLeaveArea();
}

// Without an area for the next floor, or without the stamina for it, nothing is sent. The spinner
// starts only once a request is certain to follow.
void doNextArea() {
    const CDatasetAreaData* area = LogicTower::areaOfFloor(LogicTower::getSingleton()->currentFloor + 1);
    if (area && checkStamina(area->staminaCost)) {
        showBriefSpinner();
        LogicMap::getSingleton()->sendTransmitArea(area->id);
    }
}

class DialogTower : public GameWindow {
public:
    DialogTower() : GameWindow(kLayout, kPlain) {
        const LogicTower& tower = *LogicTower::getSingleton();
        setText(kFloor, clientText(kFloorText, tower.currentFloor));
        // The time is in seconds and is shown as minutes and seconds: 754 gives 754 % 3600 / 60 =
        // 12 and 754 % 60 = 34.
        setText(kTimeLeft,
                clientText(kTimeLeftText, tower.passTimeLeft % kHour / kMinute, tower.passTimeLeft % kMinute));
        setNumber(kExperience, gainExpWhenTowerPass());
        setVisible(kNext, LogicTower::isValidFloor(tower.currentFloor + 1));
        onTap(kLeave, [this] { depart(doLeaveArea); });
        onTap(kClose, [this] { depart(doLeaveArea); });
        onTap(kNext, [this] { depart(doNextArea); });
    }

private:
    // Goes at once when nothing was left behind, and otherwise asks first. Treasure takes
    // precedence over loot in the wording when both remain. Only the right button carries the
    // action; go is a plain function, so it needs nothing from this window when the answer comes.
    void depart(void (*go)()) const {
        const bool treasure = LeftBehind::hasTreasure();
        if (!treasure && !LeftBehind::hasLoot()) {
            return go();
        }
        ask({.message = clientText(treasure ? kTreasureLeftText : kLootLeftText),
             .left = {{.green = true}},
             .right = {{.action = go}}});
    }
};

const ModuleRegistration<DialogTower> registration(MODULE_TOWER_PASS);

} // namespace
