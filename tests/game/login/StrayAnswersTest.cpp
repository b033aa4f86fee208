// The login flow's answers count only while the client waits for them, and a wait that gets no answer ends in the
// connection notice rather than a spinner for ever.
#include "app/SceneID.h"
#include "game/login/LoginCommon.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/Connection.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "tests/game/login/LoginTest.h"

#include <functional>
#include <string>

namespace {

using testing::Contains;

constexpr int kRetryText = 60026;

class StrayAnswersTest : public LoginTest {
protected:
    std::size_t pulses() { return server().log().received<MSG_PULSE>().size(); }

    // The answers of every step of the login, as a hostile or confused server might send them at any time.
    MSG_GET_CONNECTION_GAMESERVER_INFO_R liveAddress() {
        return {.address = "127.0.0.1", .port = server().gamePort(), .lineId = 2};
    }

    void expectStillPlaying(const std::string& what) {
        EXPECT_TRUE(Connection::getInstance()->isConnected()) << what;
        EXPECT_EQ(LogicLogin::getSingleton()->getState(), LogicLogin::State::InGame) << what;
        EXPECT_FALSE(hasDialog()) << what;
    }

    void expectNoticeAfterSilence(int notice, const std::string& screenshotName);
};

TEST_F(StrayAnswersTest, LoginAnswersInTheGameChangeNothing) {
    enterTown(veteran());
    const std::size_t logins = server().log().received<MSG_USER_LOGIN>().size();
    MSG_GET_ALL_GAMESERVER_INFO_R lines;
    lines.add({.lineId = 7});
    const struct {
        std::string name;
        std::function<void()> send;
    } strays[] = {
        {"a refused login check", [&] { veteran().send(MSG_LOGIN_CHECK_RESULT{.accepted = false}); }},
        {"an accepted login check", [&] { veteran().send(MSG_LOGIN_CHECK_RESULT{.accepted = true}); }},
        {"a refused game login", [&] { veteran().send(MSG_USER_LOGIN_R{.accepted = false}); }},
        {"a refused re-entry", [&] { veteran().send(MSG_REENTER_GAME_R{.accepted = false}); }},
        {"a line list", [&] { veteran().send(lines); }},
        // Last, as it would take the old connection with it.
        {"a live server's address", [&] { veteran().send(liveAddress()); }},
    };
    for (const auto& stray : strays) {
        stray.send();
        stepSeconds(0.5f);
        expectStillPlaying(stray.name);
        EXPECT_EQ(server().log().received<MSG_USER_LOGIN>().size(), logins) << stray.name;
    }
    EXPECT_TRUE(LogicLogin::getSingleton()->getLines().empty());

    const std::size_t before = pulses();
    stepSeconds(31);
    EXPECT_GT(pulses(), before) << "the line is alive";
    EXPECT_FALSE(hasDialog());
}

TEST_F(StrayAnswersTest, AnAddressWhileTheMapLoadsLeavesTheLoadToFinish) {
    enterTown(veteran());
    const std::size_t logins = server().log().received<MSG_USER_LOGIN>().size();
    const std::size_t loaded = server().log().received<MSG_LOAD_MAP_FINISH>().size();
    veteran().send(MSG_LOAD_MAP{.position = {veteran().position.mapId, 600, 120}});
    waitForScene(kLoadMapScene);
    veteran().send(liveAddress());
    EXPECT_TRUE(waitForScene(kCityScene));
    expectStillPlaying("after the load");
    EXPECT_EQ(server().log().received<MSG_USER_LOGIN>().size(), logins);
    EXPECT_TRUE(waitUntil([&] { return server().log().received<MSG_LOAD_MAP_FINISH>().size() > loaded; }, 3));
    EXPECT_TRUE(veteran().isPlaying());
}

// Fails the test unless the start window tells of the silence after ten seconds, and a retry then gets in.
void StrayAnswersTest::expectNoticeAfterSilence(int notice, const std::string& screenshotName) {
    startAs(devserver::kVeteranAccount);
    stepSeconds(9.5f);
    EXPECT_FALSE(hasDialog());
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(notice)) != nullptr; }, 3));
    EXPECT_THAT(texts(), Contains(clientText(kRetryText)));
    screenshot(screenshotName);

    server().router().restore<MSG_USER_LOGIN>();
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(waitForWindow(MODULE_ROLE_CHOSE));
}

TEST_F(StrayAnswersTest, ASilentLoginServerIsToldAfterTenSecondsAndTriedAgain) {
    server().router().withhold<MSG_USER_LOGIN>();
    expectNoticeAfterSilence(login::kLoginServerLostText, "start-login-server-silent");
}

TEST_F(StrayAnswersTest, ASilentGameServerIsToldAfterTenSecondsAndTriedAgain) {
    // The login port takes the account, as its feature would; the game port stays silent.
    server().router().intercept<MSG_USER_LOGIN>([this](devserver::Client& client, const auto&) {
        if (client.stage() == devserver::Stage::AtLoginPort) {
            client.admit(server().accounts().named(devserver::kVeteranAccount));
            client.send(MSG_LOGIN_CHECK_RESULT{.accepted = true});
        }
    });
    expectNoticeAfterSilence(login::kGameServerFailedText, "start-game-server-silent");
}

} // namespace
