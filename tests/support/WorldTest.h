// The fixture for scenarios in the town and in battles whose messages the test sends itself.
#pragma once

#include "app/SceneID.h"
#include "data/TableSet.h"
#include "devserver/features/Maps.h"
#include "engine/io/FileSystem.h"
#include "landbattle/LandBattle.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/MapMessages.h"
#include "scene/BattleScene.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>
#include <initializer_list>
#include <string_view>
#include <vector>

class WorldTest : public GameTest {
protected:
    static constexpr int kHomeScreen = 10011;
    static constexpr int kEastScreen = 10012;

    static LandHero& hero() { return *LogicHeroData::hero(); }
    static LogicEntityMgr& entities() { return *LogicEntityMgr::getSingleton(); }
    LandBattle& land() { return *static_cast<BattleScene&>(scene()).getLandBattle(); }
    devserver::Maps& maps() { return server().feature<devserver::Maps>(); }

    // Lines in the game's own format, which win over the sample rows with their ids. The server does not see them.
    void addRows(std::string_view table, std::string_view lines) {
        const std::string file = fmt::format("csv/{}.csv", table);
        addContent(file, std::string(lines) + engine::readFile("content/" + file).value_or(""));
    }

    // Sends the veteran a message, and lets it arrive.
    void push(const _SMNET& message) {
        veteran().send(message);
        step(3);
    }
    template <class ListMsg, class Entry>
    void push(ListMsg message, std::initializer_list<Entry> entries) {
        push(message.assign(entries));
    }

    template <class Msg>
    std::vector<Msg> requests() {
        step(2);
        return server().log().received<Msg>(veteran().id());
    }

    // The server goes on believing that the veteran is where he was.
    void loadMap(int screenId, int x, int y, SceneID target) {
        push(MSG_LOAD_MAP{.position = {screenId, x, y}});
        waitForScene(kLoadMapScene);
        waitForScene(target);
        settle();
    }

    // An empty stage, entered from the town.
    void enterBattle(int screenId) {
        push(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = screenId / 10});
        loadMap(screenId, 300, 120, kLandBattleScene);
    }
    int firstStageScreen() {
        for (const auto& area : server().tables().allRows<CDatasetAreaData>()) {
            if (area.kind == AreaKind::Stage && area.type == AreaType::Plain) {
                return area.firstScreenId;
            }
        }
        return 0;
    }
};
