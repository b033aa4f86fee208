// Rows of tasks: their definitions, texts, rewards and targets. Rewards and targets are keyed by task.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

enum TASK_TYPE : int {
    kTaskMain = 1,
    kTaskBranch,
    kTaskDaily,
    kTaskReward,
    kTaskLiveness,
};

enum TASK_TARGET_TYPE : int {
    kTargetTalk = 1,
    kTargetKill,
    kTargetClearAreaTimed,
    kTargetClearArea,
    kTargetClearAreaTimes,
    kTargetReachScreen,
    kTargetReachLevel,
    kTargetFirstHint,
    kTargetSecondHint,
    kTargetLearnSkill,
    kTargetUpgradeSkill,
    kTargetDuelFights,
    kTargetDuelWins,
    kTargetArenaScore,
    kTargetArenaFights,
    kTargetArenaWins,
    kTargetArenaStreak,
    kTargetMallPurchases,
    kTargetWorldCount,
    kTargetTimedArea = 21,
    kTargetActivityCount,
    kTargetTowerFloors,
    kTargetActivityArea,
};

/// What the NPC says and what the player answers.
struct TaskExchange {
    RowId<CDatasetTask_info_textData> npcTextId = 0;
    RowId<CDatasetTask_info_textData> playerTextId = 0;
};

struct CDatasetTask_base_defineData : Row {
    TASK_TYPE type{};
    std::array<int, 2> unused3{};
    RowId<CDatasetTask_info_textData> nameTextId = 0;
    RowId<CDatasetTask_info_textData> summaryTextId = 0;
    RowId<CDatasetTask_info_textData> descriptionTextId = 0;
    int unused8 = 0;
    RowId<CDatasetTask_base_defineData> previousTaskId = 0;
    int minLevel = 0;
    int automatic = 0; // Accepted without the player.
    RowId<CDatasetNpcData> giverNpcId = 0;
    RowId<CDatasetCfg_scrnData> autoAcceptScreenId = 0; // 0: anywhere.
    std::array<TaskExchange, 3> offerLines{};
    RowId<CDatasetNpcData> takerNpcId = 0;
    RowId<CDatasetCfg_scrnData> autoSubmitScreenId = 0; // 0: never.
    TaskExchange submitLines;
    TaskExchange underWayLines;
    TASK_TARGET_TYPE targetType{};
    std::string unused27;
};

struct CDatasetTask_info_textData : Row {
    std::string text;
};

/// A weapon's id is given without its career, which is the hero's.
struct CDatasetTask_rewardData : Row {
    int experience = 0;
    int gold = 0;
    int diamonds = 0;
    std::array<PropStack, 4> props{};
    int giftGold = 0;
};

struct TaskVisit {
    RowId<CDatasetNpcData> npcId = 0;
    TaskExchange lines;
};

struct CDatasetTask_target_worldData : Row {
    int hasOwnLines = 0; // 1: the visits' lines replace the task's while it is under way.
    std::array<TaskVisit, 2> visits{};
    RowId<CDatasetCfg_scrnData> screenId = 0;
    int count = 0; // For kTargetMallPurchases and kTargetWorldCount.
    std::array<int, 2> unused11{};
};

struct TaskKill {
    RowId<CDatasetEnemyData> enemyId = 0;
    int count = 0;
};

struct CDatasetTask_target_areaData : Row {
    int areaId = 0;
    std::array<TaskKill, 3> kills{};
    int timeLimitSeconds = 0; // For the two targets of clearing an area once.
    int requiredGrade = 0;    // The stage's score, shown as stars; 0 for any.
    int unused11 = 0;
    int clearCount = 0;
    std::array<RowId<CDatasetEnemyData>, 4> preloadEnemyIds{};
    int timedAreaSeconds = 0; // For kTargetTimedArea.

    int groupKey() const { return areaId; }
};

struct CDatasetTask_target_arenaData : Row {
    int unused2 = 0;
    int count = 0;
    int score = 0; // For kTargetArenaScore; the other arena targets use the count.
};

struct CDatasetTask_target_activityData : Row {
    int count = 0; // For kTargetActivityCount.
    int towerFloors = 0;
    int areaId = 0;
    int areaCount = 0; // For kTargetActivityArea.
};

struct CDatasetTask_target_characterData : Row {
    std::array<int, 4> unused2{};
    int skill = 0;
    std::array<int, 2> unused7{};
};
