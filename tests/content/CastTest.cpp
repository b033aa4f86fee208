/*
 * Holds the shipped content against the data tables and the engine: animation frames against their
 * atlas pages, then fonts and particle files, and at last a composed battle picture for a
 * screenshot. The fixture launches the game and loads the tables, and its templates work on any
 * record type that has a resource and an animId.
 */
#include "app/GameScene.h"
#include "app/RPGGame.h"
#include "data/CDatasetMgr.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "tests/support/GameTest.h"

#include <filesystem>

namespace {

class CastTest : public GameTest {
protected:
    void SetUp() override {
        launch();
        game().loadData();
    }

    // The atlas page has to be in the cache before its frames can be looked up by name. The result
    // is null if the table has no such animation.
    template <class Record>
    const FrameAnmi* loadAnimation(const Record& row) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().addAtlas(row.resource + ".plist")) << row.resource;
        return Singleton<CDatasetMgr>::getSingleton()->frameData.Query(row.animId);
    }

    template <class Record>
    void expectEveryFrameOnItsPage() {
        // An empty table would pass the loop below without checking anything.
        ASSERT_FALSE(allRows<Record>().empty());
        for (const Record& row : allRows<Record>()) {
            const FrameAnmi* animation = loadAnimation(row);
            ASSERT_TRUE(animation) << row.id;
            for (const Frame& frame : animation->frames) {
                // The lookup in the next line searches the whole cache, including pages of earlier
                // rows, so the prefix is what ties a frame to its own page.
                EXPECT_TRUE(frame.name.starts_with(row.resource)) << row.id;
                EXPECT_TRUE(engine::SpriteFrameCache::instance().find(frame.name)) << frame.name;
            }
        }
    }

    // Neither the row nor the animation is checked for null, so the id must exist; a frame index
    // out of range throws. The anchor puts the given point a twentieth of the height above the
    // picture's lower edge.
    template <class Record>
    void stage(int id, std::size_t frame, engine::Point feet, bool flipped = false) {
        const auto sprite = engine::Sprite::fromFrameName(loadAnimation(*findRow<Record>(id))->frames.at(frame).name);
        sprite->setAnchorPoint({0.5f, 0.05f});
        sprite->setPosition(feet);
        sprite->setFlippedX(flipped);
        scene().getRootLayer()->addChild(sprite);
    }
};

TEST_F(CastTest, EveryAnimationFindsItsFramesOnThePageThatItsRowNames) {
    expectEveryFrameOnItsPage<CDatasetActionData>();
    expectEveryFrameOnItsPage<CDatasetWeaponData>();
    expectEveryFrameOnItsPage<CDatasetEffectData>();
}

TEST_F(CastTest, TheEngineReadsEveryFontAndParticleSystem) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        // Cut to the path below content, which is the form the engine loads by and whose first
        // part is the folder tested below.
        const std::filesystem::path path = entry.path().lexically_relative("content");
        if (path.extension() == ".fnt") {
            const engine::BitmapFont* font = engine::BitmapFont::get(path.string());
            EXPECT_TRUE(font && font->findGlyph('7')) << path;
        } else if (path.extension() == ".plist" && (*path.begin() == "particle" || *path.begin() == "weather")) {
            EXPECT_TRUE(engine::ParticleSystem::fromFile(path.string())) << path;
        }
    }
}

TEST_F(CastTest, FiguresStandOnTheirStage) {
    constexpr float kMapScale = 1.4f;
    const auto* forest = findRow<CDatasetRes_sceneData>(11);
    // Later children cover earlier ones, so the strips go in from the farthest to the nearest.
    for (const SceneStrip* strip : {&forest->farStrip, &forest->backStrip, &forest->mapStrip}) {
        const auto sprite = engine::Sprite::fromFile(strip->pictures);
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(kMapScale);
        scene().getRootLayer()->addChild(sprite);
    }

    // Made after the backdrop has loaded, so it applies to the figures' pages and not to the
    // strips.
    const engine::ScopedPixelFormat asInBattle(engine::PixelFormat::Rgba4444);
    stage<CDatasetEffectData>(300051, 0, {90, 200});
    stage<CDatasetActionData>(2111, 1, {800, 150}, true);
    stage<CDatasetActionData>(1105, 0, {650, 40}, true);
    stage<CDatasetEffectData>(300011, 3, {300, 190});
    for (const auto& [action, feet] : {std::pair{124, engine::Point(300, 190)}, std::pair{211, engine::Point(480, 40)},
                                       std::pair{511, engine::Point(160, 70)}}) {
        constexpr int kBlueWeapon = 20000;
        // Body and weapon share frame and feet so that they fit together, and the weapon, added
        // second, lies on top. Action 124 pairs with weapon row 20124.
        const std::size_t frame = action == 124 ? 6 : 2;
        stage<CDatasetActionData>(action, frame, feet);
        stage<CDatasetWeaponData>(kBlueWeapon + action, frame, feet);
    }
    screenshot("cast");
}

} // namespace
