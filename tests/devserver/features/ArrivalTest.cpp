/*
 * Takes three new roles through login with a scripted client and checks the map in the reply to
 * their first enter request. A level 1 role that keeps the opening lands on the guide screen,
 * while one that skips it, or is already level 5, starts in kHomeTown.
 */
#include "devserver/core/Accounts.h"
#include "logic/logicMap/LogicMap.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/support/ServerTest.h"

namespace {

using namespace devserver;
using ArrivalTest = ServerTest;

constexpr int kHomeTown = 10011;

TEST_F(ArrivalTest, OnlyANewHeroWhoAsksForTheOpeningIsWashedUpOnTheShore) {
    const struct {
        int level;
        bool skipOpening;
        int firstScreen;
    } cases[] = {
        {1, false, LogicMap::kGuideScreenId},
        {1, true, kHomeTown},
        {5, false, kHomeTown},
    };
    for (const auto& each : cases) {
        Accounts& accounts = server().accounts();
        // The rows yield Castaway1b, Castaway1a and Castaway5b, so no case reuses a role from an
        // earlier one.
        const std::string name = "Castaway" + std::to_string(each.level) + (each.skipOpening ? "a" : "b");
        Role& role = accounts.createRole(accounts.named(name), name, kCareerFirst);
        role.set(kAttrLevel, each.level);
        ScriptedClient client(server());
        client.logIn(role.account());
        client.send(MSG_ENTER_GAME{.roleId = role.id()});
        const Position start =
            client.ask<MSG_LOAD_MAP>(MSG_REQUEST_ENTER_FIRST{.skipOpening = each.skipOpening}).position;
        EXPECT_EQ(start.mapId, each.firstScreen) << each.level << ' ' << each.skipOpening;
    }
}

} // namespace
