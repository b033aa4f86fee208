/*
 * Plays stages from entry to win, failure or sweep. A client enters an area, reports its map
 * loaded and itself ready, and the tests then kill foes straight through the referee instead of
 * sending blows. Stage time comes from a server clock that moves when a test advances it, so clear
 * times and limits can be checked to the second. Where no message prompts the server, a test calls
 * its step to let elapsed time take effect.
 */
#include "devserver/features/Stages.h"

#include "data/TableSet.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/MapInstance.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/ServerTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace devserver;
using namespace std::chrono_literals;

constexpr int kFirstStage = 20011; // two screens of two waves, ten entries a day
constexpr int kSecondStage = 20021;
constexpr int kTimedStage = 20031; // 180 s
constexpr int kStageWithoutRevival = 20071;
constexpr int kFirstExit = 2001110;

class StagesTest : public ServerTest {
protected:
    static int tryToEnter(ScriptedClient& client, int areaId) {
        return client.ask<MSG_ENTER_AREA_AFTER_SUCCESS_R>(MSG_ENTER_AREA_AFTER_SUCCESS{.areaId = areaId}).result;
    }

    // The first sync must come before the map id is read: the server may still be moving the role,
    // and the load report has to name the map that it ends up in. The last one makes sure that the
    // server has taken both reports before the test goes on.
    static void arrive(ScriptedClient& client) {
        client.sync();
        client.send(MSG_LOAD_MAP_FINISH{.mapId = client.role().position.mapId});
        client.send(MSG_AREA_CHALLENGE_READY{});
        client.sync();
    }

    // A failed entry is reported with EXPECT because gtest's ASSERT macros return without a value
    // and so cannot be used in a function that returns one.
    ScriptedClient veteranIn(int areaId) {
        auto client = ScriptedClient::playing(server(), veteran());
        EXPECT_EQ(tryToEnter(client, areaId), kResultOk);
        arrive(client);
        return client;
    }

    // The blow is worth the victim's whole remaining health, so one is enough.
    void kill(const Role& role, Fighter& victim) {
        server().feature<Referee>().hurt(*Maps::instanceOf(role), victim, victim.attributes().hp);
    }

    // Returns how many there were.
    int killFoes(const Role& role) {
        // The foes are gathered before the first is hurt, because a death can change the fight,
        // and with it the map that this loop walks. Those who join during the killing are left for
        // the next call, so one call clears one wave.
        std::vector<Fighter*> foes;
        for (auto& [id, fighter] : Maps::instanceOf(role)->state<Fight>().fighters) {
            if (fighter.isFoe() && fighter.isAlive()) {
                foes.push_back(&fighter);
            }
        }
        for (Fighter* foe : foes) {
            kill(role, *foe);
        }
        return static_cast<int>(foes.size());
    }
};

TEST_F(StagesTest, WavesThenTheExitThenTheWinWithItsRewards) {
    auto client = ScriptedClient::newPlayer(server(), "Rookie");
    Role& role = client.role();
    const auto stamina = role.get(kAttrStamina);
    // The second stage stays shut until the first is won; the last line of this test enters it.
    EXPECT_NE(tryToEnter(client, kSecondStage), kResultOk);
    ASSERT_EQ(tryToEnter(client, kFirstStage), kResultOk);
    EXPECT_EQ(role.get(kAttrStamina), stamina - 5);
    arrive(client);

    const MSG_REQUEST_TRANSMIT_TO takeExit{.portalId = kFirstExit};
    // The first wave has two foes and the second three. Between them the exit must still refuse,
    // since the screen is not yet passed.
    EXPECT_EQ(killFoes(role), 2);
    EXPECT_NE(client.ask<MSG_REQUEST_TRANSMIT_TO_R>(takeExit).result, kResultOk);
    EXPECT_EQ(killFoes(role), 3);
    client.await<MSG_CURRENT_SCENE_PASSED>();
    client.send(takeExit);
    arrive(client);
    // The clock stands still unless moved, so this is the whole clear time that the win reports.
    server().clock().advance(130s);
    while (killFoes(role) > 0) {
    }

    const auto win = client.await<MSG_SUCCESSED_IN_AREA>();
    EXPECT_EQ(win.grade, 7);
    EXPECT_EQ(win.clearSeconds, 130);
    EXPECT_EQ(role.level(), 3);
    // Two screens were played, but the area was announced once: taking the exit is not a new
    // entry.
    EXPECT_EQ(client.takeAll<MSG_ROLE_ABOUT_TO_ENTER_AREA>().size(), 1u);
    // A claim that time is up must not turn a stage already won into a failure.
    client.send(MSG_TIME_TO_REFRESH_AREA{});
    EXPECT_TRUE(client.takeAll<MSG_FAILED_IN_AREA>().empty());

    const MSG_FLOP_CARD turn{.cardId = client.await<MSG_GAIN_FLOP_CARD>().freeCardId};
    EXPECT_EQ(client.ask<MSG_FLOP_CARD_R>(turn).result, kResultOk);
    // The free card can be turned once; the same request is refused the second time.
    EXPECT_NE(client.ask<MSG_FLOP_CARD_R>(turn).result, kResultOk);
    EXPECT_EQ(tryToEnter(client, kSecondStage), kResultOk);
}

// The clear time leaves out what the hero spent paused, however the pause ended. A pause that is never ended counts for
// a while only.
TEST_F(StagesTest, TheClearTimeLeavesOutThePauses) {
    // The sync makes the server take the operation at the present time, before the test moves the
    // clock on.
    const auto pause = [](ScriptedClient& client, FightOperation operation) {
        client.send(MSG_FIGHT_STATE_OPERATION{.operation = operation});
        client.sync();
    };
    std::optional<ScriptedClient> client = veteranIn(kFirstStage);
    server().clock().advance(10s);
    // A resume without a pause changes nothing: the 10 s before it and the 5 s after it both
    // count.
    pause(*client, FightOperation::Resume);
    server().clock().advance(5s);
    pause(*client, FightOperation::Pause);
    server().clock().advance(40s);
    // A second pause inside the first neither ends nor restarts it, so 40 s and 20 s are both left
    // out. That leaves 10 + 5 + 5 = 20 s.
    pause(*client, FightOperation::Pause);
    server().clock().advance(20s);
    pause(*client, FightOperation::Resume);
    server().clock().advance(5s); // 20 s so far

    pause(*client, FightOperation::Pause);
    server().clock().advance(30s);
    client->disconnect();
    // The server has to notice the lost line before the clock moves. The loss ends the pause, so
    // the 30 s before it are left out while the 50 s after it count: 20 + 50 = 70.
    while (veteran().client()) {
        server().step();
    }
    server().clock().advance(50s); // 70 s
    client.emplace(ScriptedClient::reentering(server(), veteran()));
    while (killFoes(veteran()) > 0) {
    }
    client->await<MSG_CURRENT_SCENE_PASSED>();
    client->send(MSG_REQUEST_TRANSMIT_TO{.portalId = kFirstExit});
    arrive(*client);

    pause(*client, FightOperation::Pause);
    // Of this hour just 10 minutes are excused, so 50 minutes are added to the clear time.
    server().clock().advance(1h); // 70 s and 50 min
    client->sync();
    // The lapsed pause does not block a new one. Its 20 s are left out as well, which keeps the
    // total at 70 + 3000 = 3070 s.
    pause(*client, FightOperation::Pause); // after the first has lapsed
    server().clock().advance(20s);
    while (killFoes(veteran()) > 0) {
    }
    EXPECT_EQ(client->await<MSG_SUCCESSED_IN_AREA>().clearSeconds, 70 + 50 * 60);
}

// The client counts a stage's time limit and says when it is up; a claim that comes before the server's own count,
// without the pauses, reaches the limit waits for it. From the claim on, the server counts by its clock alone, since
// the client holds the fight as it sends it.
TEST_F(StagesTest, TheTimeLimitLeavesOutThePausesAndAnEarlyTimeUpWaitsForIt) {
    const auto send = [](ScriptedClient& client, const auto& message) {
        client.send(message);
        client.sync();
    };
    // Taking the messages also empties them from the inbox, so each call reports the failures
    // since the one before.
    const auto failed = [](ScriptedClient& client) { return client.takeAll<MSG_FAILED_IN_AREA>(); };
    auto client = veteranIn(kTimedStage);
    server().clock().advance(20s);
    send(client, MSG_FIGHT_STATE_OPERATION{.operation = FightOperation::Pause});
    server().clock().advance(100s);
    send(client, MSG_FIGHT_STATE_OPERATION{.operation = FightOperation::Resume});
    server().clock().advance(40s); // 60 s played, 160 s gone
    send(client, MSG_TIME_TO_REFRESH_AREA{});
    // This pause comes after the claim and no longer stops the count: 60 + 115 = 175 s is still
    // short of 180, and 5 s more reach the limit exactly. Had the earlier 100 s pause counted, the
    // stage would have failed at the first check.
    send(client, MSG_FIGHT_STATE_OPERATION{.operation = FightOperation::Pause});
    server().clock().advance(115s);
    server().step();
    EXPECT_TRUE(failed(client).empty()) << "the limit counted the pause";
    server().clock().advance(5s);
    server().step();
    const auto ended = failed(client);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended.front().kind, AreaFailure::TimeEnded);

    send(client, MSG_REQUEST_LEAVE_AREA{});
    arrive(client);
    ASSERT_EQ(tryToEnter(client, kTimedStage), kResultOk);
    arrive(client);
    // One second short of the limit is close enough for the claim to be taken at its word, unlike
    // the claim at 60 s above.
    server().clock().advance(179s);
    send(client, MSG_TIME_TO_REFRESH_AREA{});
    EXPECT_EQ(failed(client).size(), 1u) << "a claim in time ends the stage at once";
}

TEST_F(StagesTest, ADeathEndsOnlyAStageWithoutRevival) {
    auto client = veteranIn(kStageWithoutRevival);
    kill(veteran(), *Referee::fighterOf(veteran()));
    EXPECT_EQ(client.await<MSG_FAILED_IN_AREA>().kind, AreaFailure::Died);
    EXPECT_NE(client.ask<MSG_REQUEST_REVIVIFICATION_IN_AREA_R>(MSG_REQUEST_REVIVIFICATION_IN_AREA{}).result, kResultOk);

    client.send(MSG_REQUEST_LEAVE_AREA{});
    client.sync();
    EXPECT_TRUE(Maps::instanceOf(veteran())->isTown());
    // Leaving after a death puts the hero back in town with full health.
    EXPECT_EQ(veteran().get(kAttrHp), veteran().get(kAttrMaxHp));
}

TEST_F(StagesTest, SweepsUseTheDaysEntriesAndFreeSweepsWhichComeBack) {
    auto client = ScriptedClient::playing(server(), veteran());
    const auto sweep = [&](int areaId, std::int16_t times) {
        return client.ask<MSG_SWEEP_AREA_R>(MSG_SWEEP_AREA{.areaId = areaId, .times = times}).result == kResultOk;
    };
    const auto diamonds = veteran().get(kAttrDiamonds);
    EXPECT_FALSE(sweep(kFirstStage, -1));
    EXPECT_FALSE(sweep(kFirstStage, 6));
    EXPECT_FALSE(sweep(kStageWithoutRevival, 1));
    // Five is the most that one request may ask for, and two such requests use up the ten entries
    // of the day. An eleventh sweep is then refused, and so is an ordinary entry, because both
    // draw on the same count.
    EXPECT_TRUE(sweep(kFirstStage, 5));
    EXPECT_TRUE(sweep(kFirstStage, 5));
    EXPECT_FALSE(sweep(kFirstStage, 1));
    EXPECT_NE(tryToEnter(client, kFirstStage), kResultOk);
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 80);

    server().clock().setSeconds(server().clock().seconds() + 24 * 3600);
    // A day later the entries are back, and so are the free sweeps: these two leave the diamonds
    // where the first day's spending of 80 put them.
    EXPECT_TRUE(sweep(kFirstStage, 2));
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 80);
}

} // namespace
