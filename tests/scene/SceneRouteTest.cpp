// The way from the start screen through the town into a stage: the scenes in their order, one loading scene for every
// load, and each map's music.
#include "app/GameSceneManager.h"
#include "app/Toast.h"
#include "data/records/TextRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/audio/Audio.h"
#include "tests/support/WorldTest.h"

#include <set>
#include <vector>

using testing::Contains;
using testing::ElementsAre;

namespace {

class SceneRouteTest : public WorldTest {
protected:
    // Notes a scene only when its id differs from the last one noted. A scene that lasts many
    // frames is thus one entry, while a later return to it adds another.
    void beforeFrame() override {
        WorldTest::beforeFrame();
        const GameScene* running = GameSceneManager::getInstance()->getRunningScene();
        if (!running)
            return;
        const int id = GameSceneManager::getInstance()->getRunningSceneID();
        if (m_scenes.empty() || m_scenes.back() != id)
            m_scenes.push_back(id);
        // The set holds addresses, so one scene object that is shown twice counts once and a
        // second object alive beside it would make two.
        if (id == kLoadMapScene)
            m_loadingScenes.insert(running);
    }

    // By the server's reading of the tables.
    std::string musicOf(int screen) {
        // Follows the screen to its scene row and that row to its sound. Every row along the way
        // must exist.
        TableSet& tables = server().tables();
        const auto* backdrop =
            tables.findRow<CDatasetRes_sceneData>(tables.findRow<CDatasetCfg_scrnData>(screen)->sceneId);
        return tables.findRow<CDatasetRes_soundData>(backdrop->musicId)->path();
    }

    std::vector<int> m_scenes;
    std::set<const GameScene*> m_loadingScenes;
    std::vector<std::string> m_music;
    // Declared after m_music, so it is destroyed first and its callback doesn't outlive the list
    // it fills.
    engine::Subscription m_musicObserver =
        engine::Audio::instance().observePlays([this](engine::Audio::Kind kind, const std::string& path) {
            if (kind == engine::Audio::Kind::Music)
                m_music.push_back(path);
        });
};

TEST_F(SceneRouteTest, FromTheStartThroughTheTownIntoAStage) {
    const int town = veteran().position.mapId;
    enterTown(veteran());
    EXPECT_EQ(m_music.back(), musicOf(town));

    Toast::make("Made in town");
    const int stage = firstStageScreen();
    // Integer division drops the last digit of the screen's id to get the area: 10011 would give
    // 1001.
    push(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = stage / 10});
    push(MSG_LOAD_MAP{.position = {stage, 300, 120}});
    ASSERT_EQ(scene().getSceneID(), kLoadMapScene);
    EXPECT_THAT(Toast::getInstance()->getShownTexts(), Contains("Made in town")) << "a toast outlasts the switch";
    waitForScene(kLandBattleScene);
    // Scenes are noted before a frame, so the battle scene needs one more frame to be recorded.
    step();
    EXPECT_THAT(m_scenes, ElementsAre(kGameLoginScene, kLoadMapScene, kCityScene, kLoadMapScene, kLandBattleScene));
    EXPECT_EQ(m_loadingScenes.size(), 1u) << "the loading scene is made once";
    EXPECT_EQ(m_music.back(), musicOf(stage));
    // If both maps shared a track, the music checks would pass without any change of music.
    EXPECT_NE(musicOf(stage), musicOf(town));
}

} // namespace
