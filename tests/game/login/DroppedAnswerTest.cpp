// The requests of the way into the game and out of a stage wait for their answers a while. When the server drops one,
// the player is told within the deadline, and the notice leads to a new login that gets back in.
#include "app/SceneID.h"
#include "devserver/core/Router.h"
#include "game/common/DialogCommon.h"
#include "game/login/RoleChose.h"
#include "logic/logicArea/LogicArea.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/support/StageTest.h"
#include "util/CommonTexts.h"

#include <string>

namespace {

constexpr int kDisconnectedText = 60002;

class DroppedAnswerTest;

struct DroppedAnswer {
    const char* name;
    void (*restore)(devserver::Router&);
    // Suppresses the answer and makes the request.
    void (*ask)(DroppedAnswerTest&);
};

class DroppedAnswerTest : public StageTest, public testing::WithParamInterface<DroppedAnswer> {
public:
    bool isToldOfTheLoss() { return findText(clientText(kDisconnectedText)) != nullptr; }

    void enterFromTheRoleChoice() {
        ASSERT_TRUE(signIn(veteran().account()));
        tap(RoleChose::kEnter);
    }

    void leaveAStage() {
        enterStage(veteran(), kFirstStage);
        server().router().suppress<MSG_LOAD_MAP>();
        LogicArea::getSingleton()->sendLeaveArea();
    }
};

const DroppedAnswer kAnswers[] = {
    {"FirstMap", [](devserver::Router& router) { router.restore<MSG_LOAD_MAP>(); },
     [](DroppedAnswerTest& test) {
         test.server().router().suppress<MSG_LOAD_MAP>();
         test.enterFromTheRoleChoice();
     }},
    {"RoleLoaded", [](devserver::Router& router) { router.restore<MSG_ROLE_LOAD_FINISH>(); },
     [](DroppedAnswerTest& test) {
         test.server().router().suppress<MSG_ROLE_LOAD_FINISH>();
         test.enterFromTheRoleChoice();
     }},
    {"TownMap", [](devserver::Router& router) { router.restore<MSG_LOAD_MAP>(); },
     [](DroppedAnswerTest& test) { test.leaveAStage(); }},
};

INSTANTIATE_TEST_SUITE_P(Answers, DroppedAnswerTest, testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DroppedAnswerTest, IsToldWithinTenSecondsAndANewLoginGetsIn) {
    GetParam().ask(*this);
    stepSeconds(9.5f);
    EXPECT_FALSE(isToldOfTheLoss());
    ASSERT_TRUE(waitUntil([&] { return isToldOfTheLoss(); }, 3));
    screenshot(std::string("dropped-") + GetParam().name);

    GetParam().restore(server().router());
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(enterTown(veteran()));
}

} // namespace
