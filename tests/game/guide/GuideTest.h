// The fixture for scenarios of the newbie guide: a new hero who is led through it, with the keys of the desktop to
// walk and fight as a player would.
#pragma once

#include "app/ui/base/View.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/DialogCommon.h"
#include "hosts/desktop/KeyMap.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "tests/support/StageTest.h"

#include <SDL_scancode.h>

#include <cmath>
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

    void useKeys() { m_keys.emplace("desktop/keymap.xml", engine::Size(960, 640)); }
    void hold(SDL_Scancode key, bool down) { down ? m_keys->press(key) : m_keys->release(key); }

    // True once the hero is within that reach.
    bool walkTowards(engine::Point goal, float reach) {
        const engine::Point way = goal - hero().getPosition();
        const bool facesAway = (way.x < 0) != hero().isFlippedX() && std::abs(way.x) > 10;
        const bool across = std::abs(way.x) > reach || facesAway;
        const bool inDepth = std::abs(way.y) > 15;
        hold(SDL_SCANCODE_D, across && way.x > 0);
        hold(SDL_SCANCODE_A, across && way.x < 0);
        hold(SDL_SCANCODE_W, inDepth && way.y > 0);
        hold(SDL_SCANCODE_S, inDepth && way.y < 0);
        return !across && !inDepth;
    }

    static const LandMonster* nearestFoe() {
        const LandMonster* nearest = nullptr;
        const auto distance = [](const LandMonster* foe) {
            return std::abs(foe->getPositionX() - hero().getPositionX());
        };
        for (const LandMonster* foe : entities().monsters) {
            if (foe->getParent() && !foe->isVulneraleObject() && (!nearest || distance(foe) < distance(nearest))) {
                nearest = foe;
            }
        }
        return nearest;
    }

    // Walks to the nearest foe and strikes it, until `done`.
    bool fightUntil(const std::function<bool()>& done, Where where = Where::current()) {
        const bool met = waitUntil(
            [&] {
                if (const LandMonster* foe = nearestFoe()) {
                    hold(SDL_SCANCODE_J, walkTowards(foe->getPosition(), 130));
                } else {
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
        ASSERT_TRUE(waitForStep(kWalkStep, 30));
        useKeys();
        hold(SDL_SCANCODE_D, true);
        ASSERT_TRUE(waitForStep(kAttackStep));
        m_keys->releaseAll();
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
        tap(kReturn);
        // The loot left on the sand is asked about.
        if (dialog().find(DialogCommon::kRightButton)) {
            tap(DialogCommon::kRightButton);
        }
        ASSERT_TRUE(waitForScene(kCityScene));
    }

    std::optional<desktop::KeyMap> m_keys;
};
