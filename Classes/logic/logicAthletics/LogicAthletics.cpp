/*
 * Holds the hero's arena data: the opponents on offer, the ranking, the fight records, the current
 * fight's outcome and the clock that restores challenges. Lists and results arrive as server
 * messages, are reshaped here and announced by events, and windows then read them by index.
 * Starting a fight touches two neighbours: LogicMap waits for the new map, and LogicArea is
 * readied for a stage once the server agrees. Counts of challenges live in LogicHeroData, so
 * resetting this class leaves them alone.
 */
#include "logic/logicAthletics/LogicAthletics.h"

#include "app/Game.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "net/messages/ArenaMessages.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <functional>
#include <map>

using NS_Pvp::stRecordEx;

namespace {

constexpr std::size_t kMaxRecords = 10;
constexpr int kFullChallenges = 5;
constexpr int kRestoreSeconds = 1800;
constexpr float kTickSeconds = 1;
constexpr std::int64_t kRewardQueryGapMs = 60'000;
constexpr int kBuyFailedTip = 1603;

// Refusals missing from this table show no tip; processStartArenaChallenge then only stops the
// wait for the map.
const std::map<int, int> kStartRefusalTips{{23001, 1604}, {23002, 1605}, {23005, 1604}, {23006, 1607},
                                           {23007, 1609}, {23008, 1608}, {23009, 1611}, {23010, 1612}};

LogicHeroData& heroData() {
    return *LogicHeroData::getSingleton();
}

template <class Entry>
const Entry* entryAt(const std::vector<Entry>& list, int index) {
    // A negative or too large index gives null. The pointer goes straight into the list, so it
    // must not be kept beyond the list's next change.
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

std::uint64_t roleIdOf(const RoleArenaInfo& entry) {
    return entry.summary.roleId;
}

int placeOf(const RoleArenaInfo& entry) {
    return entry.place;
}

} // namespace

bool stRecordEx::isHeroChallenger() const {
    return saved.challengerId == heroData().roleId;
}

void LogicAthletics::init() {
    initializeMsgFunc();
    // Ticks once a second from the start on; doUpdate returns at once while no restore is being
    // counted.
    m_pvpUpdate =
        Game::getInstance()->getSchedulerManager().start(kTickSeconds, kTickSeconds, [this](float) { doUpdate(); });
}

void LogicAthletics::initializeMsgFunc() {
    registeFunc(&LogicAthletics::processArenaRecord);
    registeFunc(&LogicAthletics::processNewArenaRecord);
    registeFunc(&LogicAthletics::processGetArenaChallengeList);
    registeFunc(&LogicAthletics::processStartArenaChallenge);
    registeFunc(&LogicAthletics::processArenaChallengeResult);
    registeFunc(&LogicAthletics::processGetArenaRankList);
    registeFunc(&LogicAthletics::processAddArenaChallengeTime);
    registeFunc(&LogicAthletics::processQueryArenaLeftChallengeTime);
}

void LogicAthletics::resetData() {
    m_records.clear();
    m_challengeList.clear();
    m_shownChallengeList.clear();
    m_rankList.clear();
    lastResult = 0;
    rewardAmount = 0;
    rewardItemId = 0;
    rewardItemCount = 0;
    opponentInfo = {};
    opponentRoleId = 0;
    newLossMark = false;
    reopenArena = false;
    beatenAsDefender = false;
    m_restoreRunning = false;
    m_restoreSeconds = 0;
    // With 0 here the next reward query is not held back by one sent before the reset.
    m_lastRewardQuery = 0;
}

// Lists

const stRecordEx* LogicAthletics::getRecordByIndex(int index) const {
    return entryAt(m_records, index);
}

const RoleArenaInfo* LogicAthletics::getChallengeByIndex(int index) const {
    return entryAt(m_challengeList, index);
}

const RoleArenaInfo* LogicAthletics::getChallengeByIndex4ListAdapter(int index) const {
    return entryAt(m_shownChallengeList, index);
}

const RoleArenaInfo* LogicAthletics::findChallengeByPlace(int place) const {
    // Searches the whole list, including entries that the shown list leaves out.
    const auto entry = std::ranges::find(m_challengeList, place, placeOf);
    return entry == m_challengeList.end() ? nullptr : &*entry;
}

const RoleArenaInfo* LogicAthletics::getRankByIndex(int index) const {
    return entryAt(m_rankList, index);
}

void LogicAthletics::requestGetArenaChallengeList() {
    sendMsg(MSG_GET_ARENA_CHALLENGE_LIST{});
}

void LogicAthletics::processGetArenaChallengeList(const MSG_GET_ARENA_CHALLENGE_LIST_R& reply) {
    m_challengeList.clear();
    for (const RoleArenaInfo& entry : reply.entries()) {
        // Of several entries for the same role the first is kept.
        if (std::ranges::count(m_challengeList, roleIdOf(entry), roleIdOf) == 0) {
            m_challengeList.push_back(entry);
        }
    }
    std::ranges::sort(m_challengeList, std::greater{}, placeOf);
    const auto hero = std::ranges::find(m_challengeList, heroData().roleId, roleIdOf);
    // Places run from high to low, so what follows the hero is ranked better. With places 12, 9, 7
    // and 5 and the hero at 9, only 7 and 5 are shown. If the hero is not listed, all are.
    m_shownChallengeList.assign(hero == m_challengeList.end() ? m_challengeList.begin() : hero + 1,
                                m_challengeList.end());
    fireEvent(kChallengeListChanged);
}

void LogicAthletics::requestGetArenaRankList() {
    // Cleared on asking and not on the reply, because each reply adds to the list. That lets a
    // ranking arrive in several messages.
    m_rankList.clear();
    sendMsg(MSG_GET_ARENA_RANK{});
}

void LogicAthletics::processGetArenaRankList(const MSG_GET_ARENA_RANK_R& reply) {
    const auto entries = reply.entries();
    m_rankList.insert(m_rankList.end(), entries.begin(), entries.end());
    fireEvent(kRankListReceived);
}

void LogicAthletics::processArenaRecord(const MSG_ARENA_RECORD& message) {
    const auto idOf = [](const ArenaRecord& record) { return record.saved.recordId.get(); };
    for (const ArenaRecord& record : message.entries()) {
        // Records already held are skipped by id, so a list sent again adds no duplicates.
        if (std::ranges::count(m_records, idOf(record), idOf) == 0) {
            m_records.push_back({record});
        }
    }
    fireEvent(kRecordsReceived);
}

void LogicAthletics::processNewArenaRecord(const MSG_NEW_ARENA_RECORD& message) {
    const stRecordEx record{message.record};
    // Speaks only of the newest record: a win after a loss takes the mark away again.
    newLossMark = record.isHeroDefeat();
    // Only a fight that the hero started and lost gives the town its advice, with the winner's
    // name and power. A loss as defender just sets its own flag.
    if (newLossMark && record.isHeroChallenger()) {
        LogicArea& area = *LogicArea::getSingleton();
        area.failRemindKind = LogicArea::FailRemind::Arena;
        area.failRemindValue = record.saved.defenderFightPower;
        area.failRemindText = record.defenderName.str();
    } else if (newLossMark) {
        beatenAsDefender = true;
    }

    m_records.insert(m_records.begin(), record);
    // The newest is in front, so the oldest fall off the end. Taking the smaller size keeps resize
    // from padding a short list with blank records.
    m_records.resize(std::min(m_records.size(), kMaxRecords));
    // Every mark is worked out anew, since the new record may take it from an older one. A win, a
    // loss and another loss, newest first, give false, true, false.
    bool marked = false;
    for (stRecordEx& held : m_records) {
        held.firstLoss = !marked && held.isHeroDefeat();
        marked = marked || held.firstLoss;
    }
    fireEvent(kNewRecord);
}

// The fight

void LogicAthletics::requestStartArenaChallenge(std::uint64_t roleId) {
    // Forgets the previous opponent, so that the old one is not seen while the answer is pending.
    opponentInfo = {};
    sendMsg(MSG_START_ARENA_CHALLENGE{.opponentId = roleId});
    LogicMap::getSingleton()->awaitMap();
}

void LogicAthletics::processStartArenaChallenge(const MSG_START_ARENA_CHALLENGE_R& reply) {
    if (reply.result == kResultOk) {
        opponentInfo = reply.opponent;
        // Clears the last stage's potions, combo and result but keeps the passed areas.
        LogicArea::getSingleton()->resetData(false);
    } else {
        // requestStartArenaChallenge began this wait, and after a refusal no map will come to end
        // it.
        LogicMap::getSingleton()->stopAwaitingMap();
        if (const auto tip = kStartRefusalTips.find(reply.result); tip != kStartRefusalTips.end()) {
            toastTip(tip->second);
        }
    }
}

void LogicAthletics::notifyReadyBattle() {
    sendMsg(MSG_ARENA_CHALLENGE_READY{});
}

void LogicAthletics::requestStopArenaChallenge() {
    sendMsg(MSG_STOP_ARENA_CHALLENGE{});
}

void LogicAthletics::processArenaChallengeResult(const MSG_ARENA_CHALLENGE_RESULT& message) {
    lastResult = message.won;
    rewardAmount = message.rewardAmount;
    rewardItemId = message.rewardItemId;
    rewardItemCount = message.rewardItemCount;
    // Set only by a win, and before kFightEnded goes out.
    reopenArena = lastResult == 1;
    fireEvent(kFightEnded);
}

void LogicAthletics::requestToExitArena() {
    sendMsg(MSG_EXIT_ARENA{});
}

// Challenges left

bool LogicAthletics::isRestoring() {
    return heroData().arenaChallengesLeft < kFullChallenges;
}

void LogicAthletics::doUpdate() {
    if (!m_restoreRunning) {
        return;
    }
    // From 1 second left, one tick shows 0. The next stops the clock, asks the server and shows
    // the full 1800 seconds, and then nothing ticks until the answer. Stopping is what keeps the
    // question from being sent again every second. With all challenges restored the number stays
    // as it is.
    if (isRestoring() && m_restoreSeconds > 0) {
        --m_restoreSeconds;
    } else if (isRestoring()) {
        m_restoreRunning = false;
        m_restoreSeconds = kRestoreSeconds;
        queryArenaLeftChallengeTime();
    }
    fireEvent(kRestoreTick, NS_Pvp::FlushRestoreTimeEventArgs(m_restoreSeconds));
}

void LogicAthletics::queryArenaLeftChallengeTime() {
    sendMsg(MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME{});
}

void LogicAthletics::processQueryArenaLeftChallengeTime(const MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R& reply) {
    heroData().arenaChallengesLeft = reply.challengesLeft;
    heroData().arenaBoughtChallenges = reply.challengesBought;
    heroData().arenaRestoreTime = reply.restoreTime;
    // The server names the moment of the next restore, not a duration: 5000 at server second 4100
    // gives 900 seconds. A moment already past leaves the clock stopped.
    m_restoreSeconds = static_cast<int>(reply.restoreTime - TimeUtil::getServerSeconds());
    m_restoreRunning = m_restoreSeconds > 0;
}

void LogicAthletics::requestAddChallengeTimes() {
    sendMsg(MSG_ADD_ARENA_CHALLENGE_TIME{});
}

void LogicAthletics::processAddArenaChallengeTime(const MSG_ADD_ARENA_CHALLENGE_TIME_R& reply) {
    if (reply.result == kResultOk) {
        // Only the number bought is updated from this reply; the challenges left are set by
        // processQueryArenaLeftChallengeTime.
        heroData().arenaBoughtChallenges = reply.challengesBought;
    } else {
        toastTip(kBuyFailedTip);
    }
}

// The place reward

bool LogicAthletics::isTimeToQueryArenaReward() {
    const std::int64_t now = TimeUtil::getServerTime();
    // A yes also starts the next minute's wait, so call this only when about to send. After a
    // query at 100,000 ms, 159,999 is refused and 160,000 allowed; a refusal does not prolong the
    // wait.
    if (now - m_lastRewardQuery < kRewardQueryGapMs) {
        return false;
    }
    m_lastRewardQuery = now;
    return true;
}

void LogicAthletics::requestQueryArenaReward() {
    if (isTimeToQueryArenaReward()) {
        sendMsg(MSG_QUERY_ARENA_REWARD{});
    }
}

void LogicAthletics::requestReceiveReward() {
    sendMsg(MSG_ARENA_RECEIVE_REWARD{});
}
