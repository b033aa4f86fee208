/*
 * Checks the battle displays: a boss's stacked health bars, a buff icon with a closing mask, a
 * sliding banner, an upgrade burst and greyed pictures. They all stand on one plain background
 * colour, so a pixel that differs from it shows that a view has drawn there. Much of the checking
 * is about timing: a value is set, the game is stepped, and the shown state is compared with the
 * one that was asked for.
 */
#include "app/ui/custom/BossProgress.h"
#include "app/ui/custom/BufferView.h"
#include "app/ui/custom/GrayImageView.h"
#include "app/ui/custom/SkillUpdateView.h"
#include "app/ui/custom/SlicesView.h"
#include "app/ui/widget/TextView.h"
#include "data/records/SkillRecords.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"

using engine::Point;

namespace {

// The values have to match the ids in the layout that SetUp() shows.
enum ViewId { kBoss = 1, kBarCount, kBuff, kBurst, kBanner };

class HudViewsTest : public GameTest {
protected:
    void SetUp() override {
        launch(kDesignScreen);
        show(R"(<FrameLayout width="match_parent" height="match_parent" background="color_layer:ff506080">
                  <BossProgress id="1" width="400" height="30" margin="40,0,0,300"/>
                  <TextView id="2" style="outlined" margin="42,0,0,710"/>
                  <BufferView id="3" margin="40,0,0,40"/>
                  <SkillUpdateView id="4" width="90" height="90" margin="460,0,0,400"/>
                  <SlicesView id="5" width="match_parent" margin_top="240"/>
                  <GrayImageView image="qmgui/guide/gesture.png" margin="460,0,0,100"/>
                </FrameLayout>)");
        boss = view<BossProgress>(kBoss);
        boss->setBuddy(view<TextView>(kBarCount));
    }

    // An exact comparison, so even a faint trace of a view makes the point count as covered.
    bool isBare(Point point) { return pixelAt(point).rgb() == engine::Color3B::fromRgb(0x506080); }

    BossProgress* boss = nullptr;
};

TEST_F(HudViewsTest, TheBossBarDrainsOneBarAtATimeAndNeverHeals) {
    boss->resetProgress(1000, 1000, 5);
    EXPECT_EQ(textOf(kBarCount), "X5");

    // Five bars of 200 each: 799 is 3.995 bars, which shows as bar 3 (counted from 0) at 99.5
    // percent, with "X4" as the text. The 900 that follows would mean "X5" and is ignored.
    boss->setCurrent(799);
    boss->setCurrent(900);
    EXPECT_EQ(textOf(kBarCount), "X4");
    stepSeconds(0.14f);
    EXPECT_EQ(boss->getProgress(), 100) << "the drain waits for the flash";
    stepSeconds(0.6f);
    EXPECT_EQ(boss->getShownBar(), 4);
    stepSeconds(1);
    EXPECT_EQ(boss->getShownBar(), 3);
    EXPECT_FLOAT_EQ(boss->getProgress(), 99.5f);

    // Violet drains towards the right, over blue.
    boss->setCurrent(700);
    stepSeconds(1);
    const engine::Color4B track = pixelAt(centerOf(boss) - Point(100, 0));
    const engine::Color4B fill = pixelAt(centerOf(boss) + Point(100, 0));
    EXPECT_GT(track.g, track.r);
    EXPECT_GT(fill.r, fill.g);

    // The text changes at once and does not go below "X1", while the bars take time to drain to
    // nothing.
    boss->setCurrent(0);
    EXPECT_EQ(textOf(kBarCount), "X1");
    stepSeconds(4);
    EXPECT_EQ(boss->getShownBar(), 0);
    EXPECT_EQ(boss->getProgress(), 0);
}

TEST_F(HudViewsTest, TheBossBarCopesWithOddNumbers) {
    const struct {
        float maximum;
        float health;
        int bars;
        int bar;
        float percent;
    } cases[] = {{1000, 800, 5, 3, 100}, {1000, 1500, 5, 4, 100}, {1000, 250, 0, 0, 25}, {0, 10, 5, 0, 0}};
    for (const auto& each : cases) {
        boss->resetProgress(each.maximum, each.health, each.bars);
        step(4);
        EXPECT_EQ(boss->getShownBar(), each.bar) << each.health;
        EXPECT_FLOAT_EQ(boss->getProgress(), each.percent) << each.health;
    }
}

TEST_F(HudViewsTest, ABuffsMaskClosesAsItRunsOut) {
    // Static because the view goes on reading the row after setBuffer(): the changed duration
    // below takes effect without another call.
    static CDatasetBuff_effectData row;
    row.icon = "color_layer:ffffffff";
    row.durationMs = 10000;
    const Point center = centerOf(view(kBuff));
    // 5 seconds against a duration of 10000 ms puts the mask over half of the white icon, here the
    // right half.
    view<BufferView>(kBuff)->setBuffer(row, 1, 5);
    step(2);
    EXPECT_LT(pixelAt(center + Point(12, 0)).r, 128);
    EXPECT_EQ(pixelAt(center - Point(4, 0)).r, 255);

    // A duration of zero has no fraction to show, so the mask disappears.
    row.durationMs = 0;
    step(2);
    EXPECT_EQ(pixelAt(center + Point(12, 0)).r, 255);
}

TEST_F(HudViewsTest, TheBannerSlidesInStaysAndCanBePlayedAgain) {
    auto* banner = view<SlicesView>(kBanner);
    const Point top(560, 440);
    const Point middle(560, 400);
    banner->setImage("qmgui/tower/03.png", "qmgui/9patch_bg/20.png");
    banner->setPlayType(SlicesView::PlayType::SlideIn, SlicesView::PlayType::Stay, SlicesView::PlayType::FadeOut);
    // The second round shows that the fade-out left nothing behind and that play() starts again
    // from the beginning.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(isBare(top) && isBare(middle));
        banner->play();
        stepSeconds(0.8f);
        EXPECT_FALSE(isBare(top) || isBare(middle));
        stepSeconds(0.8f);
        EXPECT_FALSE(banner->isPlaying());
    }
}

TEST_F(HudViewsTest, GreyCopiesAreSharedAndEverythingShows) {
    EXPECT_EQ(GrayImageView::createGraySprite("qmgui/guide/gesture.png")->getTexture(),
              GrayImageView::createGraySprite("qmgui/guide/gesture.png")->getTexture());

    static CDatasetBuff_effectData row;
    row.icon = "image:qmgui/theme/power.png";
    row.durationMs = 10000;
    view<BufferView>(kBuff)->setBuffer(row, 3, 7);
    boss->resetProgress(1000, 900, 5);
    // From 4.5 bars to 3.7, so the picture taken 0.6 seconds later catches the drain under way.
    boss->setCurrent(740);
    view<SlicesView>(kBanner)->setTowerFloor(12);
    view<SlicesView>(kBanner)->play();
    view<SkillUpdateView>(kBurst)->play();
    stepSeconds(0.6f);
    EXPECT_FALSE(isBare(centerOf(view(kBurst))));
    screenshot("hud_views");
    stepSeconds(2);
    EXPECT_TRUE(isBare(centerOf(view(kBurst))));
}

} // namespace
