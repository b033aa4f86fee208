/*
 * Drives a server through scripted clients in the same process and checks what they are told, what
 * features keep for a role and when timers run. Two small features defined here answer knocks and
 * note the hooks they hear in state attached to the role, so that a test can compare a role's
 * whole history. Tests move time by advancing a clock instead of sleeping. The last ones do
 * without the fixture and use a bare clock, or worlds that they start themselves.
 */
#include "tests/support/ServerTest.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace devserver;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// This id and the next lie above those that the random test sends, at most 39 * 1000 + 109, so its
// messages never count as knocks.
struct Knock : Message<Knock, 60001> {};
struct KnockCount : Message<KnockCount, 60002> {
    I32 knocks;
};

// Kept once for each role and shared by both features, which is why their hooks appear in one list
// in the order they were called.
struct Visits {
    int knocks = 0;
    std::vector<std::string> hooks;
};

class Door : public Feature {
public:
    explicit Door(Server& server) : Feature(server) { handle(&Door::onKnock); }

    void onEnterGame(Role& role) override { note(role, "enter"); }
    void onConnectionLost(Role& role) override { note(role, "lost"); }
    void onReconnected(Role& role) override { note(role, "back"); }
    void onLeaveGame(Role& role) override { note(role, "leave"); }

private:
    static void note(Role& role, const char* hook) { role.change<Visits>().hooks.emplace_back(hook); }
    void onKnock(Role& role, const Knock&) { role.send(KnockCount{.knocks = ++role.change<Visits>().knocks}); }
};

// Comes before Door by its phase, though not by its name or its registration.
class Gate : public Feature {
public:
    // Asks for Door while Gate itself is being made, although Door comes later by phase. The first
    // test checks that this is the very Door that the server hands out.
    explicit Gate(Server& server) : Feature(server), door(server.feature<Door>()) {}
    void onEnterGame(Role& role) override { role.change<Visits>().hooks.emplace_back("gate"); }

    Door& door;
};

const FeatureRegistration<Door> doorRegistration(Phase::Social);
const FeatureRegistration<Gate> gateRegistration(Phase::Belongings);

// What a new connection sends instead of logging in and entering the game.
MSG_REENTER_GAME reentryOf(const Role& role) {
    return {.accountId = role.account().id, .roleId = role.id(), .accessKey = role.account().accessKey};
}

TEST_F(ServerTest, FeaturesHearOnlyPlayingRolesAndKeepStateForEach) {
    EXPECT_EQ(&server().feature<Gate>().door, &server().feature<Door>());

    ScriptedClient first(server());
    // Neither this knock, sent before the log-in, nor the one before entering the game is counted:
    // the first answer below is 1.
    first.send(Knock{});
    first.logIn(veteran().account());
    first.send(Knock{});
    first.enterGame(veteran());
    auto second = ScriptedClient::newPlayer(server(), "Newcomer");

    EXPECT_EQ(first.ask<KnockCount>(Knock{}).knocks, 1);
    EXPECT_EQ(first.ask<KnockCount>(Knock{}).knocks, 2);
    EXPECT_EQ(second.ask<KnockCount>(Knock{}).knocks, 1);
    EXPECT_THAT(server().log().received<Knock>(veteran().id()), SizeIs(2));

    // The newcomer is at level 1 and the veteran is not, so the filter parts the two.
    server().broadcast(KnockCount{}, [](const Role& role) { return role.level() == 1; });
    EXPECT_THAT(first.takeAll<KnockCount>(), IsEmpty());
    EXPECT_THAT(second.takeAll<KnockCount>(), SizeIs(1));
}

TEST_F(ServerTest, AReconnectionDeliversWhatWasMissedAndAnExpiredOneIsRefused) {
    ScriptedClient::playing(server(), veteran()).disconnect();
    // The server learns of the closed connection only as it steps; until then the role still has a
    // client, and the message below would go to that one.
    while (veteran().client())
        server().step();
    veteran().send(KnockCount{.knocks = 7});

    ScriptedClient back(server());
    back.send(reentryOf(veteran()));
    back.sync();
    EXPECT_THAT(back.inbox(), testing::IsSupersetOf({MSG_REENTER_GAME_R::kId, KnockCount::kId}));
    // The acceptance has to come before the messages that were missed.
    EXPECT_EQ(back.inbox().front(), MSG_REENTER_GAME_R::kId);
    EXPECT_THAT(back.takeAll<MSG_ROLE_BASIC_INFO>(), IsEmpty());
    // The same hour that ends the role's stay further down does nothing here, because the role is
    // connected again.
    server().clock().advance(1h);
    // Takes the oldest count in the inbox, the missed 7. The answer to this knock is the 1 that
    // follows.
    EXPECT_EQ(back.ask<KnockCount>(Knock{}).knocks, 7);
    EXPECT_EQ(back.await<KnockCount>().knocks, 1);

    server().dropConnections();
    EXPECT_TRUE(back.awaitClose());
    server().clock().advance(1h);
    server().step();
    EXPECT_FALSE(ScriptedClient(server()).ask<MSG_REENTER_GAME_R>(reentryOf(veteran())).accepted);
    // One entry, the first loss and the return, then the dropped connection and the expiry an hour
    // later. A reconnection is no new entry, so "gate" and "enter" appear once.
    EXPECT_THAT(veteran().state<Visits>().hooks, ElementsAre("gate", "enter", "lost", "back", "lost", "leave"));
}

TEST_F(ServerTest, AReconnectionReplacesAConnectionThatStillLooksAlive) {
    auto stale = ScriptedClient::playing(server(), veteran());
    ScriptedClient fresh(server());
    EXPECT_TRUE(fresh.ask<MSG_REENTER_GAME_R>(reentryOf(veteran())).accepted);
    EXPECT_TRUE(stale.awaitClose());
    EXPECT_EQ(fresh.ask<KnockCount>(Knock{}).knocks, 1);
}

TEST_F(ServerTest, CutsMessagesHoweverTheyArrive) {
    auto client = ScriptedClient::playing(server(), veteran());
    const MSG_TIME_SYNC request{.clientTime = 42};
    // With a step after each byte, the server meets every possible cut, within the header as well
    // as within the body.
    for (const std::byte& byte : request.bytes()) {
        client.sendBytes({&byte, 1});
        server().step();
    }
    EXPECT_EQ(client.await<MSG_TIME_SYNC>().clientTime, 42U);

    // A known id without its body and an unknown id get no answer, but the connection stays open.
    client.send(_SMNET{.msgId = MSG_TIME_SYNC::kId, .msgLength = sizeof(_SMNET)});
    client.send(_SMNET{.msgId = 59999, .msgLength = sizeof(_SMNET)});
    EXPECT_THAT(client.takeAll<MSG_TIME_SYNC>(), IsEmpty());

    // The messages above could be skipped, since their length tells where the next one begins.
    // With a length that is refused there is no such place, so the connection is closed.
    const _SMNET unframed{.msgId = MSG_PULSE::kId, .msgLength = 7};
    client.sendBytes(std::as_bytes(std::span(&unframed, 1)));
    EXPECT_TRUE(client.awaitClose());
}

// Reaches the handlers of every feature, present and to come.
TEST_F(ServerTest, SurvivesRandomBodiesUnderEveryRequestId) {
    constexpr int kModules = 40;
    constexpr int kIdsPerModule = 110;
    constexpr std::size_t kLongestRequest = 512;
    engine::setLogLevel(engine::LogLevel::Error);
    server().log().setRecording(false);
    auto bystander = ScriptedClient::newPlayer(server(), "Bystander");
    auto client = ScriptedClient::playing(server(), veteran());

    // The seed is fixed, so each run sends the same bytes and a failure can be repeated.
    std::mt19937 random(1);
    std::vector<std::byte> message(kLongestRequest);
    for (int module = 1; module < kModules; ++module) {
        // Odd numbers only: 1001, 1003 and so on to 1109 for the first module, 55 ids for each of
        // 39 modules.
        for (int number = 1; number < kIdsPerModule; number += 2) {
            const _SMNET header{.msgId = module * 1000 + number, .msgLength = message.size()};
            // A request to leave the game would end the veteran's play, which the last check
            // needs.
            if (header.msgId == MSG_EXIT_GAME::kId)
                continue;
            std::ranges::generate(message, [&] { return static_cast<std::byte>(random()); });
            // Written over the random bytes, so the frame is valid and the message gets past the
            // cutting to its handler.
            std::memcpy(message.data(), &header, sizeof header);
            client.sendBytes(message);
        }
        client.clearInbox();
    }
    // Another player must still be served after all of it, not just the sender.
    bystander.sync();
    EXPECT_TRUE(veteran().isPlaying());
}

TEST_F(ServerTest, TestsCanWithholdReplaceAndSuppressAnswers) {
    auto client = ScriptedClient::playing(server(), veteran());
    Router& router = server().router();

    // A withheld message waits and is handled on restore, which makes the count 1.
    router.withhold<Knock>();
    client.send(Knock{});
    EXPECT_THAT(client.takeAll<KnockCount>(), IsEmpty());
    router.restore<Knock>();
    EXPECT_EQ(client.await<KnockCount>().knocks, 1);

    // The set answer goes out in place of the handler, so the count stays 1.
    router.answer<Knock>(KnockCount{.knocks = -1});
    EXPECT_EQ(client.ask<KnockCount>(Knock{}).knocks, -1);
    router.restore<Knock>();

    // Here the handler runs and only its answer is dropped. The count goes to 2 unseen, and the
    // next knock is told 3.
    router.suppress<KnockCount>();
    client.send(Knock{});
    EXPECT_THAT(client.takeAll<KnockCount>(), IsEmpty());
    router.restore<KnockCount>();
    EXPECT_EQ(client.ask<KnockCount>(Knock{}).knocks, 3);

    // A message still withheld when its sender logs out is not handled on restore: the count stays
    // 3.
    router.withhold<Knock>();
    client.send(Knock{});
    client.send(MSG_USER_LOGOUT{});
    EXPECT_TRUE(client.awaitClose());
    router.restore<Knock>();
    EXPECT_EQ(veteran().state<Visits>().knocks, 3);
}

TEST_F(ServerTest, ASlowLineHoldsWhatGoesEitherWayForItsDelay) {
    auto client = ScriptedClient::playing(server(), veteran());
    Router& router = server().router();
    router.slowLine(veteran().id(), 100ms);
    client.send(Knock{});
    EXPECT_THAT(client.takeArrived<KnockCount>(), IsEmpty());
    EXPECT_EQ(veteran().state<Visits>().knocks, 0);
    // The delay holds for each direction. The first 0.1 seconds bring the knock to the server, and
    // the answer sets out only then, so it needs another 0.1.
    engine::Clock::advanceSeconds(0.1);
    client.stepAWhile();
    EXPECT_EQ(veteran().state<Visits>().knocks, 1) << "heard once it has come";
    EXPECT_THAT(client.takeArrived<KnockCount>(), IsEmpty()) << "its answer is on the way";
    engine::Clock::advanceSeconds(0.1);
    EXPECT_THAT(client.takeArrived<KnockCount>(), SizeIs(1));

    router.restoreLine(veteran().id());
    EXPECT_EQ(client.ask<KnockCount>(Knock{}).knocks, 2);
}

// From 100, spending 40 leaves 60, the largest 64-bit amount stops at the 32-bit maximum, and the
// smallest stops at 0. The two refused spendings change nothing and are not told, so three updates
// arrive.
TEST_F(ServerTest, MoneyNeverWrapsAndEveryChangeIsTold) {
    auto client = ScriptedClient::newPlayer(server(), "Spender");
    Role& role = client.role();
    role.set(kAttrDiamonds, 100);
    // Drops what setting the 100 diamonds told the client, which would otherwise head the list.
    client.clearInbox();

    EXPECT_FALSE(role.spend(kAttrDiamonds, 101));
    EXPECT_FALSE(role.spend(kAttrDiamonds, -1));
    EXPECT_TRUE(role.spend(kAttrDiamonds, 40));
    role.add(kAttrDiamonds, std::numeric_limits<std::int64_t>::max());
    role.add(kAttrDiamonds, std::numeric_limits<std::int64_t>::min());

    std::vector<std::int64_t> told;
    for (const MSG_ROLE_ATTRIBUTE& update : client.takeAll<MSG_ROLE_ATTRIBUTE>())
        told.push_back(update.entries().front().value);
    EXPECT_THAT(told, ElementsAre(60, std::numeric_limits<std::int32_t>::max(), 0));
}

TEST(ServerClock, RunsTimersInOrderUntilTheyAreCancelled) {
    engine::Clock::freeze();
    ServerClock clock;
    std::string calls;
    engine::Subscription victim = clock.after(3s, [&] { calls += "victim "; });
    const auto once = clock.after(2s, [&] {
        calls += "once ";
        victim.reset();
    });
    engine::Subscription repeating = clock.every(1s, [&] { calls += "every "; });

    // Setting the time moves the date but makes no timer due, unlike advancing the clock.
    clock.setSeconds(clock.seconds() + 1000);
    clock.runDueTimers();
    EXPECT_EQ(calls, "");

    // Passes all three due times. They run by due time, not by registration: the repeating one
    // first, once and not ten times, then the one at 2 seconds, which cancels the victim due at 3.
    clock.advance(10s);
    clock.runDueTimers();
    engine::Clock::advanceSeconds(1);
    clock.runDueTimers();
    repeating.reset();
    clock.advance(10s);
    clock.runDueTimers();
    EXPECT_EQ(calls, "every once every ");

    // A day turns at five o'clock: second 104399 still belongs to day 0, and 104400 begins day 1.
    EXPECT_EQ(ServerClock::dayOf(86400 + 5 * 3600 - 1), 0);
    EXPECT_EQ(ServerClock::dayOf(86400 + 5 * 3600), 1);
}

TEST(ServerClock, DailyStateStartsAfreshOnlyWhenTheDayTurns) {
    struct Daily {
        std::int64_t day = 0;
        int used = 0;
        int freeLeft = 2;
    };
    ServerClock clock;
    Daily state{.day = clock.today(), .used = 3, .freeLeft = 0};
    EXPECT_EQ(clock.ofToday(state).used, 3);

    clock.setSeconds(clock.seconds() + 24 * 3600);
    // A stale state is replaced by a new one with its defaults, so freeLeft is 2 again and not 0,
    // and its day is set to today.
    const Daily& fresh = clock.ofToday(state);
    EXPECT_EQ(fresh.day, clock.today());
    EXPECT_EQ(fresh.used, 0);
    EXPECT_EQ(fresh.freeLeft, 2);

    std::int64_t day = clock.today() - 1;
    EXPECT_TRUE(clock.turnDay(day));
    EXPECT_EQ(day, clock.today());
    EXPECT_FALSE(clock.turnDay(day));
}

// Blows are rolled from the ids of those in a fight, so a scenario on a stopped clock has to meet the same ids each
// run.
TEST(ServerClock, AWorldTakesItsIdsFromTheClockThatTheGameRunsOn) {
    engine::Clock::freeze(std::chrono::seconds(1'781'103'600));
    // The world is gone when this returns, so a second call starts anew and shares nothing with
    // the first but the clock.
    const auto idsOfANewWorld = [] {
        const std::unique_ptr<Server> world = Server::start({});
        return std::pair{world->accounts().veteran().id(), world->newId()};
    };
    const auto [veteran, next] = idsOfANewWorld();
    EXPECT_EQ(idsOfANewWorld(), std::pair(veteran, next)) << "another world begun at the same moment";
    engine::Clock::advance(1ms);
    EXPECT_GT(idsOfANewWorld().first, next) << "a world begun later gives out none of the earlier one's";
}

} // namespace
