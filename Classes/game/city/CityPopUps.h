// The windows that open by themselves in town. On the first arrival they form a chain, each opening as the last one
// closes: news, daily sign-in, first recharge, month card.
#pragma once

#include "game/common/Scope.h"

#include <cstdint>
#include <set>

class CityPopUps : private Scope {
public:
    // What has had its turn since the program started.
    struct Progress {
        bool firstArrival = false;
        bool newsClosed = false;
        bool firstRecharge = false;
        bool monthCard = false;
        std::set<std::uint64_t> signInRoles;
    };

    // A stored setting: the liveness window has introduced itself on this device.
    static constexpr const char* kLivenessShownKey = "bPopUpStarRating";

    static Progress& progress();
    // A player who has just come out of the newbie guide is spared the chain.
    static void onSkipGuide();

    CityPopUps();

private:
    static void onSceneBegin();
    static void reopenAfterBattle();
    static void onCloseAnnouncement();
    static void onCloseDailySignIn();
    static void onCloseFirstRecharge();
    static void openSignIn();
    static void offerFirstRecharge();
    static void checkMonthCard();
    static void onPlayerRecharged();
    static void introduceLiveness();
};
