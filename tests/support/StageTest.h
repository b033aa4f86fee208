// The fixture for scenarios in the sample stages, with the development server running the fight.
#pragma once

#include "app/SceneID.h"
#include "devserver/features/MapInstance.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "tests/support/GameTest.h"

#include <vector>

class StageTest : public GameTest {
protected:
    static constexpr int kFirstStage = 20011;  // two screens, 350 experience, ten entries a day
    static constexpr int kSecondStage = 20021; // no daily limit
    static constexpr int kTimedStage = 20031;
    static constexpr int kPortalScreen = 10012;
    static constexpr int kStagePortal = 100125;

    static LandHero& hero() { return *LogicHeroData::hero(); }
    static LogicEntityMgr& entities() { return *LogicEntityMgr::getSingleton(); }
    devserver::Stages& stages() { return server().feature<devserver::Stages>(); }
    devserver::Role& player() { return *m_player; }
    devserver::MapInstance& battlefield() { return *devserver::Maps::instanceOf(player()); }

    // In town, a few steps to the left of the stages' portal.
    void standAtPortal(devserver::Role& role, const LaunchOptions& options = {}) {
        m_player = &role;
        role.position = {kPortalScreen, 1950, 125};
        enterTown(role, options);
    }

    // Returns once the first monsters are there.
    void enterStage(devserver::Role& role, int areaId, const LaunchOptions& options = {}) {
        standAtPortal(role, options);
        ASSERT_EQ(stages().enter(role, areaId), kResultOk);
        waitForFight();
    }

    void waitForFight() {
        waitForScene(kLoadMapScene);
        waitForScene(kLandBattleScene);
        waitUntil([] { return !entities().monsters.empty(); });
    }

    void hurt(devserver::Fighter& victim, int amount) {
        server().feature<devserver::Referee>().hurt(battlefield(), victim, amount);
        step(3);
    }
    void hurtHero(int amount) { hurt(*devserver::Referee::fighterOf(player()), amount); }

    // The server kills the foes that are there now, which brings the next wave.
    void killWave() {
        std::vector<devserver::Fighter*> foes;
        for (auto& [id, fighter] : battlefield().state<devserver::Fight>().fighters) {
            if (fighter.isFoe() && fighter.isAlive()) {
                foes.push_back(&fighter);
            }
        }
        for (devserver::Fighter* foe : foes) {
            hurt(*foe, foe->attributes().hp);
        }
    }

    template <class Msg>
    std::vector<Msg> requests() {
        step(2);
        return server().log().received<Msg>(player().id());
    }

private:
    devserver::Role* m_player = nullptr;
};
