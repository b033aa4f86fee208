#include "tests/game/guide/GuideTest.h"

#include "app/GameScene.h"
#include "app/RPGGame.h"
#include "app/ui/base/ClipNode.h"
#include "app/ui/base/ViewParent.h"
#include "app/ui/custom/SlicesView.h"
#include "devserver/features/Fight.h"
#include "devserver/features/Maps.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/backpack/Backpack.h"
#include "game/backpack/BagAdapters.h"
#include "game/city/CityViews.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandNpcMarks.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicTask/LogicTask.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "tests/support/TempFolder.h"
#include "util/TimeUtil.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <string>
#include <tuple>

namespace {

constexpr int kFirstTask = 10010;
constexpr int kElder = 3;
constexpr int kGoldPouch = 11;

// Where a node and everything under it draw, in the world.
engine::Rect drawnArea(const engine::Node& node) {
    return engine::drawnBoundsOf(node, {.counts = engine::isSeen});
}

// The guide's box over the elder, his task mark and his name do not hide one another.
void expectTheElderAndHisArrowReadable() {
    LandArrow* arrow = LogicEntityMgr::getSingleton()->arrows.getEntityByIndex(0);
    LandNpc* elder = LogicEntityMgr::getSingleton()->npcs.getEntity(kElder);
    ASSERT_TRUE(arrow && elder && elder->getTaskMark() && elder->getNameLabel());
    const auto caption = std::ranges::find_if(
        arrow->getChildren(), [](const auto& child) { return dynamic_cast<engine::Label*>(child.get()) != nullptr; });
    ASSERT_NE(caption, arrow->getChildren().end());
    const engine::Rect mark = drawnArea(*elder->getTaskMark());
    const engine::Rect name = elder->getNameLabel()->getWorldBoundingBox();
    EXPECT_FALSE((*caption)->getWorldBoundingBox().intersects(mark)) << "the mark covers the caption";
    EXPECT_FALSE(drawnArea(*arrow).intersects(name)) << "the box covers the name";
}

// The brightest pixel of the box's caption as the window shows it: its white letters, unless a shade dims them.
int brightestOfTheCaption(HeadlessGame& game) {
    const LandArrow* arrow = LogicEntityMgr::getSingleton()->arrows.getEntityByIndex(0);
    if (!arrow || !arrow->getCaption())
        return 0;
    const engine::Rect box = arrow->getCaption()->getWorldBoundingBox();
    const engine::Image frame = game.drawFrame();
    int brightest = 0;
    for (float y = box.minY(); y < box.maxY(); y += 1) {
        for (float x = box.minX(); x < box.maxX(); x += 1) {
            const engine::Color4B pixel =
                frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
            brightest = std::max(brightest, std::min({+pixel.r, +pixel.g, +pixel.b}));
        }
    }
    return brightest;
}

// Where, along the bottom of a prompt's bubble (or its top, for a turned one), its tail is drawn: the mean x of the
// trim's gold beyond the body.
float tailOf(HeadlessGame& game, const View& text, bool turned = false) {
    const auto* bubble = dynamic_cast<const View*>(text.getParent());
    const engine::Rect box = bubble ? bubble->getNode()->getWorldBoundingBox() : engine::Rect{};
    const engine::Image frame = game.drawFrame();
    float sum = 0;
    int count = 0;
    const float from = turned ? box.maxY() - 9 : box.minY() + 3;
    for (float y = from; y < from + 6; y += 2) {
        for (float x = box.minX(); x < box.maxX(); x += 2) {
            const engine::Color4B pixel =
                frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
            if (pixel.r > 150 && pixel.g > 110 && pixel.b < 110) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / static_cast<float>(count) : box.midX();
}

} // namespace

// A newcomer who reads slowly, or leaves the game alone, finds each step that waits for her where she left it two
// minutes on: her health as it was, her hero where he stood, the same step shown.
TEST_F(GuideTest, EveryStepThatWaitsForHerHoldsForTwoMinutesUntouched) {
    devserver::Role& role = rookie();
    const auto untouched = [&](int step, const char* picture) {
        ASSERT_TRUE(waitForStep(step, 30));
        settle();
        const engine::Point at = hero().getPosition();
        const int health = hero().getHp();
        const auto kept = role.get(kAttrHp);
        stepSeconds(120);
        EXPECT_EQ(shownStep(), step) << picture;
        EXPECT_EQ(hero().getHp(), health) << picture;
        EXPECT_EQ(role.get(kAttrHp), kept) << picture;
        EXPECT_EQ(hero().getPosition(), at) << picture;
        expectTheStepsTextsWrapWhole(picture);
        screenshot(picture);
    };
    ASSERT_TRUE(enterGame(role));
    untouched(kWalkStep, "guide_held_walk");
    walkToTheSlimes();
    ASSERT_FALSE(HasFatalFailure());
    untouched(kAttackStep, "guide_held_attack");
    tap(BattleHud::kAttack);
    ASSERT_TRUE(fightUntil([this] { return isOpen(MODULE_BATTLE_REZULT); }));
    untouched(kRewardStep, "guide_held_reward");
    tap(kSettlement);
    untouched(kReturnStep, "guide_held_return");
    tap(kReturn);
    if (dialog().find(DialogCommon::kRightButton)) {
        tap(DialogCommon::kRightButton);
    }
    ASSERT_TRUE(waitForScene(kCityScene));
    untouched(kNpcStep, "guide_held_town_npc");
    tap(city::kNavigation);
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }, 30));
    untouched(kTalkStep, "guide_held_talk");
    while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
        tapItem(kNpcList, 0);
        settle();
    }
    untouched(kBagStep, "guide_held_bag");
    tap(kBagSlot);
    untouched(kBagOpenStep, "guide_held_bag_open");
    tap(kBagClose);
    EXPECT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
}

TEST_F(GuideTest, ANewHeroIsLedFromTheShoreToTheTownAndHisBag) {
    allowPopUps();
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), LogicMap::kGuideScreenId);
    ASSERT_TRUE(waitForStep(kShipStep));
    EXPECT_TRUE(LogicBattle::getSingleton()->isHolding()) << "the raiders wait for their ship";
    stepSeconds(4);
    screenshot("guide_ship_show");
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    EXPECT_FALSE(LogicBattle::getSingleton()->isHolding());
    settle();
    expectTheStepOn(BattleHud::kJoystick);
    screenshot("guide_walk");
    playTheShore();

    ASSERT_TRUE(waitForStep(kNpcStep));
    // The town fades in from black. Its name's banner keeps off the step's lights.
    const auto* banner = view<SlicesView>(city::kBanner);
    ASSERT_NE(banner, nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        step();
        ASSERT_FALSE(banner->isPlaying()) << "the town's name comes in over the step, frame " << frame;
    }
    expectTheElderAndHisArrowReadable();
    // The box that the step speaks of reads through its shade.
    EXPECT_GT(brightestOfTheCaption(*this), 200) << "the box over the elder lies dimmed under the shade";
    EXPECT_FALSE(isShown(city::kMailHighlight)) << "the newcomer's gift is pointed out only after the guide";
    expectTheStepOn(city::kNavigation);
    screenshot("guide_town_npc");
    tapAt(centerOf(view(city::kMenuSwitch)));
    stepSeconds(0.5f);
    EXPECT_FALSE(isShown(kBagSlot)) << "the shade swallows a touch outside its holes";
    {
        const engine::Point at = hero().getPosition();
        const LandArrow* box = LogicEntityMgr::getSingleton()->arrows.getEntityByIndex(0);
        ASSERT_TRUE(box);
        tapAt(drawnArea(*box).center());
        stepSeconds(1);
        EXPECT_EQ(hero().getPosition(), at) << "a touch on the lit box went through the shade";
        EXPECT_EQ(shownStep(), kNpcStep);
    }
    tap(city::kNavigation);
    EXPECT_EQ(UserGuideXml::getInstance()->getStepId(role.id(), 0), kNpcStep) << "the town is a save point";
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }, 30));
    ASSERT_TRUE(waitForStep(kTalkStep));
    while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
        tapItem(kNpcList, 0);
        settle();
    }
    ASSERT_TRUE(waitForStep(kBagStep));
    EXPECT_NE(LogicTask::getSingleton()->getTaskByTypeid(kFirstTask), nullptr);
    stepSeconds(2);
    expectTheStepOn(kBagSlot);
    screenshot("guide_town_bag");
    // The tip's tail leans towards the bag, which lies to the right of it.
    const View* tip = findText("What you find on the road goes in your bag. Open it.");
    ASSERT_NE(tip, nullptr);
    const engine::Rect tipBox = dynamic_cast<const View*>(tip->getParent())->getNode()->getWorldBoundingBox();
    EXPECT_GT(tailOf(*this, *tip), tipBox.midX() + tipBox.size().width / 4);
    tap(kBagSlot);
    ASSERT_TRUE(waitForStep(kBagOpenStep));
    settle();
    expectTheStepOn(kBagClose);
    // The tip's tail leans towards the close button, to the right of it, not towards the middle of the screen.
    const View* bagTip = findText("All that you carry is kept here. Close the bag when you are done.");
    ASSERT_NE(bagTip, nullptr);
    const engine::Rect bagTipBox = dynamic_cast<const View*>(bagTip->getParent())->getNode()->getWorldBoundingBox();
    EXPECT_GT(tailOf(*this, *bagTip, true), bagTipBox.midX() + bagTipBox.size().width / 4);
    // What she carries stays in sight beside the words that speak of it.
    const auto* cells = dynamic_cast<const ViewGroup*>(window(MODULE_BACKPACK).find(Backpack::kGrid));
    ASSERT_NE(cells, nullptr);
    const int open = std::min<int>(KindAdapter::openCellsOf(kPropsEquip), cells->getChildren().size());
    for (int index = 0; index < open; ++index) {
        EXPECT_FALSE(bagTipBox.intersects(cells->getChildren()[index]->getNode()->getWorldBoundingBox()))
            << "the bag's tip over its cell " << index;
    }
    screenshot("guide_bag");
    tap(kBagClose);
    ASSERT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
    EXPECT_FALSE(guide().isRunning());
    EXPECT_FALSE(isOpen(MODULE_GUIDE));
    EXPECT_TRUE(UserGuideXml::getInstance()->getIsSkip(role.id(), false));
    EXPECT_TRUE(waitUntil([this] { return isShown(city::kMailHighlight); }, 5)) << "the gift waited for the guide";

    // On his way to his first stage he comes to a new map: the day's sign-in does not stop him there.
    role.send(MSG_LOAD_MAP{.position = {LogicMap::getSingleton()->getScreenId(), 600, 120}});
    ASSERT_TRUE(waitForScene(kLoadMapScene));
    ASSERT_TRUE(waitForScene(kCityScene));
    settle();
    EXPECT_FALSE(isOpen(MODULE_DAILY_SIGN_IN));
}

TEST_F(GuideTest, LootLeftOnTheSandIsAskedAboutAndCanBeFetched) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    fightOnTheShore();
    ASSERT_FALSE(HasFatalFailure());
    // What the crabs of the first wave may leave, when the hero does not walk over it.
    LandItem* loot = entities().createItem(900'001, kGoldPouch, kObjectItemDrop);
    loot->setPosition(hero().getPosition() + engine::Point(-300, 0)); // on the way back, the hero being at the end
    LogicBattle::getSingleton()->addDisplayEntity(loot);
    step(2);
    tap(kReturn);
    ASSERT_TRUE(hasDialog());
    settle();
    const View* prompt = findText("Quelhaven is near. Make for the town.");
    ASSERT_TRUE(prompt);
    const engine::Rect plate = prompt->getNode()->getParent()->getWorldBoundingBox();
    EXPECT_FALSE(plate.intersects(dialog().root()->getNode()->getWorldBoundingBox()));
    // Its question wraps without cutting "Leave anyway?" from its last word.
    const std::vector<std::string> lines = shownLinesOf(textOf(DialogCommon::kMessage));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Leave anyway?") << fmt::format("{}", fmt::join(lines, " | "));
    screenshot("guide_return_question");

    // The stick stays free to fetch it.
    tap(DialogCommon::kLeftButton);
    settle();
    m_keys->hold(SDL_SCANCODE_A, true);
    EXPECT_TRUE(waitUntil([loot] { return loot->isPicked(); }, 10));
    m_keys->releaseAll();
    settle();
    // The camera left the fallen captain for the hero, who is not pushed to the edge of the screen.
    const float width = engine::Director::instance().getWindowSize().width;
    EXPECT_THAT(screen_areas::shownArea(hero()).midX() / width, testing::AllOf(testing::Gt(0.25), testing::Lt(0.75)));
    screenshot("guide_loot_fetched");
    EXPECT_EQ(shownStep(), kReturnStep);
}

// The caption over a drop gives way to the panel that asks what next and to the guide's bubble, and reads where neither
// lies over it.
TEST_F(GuideTest, ADropsCaptionHidesUnderTheReturnStepsPanelAndBubble) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    fightOnTheShore();
    ASSERT_FALSE(HasFatalFailure());
    const auto pointedOut = [] {
        for (LandItem* item : entities().items) {
            for (const auto& child : item->getChildren()) {
                if (auto* arrow = dynamic_cast<LandArrow*>(child.get())) {
                    return std::pair{item, arrow};
                }
            }
        }
        return std::pair<LandItem*, LandArrow*>{nullptr, nullptr};
    };
    if (!pointedOut().first) {
        LandItem* loot = entities().createItem(900'002, kGoldPouch, kObjectItemDrop);
        loot->setPosition(hero().getPosition() + engine::Point(-300, 0)); // out of her reach
        LogicBattle::getSingleton()->addDisplayEntity(loot);
        step(2);
    }
    const auto [drop, arrow] = pointedOut();
    ASSERT_TRUE(drop && arrow);
    const View* prompt = findText("Quelhaven is near. Make for the town.");
    const View* panel = window(MODULE_DIALOG_BATTLE_END).find(1);
    ASSERT_TRUE(prompt && panel);
    const engine::Rect bubble = prompt->getNode()->getParent()->getWorldBoundingBox();
    const engine::Rect asks = panel->getNode()->getWorldBoundingBox();
    const float width = engine::Director::instance().getWindowSize().width;
    ASSERT_GT(bubble.minY() - asks.maxY(), 40) << "no room between the bubble and the panel";
    struct Case {
        const char* where;
        engine::Point at; // the caption's centre, in the window
        bool reads;
    };
    for (const Case& place :
         {Case{"under the panel", asks.center(), false}, Case{"under the bubble", bubble.center(), false},
          Case{"between them", {width / 2, (bubble.minY() + asks.maxY()) / 2}, true},
          Case{"under the panel's edge", {asks.minX() + 10, asks.maxY() - 5}, false}}) {
        const engine::Node& layer = *drop->getParent();
        const engine::Point shift = place.at - arrow->getCaption()->getWorldBoundingBox().center();
        drop->setPosition(layer.convertToNodeSpace(layer.convertToWorldSpace(drop->getPosition()) + shift));
        step(2);
        const engine::Rect caption = arrow->getCaption()->getWorldBoundingBox();
        ASSERT_NEAR(caption.midY(), place.at.y, 2) << place.where;
        EXPECT_EQ(arrow->getCaption()->isVisible(), place.reads) << place.where;
        if (place.reads) {
            EXPECT_FALSE(caption.intersects(bubble) || caption.intersects(asks)) << place.where;
            screenshot("guide_return_drop_caption");
        }
    }
    EXPECT_EQ(shownStep(), kReturnStep);
}

// Esc asks whether to leave the game, and the raiders wait while the player reads the question.
TEST_F(GuideTest, TheQuestionToLeaveTheGameHoldsTheShoreFight) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    walkToTheSlimes();
    ASSERT_FALSE(HasFatalFailure());
    tap(BattleHud::kAttack);
    stepSeconds(1);
    ASSERT_FALSE(entities().monsters.empty());

    const auto heard = [&] { return server().log().received<MSG_FIGHT_STATE_OPERATION>(role.id()); };
    const std::size_t heardBefore = heard().size();
    pressBack();
    EXPECT_THAT(texts(), testing::Contains("Leave Quelmarch?"));
    EXPECT_TRUE(game().isPaused());
    const LandMonster* raider = entities().monsters.getEntityByIndex(0);
    const engine::Point frozenAt = raider->getPosition();
    const int health = hero().getHp();
    stepSeconds(3);
    EXPECT_EQ(raider->getPosition(), frozenAt);
    EXPECT_EQ(hero().getHp(), health);
    screenshot("guide_leave_game");

    tap(DialogCommon::kLeftButton);
    ASSERT_TRUE(waitUntil([this] { return !game().isPaused(); }, 2));
    step(2);
    std::vector<FightOperation> operations;
    for (const auto& request : heard() | std::views::drop(heardBefore))
        operations.push_back(request.operation);
    EXPECT_THAT(operations, testing::ElementsAre(FightOperation::Pause, FightOperation::Resume));
    EXPECT_TRUE(fightUntil([&] { return raider->getPosition() != frozenAt; }));
}

namespace {

constexpr std::uint64_t kDayMilliseconds = 24 * 60 * 60 * 1000;

// UserGuide.xml as the game leaves it after a save point, `age` ago.
std::string savedProgress(std::uint64_t roleId, int stepId, std::uint64_t age) {
    return fmt::format(R"(<GuideRoot><roleid{} stepid="{}" skip="false" time="{}"/></GuideRoot>)", roleId, stepId,
                       TimeUtil::getSystemMilliSecond() - age);
}

} // namespace

TEST_F(GuideTest, ARestartAfterASavePointGoesOnInTownFromTheStepThatItNames) {
    devserver::Role& role = rookie();
    writableFolder().write("UserGuide.xml", savedProgress(role.id(), kBagStep, kDayMilliseconds));
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kCityScene)) << "the server sends a resumed hero to town";
    ASSERT_TRUE(waitForStep(kBagStep));
    EXPECT_TRUE(guide().isRunning());
    stepSeconds(2);
    tap(kBagSlot);
    ASSERT_TRUE(waitForStep(kBagOpenStep));
    tap(kBagClose);
    EXPECT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
}

TEST_F(GuideTest, ProgressSavedMoreThanThreeDaysAgoIsNotResumed) {
    devserver::Role& role = rookie();
    writableFolder().write("UserGuide.xml", savedProgress(role.id(), kBagOpenStep, 4 * kDayMilliseconds));
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kCityScene));
    settle();
    EXPECT_TRUE(guide().isSkipGuide());
    EXPECT_FALSE(isOpen(MODULE_GUIDE));
}

TEST_F(GuideTest, TheSkipButtonEndsTheGuideAndLaysOutTheFeaturesOfItsLevel) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    ASSERT_TRUE(waitForStep(kShipStep));
    EXPECT_EQ(window(MODULE_GUIDE).find(kSkipButton), nullptr) << "the battle HUD cannot answer a skip";
    playTheShore();
    ASSERT_TRUE(waitForStep(kNpcStep));
    EXPECT_FALSE(LogicModuleToggle::getSingleton()->isModuleOpened(MODULE_MALL));
    stepSeconds(2);
    tap(kSkipButton);
    settle();
    EXPECT_TRUE(guide().isSkipGuide());
    EXPECT_FALSE(isOpen(MODULE_GUIDE));
    EXPECT_TRUE(UserGuideXml::getInstance()->getIsSkip(role.id(), false));
    EXPECT_TRUE(LogicModuleToggle::getSingleton()->isModuleOpened(MODULE_MALL));
    EXPECT_TRUE(isShown(city::kMenuSwitch));
    screenshot("guide_skipped");
}

TEST_F(GuideTest, EndingTheGuideDuringTheShipShowLetsTheRaidersIn) {
    ASSERT_TRUE(enterGame(rookie()));
    ASSERT_TRUE(waitForStep(kShipStep));
    ASSERT_TRUE(LogicBattle::getSingleton()->isHolding());
    guide().skipGuide();
    EXPECT_FALSE(LogicBattle::getSingleton()->isHolding());
    EXPECT_TRUE(waitUntil([] { return entities().monsters.size() > 0; }));
    EXPECT_FALSE(LogicBattleAI::getSingleton()->aiPaused);
}

TEST_F(GuideTest, AHoleOverAButtonThatMovesTheGuideOnItselfMovesItOnlyOnce) {
    // A save point in town whose hole over the menu switch also notifies.
    addContent("csv/newbie_guide.csv", "1,1,GameCity,b4000000,2,0,^1|={866,546,84,84}|=1|=rb^,0,0,0,0,0,0\n"
                                       "2,0,GameCity,b4000000,2,0,^0|={0,0,10,10}|=4|=lt^,0,0,0,0,0,0\n"
                                       "3,0,GameCity,b4000000,2,0,0,0,0,0,0,0,0\n");
    devserver::Role& role = rookie();
    writableFolder().write("UserGuide.xml", savedProgress(role.id(), 1, kDayMilliseconds));
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForStep(1));
    stepSeconds(2);
    tap(city::kMenuSwitch);
    settle();
    EXPECT_EQ(shownStep(), 2);
}

TEST_F(GuideTest, AStoryThatEndsIntoTheNextStepsStoryKeepsTheWindowPlaying) {
    addContent("csv/newbie_guide.csv", "1,1,GameCity,0,1,100,0,0,0,0,0,0,0\n"
                                       "2,0,GameCity,0,1,101,0,0,0,0,0,0,0\n"
                                       "3,0,GameCity,b4000000,2,0,0,0,0,0,0,0,0\n");
    addContent("csv/theatre.csv", "100,0,6,1\n101,0,6,1\n");
    addContent("csv/performer.csv", "10000,100,0,0,%name,The sea is quiet now.\n"
                                    "10100,101,0,1,Elder Rowan,Then come inside and get warm.\n");
    devserver::Role& role = rookie();
    writableFolder().write("UserGuide.xml", savedProgress(role.id(), 1, kDayMilliseconds));
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_THEATER); }));
    stepSeconds(1);
    EXPECT_THAT(texts(window(MODULE_THEATER)), testing::Contains("The sea is quiet now."));
    tapAt({480, 320});
    settle();
    ASSERT_TRUE(isOpen(MODULE_THEATER)) << "the next step has started its story in the same window";
    EXPECT_THAT(texts(window(MODULE_THEATER)), testing::Contains("Then come inside and get warm."));
    tapAt({480, 320});
    EXPECT_TRUE(waitForStep(3));
    EXPECT_TRUE(waitUntil([this] { return !isOpen(MODULE_THEATER); }));
}

namespace {

// The hero's health and where every monster stands.
std::string fightAsLeft() {
    std::string state = fmt::format("hero {}", LogicHeroData::hero()->getHp());
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        state += fmt::format(", monster at ({:.0f}, {:.0f})", monster->getPositionX(), monster->getPositionY());
    }
    return state;
}

} // namespace

// A newcomer who reads slowly: each hint of the shore holds the fight until she does what it asks, and the fight goes
// on once she has.
TEST_F(GuideTest, TheShoreFightWaitsAtEachHintUntilThePlayerDoesWhatItAsks) {
    ASSERT_TRUE(enterGame(rookie()));
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    ASSERT_TRUE(waitUntil([] { return !entities().monsters.empty(); })) << "the slimes on the path";
    settle();
    std::string asLeft = fightAsLeft();
    stepSeconds(2 * 60);
    EXPECT_EQ(fightAsLeft(), asLeft) << "left alone at \"Drag the stick\"";
    EXPECT_EQ(shownStep(), kWalkStep);

    useKeys();
    m_keys->hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitForStep(kAttackStep));
    m_keys->releaseAll();
    settle();
    asLeft = fightAsLeft();
    stepSeconds(2 * 60);
    EXPECT_EQ(fightAsLeft(), asLeft) << "left alone at \"Tap to strike\"";
    expectTheStepOn(BattleHud::kAttack);

    tap(BattleHud::kAttack);
    const int health = LogicHeroData::hero()->getHp();
    EXPECT_TRUE(waitUntil([&] { return LogicHeroData::hero()->getHp() < health; }, 60)) << "the fight goes on";
}

// The strike hint lights the attack button: a slime brought behind it leaves it lit whole, not faded for the slime as
// it is in the fight, and once she has struck and the hint has gone it fades for the slime.
TEST_F(GuideTest, TheButtonThatAHintLightsStaysWholeWithASlimeBehindIt) {
    ASSERT_TRUE(enterGame(rookie()));
    walkToTheSlimes();
    ASSERT_FALSE(HasFatalFailure());
    settle();
    ASSERT_FALSE(entities().monsters.empty());
    LandMonster& slime = *entities().monsters.getEntityByIndex(0);
    const engine::Node& button = *view(BattleHud::kAttack)->getNode();
    const auto bringUnder = [&] {
        const engine::Node& layer = *slime.getParent();
        const engine::Point to = button.getWorldBoundingBox().center();
        const engine::Point delta =
            layer.convertToNodeSpace(to) - layer.convertToNodeSpace(screen_areas::shownArea(slime).center());
        slime.setGravity(false);
        slime.setPosition(slime.getPosition() + engine::Point(delta.x, 0));
        slime.setHeight(slime.getHeight() + delta.y);
    };
    bringUnder();
    stepSeconds(0.3f);
    ASSERT_TRUE(screen_areas::shownArea(slime).intersects(button.getWorldBoundingBox())) << "the slime is behind it";
    expectTheStepOn(BattleHud::kAttack);
    EXPECT_EQ(button.getGroupOpacity(), engine::kOpaque);

    tap(BattleHud::kAttack);
    ASSERT_TRUE(waitUntil([] { return !LogicGuide::getSingleton()->isBlockingInput(); }));
    bringUnder();
    stepSeconds(0.3f);
    EXPECT_LT(button.getGroupOpacity(), engine::kOpaque);
}

// In town as on the shore: a passer-by who strolls behind the control that a step lights leaves it whole, and it fades
// for him again once the guide is over.
TEST_F(GuideTest, TheTownsControlThatAStepLightsStaysWholeWithAPasserByBehindIt) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    playTheShore();
    ASSERT_TRUE(waitForStep(kNpcStep));
    ASSERT_TRUE(waitUntil([this] { return !isShown(city::kCover); }));
    const engine::Node& talk = *view(city::kNavigation)->getNode();
    LandPlayer* passerBy = nullptr;
    for (LandPlayer* player : entities().players) {
        if (player != &hero())
            passerBy = player;
    }
    ASSERT_TRUE(passerBy) << "the town's strollers are about";
    const auto bringBehind = [&] {
        const engine::Node& layer = *passerBy->getParent();
        const engine::Point to = talk.getWorldBoundingBox().center();
        const engine::Point delta =
            layer.convertToNodeSpace(to) - layer.convertToNodeSpace(screen_areas::shownArea(*passerBy).center());
        passerBy->setPosition(passerBy->getPosition() + delta);
    };
    bringBehind();
    stepSeconds(0.3f);
    ASSERT_TRUE(screen_areas::shownArea(*passerBy).intersects(talk.getWorldBoundingBox())) << "he is behind it";
    expectTheStepOn(city::kNavigation);
    EXPECT_EQ(talk.getGroupOpacity(), engine::kOpaque);

    guide().skipGuide();
    ASSERT_TRUE(waitUntil([] { return !LogicGuide::getSingleton()->isBlockingInput(); }));
    bringBehind();
    stepSeconds(0.3f);
    EXPECT_LT(talk.getGroupOpacity(), engine::kOpaque);
}

// A slow reader is not graded on her reading: while the ship's story or a hint holds the shore fight, the stage's clock
// on the server waits too.
TEST_F(GuideTest, TheStoryAndHintsThatHoldTheShoreFightAreLeftOutOfItsTime) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    const auto paused = [&] {
        const devserver::MapInstance* shore = devserver::Maps::instanceOf(role);
        return shore && shore->state<devserver::Fight>().pausedSince.has_value();
    };
    ASSERT_TRUE(waitForStep(kShipStep));
    stepSeconds(1);
    EXPECT_TRUE(paused()) << "at the ship's story";
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    settle();
    EXPECT_TRUE(paused()) << "at \"Drag the stick\"";
    stepSeconds(2 * 60);
    walkToTheSlimes();
    ASSERT_FALSE(HasFatalFailure());
    stepSeconds(0.5f);
    EXPECT_TRUE(paused()) << "at \"Tap to strike\"";
    stepSeconds(2 * 60);
    tap(BattleHud::kAttack);
    step(2);
    EXPECT_FALSE(paused()) << "once she has struck";
    ASSERT_TRUE(fightUntil([this] { return isOpen(MODULE_BATTLE_REZULT); }));
    const auto won = server().log().sent<MSG_SUCCESSED_IN_AREA>(role.id());
    ASSERT_EQ(won.size(), 1u);
    EXPECT_LT(won.front().clearSeconds, 2 * 60);
}

// The server ends a pause when the line goes. Back on a new line, the hint that still holds the fight pauses it again.
TEST_F(GuideTest, AHintThatHoldsTheFightAcrossAReconnectionPausesItAgain) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    const auto paused = [&] {
        const devserver::MapInstance* shore = devserver::Maps::instanceOf(role);
        return shore && shore->state<devserver::Fight>().pausedSince.has_value();
    };
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    ASSERT_TRUE(waitUntil(paused, 1));
    server().dropConnection(role);
    ASSERT_TRUE(waitUntil([this] { return hasDialog(); }, 5));
    EXPECT_FALSE(paused());
    tap(DialogCommon::kRightButton);
    EXPECT_TRUE(waitUntil(paused, 10)) << "the fight runs on the server behind \"Drag the stick\"";
    EXPECT_EQ(shownStep(), kWalkStep);
}

namespace {

// What a guide's prompt must leave in sight: the hero with her name, and the foes on the screen.
std::vector<std::pair<std::string, engine::Rect>> keptInSight() {
    const LandHero& hero = *LogicHeroData::hero();
    std::vector<std::pair<std::string, engine::Rect>> boxes = {{"the hero", screen_areas::shownArea(hero)}};
    if (const engine::Label* name = hero.getNameLabel()) {
        boxes.emplace_back("her name", name->getWorldBoundingBox());
    }
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (monster->isRunning() && monster->isVisible()) {
            boxes.emplace_back("a slime", screen_areas::shownArea(*monster));
        }
    }
    return boxes;
}

} // namespace

// She holds the stick on from "Drag the stick" to the hint to strike, as a player who has not yet read it does: the
// hints stand clear of her and the slimes, and the hint to strike comes with a slime before her, where her blow lands.
TEST_F(GuideTest, TheHintToStrikeComesWithASlimeInReachAndNoHintHidesTheFight) {
    ASSERT_TRUE(enterGame(rookie()));
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    settle();
    const auto expectThePromptClear = [this](std::string_view prompt) {
        const View* text = findText(prompt);
        ASSERT_NE(text, nullptr) << prompt;
        const engine::Rect bubble = dynamic_cast<const View*>(text->getParent())->getNode()->getWorldBoundingBox();
        for (const auto& [what, box] : keptInSight()) {
            EXPECT_FALSE(bubble.intersects(box))
                << "\"" << prompt << "\" covers " << what << " at x " << hero().getPositionX();
        }
    };
    useKeys();
    m_keys->hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitUntil([&] {
        if (shownStep() == kWalkStep) {
            expectThePromptClear("Drag the stick to walk along the path.");
        }
        return shownStep() == kAttackStep || HasFailure();
    }));
    ASSERT_FALSE(HasFailure());
    const float stoodAt = hero().getPositionX();
    stepSeconds(2);
    EXPECT_EQ(hero().getPositionX(), stoodAt) << "she walks on under the hint";
    expectThePromptClear("Something moves in the grass. Tap to strike!");
    screenshot("guide_attack_held_on");
    m_keys->releaseAll();

    std::vector<const LandMonster*> slimes;
    for (const LandMonster* slime : entities().monsters) {
        slimes.push_back(slime);
    }
    const auto ahead = [this](const LandMonster* slime) { return slime->getPositionX() - hero().getPositionX(); };
    ASSERT_TRUE(std::ranges::any_of(slimes, [&](const LandMonster* slime) { return ahead(slime) > 0; }));
    EXPECT_TRUE(std::ranges::none_of(slimes, [&](const LandMonster* slime) { return ahead(slime) < 0; }))
        << "a slime behind her";
    tap(BattleHud::kAttack);
    const auto struck = [&] {
        return std::ranges::any_of(slimes, [](const LandMonster* slime) { return slime->getHp() < slime->getMaxHp(); });
    };
    EXPECT_TRUE(waitUntil(struck, 1.5f)) << "her first blow misses";
}

// A key held from "Drag the stick" through the hint to strike: she stands while the hint is read, and once she has
// struck, the key that is still down walks her on, and a key pressed beside it steers her.
TEST_F(GuideTest, AKeyHeldThroughTheHintToStrikeWalksHerOnOnceSheHasStruck) {
    ASSERT_TRUE(enterGame(rookie()));
    walkToTheSlimesHoldingOn();
    ASSERT_FALSE(HasFatalFailure());
    const engine::Point stoodAt = hero().getPosition();
    stepSeconds(2);
    ASSERT_EQ(hero().getPositionX(), stoodAt.x) << "she walks on under the hint";
    tap(BattleHud::kAttack);
    EXPECT_TRUE(waitUntil([&] { return hero().getPositionX() > stoodAt.x + 40; }, 5)) << "the held key is dead";
    m_keys->hold(SDL_SCANCODE_W, true);
    EXPECT_TRUE(waitUntil([&] { return hero().getPositionY() > stoodAt.y + 10; }, 5)) << "the key beside it is dead";
    m_keys->releaseAll();
}

// A key held down from the ship's show on: it walks her as soon as "Drag the stick" lets the stick through.
TEST_F(GuideTest, AKeyHeldThroughTheShipShowWalksHerAtTheHintToWalk) {
    ASSERT_TRUE(enterGame(rookie()));
    ASSERT_TRUE(waitForStep(kShipStep));
    useKeys();
    m_keys->hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    const float stoodAt = hero().getPositionX();
    EXPECT_TRUE(waitUntil([&] { return hero().getPositionX() > stoodAt + 40; }, 3)) << "the held key is dead";
    m_keys->releaseAll();
}

namespace {

struct StickDrag {
    const char* name;
    engine::Point by; // from where the finger comes down, in window points with y up
    float seconds;
};

class GuideDragTest : public GuideTest, public testing::WithParamInterface<std::tuple<StickDrag, engine::Size>> {};

} // namespace

// A mouse or finger drags the stick, slowly or quickly, and not only straight ahead. The slimes wait where they are
// while she walks up to them; the hint to strike comes with a slime before her, where her blow lands, and none behind
// her or under the stick; and a finger that drags on under the hint does not walk her past them.
TEST_P(GuideDragTest, TheWalkToTheSlimesHoldsThemAndEndsWithOneInReach) {
    const auto& [drag, size] = GetParam();
    ASSERT_TRUE(enterGame(
        rookie(), {.width = static_cast<int>(size.width), .height = static_cast<int>(size.height), .ownSize = true}));
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    settle();
    std::vector<std::pair<const LandMonster*, engine::Point>> slimes;
    for (const LandMonster* slime : entities().monsters) {
        slimes.emplace_back(slime, slime->getPosition());
    }
    ASSERT_FALSE(slimes.empty());
    const auto expectTheSlimesWhereTheyWere = [&](std::string_view when) {
        for (const auto& [slime, at] : slimes) {
            EXPECT_EQ(slime->getPosition(), at) << "a slime moves " << when;
        }
    };
    const engine::Point down = centerOf(view(BattleHud::kJoystick));
    press(down);
    const int legs = std::max(1, static_cast<int>(drag.seconds / 0.1f));
    for (int leg = 1; leg <= legs && shownStep() == kWalkStep; ++leg) {
        moveTo(down + drag.by * (static_cast<float>(leg) / static_cast<float>(legs)), 0.1f);
    }
    ASSERT_TRUE(waitUntil([&] { return shownStep() != kWalkStep || HasFailure(); }, 10)) << "she never meets them";
    ASSERT_EQ(shownStep(), kAttackStep);
    expectTheSlimesWhereTheyWere("while she walks up");
    const engine::Point stoodAt = hero().getPosition();
    moveTo(down + engine::Point(drag.by.x, -drag.by.y), 1);
    stepSeconds(1);
    EXPECT_EQ(hero().getPosition(), stoodAt) << "the finger walks her on under the hint";
    expectTheSlimesWhereTheyWere("under the hint");
    EXPECT_EQ(hero().getHp(), hero().getMaxHp());

    const engine::Rect stick = view(BattleHud::kJoystick)->getNode()->getWorldBoundingBox();
    bool inReach = false;
    for (const auto& [slime, at] : slimes) {
        const float ahead = slime->getPositionX() - hero().getPositionX();
        EXPECT_GT(ahead, 0) << "a slime behind her";
        EXPECT_FALSE(screen_areas::shownArea(*slime).intersects(stick)) << "a slime under the stick";
        inReach |= ahead <= 150 && std::abs(slime->getPositionY() - hero().getPositionY()) <= 40;
    }
    EXPECT_TRUE(inReach) << "no slime where her blow lands";
    screenshot(fmt::format("guide_attack_after_a_drag_{}_{}", drag.name, size.width));
    release();
    tap(BattleHud::kAttack);
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::ranges::any_of(
                slimes, [](const auto& slime) { return slime.first->getHp() < slime.first->getMaxHp(); });
        },
        1.5f))
        << "her first blow misses";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, GuideDragTest,
    testing::Combine(testing::Values(StickDrag{"slowly", {60, 0}, 2}, StickDrag{"quickly", {60, 0}, 0.3f},
                                     StickDrag{"upwards", {40, 60}, 0.3f}, StickDrag{"downwards", {60, -60}, 0.5f}),
                     testing::Values(engine::Size(960, 640), engine::Size(1280, 720))),
    [](const auto& info) {
        return fmt::format("{}_{}", std::get<0>(info.param).name, static_cast<int>(std::get<1>(info.param).width));
    });

// Falling in the shore fight, she lets the offer to rise again run out, and finds the guide again in town.
TEST_F(GuideTest, AFallInTheShoreFightGoesOnWithTheGuideInTown) {
    ASSERT_TRUE(enterGame(rookie()));
    walkToTheSlimes();
    ASSERT_FALSE(HasFatalFailure());
    tap(BattleHud::kAttack);
    ASSERT_TRUE(waitUntil([] { return LogicHeroData::hero()->getHp() <= 0; }, 10 * 60)) << "the raiders win";
    screenshot("guide_fallen");
    ASSERT_TRUE(waitUntil([] { return LogicMap::getSingleton()->isInCity(); }, 60)) << "the offer ran out";
    ASSERT_TRUE(waitForScene(kCityScene));
    ASSERT_TRUE(waitForStep(kNpcStep));
    // The town fades in from black, and its name slides past.
    stepSeconds(2);
    expectTheStepOn(city::kNavigation);
    screenshot("guide_after_fall");
    playTheTown();
}
