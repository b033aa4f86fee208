// The login flow's answers count only while the client waits for them, and a wait that gets no answer ends in the
// connection notice rather than a spinner for ever.
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "game/login/LoginCommon.h"
#include "game/login/RoleChose.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/Connection.h"
#include "net/NetDispatcher.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/game/login/LoginTest.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using testing::Contains;
using testing::IsEmpty;

constexpr int kRetryText = 60026;
constexpr int kDisconnectedText = 60002;
constexpr int kReconnectText = 60078;

// Both suites here stand on this fixture. Its helpers read the dev server's log and the client's
// LogicLogin, so a test can compare what was asked over the wire with what the client believes.
class StrayAnswersTest : public LoginTest {
protected:
    // The log only grows within a test unless it is cleared, so a caller takes one reading before
    // a wait and one after and compares them.
    std::size_t pulses() { return server().log().received<MSG_PULSE>().size(); }

    // The answers of every step of the login, as a hostile or confused server might send them at any time.
    MSG_GET_CONNECTION_GAMESERVER_INFO_R liveAddress() {
        // The address is the game port of the very server under test. A client that followed it
        // would find somebody listening and log in again, which a higher count of MSG_USER_LOGIN
        // would betray.
        return {.address = "127.0.0.1", .port = server().gamePort(), .lineId = 2};
    }

    // All three signs are needed: a client may keep its connection and yet leave the InGame state,
    // or keep both and still raise a notice. The text in what tells which stray answer broke the
    // rule.
    void expectStillPlaying(const std::string& what) {
        EXPECT_TRUE(Connection::getInstance()->isConnected()) << what;
        EXPECT_EQ(LogicLogin::getSingleton()->getState(), LogicLogin::State::InGame) << what;
        EXPECT_FALSE(hasDialog()) << what;
    }

    // Request must be the message the caller has withheld or intercepted, since this is the one
    // restored before the retry. Restoring another would leave the retry as silent as the first
    // attempt.
    template <class Request>
    void expectNoticeAfterSilence(int notice, const std::string& screenshotName);

    // The line of a client that has signed in and not yet entered the game.
    devserver::Client& lineAtRoleChoice() {
        // The server may hold several connections, so the stage picks the right one rather than
        // the position in the list.
        for (devserver::Client* client : server().clients()) {
            if (client->stage() == devserver::Stage::ChoosingRole) {
                return *client;
            }
        }
        // A reference has to be returned, so there is no way to go on without a client. The
        // failure is recorded first so that the abort has a reason in the output.
        ADD_FAILURE() << "nobody is at the role choice";
        std::abort();
    }

    // The ids keep the order of the client's list, so comparing two results also catches a role
    // that moved or appears twice.
    static std::vector<std::uint64_t> listedRoles() {
        std::vector<std::uint64_t> ids;
        for (const RoleListInfo& role : LogicLogin::getSingleton()->getRoleList()) {
            ids.push_back(role.summary.roleId);
        }
        return ids;
    }
};

TEST_F(StrayAnswersTest, LoginAnswersInTheGameChangeNothing) {
    enterTown(veteran());
    // Taken after the hero is in town, so the logins of a normal entry are part of the baseline
    // and a single extra one breaks the equality.
    const std::size_t logins = server().log().received<MSG_USER_LOGIN>().size();
    MSG_GET_ALL_GAMESERVER_INFO_R lines;
    lines.add({.lineId = 7});
    // Each send is wrapped in a function, so building the table sends nothing. The answers go out
    // one at a time in the loop, and a failure can be pinned on one of them.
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
        // The client needs some frames to receive and act on the message. Without this wait the
        // checks would look at the state before the stray answer arrived.
        stepSeconds(0.5f);
        expectStillPlaying(stray.name);
        EXPECT_EQ(server().log().received<MSG_USER_LOGIN>().size(), logins) << stray.name;
    }
    EXPECT_TRUE(LogicLogin::getSingleton()->getLines().empty());

    // A connection can look open and be dead. A pulse that reaches the server within the next 31
    // seconds shows that the client still writes to the same line and keeps its timer.
    const std::size_t before = pulses();
    stepSeconds(31);
    EXPECT_GT(pulses(), before) << "the line is alive";
    EXPECT_FALSE(hasDialog());
}

TEST_F(StrayAnswersTest, AnAddressWhileTheMapLoadsLeavesTheLoadToFinish) {
    enterTown(veteran());
    const std::size_t logins = server().log().received<MSG_USER_LOGIN>().size();
    // Entering the town may already have reported a finished load, so the later check asks for
    // more than this count instead of for one.
    const std::size_t loaded = server().log().received<MSG_LOAD_MAP_FINISH>().size();
    veteran().send(MSG_LOAD_MAP{.position = {veteran().position.mapId, 600, 120}});
    // The address must arrive while the load is running. Sent before the loading scene is up, it
    // would only repeat the case of a client standing in town.
    waitForScene(kLoadMapScene);
    veteran().send(liveAddress());
    EXPECT_TRUE(waitForScene(kCityScene));
    expectStillPlaying("after the load");
    EXPECT_EQ(server().log().received<MSG_USER_LOGIN>().size(), logins);
    // The scene can change before the server has logged the client's report, hence a short wait
    // instead of an immediate check.
    EXPECT_TRUE(waitUntil([&] { return server().log().received<MSG_LOAD_MAP_FINISH>().size() > loaded; }, 3));
    EXPECT_TRUE(veteran().isPlaying());
}

// Fails the test unless the start window tells of the silence after ten seconds, and a retry then gets in.
template <class Request>
void StrayAnswersTest::expectNoticeAfterSilence(int notice, const std::string& screenshotName) {
    startAs(devserver::kVeteranAccount);
    // Half a second short of the limit, to catch a notice that comes too early. The wait after it
    // allows three more seconds, so the notice has to appear between 9.5 and 12.5 seconds.
    stepSeconds(9.5f);
    EXPECT_FALSE(hasDialog());
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(notice)) != nullptr; }, 3));
    EXPECT_THAT(texts(), Contains(clientText(kRetryText)));
    screenshot(screenshotName);

    // The server must answer again before the button is tapped, because the tap starts the new
    // attempt. In the other order the retry could run into the same silence.
    server().router().restore<Request>();
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(waitForWindow(MODULE_ROLE_CHOSE));
}

TEST_F(StrayAnswersTest, ASilentLoginServerIsToldAfterTenSecondsAndTriedAgain) {
    // The same request goes to the login port and later to the game port. Withheld altogether, it
    // stops the flow at the first of them, so the notice names the login server.
    server().router().withhold<MSG_USER_LOGIN>();
    expectNoticeAfterSilence<MSG_USER_LOGIN>(login::kLoginServerLostText, "start-login-server-silent");
}

TEST_F(StrayAnswersTest, ARoleListThatNeverComesIsToldAfterTenSecondsAndTriedAgain) {
    server().router().withhold<MSG_ROLE_LIST>();
    expectNoticeAfterSilence<MSG_ROLE_LIST>(login::kGameServerFailedText, "start-role-list-silent");
    // The retry asks for the list afresh. Equality with a single id proves that the hero is there
    // and was not added twice.
    EXPECT_EQ(listedRoles(), std::vector{veteran().id()});
}

TEST_F(StrayAnswersTest, ASilentGameServerIsToldAfterTenSecondsAndTriedAgain) {
    // The login port takes the account, as its feature would; the game port stays silent.
    server().router().intercept<MSG_USER_LOGIN>([this](devserver::Client& client, const auto&) {
        if (client.stage() == devserver::Stage::AtLoginPort) {
            client.admit(server().accounts().named(devserver::kVeteranAccount));
            client.send(MSG_LOGIN_CHECK_RESULT{.accepted = true});
        }
    });
    expectNoticeAfterSilence<MSG_USER_LOGIN>(login::kGameServerFailedText, "start-game-server-silent");
}

// What a hostile server might send at the role choice: another account's list, a role nobody created, a deletion
// nobody asked for and the word that a role is loaded before any was entered.
TEST_F(StrayAnswersTest, RoleAnswersThatNobodyAskedForChangeNothingAtTheRoleChoice) {
    const devserver::Role& stranger = newHero("Ghost", kCareerSecond);
    ASSERT_TRUE(signIn(veteran().account()));
    // Read before the strays go out, so the later comparison is with the list the server really
    // gave at sign-in.
    const std::vector<std::uint64_t> roles = listedRoles();
    devserver::Client& line = lineAtRoleChoice();
    MSG_ROLE_LIST_R strangers;
    strangers.add({.summary = stranger.summary()});
    line.send(strangers);
    line.send(MSG_CREATE_ROLE_R{.roleId = stranger.id(), .name = "Ghost", .career = kCareerSecond});
    // This one names the veteran's own role, unlike the two before it. If the client believed it,
    // the role would get a deletion time, so the check below expects a deleteTime of 0.
    line.send(MSG_USER_DELETE_ROLE_R{.roleId = veteran().id()});
    line.send(MSG_ROLE_LOAD_FINISH{});
    stepSeconds(0.5f);
    EXPECT_EQ(listedRoles(), roles);
    const RoleListInfo* own = LogicLogin::getSingleton()->getSummaryByRoleID(veteran().id());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->summary.deleteTime, 0U);
    EXPECT_FALSE(LogicLogin::getSingleton()->isRoleLoaded());
    EXPECT_FALSE(hasDialog());

    // An unchanged list is not enough, since a stray could still have altered which role is
    // chosen. Entering shows that the choice itself held: the veteran plays and the stranger does
    // not.
    tap(RoleChose::kEnter);
    EXPECT_TRUE(waitForScene(kCityScene)) << "the hero shown is the one that enters";
    EXPECT_TRUE(veteran().isPlaying());
    EXPECT_FALSE(stranger.isPlaying());
}

// Before any role is entered, the world's messages are unasked, whatever their numbers: an extreme value in every
// field of each, and a map to load. The client neither leaves the role choice nor says a word.
TEST_F(StrayAnswersTest, AtTheRoleChoiceTheWorldsMessagesMoveNothingAndAskNothing) {
    ASSERT_TRUE(signIn(veteran().account()));
    devserver::Client& line = lineAtRoleChoice();
    // The requests of the sign-in are dropped from the log, so whatever is received from here on
    // was provoked by the messages below.
    server().log().clear();
    line.send(MSG_LOAD_MAP{.position = {veteran().position.mapId, 600, 120}});
    constexpr std::size_t kLength = 1024;
    std::vector<std::byte> bytes(kLength);
    const MessageHandler* login = LogicLogin::getSingleton();
    // The counter is wider than a message id on purpose: a sixteen-bit one would wrap from 0xFFFF
    // to 0 and the loop would never end.
    for (unsigned id = 1; id <= 0xFFFF; ++id) {
        const MessageHandler* handler = NetDispatcher::getInstance()->handlerOf(static_cast<MessageId>(id));
        // Ids without a handler have nobody to react to them. Those of the login handler are left
        // out because they belong to the role choice and may rightly change it.
        if (!handler || handler == login) {
            continue;
        }
        // Filled with 0xFF, signed integers read as -1 and unsigned ones as their maximum. Filled
        // with 0x7F, they are large and positive, such as 32639 in sixteen bits. Together they
        // reach past both ends of a range check.
        for (const std::byte extreme : {std::byte{0xFF}, std::byte{0x7F}}) {
            // The fill covers the whole buffer, header included, so it has to come before the
            // header is copied in. Otherwise the id and length would be overwritten.
            std::ranges::fill(bytes, extreme);
            _SMNET header;
            header.msgId = static_cast<MessageId>(id);
            header.msgLength = static_cast<std::uint16_t>(kLength);
            std::memcpy(bytes.data(), &header, sizeof(header));
            line.send(_SMNET::view(bytes));
        }
    }
    stepSeconds(2);
    EXPECT_TRUE(isOpen(MODULE_ROLE_CHOSE));
    EXPECT_NE(GameSceneManager::getInstance()->getRunningSceneID(), kLoadMapScene);
    std::vector<MessageId> asked;
    for (const auto& entry : server().log().entries()) {
        // Pulses and time syncs are sent by the client of its own accord, so they are no reaction
        // to the messages above. Anything else received counts as an answer to a stray.
        if (entry.direction == devserver::MessageLog::Direction::Received && entry.id != MSG_PULSE::kId &&
            entry.id != MSG_TIME_SYNC::kId) {
            asked.push_back(entry.id);
        }
    }
    EXPECT_THAT(asked, IsEmpty());

    // The client must also remain usable after the flood, not merely quiet.
    tap(RoleChose::kEnter);
    EXPECT_TRUE(waitForScene(kCityScene));
}

TEST_F(StrayAnswersTest, AStrayRoleLoadedLeavesALineDroppedAtTheRoleChoiceANewLogin) {
    ASSERT_TRUE(signIn(veteran().account()));
    // If the client took this for a real entry, it would treat the drop below as one in the middle
    // of a game and offer to reconnect. The absence of kReconnectText shows that it did not.
    lineAtRoleChoice().send(MSG_ROLE_LOAD_FINISH{});
    stepSeconds(0.5f);
    server().dropConnections();
    ASSERT_TRUE(waitForText(kDisconnectedText));
    EXPECT_EQ(findText(clientText(kReconnectText)), nullptr);
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(enterTown(veteran()));
}

// Each request of the role choice that waits for an answer.
struct RoleRequest {
    // The name ends up in the test's name and in that of its screenshot, so it has to be unique
    // and made of letters, digits or underscores.
    const char* name;
    // A plain function pointer hides the message type, which is a template argument of the router.
    // The lambdas in the table capture nothing, so they convert to it.
    void (*withhold)(devserver::Router&);
    void (*make)(StrayAnswersTest&);
};

class SilentRoleChoiceTest : public StrayAnswersTest, public testing::WithParamInterface<RoleRequest> {};

// Within a row, the withheld message must be the one that the action sends, or the request would
// be answered and no notice would come. The first three rows call LogicLogin directly, while the
// last taps the button as a player does.
const RoleRequest kRoleRequests[] = {
    {"create", [](devserver::Router& router) { router.withhold<MSG_CREATE_ROLE>(); },
     [](StrayAnswersTest&) { LogicLogin::getSingleton()->requestRoleCreate(kCareerThird, "Wren"); }},
    {"delete", [](devserver::Router& router) { router.withhold<MSG_USER_DELETE_ROLE>(); },
     [](StrayAnswersTest& test) { LogicLogin::getSingleton()->requestRoleDelete(test.veteran().id()); }},
    {"restore", [](devserver::Router& router) { router.withhold<MSG_USER_RESTORE_ROLE>(); },
     [](StrayAnswersTest& test) { LogicLogin::getSingleton()->requestRestoreRole(test.veteran().id()); }},
    {"enter", [](devserver::Router& router) { router.withhold<MSG_ENTER_GAME>(); },
     [](StrayAnswersTest& test) { test.tap(RoleChose::kEnter); }},
};

// The generator turns a row into a readable test name, for example one that ends in /create
// instead of /0.
INSTANTIATE_TEST_SUITE_P(Requests, SilentRoleChoiceTest, testing::ValuesIn(kRoleRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SilentRoleChoiceTest, IsToldAfterTenSecondsAndLeadsToANewLogin) {
    ASSERT_TRUE(signIn(veteran().account()));
    // Only after the sign-in, which must succeed, and before the request is made, so that this one
    // request is left without an answer.
    GetParam().withhold(server().router());
    GetParam().make(*this);
    stepSeconds(9.5f);
    EXPECT_EQ(findText(clientText(kDisconnectedText)), nullptr);
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kDisconnectedText)) != nullptr; }, 3));
    screenshot(std::string("role-choice-silent-") + GetParam().name);
    // The test does not know which request its row withheld, so it restores all four. The new
    // login below needs the server to answer MSG_ENTER_GAME in any case.
    server().router().restore<MSG_CREATE_ROLE>();
    server().router().restore<MSG_USER_DELETE_ROLE>();
    server().router().restore<MSG_USER_RESTORE_ROLE>();
    server().router().restore<MSG_ENTER_GAME>();
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(enterTown(veteran()));
}

} // namespace
