// The expedition: a weekly run of stages, each a row of points at which the hero fights copies of other roles and then
// collects a reward. It also holds the league's results.
#pragma once

#include "logic/Logic.h"
#include "net/records/ExpeditionRecords.h"

#include <cstdint>
#include <map>
#include <vector>

struct MSG_EXPEDITION_UPDATE_PRELOAD_INFO;
struct MSG_QUERY_EXPEDITION_POINTS_INFO_R;
struct MSG_QUERY_LAST_WEEK_GROUP_INFO_R;
struct MSG_QUERY_THIS_WEEK_GROUP_INFO_R;
struct MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R;
struct MSG_RESET_EXPEDITION_POINTS_R;
struct MSG_SEND_EXPEDITION_ROLE_BASIC_INFO;
struct MSG_START_EXPEDITION_CHALLENGE_R;

class LogicExpedition : public LogicNet<LogicExpedition> {
public:
    enum Event {
        kOpponentEntered = 1, // LogicBattle fires it
        kRunStarted = 2,
        kPointsReceived = 3,
        kPreloadChanged = 4,
        kAwardReceived = 5,
        kThisWeekReceived = 7,
        kLastWeekReceived = 8,
    };

    // A point's id is its stage times this, plus its number.
    static constexpr int kIdsPerStage = 100;

    void init() override;
    void reset() override { resetData(); }

    void queryExpeditionPointsInfo(int ofStage);
    void resetExpeditionPoints();
    // Starts the week's first run, if that is still to come.
    void checkToReset();
    void queryLastWeekGroupInfo();
    void queryThisWeekGroupInfo();
    // Both take a point of the current stage.
    void startExpeditionChallenge(int number);
    void receiveExpeditionPointsAward(int number);

    int getPointsInfoCount(int ofStage) const;
    int getTotalScore(int ofStage) const;
    bool isNotReceiveReward(int ofStage) const;
    int getHasCompletedPointsCount(int ofStage) const;
    // The id of the current stage's first open point, or 0.
    int locateTheLatestPoints() const;
    // Null for a locked point.
    const ExpeditionPointsInfo* getExpeditionPointsInfo(int ofStage, int number) const;
    const ExpeditionPointsInfo* getSelectedPoint() const { return getExpeditionPointsInfo(stage, selectedPoint); }

    int expeditionBasicValue = 0; // above 0 once the hero is in this week's league
    int stage = 0;                // 0 before the first run
    int resetsLeft = 0;
    ExpditionPreloadInfo preload;
    std::uint64_t opponentRoleId = 0; // the object id of its dummy
    int selectedPoint = 0;            // the number last tapped or rewarded
    int currentPointId = 0;           // being fought
    int lastWeekPlace = 0;
    int lastWeekFigureA = 0;
    int lastWeekFigureB = 0;
    bool reopenExpedition = false;                         // the town shows the map, and clears this
    std::vector<ExpditionThisWeekGroupInfo> thisWeekGroup; // best first

private:
    void resetData();
    void forgetWeek();
    std::vector<ExpeditionPointsInfo> pointsOf(int ofStage) const;

    void onSendRoleBasicInfo(const MSG_SEND_EXPEDITION_ROLE_BASIC_INFO& message);
    void onExpeditionPoinitsInfo(const MSG_QUERY_EXPEDITION_POINTS_INFO_R& reply);
    void onResetExpeditionPoints(const MSG_RESET_EXPEDITION_POINTS_R& reply);
    void onLastWeekGroupInfo(const MSG_QUERY_LAST_WEEK_GROUP_INFO_R& reply);
    void onThisWeekGroupInfo(const MSG_QUERY_THIS_WEEK_GROUP_INFO_R& reply);
    void onStartExpeditionChallenge(const MSG_START_EXPEDITION_CHALLENGE_R& reply);
    void onUpdatePreloadInfo(const MSG_EXPEDITION_UPDATE_PRELOAD_INFO& message);
    void onReceiveExpeditionPointsAward(const MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R& reply);

    std::map<int, ExpeditionPointsInfo> m_points; // by id
};
