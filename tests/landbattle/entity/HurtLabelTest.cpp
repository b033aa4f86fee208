/*
 * Checks the numbers that rise from a struck or healed entity: where they start, how long they
 * live, how they are reused and whether a quick burst can be read. Labels are made through the
 * shared HurtLabelMgr, which keeps the running ones in a list with the newest at the back and
 * finished ones in a limited pool. The burst test steps the stage frame by frame and measures how
 * much of each label its newer neighbours hide.
 */
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/View.h"
#include "landbattle/HurtLabelMgr.h"
#include "tests/landbattle/FighterTest.h"
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class HurtLabelTest : public FighterTest {
protected:
    void SetUp() override { enterStage(); }

    static HurtLabelMgr& labels() { return *HurtLabelMgr::getInstance(); }
    static engine::RefPtr<HurtLabel> add(const BattleEntity& entity, HurtLabelType type) {
        labels().addHurtLabel(&entity, type, "123");
        // The newest label is at the back. Holding a reference lets a test go on asking about it
        // after its time is up.
        return labels().getActiveLabels().back();
    }
    static engine::RefPtr<HurtLabel> add(const BattleEntity& entity, HurtLabelType type, std::string_view text) {
        labels().addHurtLabel(&entity, type, std::string(text));
        return labels().getActiveLabels().back();
    }
};

TEST_F(HurtLabelTest, EachKindStartsAtItsHeightAndLivesItsTime) {
    // The heights expected below belong to a figure 300 high, so the row is changed before the
    // goblin is spawned.
    edit<CDatasetRes_enemyData>(kGoblin).height = 300;
    // The numbers keep clear of the HUD, here out of the way.
    scene().getUIRoot()->getRoot()->getNode()->setVisible(false);
    const LandMonster& giant = spawn(kGoblin, {700, 100});
    // The jitter is the tolerance for both axes. The goblin's feet are at y 100, so a hero's blow
    // may start between 330 and 370, while restored health must start at 280 almost exactly.
    const struct {
        HurtLabelType type;
        float rise, jitter, seconds;
    } cases[] = {
        {HurtLabelType::HeroBlow, 250, 20, 0.98f},      {HurtLabelType::TeammateCritical, 360, 20, 0.6f},
        {HurtLabelType::OtherMiss, 250, 20, 0.98f},     {HurtLabelType::HpRestored, 180, 0.01f, 0.98f},
        {HurtLabelType::MpRestored, 120, 0.01f, 0.98f},
    };
    for (const auto& [type, rise, jitter, seconds] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto label = add(giant, type);
        EXPECT_NEAR(label->getPositionX(), 700, jitter);
        EXPECT_NEAR(label->getPositionY(), 100 + rise, jitter);
        // A miss drops the text it is given.
        EXPECT_EQ(label->getText(), type == HurtLabelType::OtherMiss ? "" : "123");
        EXPECT_NEAR(secondsWhile([&] { return label->isRunning(); }), seconds, 0.03f);
    }
}

TEST_F(HurtLabelTest, FortyLabelsOfABurstAreKeptForReuse) {
    const auto first = add(hero(), HurtLabelType::OtherBlow);
    // With the first one this makes 100 labels. All have ended after 1.1 s, but only 40 are kept.
    for (int i = 0; i < 99; ++i)
        add(hero(), HurtLabelType::OtherBlow);
    stepSeconds(1.1f);
    EXPECT_EQ(labels().getPooledCount(), 40u);
    // The pool gives back the label that was made first, and does so for another kind than it was
    // made for.
    EXPECT_EQ(add(hero(), HurtLabelType::Gold), first);
}

// A burst of five blows, one every 0.12 s as the fastest skills strike, on a goblin. Each label is tallied in every
// frame after it has shrunk: readable when newer labels, which are drawn over it, cover at most a third of it.
TEST_F(HurtLabelTest, TheNumbersOfABurstOfFiveCanBeRead) {
    constexpr int kBlows = 5;
    // Six frames for 0.12 s means that a frame lasts 0.02 s.
    constexpr int kFramesApart = 6;
    constexpr int kShrunkFrames = 24; // delay and shrink time of a normal blow
    const LandMonster& goblin = spawn(kGoblin, {700, 100});
    int readable = 0;
    int shown = 0;
    for (long seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the random scatter of the labels the same in every run, so the result
        // can't change from one run to the next.
        srand48(seed);
        std::vector<std::pair<engine::RefPtr<HurtLabel>, int>> burst; // with its age in frames
        // The fifth blow falls in frame 24 of 80, which leaves it 56 frames or 1.12 s. That is
        // more than the 0.98 s a label lives, so no label reaches into the next seed's burst.
        for (int frame = 0; frame < kBlows * kFramesApart + 50; ++frame) {
            if (frame % kFramesApart == 0 && burst.size() < kBlows) {
                burst.emplace_back(add(goblin, HurtLabelType::HeroBlow, "1573"), 0);
            }
            for (std::size_t older = 0; older < burst.size(); ++older) {
                const auto& [label, age] = burst[older];
                if (!label->isRunning() || age < kShrunkFrames) {
                    continue;
                }
                const engine::Rect box = label->getWorldBoundingBox();
                float covered = 0;
                // Labels are stored in the order they were added, so those further on are the ones
                // drawn over this one.
                for (std::size_t newer = older + 1; newer < burst.size(); ++newer) {
                    const engine::Rect over = box.intersection(burst[newer].first->getWorldBoundingBox());
                    // Where two newer labels overlap, the shared area counts twice, so the tally
                    // errs on the strict side.
                    covered += burst[newer].first->isRunning() && !over.isEmpty() ? over.width * over.height : 0;
                }
                ++shown;
                readable += covered <= box.width * box.height / 3 ? 1 : 0;
            }
            if (seed == 1 && frame == kBlows * kFramesApart) {
                screenshot("hurt_label_burst");
            }
            step(1);
            // Ages go up after the frame is stepped, so a label is tallied at age 0 in the frame
            // it was added.
            for (auto& [label, age] : burst) {
                ++age;
            }
        }
    }
    // At least three quarters must be readable, compared in whole numbers: of 400 tallied, 300 are
    // enough.
    EXPECT_GE(readable * 4, shown * 3) << readable << " of " << shown << " readable";
}

} // namespace
