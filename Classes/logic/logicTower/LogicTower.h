// The tower, a climb of floors that are one area each: the hero's progress, the floor being fought, and the prices.
#pragma once

#include "logic/Logic.h"
#include "net/records/TowerRecords.h"

struct CDatasetAreaData;
struct CDatasetDrop_rateData;
struct EventEnterAreaArgs;
struct MSG_BROADCAST_ROLE_TOWER_PASSED_INFO;
struct MSG_TOWER_FLOOR_AWARD_R;
struct MSG_TOWER_INFO;

class LogicTower : public LogicNet<LogicTower> {
public:
    enum Event { kFloorAwardAnswered = 0 };

    static constexpr int kTopFloor = 100;

    void init() override;
    void reset() override { resetData(); }
    void destory() override { resetData(); }

    static bool isValidFloor(int floor) { return floor >= 1 && floor <= kTopFloor; }
    // Both give null when a row is missing.
    static const CDatasetAreaData* areaOfFloor(int floor);
    static const CDatasetDrop_rateData* QueryByGroupId(int group);

    bool isCanContinue() const { return info.continuesLeft > 0; }
    bool isCanGetRankAward() const { return info.rankAwardTaken != 1; }
    int getFloorAwardCount() const { return info.bestFloor - info.floorAwardTakenUpTo; }
    bool isCanGetTowerFloorAward() const { return getFloorAwardCount() > 0; }
    int getTowerExpAward() const;
    // The price of a continue into the climb's next floor.
    int getDiamondEnter() const;
    bool isEnoughDiamondsToContinue() const;
    // Of `currentFloor`.
    int getWasteStamina() const;
    bool isEnoughSp() const;

    void requestEnterTower(int floor);
    void requestFollowChallengeTower();
    void requestTowerFloorAward();
    void requestTowerRankAward();
    void towerAreaSuccess();

    int passTimeLeft = 0; // seconds, when the last floor was cleared
    TowerInfo info;
    int currentFloor = 1;

private:
    void resetData();
    void processTowerInfo(const MSG_TOWER_INFO& message);
    void processFloorAward(const MSG_TOWER_FLOOR_AWARD_R& reply);
    void processBroadcastRoleTowerPassedInfo(const MSG_BROADCAST_ROLE_TOWER_PASSED_INFO& message);
    void onEventEnterArea(const EventEnterAreaArgs& event);
};
