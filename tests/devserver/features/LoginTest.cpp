/*
 * Follows an account from the login port, which checks its key and names a game line, to the game
 * port, where it logs in again and plays. The other tests cover the choice of a line, the use of a
 * key that belongs to another account, and a second login to an account already in play. Each
 * works through scripted clients against one server, whose accounts and roles they share.
 */
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/support/ServerTest.h"

namespace {

using namespace devserver;
using testing::ElementsAre;
using LoginTest = ServerTest;

// Both ports take this same message, but they answer it with different ones.
MSG_USER_LOGIN loginOf(const Account& account) {
    return {.accountId = account.id, .accessKey = account.accessKey};
}

TEST_F(LoginTest, ANewAccountIsSentToTheGamePortAndHasNoRoles) {
    const Account& account = server().accounts().named("newcomer");
    ScriptedClient atLoginPort(server(), server().loginPort());
    EXPECT_TRUE(atLoginPort.ask<MSG_LOGIN_CHECK_RESULT>(loginOf(account)).accepted);
    const auto line = atLoginPort.ask<MSG_GET_CONNECTION_GAMESERVER_INFO_R>(MSG_GET_CONNECTION_GAMESERVER_INFO{});
    EXPECT_EQ(line.address.str(), "127.0.0.1");

    // Connects to the port from the reply and not to a known one, so the test fails if the login
    // port names a wrong line.
    ScriptedClient client(server(), line.port);
    const auto reply = client.ask<MSG_USER_LOGIN_R>(loginOf(account));
    EXPECT_TRUE(reply.accepted);
    EXPECT_EQ(reply.roleCount, 0);

    // The clock is set in seconds and the answer is in milliseconds, hence the factor of 1000.
    server().clock().setSeconds(1'700'000'000);
    EXPECT_EQ(client.ask<MSG_TIME_SYNC>(MSG_TIME_SYNC{}).serverTime, 1'700'000'000'000U);
    EXPECT_THAT(server().log().ids(), ElementsAre(3, 24, 15, 16, 3, 4));
    // Both logins carried a key, but the log must keep them without it.
    for (const MSG_USER_LOGIN& logged : server().log().received<MSG_USER_LOGIN>())
        EXPECT_TRUE(logged.accessKey.empty());
}

TEST_F(LoginTest, OffersLinesOfLowMiddleAndHighLoad) {
    ScriptedClient client(server(), server().loginPort());
    client.send(loginOf(veteran().account()));
    const auto list = client.ask<MSG_GET_ALL_GAMESERVER_INFO_R>(MSG_GET_ALL_GAMESERVER_INFO{});

    std::vector<int> percentages;
    // Whole percent, with the multiplication first: 40 players of 200 give 20, where dividing
    // first would give 0.
    for (const GameServerSectionData& line : list.entries())
        percentages.push_back(line.server.playerCount * 100 / line.capacity);
    EXPECT_THAT(percentages,
                ElementsAre(testing::Lt(35), testing::AllOf(testing::Ge(35), testing::Lt(65)), testing::Ge(65)));

    const auto choose = [&](int lineId) {
        return client.ask<MSG_GET_CONNECTION_GAMESERVER_INFO_R>(MSG_SELECT_CONNECTION_GAMESERVER{.lineId = lineId})
            .lineId;
    };
    EXPECT_EQ(choose(3), 3);
    EXPECT_EQ(choose(-1), 1);
}

TEST_F(LoginTest, AnotherAccountsKeyOpensNothing) {
    auto owner = ScriptedClient::playing(server(), veteran());
    const Account& intruder = server().accounts().named("intruder");
    // The id of one account with the valid key of another, so each part is genuine and only the
    // pair is wrong.
    const MSG_USER_LOGIN forged{.accountId = veteran().account().id, .accessKey = intruder.accessKey};
    EXPECT_FALSE(ScriptedClient(server(), server().loginPort()).ask<MSG_LOGIN_CHECK_RESULT>(forged).accepted);

    ScriptedClient client(server());
    EXPECT_FALSE(client.ask<MSG_USER_LOGIN_R>(forged).accepted);
    // The first round pairs the intruder's own id and key with a role that isn't his; the second
    // pairs the owner's id with the wrong key. Both the account and the ownership of the role have
    // to be checked.
    for (const std::uint64_t accountId : {intruder.id, veteran().account().id}) {
        const MSG_REENTER_GAME reentry{
            .accountId = accountId, .roleId = veteran().id(), .accessKey = intruder.accessKey};
        EXPECT_FALSE(client.ask<MSG_REENTER_GAME_R>(reentry).accepted);
    }

    // Now the login is genuine, so only the ownership of the role stands in the way. Deleting it
    // gets an answer with a refusal, while entering with it closes the connection.
    client.logIn(intruder);
    EXPECT_NE(client.ask<MSG_USER_DELETE_ROLE_R>(MSG_USER_DELETE_ROLE{.roleId = veteran().id()}).result, kResultOk);
    client.send(MSG_ENTER_GAME{.roleId = veteran().id()});
    EXPECT_TRUE(client.awaitClose());
    owner.sync();
}

TEST_F(LoginTest, ASecondLoginTakesTheAccountOver) {
    auto first = ScriptedClient::playing(server(), veteran());
    auto second = ScriptedClient::playing(server(), veteran());
    first.await<MSG_TAKE_OVER>();
    EXPECT_TRUE(first.awaitClose());
    // The end of the first connection must not detach the role from the second, which holds it by
    // now.
    EXPECT_NE(veteran().client(), nullptr);

    second.send(MSG_USER_LOGOUT{});
    EXPECT_TRUE(second.awaitClose());
    EXPECT_FALSE(veteran().isPlaying());
}

} // namespace
