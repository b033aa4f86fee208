// The state of the card-turning reward for time spent online.
#pragma once

#include "net/Wire.h"

// The server gives `rewardValue`, `value1` and `value2` their meaning; the client only keeps them.
struct RewardInfo {
    I16 rewardValue;
    I16 cardsLeft;
    I32 value1;
    I32 value2;
    I16 chosenIndex; // the reward last asked for
};
static_assert(sizeof(RewardInfo) == 14);
