#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/VerticalList.h"
#include "battle/BattleEntity.h"
#include "game/common/LoadingDialog.h"
#include "game/login/RoleChose.h"
#include "game/login/RoleCreate.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/messages/RoleListMessages.h"
#include "tests/game/login/LoginTest.h"

#include <fmt/core.h>

#include <cmath>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class RoleWindowsTest : public LoginTest {
protected:
    devserver::Role& addRole(std::string_view name, EDT_CAREER career = kCareerThird) {
        return server().accounts().createRole(veteran().account(), name, career);
    }

    std::vector<std::string> row(int position) {
        settle();
        return texts(Views(view<VerticalList>(RoleChose::kRoleList)->getItemAt(position)));
    }

    void openCreation(const LaunchOptions& options = {}) {
        signIn(veteran().account(), options);
        tapItem(RoleChose::kRoleList, 1);
        waitForWindow(MODULE_ROLE_CREATE);
        stepSeconds(1);
    }

    RoleSpin& carousel() { return *view<RoleSpin>(RoleCreate::kCarousel); }
    engine::Point onCarousel(float x) { return centerOf(&carousel()) + engine::Point(x, 0); }

    // Which figure is in front once the ring has stopped on a slot.
    int restingFigure() {
        stepSeconds(1);
        EXPECT_EQ(carousel().getSlotOffset(), 0);
        return carousel().getSelected();
    }

    void confirmDeletion() {
        tap(RoleChose::kDelete);
        tap(DialogCommon::kRightButton);
        settle();
    }
};

TEST_F(RoleWindowsTest, TheChosenRoleIsShownAndEntered) {
    devserver::Role& second = addRole("Mira");
    addRole("GUEST1001"); // the figures of a guest's name must not read as letters
    signIn(veteran().account());
    EXPECT_THAT(row(0), ElementsAre("Aldric", StartsWith("Lv 50")));
    EXPECT_THAT(row(3), ElementsAre("New Hero"));
    EXPECT_THAT(row(4), IsEmpty());

    // Well after the greeting it still moves.
    stepSeconds(3);
    screenshot("role-choice");
    const auto* figure = static_cast<BattleEntity*>(view<NodeHostView>(RoleChose::kFigure)->getContent());
    const BattleFrame* frame = figure->getDisplayFrame();
    waitUntil([&] { return figure->getDisplayFrame() != frame; }, 1);

    enterGame(second);
    EXPECT_FALSE(veteran().isPlaying());
}

TEST_F(RoleWindowsTest, ARoleThatTheListLacksIsNotEntered) {
    signIn(veteran().account());
    LogicLogin::getSingleton()->requestEnterGame(veteran().id() + 1);
    step(3);
    EXPECT_TRUE(server().log().received<MSG_ENTER_GAME>().empty());
    EXPECT_EQ(LogicHeroData::hero(), nullptr);
    EXPECT_TRUE(isOpen(MODULE_ROLE_CHOSE));
}

TEST_F(RoleWindowsTest, ADeletedRoleWaitsAWeekAndCanBeRestored) {
    devserver::Role& second = addRole("Mira");
    addRole("Bram", kCareerSecond).deleteTime = kStartSeconds - 2 * 24 * 3600;
    signIn(veteran().account());
    EXPECT_THAT(row(2), Contains(StartsWith("119:59:")));

    tapItem(RoleChose::kRoleList, 1);
    confirmDeletion();
    EXPECT_NE(second.deleteTime, 0);
    EXPECT_EQ(textOf(RoleChose::kName), "Mira") << "the choice stays with her as she sinks in the list";
    EXPECT_TRUE(view(RoleChose::kRestore)->isVisible());
    tapItem(RoleChose::kRoleList, 0);
    confirmDeletion();
    waitForToast(40052);
    EXPECT_EQ(server().log().received<MSG_USER_DELETE_ROLE>().size(), 1);

    tapItem(RoleChose::kRoleList, 2);
    stepSeconds(3); // for the toast to go
    screenshot("role-deleted");
    EXPECT_EQ(textOf(RoleChose::kName), "Mira");
    EXPECT_FALSE(view(RoleChose::kEnter)->isEnabled());
    tap(RoleChose::kRestore);
    waitUntil([&] { return view(RoleChose::kEnter)->isEnabled(); });
    EXPECT_EQ(second.deleteTime, 0);
}

TEST_F(RoleWindowsTest, AFullAccountIsOfferedNoNewRole) {
    for (int i = 0; i < 6; ++i) {
        addRole(fmt::format("Alt{}", i));
    }
    signIn(veteran().account());
    EXPECT_THAT(row(6), Contains("Alt5"));
    EXPECT_THAT(texts(), Not(Contains("New Hero")));
}

TEST_F(RoleWindowsTest, ANewRoleTakesTheCareerInFront) {
    openCreation();
    screenshot("role-create");
    tapAt(onCarousel(-280));
    EXPECT_EQ(restingFigure(), 0);

    type(RoleCreate::kName, "Aldric");
    tap(RoleCreate::kCreate);
    waitForToast(40156);
    type(RoleCreate::kName, "Brunhild");
    tap(RoleCreate::kCreate);
    waitForWindow(MODULE_ROLE_CHOSE);
    EXPECT_EQ(server().accounts().findRole("Brunhild")->career(), kCareerFirst);
    EXPECT_EQ(textOf(RoleChose::kName), "Brunhild");
}

TEST_F(RoleWindowsTest, TheSpinnerBlocksTapsUntilTheReplyOrFiveSecondsOfSilence) {
    openCreation();
    const LoadingDialogManager& spinner = *LoadingDialogManager::getInstance();
    server().router().answer<MSG_CREATE_ROLE>();
    type(RoleCreate::kName, "Brunhild");
    tap(RoleCreate::kCreate);
    ASSERT_TRUE(spinner.isShowing());
    stepSeconds(0.3f);
    const float angle = view(1)->getNode()->getRotation();
    EXPECT_GT(angle, 0);
    EXPECT_EQ(std::fmod(angle, 30.0f), 0) << "it turns 30 degrees at a time";
    tapAt(centerOf(view(RoleCreate::kCreate)));
    EXPECT_EQ(server().log().received<MSG_CREATE_ROLE>().size(), 1u);
    stepSeconds(4.5f);
    EXPECT_TRUE(spinner.isShowing());
    stepSeconds(0.4f);
    EXPECT_FALSE(spinner.isShowing());

    server().router().restore<MSG_CREATE_ROLE>();
    tap(RoleCreate::kCreate);
    waitForWindow(MODULE_ROLE_CHOSE);
    EXPECT_FALSE(spinner.isShowing()) << "the reply took it away";
    EXPECT_EQ(server().log().received<MSG_CREATE_ROLE>().size(), 2u);
    EXPECT_NE(server().accounts().findRole("Brunhild"), nullptr);
}

TEST_F(RoleWindowsTest, BadNamesNeverReachTheServer) {
    openCreation({.width = 1400, .height = 720});
    screenshot("role-create-wide");
    for (const char* name : {"myGuEsT", "a,b", "two words", "x<y", "TheAdmin"}) {
        type(RoleCreate::kName, name);
        waitForToast(40049);
        EXPECT_EQ(view<EditTextView>(RoleCreate::kName)->getText(), "") << name;
    }
    tap(RoleCreate::kCreate);
    waitForToast(40158);

    type(RoleCreate::kName, "äääääääääbbbbbb");
    EXPECT_EQ(textOf(RoleCreate::kName), "äääääääääbbbbb");
    tap(RoleCreate::kCreate);
    waitForToast(40159);
    EXPECT_THAT(server().log().received<MSG_CREATE_ROLE>(), IsEmpty());

    type(RoleCreate::kName, "ääääääääbbbbbb"); // 22 bytes
    tap(RoleCreate::kCreate);
    waitForWindow(MODULE_ROLE_CHOSE);
}

TEST_F(RoleWindowsTest, TheCarouselAlwaysStopsOnASlot) {
    openCreation();
    tapAt(onCarousel(0));
    EXPECT_EQ(restingFigure(), 1);
    tapAt(onCarousel(280));
    EXPECT_EQ(restingFigure(), 2);
    drag(onCarousel(0), onCarousel(100));
    EXPECT_EQ(restingFigure(), 1) << "a flick goes on by one";
    drag(onCarousel(0), onCarousel(-30), 1);
    EXPECT_EQ(restingFigure(), 1) << "a slow, short drag falls back";

    // The first two moves turn nothing, and a hundred of 10 end exactly on the next slot.
    press(onCarousel(-150));
    for (int move = 1; move <= 102; ++move) {
        moveTo(onCarousel(-150 + 3.05f * static_cast<float>(move)));
    }
    ASSERT_EQ(carousel().getSlotOffset(), 0);
    release();
    EXPECT_EQ(restingFigure(), 0);

    // Caught just before it rests, a tap on the left figure takes the ring one slot past the coming one.
    drag(onCarousel(0), onCarousel(100));
    ASSERT_TRUE(waitUntil([&] { return carousel().getSlotOffset() > 900; }, 1));
    tapAt(onCarousel(-280));
    EXPECT_EQ(restingFigure(), 1);

    tap(RoleCreate::kBack);
    waitForWindow(MODULE_ROLE_CHOSE);
}

} // namespace
