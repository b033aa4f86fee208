// The stages, which the game calls areas: which of them the hero has passed and how well, and the state of the one
// being played (clocks, combo, potions, revival, result). An area id is a base id times 10 plus a difficulty digit.
#pragma once

#include "logic/EventArgs.h"
#include "logic/Logic.h"
#include "logic/ReplyDeadline.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class LandItem;
enum class AreaFailure : std::uint8_t;
struct CDatasetAreaData;
struct CDatasetRechargeData;
struct MSG_FAILED_IN_AREA;
struct MSG_FLOP_CARD_R;
struct MSG_GAIN_FLOP_CARD;
struct MSG_LOAD_PASSED_AREA_R;
struct MSG_QUERY_AREA_FREE_SWEEP_TIME_R;
struct MSG_REMAIN_ENTER_COUNT_R;
struct MSG_REQUEST_REVIVIFICATION_IN_AREA_R;
struct MSG_ROLE_ABOUT_TO_ENTER_AREA;
struct MSG_ROLE_NOT_IN_ENTRANCE;
struct MSG_SEND_AREA_PASS_SCORE_INFO;
struct MSG_SUCCESSED_IN_AREA;
struct MSG_SWEEP_AREA_R;
struct MSG_UPDATE_SURPLUS_TIME;

struct EventAreaCarom : EventArgs {
    explicit EventAreaCarom(int count) : count(count) {}
    int count;
};

struct EventFlopRespone : EventArgs {
    explicit EventFlopRespone(int value) : value(value) {}
    int value; // the drop-rate row that the card held
};

struct EventEnterAreaArgs : EventArgs {
    explicit EventEnterAreaArgs(int areaId) : areaId(areaId) {}
    int areaId;
};

struct EventAreaUpdateTimeArgs : EventArgs {
    static constexpr int kTimeAdded = 1;

    explicit EventAreaUpdateTimeArgs(int kind) : kind(kind) {}
    int kind;
};

struct EventAreaFreeSweep : EventArgs {
    explicit EventAreaFreeSweep(int count) : count(count) {}
    int count;
};

struct EventAreaTimeRetain : EventArgs {
    EventAreaTimeRetain(int areaId, int count) : areaId(areaId), count(count) {}
    int areaId;
    int count; // entries left today
};

struct EventAreaSweep : EventArgs {
    static constexpr int kMaxSweeps = 5;

    std::array<int, kMaxSweeps> drops{}; // a drop-rate row for each sweep
    int dropCount = 0;
    int sweepValue = 0; // the area id
};

class LogicArea : public LogicNet<LogicArea> {
public:
    enum Event {
        kPassed = 1,
        kScreenPassed = 2,
        kCardsOffered = 3,
        kFreeCardTurned = 4, // EventFlopRespone
        kPaidCardTurned = 5, // EventFlopRespone
        kComboBegan = 6,     // EventAreaCarom
        kComboEnded = 7,     // EventAreaCarom
        kComboGrew = 8,      // EventAreaCarom
        kRevived = 9,
        kFailed = 10,
        kEntriesLeftAnswered = 11, // EventAreaTimeRetain
        kTimeLimitUpdated = 12,    // EventAreaUpdateTimeArgs
        kPotionUsed = 13,
        kSkill3Pressed = 14, // the hero's controller fires these three
        kSkill1Pressed = 15,
        kSkill2Pressed = 16,
        kEntered = 17,            // EventEnterAreaArgs
        kFreeSweepsAnswered = 18, // EventAreaFreeSweep
        kSwept = 19,              // EventAreaSweep
        kSweepFailed = 20,
    };

    enum class PotionPhase { Unused, Free, Paid };
    enum class FailRemind { None, Stage, Arena, Expedition };

    static constexpr int kGuideAreaId = 99961;
    static constexpr int kMaxStars = 3;

    void init() override;
    void reset() override;
    void destory() override { resetData(true); }
    // Readies it for a new stage. With `full` it is in none, and forgets the passed areas too.
    void resetData(bool full);

    static int getStar(int grade);
    // Area 0, which stands for none, counts as passed.
    bool isAreaPass(unsigned areaId) const;
    int getAreaMaxStar(unsigned areaId) const;
    unsigned getAreaMaxStarOrigin(unsigned areaId) const;

    // The row of the area that the hero is in, or null. It is kept until dropAreaData.
    const CDatasetAreaData* getAreaData();
    void dropAreaData() { m_areaRow = nullptr; }
    static bool isArena();
    bool isExpedition();
    bool isTowerArea();
    bool isTimeLimitArea();
    // Seconds left of the area's own limit, and of the clock that ends every battle.
    int getTimeLimit();
    int getBattleRemain() const;
    std::optional<std::string> getAreaFailText();

    bool checkShowRevivification();
    // Both are -1 outside an area.
    int getRelivePayGold();
    int getRelivePayDiamond();
    // False, having told the player why, when the hero cannot pay.
    bool sendRevivification();

    // Whether the hero decides where to go: alone, or as a team's captain. Tells the player if not.
    bool isTeamOperator() const;
    bool checkOtherArea() const { return isTeamOperator(); }
    bool checkAgain() const { return isTeamOperator(); }

    void addCaromNum();
    void hideCarom();
    void doUpdate(float dt);

    bool useDrug();
    // The next potion's price in diamonds; 0 while it is free.
    int getDrugCast() const;
    PotionPhase getPotionPhase() const;
    // The free potions left, and then the paid ones used.
    int getPotionCount() const;
    // These only show what a pick-up gives. The server applies it.
    void calcSpiritItem(int spiritId, LandItem* item);
    void calcGoldItem(int amount);

    void readyToChallenge();
    void sendLeaveArea();
    void sendToServerRefreshArea();
    void requestAreaTimeLimitByID(int areaId);
    void requestSweep(int areaId, int times);
    void requestFreeSweepTimes();
    void sendFlopFreeCard() { sendFlopCard(m_freeCardId); }
    void sendFlopGlodCard() { sendFlopCard(m_goldCardId); }
    int getDiamondDropGroupID() const { return m_diamondDropGroupId; }

    bool inStage = false; // from the entry to the result
    int resultCount = 0;  // wins and defeats since start-up
    int timeLimitLeft = 0;

    // The stage just ended.
    int passBestCombo = 0;
    int passStars = 0;
    int passTime = 0; // seconds
    AreaFailure failKind{};

    // What the town will remind the player of after a defeat: who won, and their fight power.
    FailRemind failRemindKind = FailRemind::None;
    int failRemindValue = 0;
    std::string failRemindText;

    // The score sheet of the last expedition fight.
    std::int16_t scoreTime = 0; // seconds
    std::int16_t scoreFigure2 = 0;
    std::int16_t scorePercent = 0;
    std::int16_t scoreFigure4 = 0;
    int scorePoints = 0;
    int scoreFigure6 = 0;
    int scoreTotal = 0;                        // with the stage's earlier fights
    EventAreaTimeRetain lastEntriesLeft{0, 0}; // the last answer about an area's entries left

private:
    // Whether this is the result that the stage has had already; it becomes the one that it has had.
    bool isToldAgain(const std::array<int, 3>& result);
    struct _mapData {
        int passedDifficulty = 0;
        unsigned bestGrade = 0;
    };

    void initFun();
    void resetCaromData();
    const _mapData* findRecord(unsigned areaId) const;
    void addAreaStar(unsigned areaId, unsigned grade);

    void processAreaInfo(const MSG_LOAD_PASSED_AREA_R& message);
    void processAreaEnter(const MSG_ROLE_ABOUT_TO_ENTER_AREA& message);
    void processScenePassed() { fireEvent(kScreenPassed); }
    void processAreaSuc(const MSG_SUCCESSED_IN_AREA& message);
    void processAreaFail(const MSG_FAILED_IN_AREA& message);
    void processAreaStatus(bool passed);
    void processAreaPassScoreInfo(const MSG_SEND_AREA_PASS_SCORE_INFO& message);
    void processRevivification(const MSG_REQUEST_REVIVIFICATION_IN_AREA_R& message);
    void processAreaTimeLimit(const MSG_REMAIN_ENTER_COUNT_R& message);
    void processTeamNotEnterScene(const MSG_ROLE_NOT_IN_ENTRANCE& message);
    void processUpdateAreaLimitTime(const MSG_UPDATE_SURPLUS_TIME& message);
    void pocessSweepBroadcast(const MSG_SWEEP_AREA_R& message);
    void pocessFreeSweepTimesBroadcast(const MSG_QUERY_AREA_FREE_SWEEP_TIME_R& message);
    void processFlopCardGain(const MSG_GAIN_FLOP_CARD& message);
    void processFlopCardRespone(const MSG_FLOP_CARD_R& message);

    bool checkCanRevivification();
    bool checkCanUseDrug() const;
    void sendUseDrug();
    void showDrugEffect() const;
    const CDatasetRechargeData* vipAtEntry() const;
    void sendFlopCard(std::uint64_t cardId);

    std::map<unsigned, _mapData> m_areaRecords; // by base id
    const CDatasetAreaData* m_areaRow = nullptr;
    std::uint64_t m_entryTime = 0; // milliseconds
    // The result that the stage entered last has had, as the server told it: a client back on a new connection is
    // told it again, in case it went down the silent line, and shows it once. A win's is 0 and its grade and seconds, a
    // failure's 1 more than its kind.
    std::optional<std::array<int, 3>> m_resultTold;
    int m_vipLevelAtEntry = 0;
    int m_potionsTaken = 0;
    float m_comboTimer = 0; // seconds since the last hit
    int m_comboCount = 0;
    int m_bestCombo = 0;
    std::uint64_t m_freeCardId = 0;
    std::uint64_t m_goldCardId = 0;
    int m_diamondDropGroupId = 0;
    // The death's question and the sweep window wait for these answers.
    ReplyDeadline m_reviveDeadline{"answer to the revival"};
    ReplyDeadline m_sweepDeadline{"answer to the sweep"};
};
