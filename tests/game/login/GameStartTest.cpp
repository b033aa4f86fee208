/*
 * Drives the client from launch to the role choice or into the game against a development server
 * whose configuration, web paths and message answers each test bends first. The usual order is to
 * arrange the server, start as an account, wait for a text or window, then tap a dialog button and
 * check what followed. Evidence comes from the server's message log, the recorded shell calls and
 * the settings file. Arrangements have to precede the start, because the client begins fetching at
 * once. Tests of a recovery undo the disturbance before they tap to try again.
 */
#include "game/login/GameStart.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "engine/io/Settings.h"
#include "game/login/RudderLoader.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "platform/PlatformConfig.h"
#include "tests/game/login/LoginTest.h"
#include "util/StringUtil.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class GameStartTest : public LoginTest {
protected:
    void startAsVeteran() { startAs(devserver::kVeteranAccount); }
};

// A loopback port that was free a moment ago, so that a connection to it is refused.
int closedPort() {
    // Port 0 lets the system pick a free port, and getsockname then tells which. The socket never
    // listens, and after the close nothing holds the port, so a connection is refused at once
    // instead of timing out.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    // The second call runs only when the bind worked. It takes the room in size and writes back
    // the length used.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // Marks the test as failed but goes on, as a function that returns a value cannot use the
        // fatal assertions. The socket is still closed below.
        ADD_FAILURE() << "no loopback port to probe";
    }
    close(probe);
    // The port is kept in network byte order and has to be turned into the host's.
    return ntohs(address.sin_port);
}

TEST_F(GameStartTest, AFirstLaunchMakesARoleAndEntersTheGame) {
    startAs("newcomer");
    std::vector<std::string> statuses;
    // A reference into the server's accounts, so the wait below sees the role appear without
    // asking again.
    const auto& roles = server().accounts().named("newcomer").roles;
    waitUntil([&] {
        // Looks at the status line at every poll and keeps a text only when it differs from the
        // last one kept. Polls that read A, A, B, B leave A, B, which makes the list independent
        // of how long each step lasts.
        if (const std::string status = textOf(GameStart::kStatus); statuses.empty() || statuses.back() != status) {
            statuses.push_back(status);
        }
        return !roles.empty();
    });
    waitUntil([&] { return !server().log().received<MSG_LOAD_MAP_FINISH>().empty(); });

    // Blank moments between two steps are dropped only now, after the collection.
    std::erase(statuses, "");
    EXPECT_THAT(statuses, ElementsAre(clientText(60015), clientText(60016), clientText(60014), clientText(60017),
                                      clientText(60018), clientText(60029)));
    auto ids = server().log().ids();
    // Only the opening of the conversation is fixed, and what follows may vary. A shorter log is
    // padded by the resize and then fails the comparison, rather than being read past its end.
    ids.resize(10);
    EXPECT_THAT(ids, ElementsAre(3, 24, 15, 16, 3, 4, 1101, 1010, 1013, 1020));
    EXPECT_EQ(roles.size(), 1);

    // A new object reads the file itself, which proves that the values reached the disk and not
    // just the running game's settings.
    const engine::Settings stored(writableFolder().path("settings.json"));
    EXPECT_EQ(stored.getInt("Last_Group"), 1);
    EXPECT_EQ(stored.getInt("Last_Line"), 1);
    EXPECT_EQ(stored.getString("LoginServerConfig"), publisher().configurationJson());
    // Anything from 2.5 to 3.5 passes.
    EXPECT_NEAR(stored.getFloat("GameStartTime"), 3, 0.5);
}

TEST_F(GameStartTest, ARefusedAutomaticRoleIsAskedForOnlyOnce) {
    // The refusal takes the place of the real creation, so the account stays without a role and
    // the client has every occasion to ask again.
    server().router().answer<MSG_SHORTCUT_CREATE_ROLE>(MSG_CREATE_ROLE_R{.result = kResultRoleNameTaken});
    startAs("newcomer");
    waitForToast(40156);
    // Leaves time for a repeated request to show up in the log before it is counted.
    stepSeconds(5);
    screenshot("start-panned");
    EXPECT_EQ(server().log().received<MSG_SHORTCUT_CREATE_ROLE>().size(), 1);
    EXPECT_TRUE(isOpen(MODULE_LOGIN));
}

TEST_F(GameStartTest, ASlowStartFillsTheBarAndStoresNoRecord) {
    // For less than the ten seconds after which the sign-in gives up on an answer.
    server().router().withhold<MSG_ROLE_LIST>();
    startAsVeteran();
    stepSeconds(4);
    screenshot("start");
    // At 4 seconds the bar has to stand between 0.49 and 0.55, although the role list has not
    // come: it moves with time and not just with answers.
    EXPECT_NEAR(view<RudderLoader>(GameStart::kLoader)->getShownProgress(), 0.52, 0.03);
    // Brings the total to 4 + 5.5 = 9.5 seconds, just short of the sign-in's limit.
    stepSeconds(5.5f);
    // Two counts are accepted, since one more sound may or may not fall inside the 9.5 seconds.
    EXPECT_THAT(std::ranges::count(sounds(), "sound/effect/sound27.ogg"), testing::AnyOf(8, 9));

    server().router().restore<MSG_ROLE_LIST>();
    waitForWindow(MODULE_ROLE_CHOSE);
    // The default of -1 comes back only when nothing is stored under the key, so this tells a
    // missing record from a short one.
    EXPECT_EQ(engine::Settings::instance().getFloat("GameStartTime", -1), -1);
}

// One reason to turn the player away at the start. The message is only the beginning of the
// dialog's text, which may go on after it.
struct Gate {
    const char* name;
    void (*arrange)(devserver::Configuration&);
    const char* message;
    const char* shellCall; // on the way out, if any
};

class ClosedGateTest : public GameStartTest, public testing::WithParamInterface<Gate> {};

TEST_P(ClosedGateTest, TellsWhyAndQuits) {
    // Has to come before the start, which reads the configuration first.
    GetParam().arrange(configuration());
    startAsVeteran();
    waitUntil([&] { return hasDialog(); });
    screenshot(std::string("start-") + GetParam().name);
    EXPECT_THAT(textOf(DialogCommon::kMessage), StartsWith(GetParam().message));
    // The status line stays whole beside the dialog.
    const engine::Rect status = view(GameStart::kStatus)->getNode()->getWorldBoundingBox();
    // Compares the two boxes in world coordinates, as the status line and the dialog hang under
    // different parents.
    EXPECT_FALSE(status.intersects(dialog().root()->getNode()->getWorldBoundingBox()));

    tap(DialogCommon::kMiddleButton);
    waitUntil([&] { return !isRunning(); });
    // No message at all was logged: the gate is decided from the configuration, before the client
    // talks to the login server.
    EXPECT_THAT(server().log().ids(), IsEmpty());
    // Only the last call counts, whatever the shell was asked before. The check for an empty list
    // comes first because back() on one is undefined.
    EXPECT_EQ(shellCalls.empty() ? "" : shellCalls.back(), GetParam().shellCall);
}

// The last two rows close the same gate by version. They differ in the way out: the flag and the
// configured address together replace the market by a web page.
const Gate kGates[] = {
    {"maintenance", [](auto& config) { config.maintenance = true; }, "The realm is resting", ""},
    {"no_servers", [](auto& config) { config.groups.clear(); }, "The realm is resting", ""},
    {"too_old", [](auto& config) { config.minVersion = "2.4.0"; }, "This version is too old",
     "openMarket com.vornik.quelmarch"},
    {"too_old_for_mycard",
     [](auto& config) {
         config.minVersion = "2.4.0";
         config.myCardUrl = "http://example.org/client";
         PlatformConfig::s_mycard = true;
     },
     "This version is too old", "openURL http://example.org/client"},
};

INSTANTIATE_TEST_SUITE_P(, ClosedGateTest, testing::ValuesIn(kGates), [](const auto& info) { return info.param.name; });

TEST_F(GameStartTest, ANewerVersionIsOfferedUntilThePlayerGoesOn) {
    configuration().currentVersion = "2.3.7";
    startAsVeteran();
    waitForText(60021);
    tap(DialogCommon::kRightButton);
    stepSeconds(1);
    // Exactly one call, and the game still runs: going to the market does not close the offer, so
    // the left button below is still there to tap.
    EXPECT_THAT(shellCalls, ElementsAre(StartsWith("openMarket")));

    tap(DialogCommon::kLeftButton);
    waitForWindow(MODULE_ROLE_CHOSE);
    EXPECT_FALSE(hasDialog());
}

// The path is the part of the web server that fails, and the text is the dialog that has to name
// this failure and not another one.
struct Outage {
    const char* name;
    const char* path;
    int text;
};

class OutageTest : public GameStartTest, public testing::WithParamInterface<Outage> {};

TEST_P(OutageTest, IsRetriedOnRequest) {
    // Names a version list of its own, so that the start has an update to fetch. The row for the
    // update needs that request to be made in order to fail it.
    configuration().versionFile = "version24.xml";
    publisher().publish("versions/version24.xml",
                        R"(<root><res name="csv" url="10.zip"/><res name="down" size="7"/></root>)");
    publisher().publish("res/down.xml", "<root/>");
    server().web().fail(GetParam().path);
    startAsVeteran();
    waitForText(GetParam().text);

    // This one fails while the dialog is still on its way out.
    tap(DialogCommon::kRightButton);
    stepSeconds(1);
    // By now the first try and one retry have failed. The path works again only for the third try,
    // so the dialog must have come back usable after the second failure.
    server().web().restore(GetParam().path);
    tap(DialogCommon::kRightButton);
    waitForWindow(MODULE_ROLE_CHOSE);
}

INSTANTIATE_TEST_SUITE_P(, OutageTest,
                         testing::Values(Outage{"configuration", "/appconf/", 60025},
                                         Outage{"update", "/versions/", 60027}, Outage{"account", "/account/", 60028}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameStartTest, GivingUpLeavesAWayOut) {
    server().web().fail("/appconf/");
    startAsVeteran();
    waitForText(60025);
    // While the dialog is up the exit button stays hidden. It appears once the player has declined
    // to retry, and without it the screen would be a dead end.
    EXPECT_FALSE(isShown(GameStart::kExit));
    tap(DialogCommon::kLeftButton);
    tap(GameStart::kLiveChat);
    EXPECT_THAT(shellCalls, IsEmpty());
    tap(GameStart::kExit);
    waitUntil([&] { return !isRunning(); });
}

TEST_F(GameStartTest, TheStoredConfigurationStandsInForBothAddresses) {
    engine::Settings stored(writableFolder().path("settings.json"));
    stored.setString("LoginServerConfig", publisher().configurationJson());
    // Written to disk before the start, because the game reads the file with a settings object of
    // its own.
    stored.flush();
    server().web().fail("/appconf/");
    signIn(veteran().account());
    // The mirror was asked as well, so the stored copy did not simply cut the search short after
    // the first address.
    EXPECT_THAT(server().web().requestedPaths(), Contains("/mirror/appconf/1/server_config"));
}

// A replacement in the configuration's text, chosen so that the result is still valid JSON and
// only one value is wrong.
struct BrokenValue {
    const char* name;
    const char* from;
    const char* to;
};

class BrokenConfigurationTest : public GameStartTest, public testing::WithParamInterface<BrokenValue> {};

// Read as an empty text or a zero, each would lead the start astray.
TEST_P(BrokenConfigurationTest, IsNeitherUsedNorKept) {
    std::string broken = publisher().configurationJson();
    // Without a match the replacement would change nothing, and the test would run on an intact
    // configuration. This stops it when the publisher's layout changes.
    ASSERT_NE(broken.find(GetParam().from), std::string::npos);
    StringUtil::replaceStr(broken, GetParam().from, GetParam().to);
    server().web().replace("/appconf/", broken);
    startAsVeteran();
    waitForText(60025);
    EXPECT_EQ(engine::Settings(writableFolder().path("settings.json")).getString("LoginServerConfig"), "");
    // Even a partly readable configuration must not lead to a login attempt.
    EXPECT_TRUE(server().log().received<MSG_USER_LOGIN>().empty());
}

// Each row spoils one key. In "number", "PORT": "x" becomes "PORT": 1, "port": "x", so the key now
// holds a number and the old text moves to a key nobody reads. "missing" renames the key, and
// "object" puts an empty object where a text belongs.
INSTANTIATE_TEST_SUITE_P(, BrokenConfigurationTest,
                         testing::Values(BrokenValue{"missing", R"("CdnVersion": )", R"("CdnVersio": )"},
                                         BrokenValue{"number", R"("PORT": ")", R"("PORT": 1, "port": ")"},
                                         BrokenValue{"object", R"("val": ")", R"("val": {}, "v": ")"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameStartTest, AGroupWithoutServersIsALostLoginServer) {
    // Neither the recommended group 2 nor the remembered group 3 is in the list, so neither choice
    // leads to a server. The player gets the same text as for a lost login server.
    configuration().groups = {1};
    configuration().recommendedGroup = 2;
    engine::Settings stored(writableFolder().path("settings.json"));
    stored.setInt("Last_Group", 3);
    stored.flush();
    startAsVeteran();
    waitForText(60003);
    EXPECT_TRUE(server().log().received<MSG_USER_LOGIN>().empty());
}

TEST_F(GameStartTest, ARefusedAccountSignsInAnew) {
    server().router().answer<MSG_USER_LOGIN>(MSG_LOGIN_CHECK_RESULT{.accepted = false});
    startAsVeteran();
    waitForText(60030);
    EXPECT_THAT(shellCalls, Contains("invalidateLoginSession"));

    server().router().restore<MSG_USER_LOGIN>();
    tap(DialogCommon::kMiddleButton);
    waitForWindow(MODULE_ROLE_CHOSE);
    // Once for the start and once for the button: after a refusal the old session is dropped and
    // the account login runs again.
    EXPECT_EQ(std::ranges::count(shellCalls, "accountlogin"), 2);
}

TEST_F(GameStartTest, EachLostServerGivesOneDialogThatTriesAgain) {
    server().router().intercept<MSG_USER_LOGIN>([](devserver::Client& client, const auto&) { client.close(); });
    startAsVeteran();
    waitForText(60003);
    // The back key must not close this dialog, whose button is the only way to go on.
    pressBack();
    ASSERT_NE(findText(clientText(60003)), nullptr) << "without the dialog the start would wait for nothing";

    // The game server then refuses the key that the login server took.
    server().router().restore<MSG_USER_LOGIN>();
    // A reference to the key that the server checks against, so that changing it here changes the
    // server's mind about a key the client already holds.
    std::string& key = server().accounts().named(devserver::kVeteranAccount).accessKey;
    const std::string validKey = key;
    // Spoils the key between the two servers: the login server has accepted it, and the game
    // server, asked next, finds another one. The interception replaces the normal handling, so it
    // has to send the game server's address itself.
    server().router().intercept<MSG_GET_CONNECTION_GAMESERVER_INFO>([&, this](devserver::Client& client, const auto&) {
        key += "-expired";
        client.send(MSG_GET_CONNECTION_GAMESERVER_INFO_R{
            .address = client.localAddress(), .port = server().gamePort(), .lineId = 1});
    });
    tap(DialogCommon::kMiddleButton);
    waitForText(60004);

    // The handler goes as well as the key, since it would append to the key again at the next
    // request.
    server().router().restore<MSG_GET_CONNECTION_GAMESERVER_INFO>();
    key = validKey;
    tap(DialogCommon::kMiddleButton);
    waitForWindow(MODULE_ROLE_CHOSE);
    EXPECT_FALSE(hasDialog());
}

TEST_F(GameStartTest, ARefusedLoginServerIsReportedOnce) {
    configuration().loginServerPort = closedPort();
    startAsVeteran();
    int failures = 0;
    // Declared after the counter and therefore destroyed before it, so no notification can reach a
    // counter that is gone.
    Subscriptions subscriptions;
    subscriptions.add(LogicLogin::getSingleton(), LogicLogin::kLoginServerFailed, [&] { ++failures; });
    waitForText(60003);
    // A second report would come within these seconds and raise the count to 2.
    stepSeconds(3);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(server().log().received<MSG_USER_LOGIN>().empty());
}

TEST_F(GameStartTest, ASuspendedAccountIsToldUntilWhen) {
    server().router().answer<MSG_USER_LOGIN>(MSG_ACCOUNT_STATE_R{.blockedUntil = kStartSeconds});
    startAsVeteran();
    waitForText(40175);
    EXPECT_EQ(textOf(DialogCommon::kMessage), "This account is suspended until 2026-06-10 10:00:00.");
    tap(DialogCommon::kMiddleButton);
    tap(GameStart::kLiveChat);
    // Here the chat button opens a page through the shell, while after a failed configuration the
    // same tap makes no call.
    EXPECT_THAT(shellCalls.back(), StartsWith("postURL"));
    EXPECT_TRUE(isShown(GameStart::kExit));
}

TEST_F(GameStartTest, TheMakersSplashLeadsToTheLogin) {
    server();
    launch({.scene = kGameLogoScene});
    stepSeconds(3.5f);
    screenshot("company");
    EXPECT_TRUE(findText("presents"));
    // The splash is still up at 3.5 seconds and has to be over at 3.5 + 0.6 = 4.1.
    stepSeconds(0.6f);
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kGameLoginScene);
    EXPECT_FALSE(isOpen(MODULE_GAME_COMPANY));
}

} // namespace
