// The arena, where the hero challenges the stored copies of other roles: its fight records, whom it may challenge, the
// rank list, the last fight and the countdown that restores challenges. The hero's own standing is in LogicHeroData.
#pragma once

#include "app/SchedulerManager.h"
#include "logic/Logic.h"
#include "net/records/ArenaRecords.h"

#include <cstdint>
#include <vector>

struct MSG_ADD_ARENA_CHALLENGE_TIME_R;
struct MSG_ARENA_CHALLENGE_RESULT;
struct MSG_ARENA_RECORD;
struct MSG_GET_ARENA_CHALLENGE_LIST_R;
struct MSG_GET_ARENA_RANK_R;
struct MSG_NEW_ARENA_RECORD;
struct MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R;
struct MSG_START_ARENA_CHALLENGE_R;

namespace NS_Pvp {

struct stRecordEx : ArenaRecord {
    bool firstLoss = false; // the hero's newest defeat

    bool isHeroChallenger() const;
    bool isHeroDefeat() const { return saved.challengerWon == (isHeroChallenger() ? 0 : 1); }
};

struct FlushRestoreTimeEventArgs : EventArgs {
    explicit FlushRestoreTimeEventArgs(int seconds) : seconds(seconds) {}

    int seconds;
};

} // namespace NS_Pvp

class LogicAthletics : public LogicNet<LogicAthletics> {
public:
    enum Event {
        kRecordsReceived = 0,
        kNewRecord = 1,
        kChallengeListChanged = 2,
        kRankListReceived = 3,
        kFightEnded = 4,
        kOpponentEntered = 5, // LogicBattle fires it
        kRestoreTick = 6,     // FlushRestoreTimeEventArgs
    };

    void init() override;
    void reset() override { resetData(); }
    void destory() override { resetData(); }

    void requestGetArenaChallengeList();
    void requestStartArenaChallenge(std::uint64_t roleId);
    void notifyReadyBattle();
    void requestStopArenaChallenge();
    void requestGetArenaRankList();
    void requestAddChallengeTimes();
    void requestToExitArena();
    void queryArenaLeftChallengeTime();
    // At most once a minute. Both are answered by the attribute kAttrArenaPlaceReward.
    void requestQueryArenaReward();
    void requestReceiveReward();

    // Whether the hero is short of the challenges that come back by themselves.
    static bool isRestoring();

    // An index out of range gives null. Records are newest first, and challenges worst place first.
    int getRecordAmount() const { return static_cast<int>(m_records.size()); }
    int getChallengeAmount() const { return static_cast<int>(m_challengeList.size()); }
    int getShownChallengeAmount() const { return static_cast<int>(m_shownChallengeList.size()); }
    int getRankAmount() const { return static_cast<int>(m_rankList.size()); }
    const NS_Pvp::stRecordEx* getRecordByIndex(int index) const;
    const RoleArenaInfo* getChallengeByIndex(int index) const;
    // Of those placed better than the hero.
    const RoleArenaInfo* getChallengeByIndex4ListAdapter(int index) const;
    const RoleArenaInfo* findChallengeByPlace(int place) const;
    const RoleArenaInfo* getRankByIndex(int index) const;

    // The last fight.
    std::uint8_t lastResult = 0; // 1 for a win
    std::uint32_t rewardAmount = 0;
    std::uint32_t rewardItemId = 0; // a sundry
    int rewardItemCount = 0;

    ArenaBeChallengerInfo opponentInfo;
    std::uint64_t opponentRoleId = 0; // the object id of its dummy

    // Notices, each cleared by whoever acts on it.
    bool newLossMark = false;
    bool reopenArena = false;
    bool beatenAsDefender = false;

private:
    void initializeMsgFunc();
    void resetData();
    void doUpdate();
    bool isTimeToQueryArenaReward();

    void processArenaRecord(const MSG_ARENA_RECORD& message);
    void processNewArenaRecord(const MSG_NEW_ARENA_RECORD& message);
    void processGetArenaChallengeList(const MSG_GET_ARENA_CHALLENGE_LIST_R& reply);
    void processStartArenaChallenge(const MSG_START_ARENA_CHALLENGE_R& reply);
    void processArenaChallengeResult(const MSG_ARENA_CHALLENGE_RESULT& message);
    void processGetArenaRankList(const MSG_GET_ARENA_RANK_R& reply);
    void processAddArenaChallengeTime(const MSG_ADD_ARENA_CHALLENGE_TIME_R& reply);
    void processQueryArenaLeftChallengeTime(const MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R& reply);

    std::vector<NS_Pvp::stRecordEx> m_records;
    std::vector<RoleArenaInfo> m_challengeList;
    std::vector<RoleArenaInfo> m_shownChallengeList;
    std::vector<RoleArenaInfo> m_rankList;
    Timer m_pvpUpdate;
    int m_restoreSeconds = 0;
    bool m_restoreRunning = false;
    std::int64_t m_lastRewardQuery = 0; // server milliseconds
};
