// Plays the hero with nothing but the desktop's keys, as a plain player would: they become touches on the joystick
// and the buttons, so whatever covers those covers them too.
#pragma once

#include "engine/scene/Director.h"
#include "hosts/desktop/KeyMap.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"

#include <SDL_scancode.h>

#include <cmath>

class KeyboardHero {
public:
    // How near a foe the hero stands to strike.
    static constexpr float kReach = 130;

    // The desktop host places the key map's fingers against its window, as this does against the screen.
    KeyboardHero() : m_keys("desktop/keymap.xml", engine::Director::instance().getWindowSize()) {}

    void hold(SDL_Scancode key, bool down) { down ? m_keys.press(key) : m_keys.release(key); }
    void releaseAll() { m_keys.releaseAll(); }

    // True once the hero is within that reach.
    bool walkTowards(engine::Point goal, float reach) {
        const LandHero& hero = *LogicHeroData::hero();
        const engine::Point way = goal - hero.getPosition();
        const bool facesAway = (way.x < 0) != hero.isFlippedX() && std::abs(way.x) > 10;
        const bool across = std::abs(way.x) > reach || facesAway;
        const bool inDepth = std::abs(way.y) > 15;
        hold(SDL_SCANCODE_D, across && way.x > 0);
        hold(SDL_SCANCODE_A, across && way.x < 0);
        hold(SDL_SCANCODE_W, inDepth && way.y > 0);
        hold(SDL_SCANCODE_S, inDepth && way.y < 0);
        return !across && !inDepth;
    }

    // Walks to the nearest foe and strikes within reach. False with no foe about, and then it strikes no more.
    bool fightNearestFoe() {
        const LandMonster* foe = nearestFoe();
        hold(SDL_SCANCODE_J, foe && walkTowards(foe->getPosition(), kReach));
        return foe != nullptr;
    }

    static const LandMonster* nearestFoe() {
        const LandMonster* nearest = nullptr;
        const auto distance = [](const LandMonster* foe) {
            return std::abs(foe->getPositionX() - LogicHeroData::hero()->getPositionX());
        };
        for (const LandMonster* foe : LogicEntityMgr::getSingleton()->monsters) {
            if (foe->getParent() && !foe->isVulneraleObject() && (!nearest || distance(foe) < distance(nearest))) {
                nearest = foe;
            }
        }
        return nearest;
    }

private:
    desktop::KeyMap m_keys;
};
