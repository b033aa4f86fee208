// The ways out of a logged-in game: the exit dialog, a lost connection in battle, and the way back to the role choice.
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "devserver/features/Bag.h"
#include "game/common/DialogCommon.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropCommon.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace {

using testing::Contains;

class LeavingTest : public WorldTest {
protected:
    // The ids of what the client, not the server, believes is in the bag. They name single items,
    // so two heroes may own things of the same kind without sharing an id.
    static std::set<std::uint64_t> bagIds() {
        std::vector<PropCommon> props;
        LogicProp::getSingleton()->getAllBagProps(props, false);
        std::set<std::uint64_t> ids;
        for (const PropCommon& prop : props)
            ids.insert(prop.uid);
        return ids;
    }
};

TEST_F(LeavingTest, TheExitDialogLogsOutAndEndsTheGame) {
    enterTown(veteran());
    pressBack();
    EXPECT_THAT(texts(), Contains(clientText(60005)));
    screenshot("exit_in_town");
    tap(DialogCommon::kRightButton);
    // A few frames are enough for the logout to be sent and the loop to end.
    step(3);
    EXPECT_FALSE(isRunning());
    // Exactly one logout: neither lost in the shutdown nor sent twice.
    EXPECT_EQ(server().log().received<MSG_USER_LOGOUT>().size(), 1u);
}

TEST_F(LeavingTest, GivingUpAFightAfterALostConnectionLeadsToASecondLogin) {
    // Adds one for each call that starts with this name. The observer is set before the first
    // login, so that one is counted too, and the named variable keeps the subscription until the
    // test ends.
    int loginReports = 0;
    const engine::Subscription shell = desktop::Shell::instance().observeCalls(
        [&](std::string_view call) { loginReports += call.starts_with("setAccountLoginTime"); });
    enterTown(veteran());
    enterBattle(firstStageScreen());
    // Cuts the line from the server's side, so the client has to notice the loss by itself.
    server().dropConnections();
    waitUntil([&] { return findText(clientText(60078)) != nullptr; });
    screenshot("battle_connection_lost");
    tap(DialogCommon::kLeftButton);
    waitForScene(kGameLoginScene);
    waitUntil([&] { return isOpen(MODULE_ROLE_CHOSE); });
    EXPECT_TRUE(enterTown(veteran()));
    EXPECT_EQ(loginReports, 1) << "the shell hears of the first login of the process only";
}

TEST_F(LeavingTest, ASecondHeroOfTheAccountStartsWithNoneOfTheFirstOnesThings) {
    // Made before the sign-in, so that the role list the client receives already holds both
    // heroes.
    devserver::Role& second = server().accounts().createRole(veteran().account(), "Mira", kCareerThird);
    enterTown(veteran());
    const std::set<std::uint64_t> firstBag = bagIds();
    // With an empty first bag the comparison at the end would pass without testing anything.
    ASSERT_FALSE(firstBag.empty());

    open(MODULE_SYSCFG);
    tapText("Change hero");
    waitForScene(kGameLoginScene);
    EXPECT_EQ(server().log().received<MSG_EXIT_GAME>().size(), 1u);
    // Looked at between the two heroes: the bag has to be emptied by leaving, not just overwritten
    // when the second hero's things arrive.
    EXPECT_TRUE(bagIds().empty()) << "the role change emptied the bag";
    enterTown(second);
    for (const std::uint64_t id : bagIds())
        EXPECT_FALSE(firstBag.contains(id)) << id;
}

} // namespace
