// Plays the hero with nothing but the desktop's keys, as a plain player would: they become touches on the joystick
// and the buttons, so whatever covers those covers them too.
#pragma once

#include "engine/scene/Director.h"
#include "hosts/desktop/KeyMap.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMask.h"

#include <SDL_scancode.h>

#include <cmath>

class KeyboardHero {
public:
    // How near a foe the hero stands to strike.
    static constexpr float kReach = 130;
    // Nearer than this along the path, a foe is too near to strike; she backs off to the stand-off first.
    static constexpr float kTooNear = 20;
    static constexpr float kStandOff = 80;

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
        if (!foe) {
            hold(SDL_SCANCODE_J, false);
            return false;
        }
        // A foe that stands on her, as both are pushed against the lane's end, is out of her swing: she steps back
        // from it, the way that the lane has room, as a player would.
        const LandHero& hero = *LogicHeroData::hero();
        const float along = foe->getPositionX() - hero.getPositionX();
        if (std::abs(along) < kTooNear || m_steppingBack) {
            m_steppingBack = std::abs(along) < kStandOff;
            if (m_steppingBack) {
                hold(SDL_SCANCODE_J, false);
                if (m_backwards == 0) {
                    m_backwards = hasRoom(hero, -1) ? -1.f : 1.f;
                }
                const float away = m_backwards;
                walkTowards({foe->getPositionX() + away * kStandOff, foe->getPositionY()}, 0);
                return true;
            }
        }
        m_backwards = 0;
        hold(SDL_SCANCODE_J, walkTowards(foe->getPosition(), kReach));
        return true;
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
    // Whether the lane goes on for the stand-off that way.
    static bool hasRoom(const LandHero& hero, float way) {
        engine::Point there = hero.getPosition() + engine::Point(way * kStandOff, 0);
        const float wanted = there.x;
        LogicMask::getSingleton()->correctByWalkArea(there);
        return there.x == wanted;
    }

    desktop::KeyMap m_keys;
    bool m_steppingBack = false;
    float m_backwards = 0; // the way she backs off, while she does
};
