/*
 * Checks the things shown around the fighters: health bars, effects, projectiles, delayed
 * entrances and guide arrows. Most tests create a marker, pass it to display(), which adds it to
 * the battle's stage, and then step time or move the hero to see how it behaves. A marker that has
 * finished leaves its parent, so getParent() tells whether it is still on show. The tests hold
 * references to the markers they look at later.
 */
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"
#include "landbattle/entity/LandAnim.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandDelay.h"
#include "landbattle/entity/LandEffectAnim.h"
#include "landbattle/entity/LandEffectFly.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandProgress.h"
#include "landbattle/entity/LandTitle.h"
#include "logic/logicBattle/LogicBattle.h"
#include "tests/support/WorldTest.h"

#include <cstdint>
#include <utility>

namespace {

using engine::Point;

class LandMarkersTest : public WorldTest {
protected:
    static constexpr int kSpark = 300001;
    static constexpr int kWhirl = 300013;
    static constexpr int kBullet = 300021;
    static constexpr int kBurst = 300024;
    static constexpr int kDelayedSpawn = 9901;

    void SetUp() override {
        // The 1000 in this row is the delay in milliseconds, which the test of delayed entrances
        // relies on. The row is added before the town and stage are entered.
        addRows("cfg_refresh_list", "9901,0,1,0,0,0,1000,0,0,0\n");
        enterTown(veteran());
        enterBattle(firstStageScreen());
    }

    static void display(BattleEntity* entity) { LogicBattle::getSingleton()->addDisplayEntity(entity); }

    // The monster is placed in relation to the hero but not yet shown, so that a test can leave
    // its appearance to a LandDelay.
    LandMonster* monsterAt(float x) {
        LandMonster* monster = entities().createMonsterNet(++m_lastId, allRows<CDatasetEnemyData>().front().id);
        monster->setPosition(hero().getPosition() + Point(x, 0));
        return monster;
    }

    static engine::RefPtr<LandEffectFly> shoot(const CDatasetSkillData& skill) {
        auto shot = LandEffectFly::create(&hero(), &skill);
        // The shot starts 60 above the ground, which is part of the height that the range test
        // expects.
        shot->setHeight(60);
        shot->start();
        display(shot.get());
        return shot;
    }

private:
    std::uint64_t m_lastId = 900'000;
};

TEST_F(LandMarkersTest, AHealthBarGoesDownWithBlowsAndFollowsTheServer) {
    const auto bar = LandProgress::create(140, false);
    bar->setPercentage(100);
    EXPECT_FALSE(bar->isVisible());
    // setPercentage only ever lowers the bar. Of 140 units, 50 percent is 70; the 100 that follows
    // leaves it at 70, 5 percent takes it to 7, and 60 can't raise it again.
    for (const auto& [percent, width] : {std::pair{50, 70}, {100, 70}, {5, 7}, {60, 7}, {0, 0}}) {
        bar->setPercentage(static_cast<float>(percent));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_NEAR(bar->getFillWidth(), width, 0.01) << percent;
    }

    // The server's figure is followed up as well as down.
    for (const auto& [percent, width] : {std::pair{40, 56}, {80, 112}, {30, 42}}) {
        bar->followPercentage(static_cast<float>(percent));
        EXPECT_NEAR(bar->getFillWidth(), width, 0.01) << percent;
    }
    // A bar that is full again is hidden, as one that was never lowered is.
    bar->followPercentage(100);
    EXPECT_FALSE(bar->isVisible()) << "healed in full";
}

TEST_F(LandMarkersTest, EffectsRemoveThemselvesUnlessTheyLoop) {
    const auto anim = engine::makeRef<LandAnim>(kSpark);
    const auto once = LandEffectNormal::create(kSpark, false);
    const auto endless = LandEffectNormal::create(kSpark, true);
    display(anim.get());
    display(once.get());
    display(endless.get());
    EXPECT_EQ(anim->getParent(), land().getLayer(kLandLayerEffect));
    stepSeconds(2);
    // Neither of the two may have a parent left; the looping one below must still have its own.
    EXPECT_FALSE(anim->getParent() || once->getParent());
    EXPECT_TRUE(endless->getParent());

    // An unknown effect gives no object at all, whereas an unknown title gives one without
    // children.
    EXPECT_FALSE(LandEffectNormal::create(0, true));
    EXPECT_FALSE(LandEffectAnim::create(&hero(), 1, false));
    EXPECT_THAT(LandTitle::create(-1)->getChildren(), testing::IsEmpty());
}

TEST_F(LandMarkersTest, AFollowingEffectGoesWithItsCasterUntilItIsDetached) {
    const auto whirl = LandEffectAnim::create(&hero(), kWhirl, true);
    whirl->start();
    display(whirl.get());
    EXPECT_EQ(whirl->getParent(), land().getLayer(kLandLayerBack));

    hero().setDir(true);
    hero().moveDelta(200, 30, 0);
    // Called by hand, so the effect catches up with the hero's place and facing without a frame
    // being stepped.
    whirl->bindCheck();
    EXPECT_EQ(whirl->getPosition(), hero().getPosition());
    EXPECT_TRUE(whirl->isFlippedX());

    // Once detached it stays behind when the hero moves on, and plays to its end by itself.
    whirl->detachOwner();
    hero().moveDelta(50, 0, 0);
    whirl->bindCheck();
    EXPECT_NE(whirl->getPosition(), hero().getPosition());
    waitUntil([&] { return whirl->isDone(); }, 2);
}

TEST_F(LandMarkersTest, AProjectileFliesTheWayItsCasterFacesUntilItsRangeIsUsedUp) {
    const CDatasetSkillData lob{.flyEffectId = kBullet, .flyAngle = 30, .flySpeed = 500, .flyRange = 195};
    for (const bool left : {false, true}) {
        hero().setDir(left);
        const auto shot = shoot(lob);
        // Angles run clockwise, so 30 degrees upward to the right is 330, and mirrored to the left
        // it is 30.
        EXPECT_FLOAT_EQ(shot->getRotation(), left ? 30 : 330);
        waitUntil([&] { return shot->isDone(); }, 1);
        // The shot moves in whole frames and ends on the first that reaches its range, here at 200
        // units rather than 195. At 30 degrees that is 173.2 sideways and 100 up, and with the
        // starting height of 60 it ends at 160.
        EXPECT_NEAR(shot->getPositionX() - hero().getPositionX(), left ? -173.2 : 173.2, 0.5);
        EXPECT_NEAR(shot->getHeight(), 160, 0.5);
    }

    // Without a speed or range the shot stops in its first frame, but it isn't done until its end
    // effect has played.
    const auto mine = shoot({.flyEffectId = kBullet, .flyStopsOnHit = 1, .flyEndEffectId = kBurst});
    step();
    EXPECT_TRUE(mine->isStopped() && !mine->isDone());
    waitUntil([&] { return mine->isDone(); }, 2);

    // The error has to be announced before the call that causes it, here a flight effect whose row
    // doesn't exist.
    expectError("row");
    const CDatasetSkillData broken{.flyEffectId = 1};
    EXPECT_FALSE(LandEffectFly::create(&hero(), &broken));
}

TEST_F(LandMarkersTest, AFastProjectileHitsWhatItPassedBetweenTwoFrames) {
    LandMonster* passed = monsterAt(400);
    LandMonster* behind = monsterAt(-200);
    LandMonster* aside = monsterAt(400);
    // Level with the target along the lane, but 100 off to the side, so it must not be hit.
    aside->moveDelta(0, 100, 0);
    for (LandMonster* monster : {passed, behind, aside}) {
        display(monster);
    }
    // At this speed a frame of 0.02 s covers 1000 units. The monster at 400 is never under the
    // shot at the end of a frame, so only a check of the whole path finds it.
    const auto shot = shoot({.flyEffectId = kBullet, .flySpeed = 50'000, .flyRange = 5000});
    step();

    // Filled in by attackCollision, and compared only for the monster that was hit.
    Point hit;
    EXPECT_FALSE(shot->attackCollision(behind, hit) || shot->attackCollision(aside, hit));
    ASSERT_TRUE(shot->attackCollision(passed, hit));
    EXPECT_NEAR(hit.x, passed->getPositionX(), 30);
}

TEST_F(LandMarkersTest, ADelayStandsStillInAPauseAndNeverShowsTheDead) {
    LandMonster* living = monsterAt(200);
    LandMonster* dead = monsterAt(300);
    display(LandDelay::create(living, kDelayedSpawn).get());
    display(LandDelay::create(dead, kDelayedSpawn).get());
    dead->toDead();
    // The delay runs for 0.9 s, stands still for the second of the pause and then runs 0.2 s more,
    // passing its 1 s only after the battle resumes. If the pause counted, the living monster
    // would already be on show at the first check.
    stepSeconds(0.9f);
    LogicBattle::getSingleton()->requestBattlePause();
    stepSeconds(1);
    EXPECT_FALSE(living->getParent());

    LogicBattle::getSingleton()->requestBattleResume();
    stepSeconds(0.2f);
    EXPECT_TRUE(living->getParent());
    EXPECT_FALSE(dead->getParent());
}

TEST_F(LandMarkersTest, APromptSmallerThanItsPictureIsScaledAsAWhole) {
    // The picture is 153 wide and 76.5 is half of that, so the arrow is scaled to 0.5 across while
    // the picture inside keeps its full size. The height of 200 needs no scaling.
    const auto narrow = LandArrow::create_LT({700, 150, 76.5f, 200}, "Narrow", LandArrow::kUp);
    EXPECT_FLOAT_EQ(narrow->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(narrow->getScaleY(), 1);
    EXPECT_EQ(narrow->getChildren().front()->getContentSize(), engine::Size(153, 200));

    // Beside the hero, who stands at her lane's start, clear of her figure and the buttons.
    display(LandArrow::create_LT({hero().getPositionX() + 240, 260, 260, 150}, "Speak to the elder", LandArrow::kDown)
                .get());
    // The orientation's value also sets the place, 170 units apart, so that the arrows don't cover
    // one another in the picture.
    for (const int orientation : {LandArrow::kRight, LandArrow::kLeft, LandArrow::kUp, LandArrow::kDown}) {
        display(LandArrow::create({static_cast<float>(170 * orientation), 380}, "This way", orientation).get());
    }
    stepSeconds(1);
    screenshot("guide_arrows");
}

// A caption that the window's edge would cut slides along to read whole, while what it points at shows; one whose point
// has left the window goes with it.
TEST_F(LandMarkersTest, ACaptionReadsWholeInTheWindowWhileItsPointShows) {
    const engine::Node& layer = *hero().getParent();
    const float width = engine::Director::instance().getWindowSize().width;
    // One land unit is measured in window pixels by converting two points that lie one unit apart;
    // the inverse gives units per pixel.
    const float unitsPerPixel = 1 / (layer.convertToWorldSpace({1, 0}).x - layer.convertToWorldSpace({}).x);
    const auto landX = [&](float windowX) { return layer.convertToNodeSpace({windowX, 0}).x; };
    struct Case {
        float windowX;
        bool shows;
    };
    std::vector<std::pair<Case, engine::RefPtr<LandArrow>>> arrows;
    // Points 12 pixels inside either edge would have their centred caption cut, the middle one has
    // room to spare, and the last lies 30 pixels outside.
    for (const Case place : {Case{12, true}, Case{width - 12, true}, Case{width / 2, true}, Case{-30, false}}) {
        auto arrow = LandArrow::create({landX(place.windowX), 380}, "Walk over it to pick it up", LandArrow::kDown);
        display(arrow.get());
        arrows.emplace_back(place, arrow);
    }
    stepSeconds(0.5f);
    for (const auto& [place, arrow] : arrows) {
        const engine::Rect caption = arrow->getCaption()->getWorldBoundingBox();
        const float point = arrow->convertToWorldSpace({}).x;
        if (place.shows) {
            EXPECT_GE(caption.minX(), 0) << place.windowX;
            EXPECT_LE(caption.maxX(), width) << place.windowX;
        } else {
            // The tolerance is one land unit, expressed in window pixels.
            EXPECT_NEAR(caption.midX(), point, 1 / unitsPerPixel) << "it stays over its point";
        }
    }
    // The third arrow is the one in the middle of the window, so this depends on the order of the
    // list above.
    EXPECT_NEAR(arrows[2].second->getCaption()->getWorldBoundingBox().midX(), width / 2, 1) << "left where it stood";
}

} // namespace
