// The fixture of every test that plays the game. A test starts with launch(), or with enterTown() to play against the
// development server; see HeadlessGame and OnlineGame.
#pragma once

#include "tests/support/OnlineGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class GameTest : public testing::Test, public OnlineGame {
protected:
    // The centre of the stick on the town's and the battle's HUD.
    static constexpr engine::Point kStick{140, 130};

    // Pushes the stick that way for that long.
    void walk(engine::Point direction, float seconds) {
        press(kStick);
        moveTo(kStick + direction * 70);
        stepSeconds(seconds);
        release();
    }

    // Before the members of a derived fixture go, since the game may still point at them.
    void TearDown() override { shutDown(); }
};
