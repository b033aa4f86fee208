/*
 * Drives the town's HUD as a player would and compares it with the server's role: level,
 * experience ring, menu, locked features, the task hint, the pet button and the slots of a new
 * hero. The guest scenarios follow a detour, in which a button for a social window first opens the
 * rename window and goes on to its target once a name is accepted or skipped. Replies take time to
 * arrive, so checks that depend on the server wait for a visible result.
 */
#include "app/ui/custom/SlicesView.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/records/HeroRecords.h"
#include "engine/scene/ProgressTimer.h"
#include "game/changename/ChangeName.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "net/messages/PetMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TaskMessages.h"
#include "tests/game/city/CityTest.h"
#include "tests/support/ScriptedClient.h"
#include "util/CommonTexts.h"

using namespace city;
using testing::ElementsAre;

TEST_F(CityTest, ShowsTheHeroAndFollowsHisProgress) {
    veteran().set(kAttrExperience, 0);
    ASSERT_TRUE(enterAtLevel(30));
    EXPECT_EQ(textOf(kLevel), "30");
    EXPECT_EQ(textOf(kClock), "10:00(GMT-5)");
    EXPECT_TRUE(view<SlicesView>(kBanner)->isPlaying());
    const auto& ring = dynamic_cast<engine::ProgressTimer&>(*view<NodeHostView>(kExperienceRing)->getContent());
    // The ring does not start at zero: no experience reads 26.39 and half a level reads 56.94, so
    // half a level adds about 30.55 points.
    EXPECT_NEAR(ring.getPercentage(), 26.39, 0.01);

    setAttribute(kAttrExperience, server().tables().findRow<CDatasetExperienceData>(30)->nextLevelExperience / 2);
    setAttribute(kAttrVipLevel, 7);
    EXPECT_NEAR(ring.getPercentage(), 56.94, 0.1);
    EXPECT_EQ(textOf(kVipLevel), "7");
    stepSeconds(1.2f);
    screenshot("town_hud");
}

TEST_F(CityTest, TheMenuOpensFeaturesAndFoldsAwayWhenTheHeroWalks) {
    ASSERT_TRUE(enterTown(veteran()));
    // The menu is open on entry and folds by itself within this time; the dot on its switch then
    // stands for what is hidden inside, and goes when the menu is opened.
    stepSeconds(6);
    EXPECT_FALSE(isShown(3101));
    EXPECT_TRUE(isShown(kMenuDot)) << "the veteran has a skill to learn";
    toggleMenu();
    EXPECT_FALSE(isShown(kMenuDot));
    screenshot("town_menu");

    openFromMenu(MODULE_BACKPACK);
    closeWindow(MODULE_BACKPACK);
    openFromMenu(MODULE_GUILD);
    // The guild button opens the window under another id, MODULE_GUILDPLAN, so that is the one to
    // close.
    closeWindow(MODULE_GUILDPLAN);
    tap(kHeroHead);
    settle();
    closeWindow(MODULE_PROPERTIES);

    const float x = hero().getPositionX();
    walk({1, 0}, 0.5f);
    EXPECT_GT(hero().getPositionX(), x);
    EXPECT_FALSE(isShown(3101));
}

TEST_F(CityTest, LockedFeaturesSayWhy) {
    // Gives the guild a button in the menu from level 1, so that the level 9 hero can tap it and
    // be refused with a tip.
    addRows("module_toggle", "2,1,,,300|MODULE_GUILD,,,2,0\n");
    ASSERT_TRUE(enterAtLevel(9));
    openFromMenu(MODULE_GUILD);
    LogicModuleToggle::getSingleton()->openTower();
    LogicModuleToggle::getSingleton()->openPvpGame();
    // ElementsAre also checks the order, so each refusal must give exactly one toast, in the order
    // of the three attempts.
    EXPECT_THAT(toasts(), ElementsAre(tipText(200), tipText(1200), tipText(1602)));
    EXPECT_FALSE(isOpen(MODULE_GUILDPLAN) || isOpen(MODULE_TOWER));
}

TEST_F(CityTest, AnIdlePlayerIsPointedToTheTaskButton) {
    ASSERT_TRUE(enterAtLevel(26));
    waitUntil([&] { return isHighlighted(kNavigation); });
    tapAt({480, 400});
    EXPECT_FALSE(isHighlighted(kNavigation));
}

TEST_F(CityTest, AGuestIsOfferedANameOnTheWayToASocialWindow) {
    // The name must belong to someone before the guest asks for it, or the later rename to it
    // would succeed.
    newHero("Taken");
    ASSERT_TRUE(enterTown(newHero("GUEST1001")));
    tap(kHeroHead);
    // Skipping leads on to the properties window but leaves the guest's name as it was, so the
    // next tap on the head offers the rename again.
    tap(ChangeName::kSkip);
    settle();
    closeWindow(MODULE_PROPERTIES);

    tap(kHeroHead);
    screenshot("rename");
    type(ChangeName::kName, "Guest_77");
    tap(ChangeName::kConfirm);
    type(ChangeName::kName, "Taken");
    tap(ChangeName::kConfirm);
    waitUntil([&] { return toasts().size() == 3; });
    EXPECT_THAT(toasts(), ElementsAre(clientText(40049), clientText(40158), clientText(40156)));

    // Two limits apply in turn. The input field drops the last letter typed, and the name that is
    // kept is shorter still: one byte for the a and two for each of eleven Ä make 23 bytes in
    // UTF-8. The cut falls between letters, never inside one.
    type(ChangeName::kName, "aÄÄÄÄÄÄÄÄÄÄÄÄÄÄ");
    EXPECT_EQ(textOf(ChangeName::kName), "aÄÄÄÄÄÄÄÄÄÄÄÄÄ");
    tap(ChangeName::kConfirm);
    waitUntil([&] { return isOpen(MODULE_PROPERTIES) && !isOpen(MODULE_CHANGE_ROLE_NAME); });
    EXPECT_EQ(LogicHeroData::getSingleton()->getName(), "aÄÄÄÄÄÄÄÄÄÄÄ");
}

TEST_F(CityTest, AFirstPetGetsAHighlightedButton) {
    devserver::Role& rookie = newHero();
    ASSERT_TRUE(enterTown(rookie));
    EXPECT_FALSE(isShown(kPetButton));
    // The pet is sent straight to the client as a message, without a feature of the server
    // granting it; the button has to appear from this message alone.
    rookie.send(MSG_GAIN_ROLE_PET{.pet = {.petId = 1, .typeId = 1, .level = 1, .following = 1}});
    stepSeconds(1);
    EXPECT_TRUE(isShown(kPetButton) && isShown(kPetHighlight));
    screenshot("town_new_hero");
}

TEST_F(CityTest, AGuestNamedFromTheChatButtonGoesOnToTheChat) {
    newHero("Taken");
    devserver::Role& guest = newHero("GUEST1002");
    ASSERT_TRUE(enterTown(guest));
    openFromMenu(MODULE_CHAT);
    ASSERT_TRUE(isOpen(MODULE_CHANGE_ROLE_NAME));
    EXPECT_FALSE(isOpen(MODULE_CHAT));

    type(ChangeName::kName, "Taken");
    tap(ChangeName::kConfirm);
    waitUntil([&] { return !toasts().empty(); });
    EXPECT_THAT(toasts(), ElementsAre(clientText(40156)));
    EXPECT_TRUE(isOpen(MODULE_CHANGE_ROLE_NAME));

    type(ChangeName::kName, "Wanderer");
    tap(ChangeName::kConfirm);
    waitUntil([&] { return isOpen(MODULE_CHAT) && !isOpen(MODULE_CHANGE_ROLE_NAME); });
    const auto renames = server().log().received<MSG_ROLE_RENAME>(guest.id());
    // The refused name counts too: both attempts reach the server, so it is the server that finds
    // the name taken, and the second entry is the accepted one.
    ASSERT_EQ(renames.size(), 2u);
    EXPECT_EQ(renames[1].name.str(), "Wanderer");
    EXPECT_EQ(guest.name, "Wanderer");
}

// Every player's new name is announced to all, and only the guest's own ends the window.
TEST_F(CityTest, AnotherPlayersRenameLeavesTheGuestTypingHerName) {
    devserver::Role& guest = newHero("GUEST1003");
    ASSERT_TRUE(enterTown(guest));
    auto other = ScriptedClient::newPlayer(server(), "Corin");
    openFromMenu(MODULE_CHAT);
    ASSERT_TRUE(isOpen(MODULE_CHANGE_ROLE_NAME));
    // The name is typed but not confirmed, so if the rename window closes below, only the other
    // player's announcement can have caused it.
    type(ChangeName::kName, "Wanderer");

    other.send(MSG_ROLE_RENAME{.name = "Oriel"});
    other.sync();
    // sync() belongs to the other client; this one needs its own frames to take in the
    // announcement before the checks that nothing changed mean anything.
    stepSeconds(1);
    EXPECT_EQ(other.role().name, "Oriel");
    EXPECT_TRUE(isOpen(MODULE_CHANGE_ROLE_NAME));
    EXPECT_FALSE(isOpen(MODULE_CHAT));
    EXPECT_EQ(textOf(ChangeName::kName), "Wanderer");

    tap(ChangeName::kConfirm);
    waitUntil([&] { return isOpen(MODULE_CHAT) && !isOpen(MODULE_CHANGE_ROLE_NAME); });
    EXPECT_EQ(guest.name, "Wanderer");
}

TEST_F(CityTest, EnteringTownLoadsTheTasksAndLaysOutTheFeaturesOfItsTable) {
    devserver::Role& rookie = newHero();
    ASSERT_TRUE(enterTown(rookie));
    EXPECT_EQ(server().log().sent<MSG_LOAD_TASK_INFO_R>(rookie.id()).size(), 1u);
    // The number of requests is left open, but there must be at least one and each must have its
    // reply.
    const auto asked = server().log().received<MSG_REFRESH_REWARD_TASK_REMAIN_COUNT>(rookie.id()).size();
    EXPECT_GE(asked, 1u);
    EXPECT_EQ(server().log().sent<MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R>(rookie.id()).size(), asked);
    // The MODULE_NULL entries matter as much as the others: they show that the rows end at 3004
    // and 3105 for a new hero, with no feature laid out too early.
    const struct {
        int slot;
        ModuleID module;
    } expected[] = {
        {3001, MODULE_MALL}, {3002, MODULE_LIVENESS}, {3003, MODULE_OPERATION}, {3004, MODULE_FIRST_RECHARGE},
        {3005, MODULE_NULL}, {3201, MODULE_CHAT},     {3101, MODULE_BACKPACK},  {3102, MODULE_SKILL},
        {3103, MODULE_TASK}, {3104, MODULE_FRIENDS},  {3105, MODULE_SYSCFG},    {3106, MODULE_NULL},
    };
    for (const auto& [slot, module] : expected) {
        EXPECT_EQ(moduleIn(slot), module) << slot;
    }
    openFromMenu(MODULE_TASK);
    EXPECT_TRUE(isOpen(MODULE_TASK));
}
