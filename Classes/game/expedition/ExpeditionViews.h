// What the expedition's windows share.
#pragma once

#include "logic/logicExpedition/LogicExpedition.h"

// Ids for clientText. Entries without a number count on from the one before, so an insertion
// shifts the rest: kPointOverText is now 30097.
enum ExpeditionText {
    kPointRewardedText = 30086,
    kPointOpenText,
    kPointLockedText,
    kPointWaitingText = 30090,
    kPointWonText,
    kPointLostText,
    kPointNameText,
    kStageText,
    kUncollectedText,
    kNewRunText,
    kPointOverText
};

inline constexpr const char* kUnknownOpponentPicture = "qmgui/expedition/question.png";

inline LogicExpedition& expedition() {
    return *LogicExpedition::getSingleton();
}
