/*
 * Plays a logged-in client through creating, deleting, restoring and renaming roles. The fixture
 * signs in without entering the game, and its helpers send one request each and hand back the
 * reply or its result code. The tests move the server's clock by hand, so that a week passes at
 * once.
 */
#include "net/messages/RoleListMessages.h"
#include "tests/support/ServerTest.h"

#include <chrono>
#include <string>

namespace {

using testing::IsEmpty;

class RoleChoiceTest : public ServerTest {
protected:
    RoleChoiceTest() { client.logIn(server().accounts().named("newcomer")); }

    MSG_CREATE_ROLE_R create(const std::string& name, int career = kCareerSecond) {
        return client.ask<MSG_CREATE_ROLE_R>(MSG_CREATE_ROLE{.name = name, .career = career});
    }
    int remove(U64 id) { return client.ask<MSG_USER_DELETE_ROLE_R>(MSG_USER_DELETE_ROLE{.roleId = id}).result; }
    int restore(U64 id) { return client.ask<MSG_USER_RESTORE_ROLE_R>(MSG_USER_RESTORE_ROLE{.roleId = id}).result; }
    MSG_ROLE_LIST_R list() { return client.ask<MSG_ROLE_LIST_R>(MSG_ROLE_LIST{}); }

    ScriptedClient client{server()};
};

TEST_F(RoleChoiceTest, CreatesUpToSevenWellFormedRoles) {
    EXPECT_EQ(create(veteran().name).result, kResultRoleNameTaken);
    EXPECT_NE(create("").result, kResultOk);
    EXPECT_NE(create("two words").result, kResultOk);
    EXPECT_NE(create("Nobody", 3).result, kResultOk);

    // Eight tries against a limit of seven: numbers 1 to 7 must succeed and number 8 must fail.
    // The accented letter shows that names are not limited to ASCII.
    for (int number = 1; number <= 8; ++number)
        EXPECT_EQ(create("Élan" + std::to_string(number)).result == kResultOk, number <= 7) << number;

    const auto roles = list();
    ASSERT_EQ(roles.count, 7);
    EXPECT_EQ(roles.entries()[0].summary.name.str(), "Élan1");
    EXPECT_EQ(roles.entries()[0].summary.career, kCareerSecond);
    EXPECT_EQ(roles.entries()[0].summary.level, 1);
}

TEST_F(RoleChoiceTest, ADeletedRoleCanBeRestoredForSevenDays) {
    const U64 doomed = create("Doomed").roleId;
    const U64 last = create("Last").roleId;
    EXPECT_EQ(remove(doomed), kResultOk);
    EXPECT_NE(remove(last), kResultOk);
    // A deleted role stays in the list, stamped with the time of its deletion.
    EXPECT_EQ(list().entries()[0].summary.deleteTime, server().clock().seconds());

    server().clock().advance(std::chrono::days(6));
    EXPECT_EQ(restore(doomed), kResultOk);
    EXPECT_EQ(remove(doomed), kResultOk);

    // The days count from the second deletion, since the restoring cancelled the first. At exactly
    // seven days the role is already past restoring, gone from the list, and its name is free
    // again.
    server().clock().advance(std::chrono::days(7));
    EXPECT_NE(restore(doomed), kResultOk);
    EXPECT_EQ(list().count, 1);
    EXPECT_EQ(create("Doomed").result, kResultOk);
}

TEST_F(RoleChoiceTest, AGuestTakesANameAndFindsItInTheListOnLeaving) {
    const auto guest = client.ask<MSG_CREATE_ROLE_R>(MSG_SHORTCUT_CREATE_ROLE{.career = kCareerThird});
    EXPECT_THAT(guest.name.str(), testing::HasSubstr("GUEST"));
    client.enterGame(*server().accounts().findRole(guest.roleId));
    auto onlooker = ScriptedClient::playing(server(), veteran());

    EXPECT_EQ(client.ask<MSG_ROLE_RENAME_R>(MSG_ROLE_RENAME{.name = veteran().name}).result, kResultRoleNameTaken);
    // A refused rename is answered to the asker alone; an accepted one also reaches the other
    // player.
    EXPECT_THAT(onlooker.takeAll<MSG_ROLE_RENAME_R>(), IsEmpty());
    EXPECT_EQ(client.ask<MSG_ROLE_RENAME_R>(MSG_ROLE_RENAME{.name = "Named"}).result, kResultOk);
    EXPECT_EQ(onlooker.await<MSG_ROLE_RENAME_R>().roleId, guest.roleId);

    EXPECT_EQ(client.ask<MSG_ROLE_LIST_R>(MSG_EXIT_GAME{}).entries()[0].summary.name.str(), "Named");
    EXPECT_FALSE(client.role().isPlaying());
}

} // namespace
