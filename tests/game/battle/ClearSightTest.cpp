// What stands in the lane stays in sight: the HUD gives way to it, and the names over heads make room for each other
// and for the numbers that rise from a blow.
#include "game/battle/ClearSight.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandProgress.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicPet/LogicPet.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/FightCheck.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/StageTest.h"

namespace {

using namespace BattleHud;
using screen_areas::shownArea;

constexpr int kBossId = 2032;
constexpr int kLesserBossId = 2002;
constexpr int kGoblinId = 2001;

class ClearSightTest : public StageTest {
protected:
    void SetUp() override {
        enterStage(veteran(), kFirstStage, screen());
        LogicBattleAI::getSingleton()->aiPaused = true;
        stepSeconds(1.2f);
    }

    virtual LaunchOptions screen() const { return {}; }

    LandMonster& spawn(int enemyId, engine::Point place = {700, 120}) {
        const devserver::MonsterSpawn spawns[] = {{enemyId, static_cast<int>(place.x), static_cast<int>(place.y)}};
        const auto ids = server().feature<devserver::Referee>().spawnMonsters(battlefield(), spawns);
        stepSeconds(0.6f);
        return *entities().getMonster(ids.at(0));
    }

    // Moves the figure so that what `part` shows of it lies on `target`, both in the window, and holds it in the air.
    static void bring(BattleEntity& monster, const engine::Rect& part, engine::Point target) {
        const engine::Node& layer = *monster.getParent();
        const engine::Point delta = layer.convertToNodeSpace(target) - layer.convertToNodeSpace(part.center());
        monster.setGravity(false);
        monster.setPosition(monster.getPosition() + engine::Point(delta.x, 0));
        monster.setHeight(monster.getHeight() + delta.y);
    }
    static bool meet(const engine::Rect& one, const engine::Rect& other) { return one.overlaps(other); }

    static std::uint8_t groupOpacityOf(const View* view) { return view->getNode()->getGroupOpacity(); }
    engine::Rect boxOf(int id) const { return view(id)->getNode()->getWorldBoundingBox(); }
};

TEST_F(ClearSightTest, AButtonFadesWhileAMonsterIsBehindItAndStillCasts) {
    LandMonster& boss = spawn(kBossId);
    bring(boss, shownArea(boss), boxOf(kSkill1).center());
    stepSeconds(0.3f);
    ASSERT_TRUE(meet(shownArea(boss), boxOf(kSkill1)));
    EXPECT_EQ(groupOpacityOf(view(kSkill1)), ClearSight::kFadedControl);
    server().log().clear();
    tap(kSkill1);
    EXPECT_EQ(requests<MSG_USE_SKILL>().size(), 1u) << "a faded button takes touches";

    bring(boss, shownArea(boss), boxOf(kJoystick).center() + engine::Point(200, 250));
    stepSeconds(0.3f);
    EXPECT_EQ(groupOpacityOf(view(kSkill1)), engine::kOpaque);
}

// Mid-map, a goblin and the hero's pet are each carried, a few pixels a frame, across each control low on the screen,
// and a goblin's body, as it falls, across a button. On every frame the fight check sees each through the control over
// it, or the control fading for it, and the control comes back once it has passed.
TEST_F(ClearSightTest, EveryFighterBehindAControlIsSeenThroughItOnEveryFrame) {
    hero().setPosition({LogicMap::getSingleton()->getMapSize().width / 2, hero().getPositionY()});
    stepSeconds(2);
    const engine::Size window = engine::Director::instance().getWindowSize();
    LandMonster& goblin = spawn(kGoblinId, hero().getPosition() + engine::Point(300, 0));
    LandMonster& fallen = spawn(kGoblinId, hero().getPosition() - engine::Point(300, 0));
    ASSERT_FALSE(LogicPet::getSingleton()->getPets().empty());
    LogicPet::getSingleton()->requestChangePetStateByID(LogicPet::getSingleton()->getPets().front().petId.get());
    ASSERT_TRUE(waitUntil([&] { return entities().pets.getEntity(veteran().id()) != nullptr; })) << "a pet follows";
    LandPet* pet = entities().pets.getEntity(veteran().id());
    const std::pair<const char*, BattleEntity*> fighters[] = {
        {"a goblin", &goblin}, {"a pet", pet}, {"a body", &fallen}};
    // Out of the way of the controls, high in the middle of the window.
    const auto park = [&](BattleEntity& fighter) {
        bring(fighter, shownArea(fighter), {window.width / 2, window.height * 0.7f});
    };
    // The stage's own wave and barrel too.
    for (LandMonster* monster : entities().monsters)
        park(*monster);
    for (const auto& [what, fighter] : fighters) {
        SCOPED_TRACE(what);
        for (const auto& [other, each] : fighters)
            park(*each);
        if (fighter == &fallen) {
            hurt(*battlefield().state<devserver::Fight>().find(fallen.getObjectId()), 100000);
            ASSERT_TRUE(entities().deadMonsters.getEntity(fallen.getObjectId())) << "it has fallen";
        }
        // A body sinks away within about a second: it crosses one button, where a fallen boss lay.
        const std::vector<int> controls =
            fighter == &fallen ? std::vector<int>{kSkill1}
                               : std::vector<int>{kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion};
        for (const int control : controls) {
            SCOPED_TRACE(testing::Message() << "the control " << control);
            const engine::Rect band = shownArea(*view(control)->getNode());
            int framesFaded = 0;
            for (float x = band.minX() - 80; x <= band.maxX() + 80; x += 8) {
                bring(*fighter, shownArea(*fighter), {x, band.midY()});
                step();
                ASSERT_TRUE(fighter->isRunning() && fighter->isVisible());
                for (const std::string& fault : findFightFaults(scene(), window)) {
                    if (fault.find(" is under ") != std::string::npos)
                        ADD_FAILURE() << fault;
                }
                if (testing::Test::HasFailure())
                    return;
                framesFaded += groupOpacityOf(view(control)) == ClearSight::kFadedControl;
            }
            EXPECT_GT(framesFaded, 0) << "it never faded";
            if (fighter == &goblin && control == kSkill1) {
                bring(*fighter, shownArea(*fighter), band.center());
                stepSeconds(0.3f);
                screenshot("fight_behind_a_faded_button");
            }
            park(*fighter);
            stepSeconds(0.2f);
            EXPECT_EQ(groupOpacityOf(view(control)), engine::kOpaque) << "it came back";
        }
    }
}

TEST_F(ClearSightTest, TheComboFadesOverAHeadBarAndComesBackOnceItIsClear) {
    LandMonster& boss = spawn(kBossId, {450, 120});
    hurt(*battlefield().state<devserver::Fight>().find(boss.getObjectId()), 10);
    stepSeconds(1.5f); // its number has risen and gone
    for (int hit = 0; hit < 3; ++hit) {
        LogicArea::getSingleton()->addCaromNum();
    }
    stepSeconds(0.2f);
    ASSERT_TRUE(isShown(kComboBackground));
    // The combo's parts share one holder.
    const engine::Node& banner = *view(kComboBackground)->getNode()->getParent();
    EXPECT_EQ(banner.getGroupOpacity(), engine::kOpaque);

    const LandProgress& bar = *boss.getProgress();
    ASSERT_TRUE(bar.isVisible());
    bring(boss, bar.getShownBox(), shownArea(banner).center());
    stepSeconds(0.3f);
    EXPECT_EQ(banner.getGroupOpacity(), ClearSight::kFadedBanner);

    bring(boss, bar.getShownBox(), shownArea(banner).center() - engine::Point(0, 250));
    stepSeconds(0.2f);
    EXPECT_EQ(banner.getGroupOpacity(), ClearSight::kFadedBanner) << "it waits a moment before it comes back";
    stepSeconds(0.5f);
    EXPECT_EQ(banner.getGroupOpacity(), engine::kOpaque);
}

TEST_F(ClearSightTest, NamesThatWouldMeetAreStackedAndComeDownOnceApart) {
    LandMonster& boss = spawn(kBossId, {900, 120});
    LandMonster& lesser = spawn(kLesserBossId, {900, 120});
    const engine::Label& high = *boss.getNameLabel();
    const engine::Label& low = *lesser.getNameLabel();
    bring(lesser, low.getWorldBoundingBox(), high.getWorldBoundingBox().center() - boss.getNameShift());
    step(2);
    const auto lifted = [](const BattleEntity& entity) { return entity.getNameShift().y; };
    EXPECT_FALSE(meet(high.getWorldBoundingBox(), low.getWorldBoundingBox()))
        << high.getText() << " over " << low.getText();
    EXPECT_EQ(std::min(lifted(boss), lifted(lesser)), 0) << "the lower keeps its place";
    EXPECT_GT(std::max(lifted(boss), lifted(lesser)), 0);

    lesser.setPosition(lesser.getPosition() - engine::Point(500, 0));
    step(2);
    EXPECT_EQ(lifted(boss), 0);
    EXPECT_EQ(lifted(lesser), 0);
}

// A burst of blows on one spot, a critical among them, and a name where they would start.
TEST_F(ClearSightTest, NumbersOfABurstStandApartAndClearOfTheNamesAllTheirLives) {
    // Boxes stacked just clear of each other may meet by a rounding error of the transforms.
    constexpr float kRounding = 0.01f;
    hero().setNameShift({0, 40});
    const engine::Label& name = *hero().getNameLabel();
    const auto blows = {HurtLabelType::OtherBlow, HurtLabelType::OtherCritical, HurtLabelType::HeroBlow,
                        HurtLabelType::OtherBlow, HurtLabelType::TeammateBlow,  HurtLabelType::OtherCritical};
    for (const HurtLabelType blow : blows) {
        HurtLabelMgr::getInstance()->addHurtLabel(&hero(), blow, "1234");
    }
    const auto active = HurtLabelMgr::getInstance()->getActiveLabels();
    const std::vector<engine::RefPtr<HurtLabel>> labels(active.begin(), active.end());
    ASSERT_EQ(labels.size(), blows.size());
    EXPECT_NEAR(labels.back()->getWorldBoundingBox().minY(), name.getWorldBoundingBox().maxY(), 1)
        << "the newest starts just clear of the name";
    // The criticals live 0.6 s.
    for (int frame = 0; frame < 25; ++frame) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const engine::Rect number = labels[i]->getWorldBoundingBox();
            EXPECT_FALSE(number.overlaps(hero().getNameBox(), kRounding))
                << "number " << i << " over the name, frame " << frame;
            EXPECT_LE(number.maxY(), engine::Director::instance().getWindowSize().height)
                << "number " << i << " out of sight, frame " << frame;
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(number.overlaps(labels[j]->getWorldBoundingBox(), kRounding))
                    << "numbers " << i << " and " << j << " drawn into each other, frame " << frame;
            }
        }
        step();
    }
}

// A burst on a boss at the window's right edge, just under the combo, with its bar shown: every number drawn keeps
// clear of the combo, the boss bar, the window's edges and the other numbers, and the newest is always drawn.
TEST_F(ClearSightTest, NumbersOfABurstKeepClearOfTheHudAndTheEdges) {
    // Boxes stacked just clear of each other may meet by a rounding error of the transforms.
    const auto meet = [](const engine::Rect& one, const engine::Rect& other) { return one.overlaps(other, 0.01f); };
    LandMonster& boss = spawn(kBossId, {450, 120});
    for (int hit = 0; hit < 3; ++hit) {
        LogicArea::getSingleton()->addCaromNum();
    }
    stepSeconds(0.2f);
    ASSERT_TRUE(isShown(kComboBackground));
    ASSERT_TRUE(isShown(kBossPanel));
    const engine::Rect combo = shownArea(*view(kComboBackground)->getNode()->getParent());
    const engine::Rect bossBar = shownArea(*view(kBossPanel)->getNode());
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    const engine::Rect outside(window.maxX(), 0, window.width, window.height); // past the right edge
    bring(boss, shownArea(boss), {window.maxX() - 20, combo.minY() - 60});
    step(2);

    const auto blows = {HurtLabelType::HeroBlow, HurtLabelType::HeroCritical, HurtLabelType::HeroBlow,
                        HurtLabelType::HeroBlow, HurtLabelType::HeroCritical, HurtLabelType::HeroBlow};
    int drawn = 0;
    for (int round = 0; round < 2; ++round) {
        for (const HurtLabelType blow : blows) {
            HurtLabelMgr::getInstance()->addHurtLabel(&boss, blow, "12345");
            for (int frame = 0; frame < 4; ++frame) {
                const auto labels = HurtLabelMgr::getInstance()->getActiveLabels();
                EXPECT_TRUE(labels.back()->isVisible()) << "the newest is drawn";
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    if (!labels[i]->isVisible())
                        continue;
                    ++drawn;
                    const engine::Rect number = labels[i]->getWorldBoundingBox();
                    EXPECT_FALSE(meet(number, combo)) << "number " << i << " over the combo";
                    EXPECT_FALSE(meet(number, bossBar)) << "number " << i << " over the boss bar";
                    EXPECT_FALSE(meet(number, outside)) << "number " << i << " cut by the edge";
                    for (std::size_t j = i + 1; j < labels.size(); ++j) {
                        EXPECT_FALSE(labels[j]->isVisible() && meet(number, labels[j]->getWorldBoundingBox()))
                            << "numbers " << i << " and " << j << " drawn into each other";
                    }
                }
                step();
            }
        }
    }
    EXPECT_GT(drawn, 2 * static_cast<int>(blows.size()));
}

// A fighter held in the air is carried, a few pixels a frame, across the hero's card, the boss bar and the teammates'
// tip, his name at the height of each. Each frame his name stays over his own head and reads whole: where no near
// place is clear, the part of the HUD over it gives way.
TEST_F(ClearSightTest, ANameUnderTheHudKeepsOverItsOwnFigure) {
    hero().setPosition({LogicMap::getSingleton()->getMapSize().width / 2, hero().getPositionY()});
    stepSeconds(2);
    spawn(kBossId, hero().getPosition() + engine::Point(150, 0));
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kShowTeamTip);
    LandMonster& walker = spawn(kLesserBossId, hero().getPosition());
    ASSERT_TRUE(isShown(kBossPanel));
    ASSERT_TRUE(isShown(kTeamTip));
    const engine::Size window = engine::Director::instance().getWindowSize();
    const engine::Label& name = *walker.getNameLabel();
    const std::pair<const char*, const engine::Node*> parts[] = {
        {"the hero's card", view(kFace)->getNode()->getParent()},
        {"the boss bar", view(kBossPanel)->getNode()},
        {"the teammates' tip", view(kTeamTip)->getNode()}};
    for (const auto& [what, part] : parts) {
        SCOPED_TRACE(what);
        const engine::Rect band = engine::drawnBoundsOf(*part, {.counts = engine::isSeen});
        int framesFaded = 0;
        for (float x = band.minX() - 60; x <= band.maxX() + 60; x += 6) {
            const engine::Rect home = name.getWorldBoundingBox().translated(-walker.getNameShift());
            bring(walker, home, {x, band.midY()});
            step();
            const float head = walker.convertToWorldSpace(walker.getAnchorPointInPoints()).x;
            const engine::Rect shown = name.getWorldBoundingBox();
            if (head < shown.width / 2 || head > window.width - shown.width / 2)
                continue; // at the window's edge a name moves in to be read whole
            EXPECT_TRUE(shown.minX() <= head && head <= shown.maxX())
                << "the name at " << shown.minX() << " to " << shown.maxX() << ", the head at " << head;
            const std::vector<std::string> faults = findFightFaults(scene(), window);
            EXPECT_TRUE(faults.empty()) << faults.front();
            if (testing::Test::HasFailure())
                return;
            framesFaded += part->getGroupOpacity() < engine::kOpaque;
        }
        EXPECT_GT(framesFaded, 0) << "it never gave way";
    }
}

class NumberPileTest : public ClearSightTest, public testing::WithParamInterface<engine::Size> {
protected:
    LaunchOptions screen() const override {
        return {.width = static_cast<int>(GetParam().width), .height = static_cast<int>(GetParam().height)};
    }

    // What the fight check finds wrong with the floating numbers now shown.
    std::vector<std::string> numbersUnread() const {
        std::vector<std::string> faults = findFightFaults(scene(), engine::Director::instance().getWindowSize());
        std::erase_if(faults, [](const std::string& fault) { return fault.find("floating") == std::string::npos; });
        return faults;
    }
};

// A blow every frame for a second, a third of them critical, on a goblin standing on the window's bottom edge at its
// left end, on the stick, in the middle and at its right end, under the round buttons: more numbers than the room
// around it holds. Each frame, every number drawn lies whole in the window and clear of the others, of the names and
// of the controls, and the pile still shows a good many.
TEST_P(NumberPileTest, APileOfNumbersLowOnTheScreenStaysWithinTheWindow) {
    const engine::Size window = engine::Director::instance().getWindowSize();
    // In the middle of the map the camera leaves room for a figure at either edge of the window, or near it where the
    // walls at the map's ends come into the wider window.
    hero().setPosition({LogicMap::getSingleton()->getMapSize().width / 2, hero().getPositionY()});
    stepSeconds(2);
    LandMonster& goblin = spawn(kGoblinId, hero().getPosition());
    const auto blows = {HurtLabelType::HeroBlow,  HurtLabelType::HeroCritical,     HurtLabelType::TeammateBlow,
                        HurtLabelType::OtherBlow, HurtLabelType::HeroBlow,         HurtLabelType::OtherCritical,
                        HurtLabelType::HeroBlow,  HurtLabelType::TeammateCritical, HurtLabelType::OtherBlow};
    for (const float across : {0.03f, 0.5f, 0.97f}) {
        SCOPED_TRACE(testing::Message() << "at " << across << " of the width");
        const engine::Point foot(window.width * across, shownArea(goblin).height / 2 + 4);
        bring(goblin, shownArea(goblin), foot);
        step(2);
        ASSERT_NEAR(shownArea(goblin).midX(), foot.x, window.width / 10) << "the goblin stands about where it is put";
        std::size_t most = 0;
        for (int frame = 0; frame < 50; ++frame) {
            const HurtLabelType blow = std::data(blows)[frame % blows.size()];
            HurtLabelMgr::getInstance()->addHurtLabel(&goblin, blow, std::to_string(300 + frame));
            step();
            const auto labels = HurtLabelMgr::getInstance()->getActiveLabels();
            most = std::max<std::size_t>(
                most, std::ranges::count_if(labels, [](const auto& label) { return label->isVisible(); }));
            const std::vector<std::string> faults = numbersUnread();
            ASSERT_TRUE(faults.empty()) << "frame " << frame << ": " << faults.front();
            if (frame == 40)
                screenshot(
                    fmt::format("number_pile_{}_{}x{}", static_cast<int>(across * 100), window.width, window.height));
        }
        EXPECT_GE(most, 12u) << "numbers drawn at once";
        stepSeconds(1.2f); // the pile has gone
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, NumberPileTest, testing::Values(engine::Size(960, 640), engine::Size(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
