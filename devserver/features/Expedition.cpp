// The expedition: each run is a row of points held by copies of the other roles, and all roles share one league.
#include "data/TableSet.h"
#include "data/records/ArenaRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Contests.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "net/messages/ExpeditionMessages.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace devserver {
namespace {

using Status = ExpeditionPointStatus;

// A point's id is its run times 100 plus its number within the run, both counted from 1, so the
// third point of run 2 is 203. onStart gets the number back as a remainder, which holds only while
// a run has fewer than 100 points.
constexpr int kIdsPerStage = 100;
constexpr int kRunsPerDay = 1;
constexpr int kDaysPerWeek = 7;
constexpr int kPercent = 100;
// Full health is thus worth 200.
constexpr int kScorePerHealthPercent = 2;
constexpr int kGoldPerPoint = 500;
constexpr int kLeagueGroup = 1;

// Kept on the map instance. onStart sets `running`, and the arrival, pause and death handlers pass
// over an instance without it, so other fights leave the expedition alone.
struct Attempt {
    bool running = false;
    std::int64_t start = 0;
    ServerClock::Duration paused{}; // which the time score leaves out, as the clear time does
};

// The last point of the current run, while it is in that state.
ExpeditionPointsInfo* frontierOf(Role& role, Status status) {
    // The last run is read without asking whether it has points, so a run must never be left
    // empty. onNewRun keeps to this by unlocking the first point as soon as it has added the run.
    auto& stages = role.change<Journey>().stages;
    return !stages.empty() && stages.back().back().status == status ? &stages.back().back() : nullptr;
}

// Sums up the runs that turnCalendar has not yet cleared. Two runs that scored 300 and 450, with
// two and three wins, give the figures 5, 450, 2 and 750.
ExpditionThisWeekGroupInfo leagueRowOf(const Role& role) {
    const auto& stages = role.state<Journey>().stages;
    int wins = 0;
    int best = 0;
    int total = 0;
    for (const auto& points : stages) {
        int score = 0;
        for (const ExpeditionPointsInfo& point : points) {
            // A win is known by its score alone, which is why win() gives at least 1 for time.
            wins += point.score > 0 ? 1 : 0;
            score += point.score;
        }
        best = std::max(best, score);
        total += score;
    }
    return {.roleId = role.id(),
            .name = role.summary().name,
            .groupFigure1 = wins,
            .groupFigure2 = best,
            .groupFigure3 = std::ssize(stages),
            .groupFigure4 = total};
}

class Expedition : public Feature {
public:
    explicit Expedition(Server& server) : Feature(server) {
        handle(&Expedition::onPointsAsked);
        handle(&Expedition::onNewRun);
        handle(&Expedition::onStart);
        handle(&Expedition::onCollect);
        handle(&Expedition::onThisWeek);
        handle(&Expedition::onLastWeek);

        auto& stages = server.feature<Stages>();
        // Time counts from the arrival and not from the request, so the way there costs no score.
        // `this->server()` is spelled out because the constructor's parameter hides the method.
        m_subscriptions.push_back(server.feature<Maps>().roleArrived.connect([this](Role& role, MapInstance& instance) {
            if (instance.state<Attempt>().running) {
                instance.state<Attempt>().start = this->server().clock().seconds();
                instance.state<Attempt>().paused = {};
                this->server().feature<Referee>().spawnDummy(instance, opponentOf(role));
            }
        }));
        m_subscriptions.push_back(server.feature<Referee>().dummyDied.connect(
            [this](MapInstance& instance, const Fighter&) { win(instance); }));
        m_subscriptions.push_back(
            server.feature<Referee>().pauseEnded.connect([](MapInstance& instance, ServerClock::Duration held) {
                if (instance.state<Attempt>().running) {
                    instance.state<Attempt>().paused += held;
                }
            }));
        // A lost point ends the run: frontierOf no longer finds an open one, so onStart refuses
        // until onNewRun has added another run.
        m_subscriptions.push_back(stages.failed.connect([](Role& role, const CDatasetAreaData& area) {
            if (auto* point = frontierOf(role, Status::Open); point && area.kind == AreaKind::Expedition) {
                point->status = Status::Lost;
            }
        }));
        // Refuses expedition areas wherever the entry rules are asked. onStart makes its own
        // checks and then calls Stages::begin itself.
        stages.addEntryRule([](const Role&, const CDatasetAreaData& area) -> int {
            return area.kind == AreaKind::Expedition ? int{Stages::kResultRefused} : int{kResultOk};
        });
    }

    void onEnterGame(Role& role) override {
        // Comes first, so that the counts sent next are already those of the new day and week.
        turnCalendar(role);
        sendBasics(role);
    }

    void keep(Role& role, Archive& archive) override {
        Journey& journey = role.change<Journey>();
        archive(journey.week, journey.day, journey.runsLeft, journey.stages, journey.lastWeek, journey.lastWeekPlace);
    }

private:
    void turnCalendar(Role& role) {
        auto& journey = role.change<Journey>();
        const std::int64_t today = server().clock().today();
        if (server().clock().turnDay(journey.day)) {
            // Set and not added to, so a run left over from an earlier day is lost.
            journey.runsLeft = kRunsPerDay;
        }
        // Weeks are blocks of seven day numbers: days 7 to 13 are week 1, and day 14 begins week
        // 2. The exchange stands first so that the new week is stored even for a role without
        // runs, whose earlier result then stays as it was.
        if (std::exchange(journey.week, today / kDaysPerWeek) != today / kDaysPerWeek && !journey.stages.empty()) {
            // The row has to be taken before the runs are cleared below. The place is one more
            // than the number of roles with a strictly higher total, so ties share it: against
            // totals of 900 and 700, a role with 700 is second. The role is in the list too, but
            // is never ahead of itself.
            journey.lastWeek = leagueRowOf(role);
            const auto isAhead = [&](const Role* other) {
                return leagueRowOf(*other).groupFigure4 > journey.lastWeek.groupFigure4;
            };
            journey.lastWeekPlace = 1 + static_cast<int>(std::ranges::count_if(server().accounts().roles(), isAhead));
            journey.stages.clear();
        }
    }

    // For the current run's last point. The others take turns, weakest first.
    DummyInfo opponentOf(const Role& role) const {
        // With three others, points 1 to 3 meet them by rising level, and point 4 meets the
        // weakest again, as (4 - 1) % 3 is 0. A role that is alone meets its own copy. The choice
        // is not stored but made again for the preview and for the fight; the stable sort keeps
        // equals in the same order both times.
        std::vector<Role*> others = server().accounts().roles();
        std::erase(others, &role);
        std::ranges::stable_sort(others, {}, &Role::level);
        // Needs a current run, so callers must know that there is one.
        const std::size_t number = role.state<Journey>().stages.back().size();
        DummyInfo dummy =
            server().feature<Referee>().dummyOf(others.empty() ? role : *others[(number - 1) % others.size()]);
        if (const auto* row = server().tables().findRow<CDatasetExpedition_defineData>(static_cast<int>(number))) {
            // A bonus of 20 percent turns an attack of 500 into 500 * 120 / 100 = 600. It
            // multiplies before dividing, so that whole numbers lose little.
            dummy.attributes.attack = dummy.attributes.attack * (kPercent + row->bonusPercent) / kPercent;
        }
        dummy.x = kDuelistX;
        dummy.y = kDuelistY;
        return dummy;
    }

    ExpditionPreloadInfo preloadOf(const Role& role) const {
        // Before the first run of a week there is no opponent to show, and opponentOf may not be
        // called.
        if (role.state<Journey>().stages.empty()) {
            return {};
        }
        const DummyInfo dummy = opponentOf(role);
        ExpditionPreloadInfo info{.showFightPower = 1,
                                  .name = dummy.summary.name,
                                  .level = dummy.summary.level,
                                  .fightPower = dummy.fightPower,
                                  .career = dummy.summary.career,
                                  .weapon = dummy.weapon,
                                  .fashionId = dummy.fashionId};
        // The copy checks no bounds, so the message must have room for as many skills as a dummy
        // has.
        std::ranges::copy(dummy.skills, info.skills.begin());
        return info;
    }

    void sendBasics(Role& role) const {
        const auto& journey = role.state<Journey>();
        role.send(MSG_SEND_EXPEDITION_ROLE_BASIC_INFO{.leagueGroup = kLeagueGroup,
                                                      .stage = std::ssize(journey.stages),
                                                      .resetsLeft = journey.runsLeft,
                                                      .preload = preloadOf(role)});
    }

    // The run must already be in the list, as its position gives the id: with three points in run
    // 2, the next is 2 * 100 + 3 + 1 = 204. The preview goes out after the point is added, because
    // opponentOf goes by the number of points.
    void unlockNextPoint(Role& role) const {
        auto& stages = role.change<Journey>().stages;
        stages.back().push_back(
            {.pointId = std::ssize(stages) * kIdsPerStage + std::ssize(stages.back()) + 1, .status = Status::Open});
        role.send(MSG_EXPEDITION_UPDATE_PRELOAD_INFO{.preload = preloadOf(role)});
    }

    void onPointsAsked(Role& role, const MSG_QUERY_EXPEDITION_POINTS_INFO& request) {
        const auto& stages = role.state<Journey>().stages;
        MSG_QUERY_EXPEDITION_POINTS_INFO_R reply;
        // Stages count from 1 here. One that does not exist is answered with an empty list, so the
        // client still gets a reply.
        if (request.stage >= 1 && request.stage <= std::ssize(stages)) {
            reply.assign(stages[request.stage - 1]);
        }
        role.send(reply);
    }

    // A role on no map counts as fighting, so both callers refuse it. A fight that has ended no
    // longer holds the role back.
    static bool isFighting(const Role& role) {
        const MapInstance* instance = Maps::instanceOf(role);
        return !instance || (!instance->isTown() && !instance->state<Fight>().ended);
    }

    void onNewRun(Role& role, const MSG_RESET_EXPEDITION_POINTS&) {
        auto& journey = role.change<Journey>();
        if (journey.runsLeft <= 0 || isFighting(role)) {
            return role.send(MSG_RESET_EXPEDITION_POINTS_R{.result = kExpeditionNoResets});
        }
        --journey.runsLeft;
        // Earlier runs stay for the league, but onStart and onCollect look only at the last one,
        // so this closes whatever was still open or uncollected in the run before.
        journey.stages.emplace_back();
        role.send(MSG_RESET_EXPEDITION_POINTS_R{.result = kResultOk});
        unlockNextPoint(role);
    }

    void onStart(Role& role, const MSG_START_EXPEDITION_CHALLENGE& request) {
        const auto areas = server().tables().allRows<CDatasetAreaData>();
        // Every point is fought in the same area, the first of this kind in the table; only the
        // opponent differs.
        const auto area = std::ranges::find(areas, AreaKind::Expedition, &CDatasetAreaData::kind);
        const ExpeditionPointsInfo* point = frontierOf(role, Status::Open);
        if (!point || point->pointId % kIdsPerStage != request.pointNumber || area == areas.end()) {
            return role.send(MSG_START_EXPEDITION_CHALLENGE_R{.result = kExpeditionPointNotOpen});
        }
        if (isFighting(role)) {
            return role.send(MSG_START_EXPEDITION_CHALLENGE_R{.result = kExpeditionBusy});
        }
        role.send(MSG_START_EXPEDITION_CHALLENGE_R{.result = kResultOk});
        server().feature<Stages>().begin({&role}, *area);
        // Set only after begin, because the flag belongs on the instance that the role is in by
        // then. The arrival handler needs it to spawn the opponent.
        Maps::instanceOf(role)->state<Attempt>().running = true;
    }

    void win(MapInstance& instance) {
        // A pause that is still on counts until now.
        server().feature<Referee>().endPause(instance);
        // finish is asked last, so it is called only for a running attempt with someone present,
        // and its refusal leaves the point unscored.
        if (!instance.state<Attempt>().running || instance.roles().empty() ||
            !server().feature<Stages>().finish(instance)) {
            return;
        }
        Role& role = *instance.roles().front();
        auto& points = role.change<Journey>().stages.back();
        const Attempt& attempt = instance.state<Attempt>();
        // With a limit of 300 seconds, a win 130 seconds after arrival with 10 of them paused took
        // 120 and scores 180 for time. Health of 750 out of 1000 is 75 percent and adds 150, which
        // makes 330.
        const std::int64_t seconds = server().clock().seconds() - attempt.start -
                                     std::chrono::duration_cast<std::chrono::seconds>(attempt.paused).count();
        const std::int64_t timeScore = std::max<std::int64_t>(Stages::areaOf(instance)->timeLimitSeconds - seconds, 1);
        const std::int64_t health = role.get(kAttrHp) * kPercent / std::max<std::int64_t>(role.get(kAttrMaxHp), 1);
        const std::int64_t healthScore = health * kScorePerHealthPercent;
        points.back().status = Status::Won;
        points.back().score = timeScore + healthScore;
        // The second point pays 1000 and the third 1500. Score and gold must be set before
        // unlockNextPoint, after which `points.back()` is the next point.
        points.back().gold = kGoldPerPoint * std::ssize(points);
        role.send(MSG_SEND_AREA_PASS_SCORE_INFO{.scoreTime = seconds,
                                                .scoreFigure2 = timeScore,
                                                .scorePercent = health,
                                                .scoreFigure4 = healthScore,
                                                .scorePoints = points.back().score});
        MSG_QUERY_EXPEDITION_POINTS_INFO_R update;
        // The room in the reply also limits the length of a run. After the last point nothing is
        // open, and only a new run goes on. The list is sent after the unlocking so that it shows
        // the new point.
        if (points.size() < static_cast<std::size_t>(update.capacity())) {
            unlockNextPoint(role);
        }
        role.send(update.assign(points));
    }

    void onCollect(Role& role, const MSG_RECEIVE_EXPEDITION_POINTS_AWARD& request) {
        auto& stages = role.change<Journey>().stages;
        const int index = request.pointNumber - 1;
        // Any won point of the current run will do, not only the last. Number 0 becomes index -1
        // and is refused.
        if (stages.empty() || index < 0 || index >= std::ssize(stages.back()) ||
            stages.back()[index].status != Status::Won) {
            return role.send(MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R{.result = kExpeditionNoAward});
        }
        ExpeditionPointsInfo& point = stages.back()[index];
        // Once the status has changed, a repeated request is refused, so the gold is paid once.
        point.status = Status::Rewarded;
        role.add(kAttrGold, point.gold);
        role.send(MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R{.result = kResultOk, .pointId = point.pointId});
    }

    void onThisWeek(Role& role, const MSG_QUERY_THIS_WEEK_GROUP_INFO&) {
        MSG_QUERY_THIS_WEEK_GROUP_INFO_R reply;
        // The asker goes first, so that a full reply cannot leave it out. The others follow in the
        // order of the accounts, not by score.
        reply.add(leagueRowOf(role));
        for (const Role* other : server().accounts().roles()) {
            if (other != &role && reply.entries().size() < static_cast<std::size_t>(reply.capacity())) {
                reply.add(leagueRowOf(*other));
            }
        }
        role.send(reply);
    }

    void onLastWeek(Role& role, const MSG_QUERY_LAST_WEEK_GROUP_INFO&) {
        // These are the values that turnCalendar froze, so they do not move while this week's
        // scores grow.
        const auto& journey = role.state<Journey>();
        role.send(MSG_QUERY_LAST_WEEK_GROUP_INFO_R{.place = journey.lastWeekPlace,
                                                   .figureA = journey.lastWeek.groupFigure1.get(),
                                                   .figureB = journey.lastWeek.groupFigure4});
    }

    std::vector<engine::Subscription> m_subscriptions;
};

const FeatureRegistration<Expedition> registration(Phase::Progress);

} // namespace
} // namespace devserver
