#include "landbattle/HurtLabelMgr.h"
#include "tests/landbattle/FighterTest.h"

namespace {

class HurtLabelTest : public FighterTest {
protected:
    void SetUp() override { enterStage(); }

    static HurtLabelMgr& labels() { return *HurtLabelMgr::getInstance(); }
    static engine::RefPtr<HurtLabel> add(const BattleEntity& entity, HurtLabelType type) {
        labels().addHurtLabel(&entity, type, "123");
        return labels().getActiveLabels().back();
    }
};

TEST_F(HurtLabelTest, EachKindStartsAtItsHeightAndLivesItsTime) {
    edit<CDatasetRes_enemyData>(kGoblin).height = 300;
    const LandMonster& giant = spawn(kGoblin, {700, 100});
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
        EXPECT_EQ(label->getText(), type == HurtLabelType::OtherMiss ? "" : "123");
        EXPECT_NEAR(secondsWhile([&] { return label->isRunning(); }), seconds, 0.03f);
    }
}

TEST_F(HurtLabelTest, FortyLabelsOfABurstAreKeptForReuse) {
    const auto first = add(hero(), HurtLabelType::OtherBlow);
    for (int i = 0; i < 99; ++i)
        add(hero(), HurtLabelType::OtherBlow);
    stepSeconds(1.1f);
    EXPECT_EQ(labels().getPooledCount(), 40u);
    EXPECT_EQ(add(hero(), HurtLabelType::Gold), first);
}

} // namespace
