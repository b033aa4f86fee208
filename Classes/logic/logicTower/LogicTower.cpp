/*
 * Tracks the climb from the server's messages and adjusts it locally between them. Entering a
 * tower area sets currentFloor, which towerAreaSuccess then records as cleared. The floor after
 * the climb's last one sets the price of a continue, while currentFloor sets the stamina cost.
 * Some requests change `info` as they are sent, and the next tower info replaces it whole.
 */
#include "logic/logicTower/LogicTower.h"

#include "data/Tables.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicRank/LogicRank.h"
#include "net/messages/TowerMessages.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kUnlistedContinuePrice = 30;
constexpr int kUnlistedStaminaCost = 5;
constexpr int kLeastExpAward = 100;
constexpr int kFloorPassedText = 30023;

// Null past the top as well as for a missing row: after floor 100 the next would be 101, which
// isValidFloor refuses.
const CDatasetBabelData* floorAfter(const TowerInfo& info) {
    const int floor = info.climbFloor + 1;
    return LogicTower::isValidFloor(floor) ? findRow<CDatasetBabelData>(floor) : nullptr;
}

} // namespace

void LogicTower::init() {
    resetData();
    registeFunc(&LogicTower::processTowerInfo);
    registeFunc(&LogicTower::processFloorAward);
    registeFunc(&LogicTower::processBroadcastRoleTowerPassedInfo);
    subscribe(LogicArea::getSingleton(), LogicArea::kEntered, {&LogicTower::onEventEnterArea, this});
}

void LogicTower::resetData() {
    info = {};
    currentFloor = 1;
}

const CDatasetAreaData* LogicTower::areaOfFloor(int floor) {
    const auto* row = findRow<CDatasetBabelData>(floor);
    return row ? findRow<CDatasetAreaData>(row->areaId) : nullptr;
}

const CDatasetDrop_rateData* LogicTower::QueryByGroupId(int group) {
    const auto rows = LogicData::getSingleton()->dropRates.Query(group);
    return rows.empty() ? nullptr : rows.front();
}

// The square of the best floor, but at least 100: floor 8 gives 100 rather than 64, floor 12 gives
// 144.
int LogicTower::getTowerExpAward() const {
    return std::max(info.bestFloor * info.bestFloor, kLeastExpAward);
}

int LogicTower::getDiamondEnter() const {
    const CDatasetBabelData* next = floorAfter(info);
    return next ? next->continueDiamondCost : kUnlistedContinuePrice;
}

// With no next floor the answer is false however many diamonds there are, although getDiamondEnter
// still quotes its fallback price.
bool LogicTower::isEnoughDiamondsToContinue() const {
    const CDatasetBabelData* next = floorAfter(info);
    return next && static_cast<unsigned>(LogicHeroData::getSingleton()->diamonds) >=
                       static_cast<unsigned>(next->continueDiamondCost);
}

int LogicTower::getWasteStamina() const {
    const CDatasetAreaData* area = areaOfFloor(currentFloor);
    return area ? area->staminaCost : kUnlistedStaminaCost;
}

bool LogicTower::isEnoughSp() const {
    return LogicHeroData::getSingleton()->stamina >= getWasteStamina();
}

// currentFloor stays as it is until the area is really entered.
void LogicTower::requestEnterTower(int floor) {
    sendMsg(MSG_ENTER_TOWER{.floor = static_cast<std::int16_t>(floor)});
}

void LogicTower::requestFollowChallengeTower() {
    sendMsg(MSG_FOLLOW_CHALLENGE_TOWER{});
    // Counted down at once, without waiting for an answer, and never below 0.
    info.continuesLeft = static_cast<std::int16_t>(std::max(info.continuesLeft - 1, 0));
}

void LogicTower::requestTowerFloorAward() {
    sendMsg(MSG_TOWER_FLOOR_AWARD{});
}

void LogicTower::requestTowerRankAward() {
    if (isCanGetRankAward()) {
        LogicRank::getSingleton()->requestRoleExpAward();
        // Marked as taken on sending, so a second call before the next tower info sends nothing.
        info.rankAwardTaken = 1;
    }
}

// Relies on currentFloor still being the floor that was fought. Neither record ever falls:
// clearing floor 7 with a climb of 6 and a best of 12 gives 7 and 12.
void LogicTower::towerAreaSuccess() {
    const auto floor = static_cast<std::int16_t>(currentFloor);
    info.climbFloor = std::max(info.climbFloor.get(), floor);
    info.bestFloor = std::max(info.bestFloor.get(), floor);
}

void LogicTower::processTowerInfo(const MSG_TOWER_INFO& message) {
    info = message.info;
}

void LogicTower::processFloorAward(const MSG_TOWER_FLOOR_AWARD_R& reply) {
    // This lowers getFloorAwardCount: with a best floor of 12 and awards taken up to 10, 2 remain.
    info.floorAwardTakenUpTo = static_cast<std::int16_t>(reply.awardedFloor.get());
    fireEvent(kFloorAwardAnswered);
}

void LogicTower::processBroadcastRoleTowerPassedInfo(const MSG_BROADCAST_ROLE_TOWER_PASSED_INFO& message) {
    if (auto line = namingText(kFloorPassedText, message.playerName.view(), message.floor)) {
        LogicChat::getSingleton()->addChatMsgInSysChannel(*line);
    }
}

void LogicTower::onEventEnterArea(const EventEnterAreaArgs& event) {
    const auto* area = findRow<CDatasetAreaData>(event.areaId);
    const auto floors = LogicData::getSingleton()->towerFloors.Query(event.areaId);
    // Other areas leave currentFloor alone. The check for empty must come before back(), which
    // needs at least one row.
    if (area && area->kind == AreaKind::Tower && !floors.empty()) {
        currentFloor = floors.back()->id;
    }
}
