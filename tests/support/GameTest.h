// The fixture of every test that plays the game. A test starts with launch(); see HeadlessGame for the rest.
#pragma once

#include "tests/support/HeadlessGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class GameTest : public testing::Test, public HeadlessGame {
protected:
    // Before the members of a derived fixture go, since the game may still point at them.
    void TearDown() override { shutDown(); }
};
