// The fixture of every test that plays the game. A test starts with launch(), or with enterTown() to play against the
// development server; see HeadlessGame and OnlineGame.
#pragma once

#include "tests/support/OnlineGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class GameTest : public testing::Test, public OnlineGame {
protected:
    // Before the members of a derived fixture go, since the game may still point at them.
    void TearDown() override { shutDown(); }
};
