#include "game/login/ServerChose.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/Toast.h"
#include "game/login/RoleCreate.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "scene/ModuleManager.h"
#include "tests/game/login/LoginTest.h"
#include "tests/support/ToastPlace.h"

namespace {

using testing::ElementsAre;

class ServerChoseTest : public LoginTest {
protected:
    void openServerChoice(std::string_view account = devserver::kVeteranAccount) {
        // A new account is kept without roles.
        server().router().answer<MSG_SHORTCUT_CREATE_ROLE>();
        startAs(account);
        waitUntil(
            [&] { return isOpen(MODULE_ROLE_CHOSE) || !server().log().received<MSG_SHORTCUT_CREATE_ROLE>().empty(); });
        ModuleManager::getSingleton()->closeAll();
        GameSceneManager::getInstance()->startScene(kServerScene);
        waitForScene(kServerScene);
        waitForLines();
    }

    void waitForLines() {
        waitUntil([&] { return isShown(ServerChose::kLines) && !hasDialog(); });
        settle();
    }

    std::vector<std::string> lineTexts() { return texts(Views(view(ServerChose::kLines))); }
};

TEST_F(ServerChoseTest, AGroupAndALineLeadToTheRoles) {
    openServerChoice();
    server().log().clear();
    tap(ServerChose::kFirstGroup + 1);
    waitForLines();
    EXPECT_THAT(lineTexts(), ElementsAre("Line 1", "Quiet", "Line 2", "Busy", "Line 3", "Packed"));
    EXPECT_FALSE(isShown(ServerChose::kNextPage));

    // However often the player taps, the toasts leave both buttons free.
    for (int taps = 0; taps < 3; ++taps) {
        tap(ServerChose::kEnter);
    }
    waitForToast(60033);
    stepSeconds(1.5f);
    for (const int button : {ServerChose::kAutomatic, ServerChose::kEnter}) {
        EXPECT_FALSE(aToastCovers(view(button))) << button;
    }
    tapItem(ServerChose::kLines, 2);
    EXPECT_THAT(Toast::getInstance()->getShownTexts(), testing::Not(testing::Contains("Choose a line first.")))
        << "a line is chosen";
    screenshot("server-choice");
    tap(ServerChose::kEnter);
    waitForWindow(MODULE_ROLE_CHOSE);
    EXPECT_THAT(server().log().ids(), ElementsAre(3, 24, 35, 36, 31, 16, 3, 4, 1001, 1002));
    EXPECT_EQ(LogicLogin::getLastGroup(), 2);
    EXPECT_EQ(LogicLogin::getLastLine(), 3);
    enterTown(veteran());
}

TEST_F(ServerChoseTest, TheLoadMarksChangeAt35And65Percent) {
    MSG_GET_ALL_GAMESERVER_INFO_R lines;
    for (const int players : {69, 70, 129, 130}) {
        lines.add({.lineId = players, .capacity = 200, .server = {.playerCount = players}});
    }
    server().router().answer<MSG_GET_ALL_GAMESERVER_INFO>(lines);
    openServerChoice();
    EXPECT_THAT(lineTexts(),
                ElementsAre("Line 69", "Quiet", "Line 70", "Busy", "Line 129", "Busy", "Line 130", "Packed"));
}

TEST_F(ServerChoseTest, GroupsArePagedByFour) {
    configuration().groups = {1, 2, 3, 4, 9};
    openServerChoice();
    screenshot("server-pages");
    EXPECT_FALSE(view(ServerChose::kPreviousPage)->isEnabled());
    tap(ServerChose::kNextPage);
    EXPECT_FALSE(view(ServerChose::kFirstGroup)->isSelected());
    EXPECT_FALSE(isShown(ServerChose::kFirstGroup + 1));
    tap(ServerChose::kFirstGroup);
    waitForLines();
    EXPECT_EQ(LogicLogin::getSingleton()->getChosenGroup(), 9);

    tap(ServerChose::kNextPage);
    EXPECT_FALSE(isShown(ServerChose::kFirstGroup));
    EXPECT_FALSE(view(ServerChose::kNextPage)->isEnabled());
}

TEST_F(ServerChoseTest, AnAccountWithoutRolesCreatesOneAndEntersAtOnce) {
    openServerChoice("newcomer");
    tap(ServerChose::kAutomatic);
    waitForWindow(MODULE_ROLE_CREATE);
    settle();
    EXPECT_FALSE(isShown(RoleCreate::kBack));
    type(RoleCreate::kName, "Wren");
    tap(RoleCreate::kCreate);
    waitUntil([&] { return !server().log().received<MSG_ENTER_GAME>().empty(); });
    EXPECT_TRUE(server().accounts().findRole("Wren")->isPlaying());
}

TEST_F(ServerChoseTest, AFailureIsToastedAndARefusalStartsTheLoginAnew) {
    openServerChoice();
    server().dropConnections();
    waitForToast(60003);

    server().router().answer<MSG_USER_LOGIN>(MSG_LOGIN_CHECK_RESULT{.accepted = false});
    tap(ServerChose::kFirstGroup);
    waitForToast(60030);
    server().router().restore<MSG_USER_LOGIN>();
    waitForScene(kGameLoginScene);
    waitForWindow(MODULE_ROLE_CHOSE);
}

} // namespace
