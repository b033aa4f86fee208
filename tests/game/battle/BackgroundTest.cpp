// Leaving the game for another app in the middle of a fight.
#include "app/Game.h"
#include "engine/core/Clock.h"
#include "net/Connection.h"
#include "net/messages/FightMessages.h"
#include "tests/support/StageTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using BackgroundTest = StageTest;

// Reduces the requests to their operations, in the order of arrival, so that one matcher can check
// the whole sequence.
std::vector<FightOperation> operations(const std::vector<MSG_FIGHT_STATE_OPERATION>& requests) {
    std::vector<FightOperation> sent;
    for (const MSG_FIGHT_STATE_OPERATION& request : requests) {
        sent.push_back(request.operation);
    }
    return sent;
}

TEST_F(BackgroundTest, EveryTripAwayPausesTheFightAndALongOneEndsTheSession) {
    enterStage(veteran(), kSecondStage);
    // The second trip shows that coming back leaves the game ready to be paused again.
    for (int trip = 1; trip <= 2; ++trip) {
        enterBackground();
        EXPECT_TRUE(Game::getInstance()->isPaused()) << "trip " << trip;
        // The time passes on the clock alone, with no frames run while the game is away.
        engine::Clock::advanceSeconds(60);
        enterForeground();
        step(2);
        EXPECT_FALSE(Game::getInstance()->isPaused()) << "trip " << trip;
    }
    // Each trip gives exactly one pause and one resume, in that order.
    EXPECT_THAT(
        operations(requests<MSG_FIGHT_STATE_OPERATION>()),
        ElementsAre(FightOperation::Pause, FightOperation::Resume, FightOperation::Pause, FightOperation::Resume));
    EXPECT_TRUE(Connection::getInstance()->isConnected());

    enterBackground();
    // Trips of 60 seconds kept the connection, while a single one of 300 loses it.
    engine::Clock::advanceSeconds(300);
    enterForeground();
    step(2);
    EXPECT_FALSE(Connection::getInstance()->isConnected());
}

} // namespace
