/*
 * Follows the hero's expedition run and weekly league through server messages. A reset starts a
 * run: its reply raises the stage and queries that stage's points, which are then fought and
 * rewarded one by one. Points are stored under an id that joins stage and number, as stage *
 * kIdsPerStage + number, and the methods convert between the two forms. League rows are gathered
 * page by page and kept sorted.
 */
#include "logic/logicExpedition/LogicExpedition.h"

#include "logic/logicMap/LogicMap.h"
#include "net/messages/ExpeditionMessages.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace {

using Status = ExpeditionPointStatus;

enum Tip { kNoOpponentTip = 2008, kNoResetsTip = 2009, kNoAwardTip = 2010 };

// From the server's result code to the tip shown: 26002 gives tip 2004. A code that is not listed,
// such as 26007, shows none.
const std::map<int, int> kStartRefusalTips{{26002, 2004}, {26003, 2005}, {26004, 2006},
                                           {26005, 2007}, {26006, 2008}, {26009, 2011}};

// Serves as the projection for the counting algorithms, so that they compare statuses and not
// whole points.
Status statusOf(const ExpeditionPointsInfo& point) {
    return point.status;
}

// An ascending sort on this key puts high values of figures 4, 2 and 1 first, as they are negated,
// but low values of figure 3. Figure 4 of 50 becomes -50 and so precedes 30. The role id settles
// ties, which keeps the order the same from one sort to the next. Widening to 64 bits comes before
// the minus sign, so a narrower type cannot overflow there.
auto leagueOrder(const ExpditionThisWeekGroupInfo& row) {
    return std::tuple(-std::int64_t{row.groupFigure4.get()}, -std::int64_t{row.groupFigure2.get()},
                      row.groupFigure3.get(), -row.groupFigure1.get(), row.roleId.get());
}

} // namespace

void LogicExpedition::init() {
    registeFunc(&LogicExpedition::onSendRoleBasicInfo);
    registeFunc(&LogicExpedition::onExpeditionPoinitsInfo);
    registeFunc(&LogicExpedition::onResetExpeditionPoints);
    registeFunc(&LogicExpedition::onLastWeekGroupInfo);
    registeFunc(&LogicExpedition::onThisWeekGroupInfo);
    registeFunc(&LogicExpedition::onStartExpeditionChallenge);
    registeFunc(&LogicExpedition::onUpdatePreloadInfo);
    registeFunc(&LogicExpedition::onReceiveExpeditionPointsAward);
    resetData();
}

void LogicExpedition::resetData() {
    expeditionBasicValue = 0;
    stage = 0;
    resetsLeft = 0;
    preload = {};
    opponentRoleId = 0;
    selectedPoint = 0;
    currentPointId = 0;
    reopenExpedition = false;
    forgetWeek();
}

// Kept apart from resetData because checkToReset needs it too, without losing the stage and the
// resets left.
void LogicExpedition::forgetWeek() {
    thisWeekGroup.clear();
    m_points.clear();
    lastWeekPlace = 0;
    lastWeekFigureA = 0;
    lastWeekFigureB = 0;
}

// Runs

void LogicExpedition::onSendRoleBasicInfo(const MSG_SEND_EXPEDITION_ROLE_BASIC_INFO& message) {
    expeditionBasicValue = message.leagueGroup;
    stage = message.stage;
    resetsLeft = message.resetsLeft;
    preload = message.preload;
}

void LogicExpedition::checkToReset() {
    // Stage 0 means that no run has begun. The old points are dropped at once, before the server
    // has answered.
    if (stage == 0 && resetsLeft > 0) {
        resetExpeditionPoints();
        forgetWeek();
    }
}

void LogicExpedition::resetExpeditionPoints() {
    sendMsg(MSG_RESET_EXPEDITION_POINTS{});
}

void LogicExpedition::onResetExpeditionPoints(const MSG_RESET_EXPEDITION_POINTS_R& reply) {
    if (reply.result == kResultOk) {
        // The reply brings no new numbers, so stage and resets are counted on here. The stage has
        // to rise before the query: from stage 0 the points of stage 1 are asked for.
        ++stage;
        --resetsLeft;
        preload = {};
        queryExpeditionPointsInfo(stage);
        fireEvent(kRunStarted);
    } else if (reply.result == kExpeditionNoResets) {
        toastTip(kNoResetsTip);
    }
}

// Points

void LogicExpedition::queryExpeditionPointsInfo(int ofStage) {
    sendMsg(MSG_QUERY_EXPEDITION_POINTS_INFO{.stage = static_cast<std::int16_t>(ofStage)});
}

void LogicExpedition::onExpeditionPoinitsInfo(const MSG_QUERY_EXPEDITION_POINTS_INFO_R& reply) {
    for (const ExpeditionPointsInfo& point : reply.entries()) {
        // Stored by id, so a point that is sent again replaces its older state.
        m_points[point.pointId] = point;
    }
    fireEvent(kPointsReceived);
}

std::vector<ExpeditionPointsInfo> LogicExpedition::pointsOf(int ofStage) const {
    std::vector<ExpeditionPointsInfo> points;
    for (const auto& [id, point] : m_points) {
        // Integer division recovers the stage. If kIdsPerStage were 100, id 203 would be point 3
        // of stage 2.
        if (id / kIdsPerStage == ofStage) {
            points.push_back(point);
        }
    }
    return points;
}

int LogicExpedition::getPointsInfoCount(int ofStage) const {
    return static_cast<int>(pointsOf(ofStage).size());
}

int LogicExpedition::getTotalScore(int ofStage) const {
    // Summed in 64 bits and then clamped, so a huge total ends at the limit of int and does not
    // wrap round.
    std::int64_t total = 0;
    for (const ExpeditionPointsInfo& point : pointsOf(ofStage)) {
        total += point.score;
    }
    return static_cast<int>(
        std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool LogicExpedition::isNotReceiveReward(int ofStage) const {
    // Won means that the award is still to be collected; collecting it turns the status into
    // Rewarded.
    return std::ranges::count(pointsOf(ofStage), Status::Won, statusOf) > 0;
}

int LogicExpedition::getHasCompletedPointsCount(int ofStage) const {
    // Both statuses count, or collecting an award would lower the number of completed points.
    const auto isWon = [](Status status) { return status == Status::Won || status == Status::Rewarded; };
    return static_cast<int>(std::ranges::count_if(pointsOf(ofStage), isWon, statusOf));
}

// Looks only at the current stage and treats a lost point like an open one. Gives 0 when neither
// is left.
int LogicExpedition::locateTheLatestPoints() const {
    for (const ExpeditionPointsInfo& point : pointsOf(stage)) {
        if (statusOf(point) == Status::Open || statusOf(point) == Status::Lost) {
            return point.pointId;
        }
    }
    return 0;
}

// Takes the number within the stage, not the id. The pointer leads into m_points, so do not keep
// it past forgetWeek, which clears them.
const ExpeditionPointsInfo* LogicExpedition::getExpeditionPointsInfo(int ofStage, int number) const {
    const auto point = m_points.find(ofStage * kIdsPerStage + number);
    return point == m_points.end() ? nullptr : &point->second;
}

void LogicExpedition::onUpdatePreloadInfo(const MSG_EXPEDITION_UPDATE_PRELOAD_INFO& message) {
    preload = message.preload;
    fireEvent(kPreloadChanged);
}

void LogicExpedition::startExpeditionChallenge(int number) {
    // Without an opponent's career in preload nothing is sent, and the map is not awaited.
    if (preload.career == kCareerNone) {
        toastTip(kNoOpponentTip);
        return;
    }
    sendMsg(MSG_START_EXPEDITION_CHALLENGE{.pointNumber = static_cast<std::int16_t>(number),
                                           .outsideCity = !LogicMap::getSingleton()->isInCity()});
    // The wait begins with the request; onStartExpeditionChallenge ends it again if the server
    // refuses.
    LogicMap::getSingleton()->awaitMap();
    // The message carries only the number within the stage, so the full id is put together here
    // for local use.
    currentPointId = stage * kIdsPerStage + number;
}

void LogicExpedition::onStartExpeditionChallenge(const MSG_START_EXPEDITION_CHALLENGE_R& reply) {
    if (reply.result != kResultOk) {
        // Any refusal ends the wait, including one that has no tip.
        LogicMap::getSingleton()->stopAwaitingMap();
    }
    if (const auto tip = kStartRefusalTips.find(reply.result); tip != kStartRefusalTips.end()) {
        toastTip(tip->second);
    }
}

void LogicExpedition::receiveExpeditionPointsAward(int number) {
    sendMsg(MSG_RECEIVE_EXPEDITION_POINTS_AWARD{.pointNumber = static_cast<std::int16_t>(number)});
}

void LogicExpedition::onReceiveExpeditionPointsAward(const MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R& reply) {
    if (reply.result == kResultOk) {
        if (const auto point = m_points.find(reply.pointId); point != m_points.end()) {
            // Updated locally, so isNotReceiveReward is right without another query.
            point->second.status = Status::Rewarded;
        }
        // The remainder turns the id back into the number within the stage, the form that
        // getExpeditionPointsInfo takes.
        selectedPoint = reply.pointId % kIdsPerStage;
        fireEvent(kAwardReceived);
    } else if (reply.result == kExpeditionNoAward) {
        toastTip(kNoAwardTip);
    }
}

// The league

void LogicExpedition::queryLastWeekGroupInfo() {
    sendMsg(MSG_QUERY_LAST_WEEK_GROUP_INFO{});
}

void LogicExpedition::onLastWeekGroupInfo(const MSG_QUERY_LAST_WEEK_GROUP_INFO_R& reply) {
    lastWeekPlace = reply.place;
    lastWeekFigureA = reply.figureA;
    lastWeekFigureB = reply.figureB;
    fireEvent(kLastWeekReceived);
}

// The group comes in pages of ten, each appended: a new query starts from nothing, or a reopen would repeat rows.
void LogicExpedition::queryThisWeekGroupInfo() {
    thisWeekGroup.clear();
    sendMsg(MSG_QUERY_THIS_WEEK_GROUP_INFO{});
}

void LogicExpedition::onThisWeekGroupInfo(const MSG_QUERY_THIS_WEEK_GROUP_INFO_R& reply) {
    const auto rows = reply.entries();
    thisWeekGroup.insert(thisWeekGroup.end(), rows.begin(), rows.end());
    // The whole list is sorted again after each page, since a later page may hold rows that belong
    // further up. The event also fires for each page, so listeners see the list grow.
    std::ranges::sort(thisWeekGroup, {}, leagueOrder);
    fireEvent(kThisWeekReceived);
}
