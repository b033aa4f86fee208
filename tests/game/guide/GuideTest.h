// The fixture for scenarios of the newbie guide: a new hero who is led through it, with the keys of the desktop to
// walk and fight as a player would.
#pragma once

#include "app/ui/base/View.h"
#include "game/battle/BattleHudIds.h"
#include "game/city/CityViews.h"
#include "game/common/DialogCommon.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/StageTest.h"

#include <SDL_scancode.h>

#include <optional>

class GuideTest : public StageTest {
protected:
    enum Step {
        kShipStep = 1,
        kCameraStep,
        kWalkStep,
        kAttackStep,
        kRewardStep,
        kReturnStep,
        kNpcStep,
        kTalkStep,
        kBagStep = 11,
        kBagOpenStep,
    };
    enum ViewId { kSettlement = 20, kReturn = 3, kSkipButton = 2000, kNpcList = 4, kBagClose = 1, kBagSlot = 3101 };

    static LogicGuide& guide() { return *LogicGuide::getSingleton(); }

    // The step that is shown and not yet done, or 0.
    static int shownStep() {
        const GuideStep* step = guide().getCurrentStep();
        return step && !step->finished ? step->getStepId() : 0;
    }
    bool waitForStep(int stepId, float timeout = kWaitSeconds, Where where = Where::current()) {
        return waitUntil([stepId] { return shownStep() == stepId; }, timeout, where);
    }

    // A level-1 hero on an account of his own, who has never played.
    devserver::Role& rookie() {
        allowGuide();
        return newHero();
    }

    void useKeys() { m_keys.emplace(); }

    // Walks to the nearest foe and strikes it, until `done`.
    bool fightUntil(const std::function<bool()>& done, Where where = Where::current()) {
        const bool met = waitUntil(
            [&] {
                if (!m_keys->fightNearestFoe()) {
                    m_keys->releaseAll();
                }
                return done();
            },
            120, where);
        m_keys->releaseAll();
        return met;
    }

    // Plays the shore battle from the ship's landing to the way back to town.
    void playTheShore() {
        fightOnTheShore();
        if (HasFatalFailure()) {
            return;
        }
        tap(kReturn);
        // The loot left on the sand is asked about.
        if (dialog().find(DialogCommon::kRightButton)) {
            tap(DialogCommon::kRightButton);
        }
        ASSERT_TRUE(waitForScene(kCityScene));
    }

    // Up to the guide's pointer at the way back to town.
    void fightOnTheShore() {
        ASSERT_TRUE(waitForStep(kWalkStep, 30));
        useKeys();
        m_keys->hold(SDL_SCANCODE_D, true);
        ASSERT_TRUE(waitForStep(kAttackStep));
        m_keys->releaseAll();
        for (const LandMonster* crab : entities().monsters) {
            EXPECT_FALSE(
                screen_areas::shownArea(*crab).intersects(view(BattleHud::kAttack)->getNode()->getWorldBoundingBox()))
                << "a crab under the button that the guide points at";
        }
        screenshot("guide_attack");
        tap(BattleHud::kAttack);
        ASSERT_TRUE(fightUntil([this] { return isOpen(MODULE_BATTLE_REZULT); }));
        ASSERT_TRUE(waitForStep(kRewardStep));
        stepSeconds(1);
        screenshot("guide_reward");
        tap(kSettlement);
        tap(kSettlement);
        ASSERT_TRUE(waitForStep(kReturnStep));
        settle();
        screenshot("guide_return");
    }

    // Plays the guide's steps in town, from the talk with the elder to the bag, which ends it.
    void playTheTown() {
        ASSERT_TRUE(waitForStep(kNpcStep));
        ASSERT_TRUE(waitUntil([this] { return !isShown(city::kCover); })) << "the town fades in from black";
        tap(city::kNavigation);
        ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }));
        ASSERT_TRUE(waitForStep(kTalkStep));
        while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
            tapItem(kNpcList, 0);
            settle();
        }
        ASSERT_TRUE(waitForStep(kBagStep));
        tap(kBagSlot);
        ASSERT_TRUE(waitForStep(kBagOpenStep));
        settle();
        tap(kBagClose);
        ASSERT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
        settle();
    }

    std::optional<KeyboardHero> m_keys;
};
