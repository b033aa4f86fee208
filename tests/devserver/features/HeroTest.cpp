/*
 * Checks what the server tells a client about its hero's attributes on entering, on gaining
 * experience and as time passes. The tests act on the role or send a request, then read the
 * attribute updates from the client's inbox through valuesTold. Replaced tables and a clock that
 * is moved by hand make the expected values exact.
 */
#include "devserver/features/Hero.h"

#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "tests/support/ServerTest.h"

#include <chrono>
#include <vector>

namespace {

using namespace devserver;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using HeroTest = ServerTest;

// Keeps the order of arrival and any repeats, also across several entries of one message, so a
// test can check the whole course of an attribute and not just its last value.
std::vector<std::int64_t> valuesTold(const std::vector<MSG_ROLE_ATTRIBUTE>& updates, EDT_ATTRIBUTE attribute) {
    std::vector<std::int64_t> values;
    for (const MSG_ROLE_ATTRIBUTE& update : updates) {
        for (const AttrTypeValueSSB& entry : update.entries()) {
            if (entry.type == attribute)
                values.push_back(entry.value);
        }
    }
    return values;
}

TEST_F(HeroTest, EntersHealedWithItsBasicDataFirstAndGetsOneMapWhenItAsks) {
    // Screen 11 has 2 in the fourth column, like the battle screens of the other tests, while 12
    // and 13 have 1. A role left on 11 is therefore put on 12, in the middle of its area: 100 +
    // 1000 / 2 = 600 and 20 + 200 / 2 = 120.
    replaceTable("cfg_scrn", "11,0,0,2,0,0,900,200,0,0\n12,0,0,1,100,20,1000,200,0,0\n13,0,0,1,0,0,900,200,0,0\n");
    veteran().set(kAttrHp, 0);
    veteran().position = {.mapId = 11, .x = 5, .y = 5};

    ScriptedClient client(server());
    client.logIn(veteran().account());
    client.send(MSG_ENTER_GAME{.roleId = veteran().id()});
    // Entering the game alone brings no map; it comes with MSG_REQUEST_ENTER_FIRST, and a repeat
    // of that request brings no second one.
    EXPECT_THAT(client.takeAll<MSG_LOAD_MAP>(), IsEmpty());
    EXPECT_EQ(client.inbox().front(), MSG_ROLE_BASIC_INFO::kId);
    EXPECT_EQ(client.await<MSG_ROLE_BASIC_INFO>().info.diamonds, veteran().get(kAttrDiamonds));
    EXPECT_THAT(valuesTold(client.takeAll<MSG_ROLE_ATTRIBUTE>(), kAttrHp),
                testing::Contains(veteran().get(kAttrMaxHp)));

    const Position start = client.ask<MSG_LOAD_MAP>(MSG_REQUEST_ENTER_FIRST{.skipOpening = true}).position;
    EXPECT_THAT((std::vector<int>{start.mapId, start.x, start.y}), ElementsAre(12, 600, 120));
    client.await<MSG_ROLE_LOAD_FINISH>();
    client.send(MSG_REQUEST_ENTER_FIRST{});
    EXPECT_THAT(client.takeAll<MSG_LOAD_MAP>(), IsEmpty());

    // Screen 13 is one where a role may start, so here the stored map is kept.
    veteran().position = {.mapId = 13, .x = 7, .y = 8};
    EXPECT_EQ(ScriptedClient::playing(server(), veteran()).await<MSG_LOAD_MAP>().position.mapId, 13);
}

TEST_F(HeroTest, ExperienceCarriesOverLevelsAndStopsAtTheLast) {
    replaceTable("experience", "1,100,0\n2,200,0\n3,300,0\n4,400,0\n");
    auto client = ScriptedClient::newPlayer(server(), "Climber");
    const std::int64_t firstMaxHp = client.role().get(kAttrMaxHp);
    client.clearInbox();

    // The first gain leaves 99 of the 100 that level 1 needs. The second makes 350, of which 100
    // and 200 pay for two levels and 50 remain at level 3. The third reaches level 4, the last
    // row, where experience stops at 400. Level 2 is passed through without being told.
    for (const int gain : {99, 251, 100000})
        server().feature<Hero>().gainExperience(client.role(), gain);

    const auto updates = client.takeAll<MSG_ROLE_ATTRIBUTE>();
    EXPECT_THAT(valuesTold(updates, kAttrLevel), ElementsAre(3, 4));
    EXPECT_THAT(valuesTold(updates, kAttrExperience), ElementsAre(99, 50, 400));
    EXPECT_GT(valuesTold(updates, kAttrHp).at(0), firstMaxHp);
}

TEST_F(HeroTest, StaminaComesBackByTheClockUpToItsCap) {
    auto client = ScriptedClient::newPlayer(server(), "Sleeper");
    const auto staminaAfter = [&](std::int64_t held, std::chrono::seconds wait) {
        // Setting the stamina comes before clearInbox, so that no update from it is counted with
        // the answer.
        client.role().set(kAttrStamina, held);
        client.clearInbox();
        server().clock().advance(wait);
        client.send(MSG_ROLE_ADD_SP{});
        return valuesTold(client.takeAll<MSG_ROLE_ATTRIBUTE>(), kAttrStamina);
    };
    // Five every three minutes, and the part of a period that has passed counts towards the next.
    EXPECT_THAT(staminaAfter(10, 179s), ElementsAre(10));
    // This second completes the 180 that the call above began, so the order of these calls
    // matters. The next one waits two full periods and gains 10.
    EXPECT_THAT(staminaAfter(10, 1s), ElementsAre(15));
    EXPECT_THAT(staminaAfter(10, 360s), ElementsAre(20));
    // An hour is twenty periods, worth 100, but the cap of 150 cuts it to 2. Stamina already above
    // the cap, as in the next call, is neither raised nor cut down.
    EXPECT_THAT(staminaAfter(148, 3600s), ElementsAre(150));
    EXPECT_THAT(staminaAfter(200, 3600s), ElementsAre(200));
}

} // namespace
