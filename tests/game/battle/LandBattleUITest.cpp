/*
 * Plays fights through a client and a development server that run together in the test, and checks
 * what the battle screen shows. A test enters a stage, changes health or spawns enemies on the
 * server's side, lets frames pass so that messages cross, then reads views, toasts and the
 * requests the client sent. Health and diamonds read from player() are the server's, those from
 * hero() the client's, so several tests compare the two. Fights that need exact numbers begin with
 * the monsters' AI paused. A second fixture, built on the first, carries a held key through a
 * screen change and runs once for each key and way in.
 */
#include "app/ui/custom/BossProgress.h"
#include "app/ui/custom/ColdDownView.h"
#include "app/ui/custom/SlicesView.h"
#include "data/TableSet.h"
#include "engine/io/FileSystem.h"
#include "engine/text/Label.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/DialogCommon.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "landbattle/entity/LandTrap.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/StageTest.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <gmock/gmock.h>

namespace {

using namespace BattleHud;
using testing::Contains;
using testing::HasSubstr;

constexpr int kVaultStage = 20071; // fighting automatically needs VIP or level 16
// The test of the five bars looks this enemy's row up by the literal 2032, so the two have to
// change together.
constexpr int kBossId = 2032;
constexpr int kLesserBossId = 2002;
constexpr int kShrineStage = 20061;            // ruins on both screens, each with a burner
constexpr engine::Point kTrapPlace{1050, 60};  // of the sample stages' spikes and burners
constexpr engine::Point kBossPlace{1400, 120}; // where the sample stages' chiefs appear

// Helpers for a fight whose numbers are set by hand. Each of them lets some frames pass before it
// returns, so a test can read the screen straight after the call.
class LandBattleUITest : public StageTest {
protected:
    // Pauses the AI once the stage is entered, so that no monster's blow disturbs the health a
    // test sets. The pause holds a burner's timer too, while spikes still spring; a test that
    // needs the timer must lift the pause itself.
    void enterStillFight(devserver::Role& role, int areaId) {
        enterStage(role, areaId);
        LogicBattleAI::getSingleton()->aiPaused = true;
        stepSeconds(1.2f);
    }
    // With the maximum fixed at 1000, a percent is ten points: setHealth(29) leaves 290. The
    // values are set on the server's role, and the three frames let them reach the client's hero
    // and the screen.
    void setHealth(int percent) {
        player().set({{kAttrMaxHp, 1000}, {kAttrHp, percent * 10}});
        step(3);
    }
    void drink() {
        tapAt(centerOf(view(kPotion)));
        stepSeconds(0.2f);
    }
    // Puts one enemy into the server's fight and waits until the client has it as well. The
    // reference points into the fight's own state, so it is good only while that fight keeps the
    // fighter. The server must accept the spawn: with no id returned, ids.at(0) throws.
    devserver::Fighter& spawn(int enemyId, engine::Point place = {700, 120}) {
        const devserver::MonsterSpawn spawns[] = {{enemyId, static_cast<int>(place.x), static_cast<int>(place.y)}};
        const auto ids = server().feature<devserver::Referee>().spawnMonsters(battlefield(), spawns);
        stepSeconds(0.6f);
        return *battlefield().state<devserver::Fight>().find(ids.at(0));
    }
};

TEST_F(LandBattleUITest, TheComboTurnsLargeAtAHundredAndEndsAfterTwoSeconds) {
    enterStillFight(veteran(), kFirstStage);
    for (int hit = 0; hit < 99; ++hit) {
        LogicArea::getSingleton()->addCaromNum();
    }
    // Just short of the two seconds, so the count of 99 still stands.
    stepSeconds(1.8f);
    EXPECT_TRUE(isShown(kComboSmall));
    EXPECT_EQ(textOf(kComboSmall), "99");
    // The hundredth hit starts the two seconds afresh. When the large label is read, 2.1 seconds
    // have gone since the 99th hit but 0.3 since this one; the 1.9 that follow make 2.2, and the
    // label is gone.
    LogicArea::getSingleton()->addCaromNum();
    stepSeconds(0.3f);
    EXPECT_FALSE(isShown(kComboSmall));
    EXPECT_EQ(textOf(kComboLarge), "100");
    screenshot("battle_hud");
    stepSeconds(1.9f);
    EXPECT_FALSE(isShown(kComboLarge));
}

TEST_F(LandBattleUITest, ALineLongerThanTheTickerRunsToItsEnd) {
    enterStillFight(veteran(), kFirstStage);
    const std::string news =
        "The gates of the northern keep stand open, and the warlord's banners are seen on the road";
    LogicChat::getSingleton()->addChatMsgInSysChannel(news);
    ASSERT_TRUE(waitUntil([&] { return findText(news) != nullptr; }, 6));
    const View* ticker = view(kChatTicker);
    // The right edge, from the centre and half the width. Text and ticker are measured the same
    // way, so their edges can be compared.
    const auto rightOf = [](const View* each) { return centerOf(each).x + each->getWidth() / 2; };
    stepSeconds(0.8f);
    EXPECT_GT(rightOf(findText(news)), rightOf(ticker) + 50) << "it does not fit";
    EXPECT_TRUE(waitUntil([&] { return rightOf(findText(news)) <= rightOf(ticker) + 1; }, 8));
    stepSeconds(0.4f);
    // The label is looked up by its text each time, not kept, and might be gone after the wait;
    // the check comes before the result is used. The next line then tells a text resting at its
    // end from one that scrolls on out of the ticker.
    ASSERT_TRUE(findText(news));
    EXPECT_GT(rightOf(findText(news)), rightOf(ticker) - 20) << "it rests at its end";
    screenshot("battle_ticker");
}

TEST_F(LandBattleUITest, TheFirstPotionIsFreeAndTheNextIsPaid) {
    enterStillFight(veteran(), kFirstStage);
    const auto diamonds = player().get(kAttrDiamonds);
    // At full health the tap must send nothing, or it would use up the free potion that the steps
    // below count on.
    drink();
    EXPECT_TRUE(requests<MSG_TAKE_DRUG_IN_AREA>().empty()) << "at full health";

    // The two sides of the warning's limit: 300 of 1000 does not raise it, 290 does.
    setHealth(30);
    EXPECT_FALSE(isShown(kLowHealth));
    setHealth(29);
    EXPECT_TRUE(isShown(kLowHealth));
    screenshot("battle_low_health");
    drink();
    // The potion gives 500: 290 becomes 790, which also clears the warning. The diamonds are
    // untouched, and the button now shows the price of the next one.
    EXPECT_EQ(hero().getHp(), 790);
    EXPECT_FALSE(isShown(kLowHealth));
    EXPECT_EQ(player().get(kAttrDiamonds), diamonds);
    EXPECT_EQ(textOf(kPotionPrice), "5");

    // Taps again and again until a potion takes effect. One is enough, since 790 and 500 more is
    // capped at 1000, and the loop ends there; so exactly one price of 5 is paid and the label
    // goes on to 10.
    waitUntil([&] {
        drink();
        return hero().getHp() == 1000;
    });
    EXPECT_EQ(player().get(kAttrDiamonds), diamonds - 5);
    EXPECT_EQ(textOf(kPotionPrice), "10");
    EXPECT_THAT(toasts(), Contains("The potion cost 5 diamonds."));
}

// As the README's keys table says.
TEST_F(LandBattleUITest, TheOKeyDrinksAPotionPaidInDiamondsOnceTheFreeOnesAreGone) {
    enterStillFight(veteran(), kFirstStage);
    const auto diamonds = player().get(kAttrDiamonds);
    KeyboardHero keys;
    // The key stays down for two frames so that the press is seen, then comes up, so that the next
    // call is a new press and not the same one held on.
    const auto pressO = [&] {
        keys.hold(SDL_SCANCODE_O, true);
        step(2);
        keys.hold(SDL_SCANCODE_O, false);
        stepSeconds(0.2f);
    };
    setHealth(20);
    pressO();
    EXPECT_GT(hero().getHp(), 200);
    EXPECT_EQ(requests<MSG_TAKE_DRUG_IN_AREA>().size(), 1u);
    EXPECT_EQ(player().get(kAttrDiamonds), diamonds) << "the first is free";

    // Health is lowered again because a potion is not drunk at full health. The requests are
    // counted from the start of the test, so the second potion brings the count to 2, and the
    // presses stop there before a third could be paid for.
    setHealth(20);
    waitUntil([&] {
        pressO();
        return requests<MSG_TAKE_DRUG_IN_AREA>().size() == 2;
    });
    EXPECT_EQ(player().get(kAttrDiamonds), diamonds - 5);
}

TEST_F(LandBattleUITest, AFallenHeroIsOfferedRevival) {
    enterStillFight(veteran(), kFirstStage);
    // A blow of her whole health fells her. The dialog is then expected between 1.3 and 1.6
    // seconds after it, not at once.
    hurtHero(hero().getMaxHp());
    stepSeconds(1.3f);
    EXPECT_FALSE(hasDialog());
    stepSeconds(0.3f);
    screenshot("battle_revive");
    tap(DialogCommon::kRightButton);
    waitUntil([] { return !hero().isDead(); });
    EXPECT_THAT(toasts(), Contains("You are back on your feet."));
    EXPECT_EQ(hero().getHp(), hero().getMaxHp());
}

// J held down while a chief and his goblins beat on the hero: each time a blow staggers or floors her and she stands
// again, the key that is still down strikes on.
TEST_F(LandBattleUITest, AHeldStrikeKeyStrikesOnThroughTheBlowsSheTakes) {
    enterStage(newHero(), kFirstStage);
    // Health enough to outlast twenty seconds of blows; a fallen hero would stand no more and
    // strike no more.
    player().set({{kAttrMaxHp, 1'000'000}, {kAttrHp, 1'000'000}});
    spawn(kBossId, hero().getPosition() + engine::Point(120, 0));
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_J, true);
    int blowsTaken = 0;
    float standing = 0;
    float longestStand = 0;
    for (int frame = 0; frame < 20 / kFrameSeconds; ++frame) {
        const bool wasReeling =
            hero().isInFixState(EntityStateType::Stiff) || hero().isInFixState(EntityStateType::Fly);
        step();
        const bool reels = hero().isInFixState(EntityStateType::Stiff) || hero().isInFixState(EntityStateType::Fly);
        // Counts the frame in which she begins to reel, not each frame of it. Going straight from
        // staggered to floored is one blow here, since she was reeling already.
        blowsTaken += reels && !wasReeling ? 1 : 0;
        // The time she has stood idle without a break; any other state sets it back to zero. The
        // longest such stretch is what shows a held key that has stopped working.
        standing = hero().isInFixState(EntityStateType::Idle) ? standing + kFrameSeconds : 0;
        longestStand = std::max(longestStand, standing);
    }
    // Let go before the checks, because a failed ASSERT_GT leaves the test at once. That check
    // also keeps the next from passing merely because no blow ever landed.
    keys.releaseAll();
    ASSERT_GT(blowsTaken, 0) << "nothing struck her";
    EXPECT_LT(longestStand, 0.5f) << "the held key stopped striking, after " << blowsTaken << " blows taken";
}

// J pressed as the portal takes her and held: on the next screen the key that is still down strikes.
TEST_F(LandBattleUITest, AStrikeKeyHeldThroughThePortalStrikesOnTheNextScreen) {
    enterStage(veteran(), kFirstStage);
    killWave();
    killWave();
    ASSERT_TRUE(waitUntil([&] { return !entities().portals.empty(); }));
    const int screenId = LogicMap::getSingleton()->getScreenId();
    // Set down 120 short of the portal, so that she walks into it and the change of screen comes
    // from her own steps. Walking goes on in tenths of a second until the screen's id differs.
    hero().setPosition(entities().portals.getEntityByIndex(0)->getPosition() + engine::Point(-120, 20));
    ASSERT_TRUE(waitUntil(
        [&] {
            walk({1, 0}, 0.1f);
            return LogicMap::getSingleton()->getScreenId() != screenId;
        },
        5));
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_J, true);
    waitForFight();
    // Counted once the new screen's fight is there, so that strikes from the screen before cannot
    // pass for new ones.
    const std::size_t before = requests<MSG_USE_SKILL>().size();
    EXPECT_TRUE(waitUntil([&] { return requests<MSG_USE_SKILL>().size() > before; }, 2)) << "the held key is dead";
    keys.releaseAll();
}

TEST_F(LandBattleUITest, ALesserBossTakesTheBarOnlyWhenItIsHurt) {
    enterStillFight(veteran(), kFirstStage);
    spawn(kBossId);
    EXPECT_TRUE(view<SlicesView>(kBossWarning)->isPlaying());
    screenshot("battle_boss_warning");
    const std::string fullBars = textOf(kBossBarCount);
    devserver::Fighter& lesser = spawn(kLesserBossId);
    EXPECT_EQ(textOf(kBossBarCount), fullBars);
    // Half its health leaves the lesser boss alive. The bar's text must change on the hurt alone,
    // having stayed the same when it appeared.
    hurt(lesser, lesser.attributes().hp / 2);
    EXPECT_NE(textOf(kBossBarCount), fullBars);
}

TEST_F(LandBattleUITest, TheBossWarningCoversNeitherANameNorTheBossBar) {
    enterStillFight(veteran(), kFirstStage);
    spawn(kBossId, kBossPlace);
    stepSeconds(0.8f); // slid in
    const auto* banner = view<SlicesView>(kBossWarning);
    ASSERT_TRUE(banner->isPlaying());
    const engine::Rect warning = screen_areas::bannerArea(*banner);
    ASSERT_FALSE(warning.isEmpty());
    EXPECT_FALSE(warning.intersects(view(kBossPanel)->getNode()->getWorldBoundingBox()));
    const auto names = screen_areas::entityNames();
    // Proves that names were found at all, the chief's among them; over an empty list the loop
    // below would check nothing.
    EXPECT_THAT(names, Contains(testing::Key("Warlord Grask")));
    for (const auto& [name, box] : names) {
        EXPECT_FALSE(box.intersects(warning)) << name;
    }
    screenshot("battle_boss_warning_names");
}

TEST_F(LandBattleUITest, AFiveBarBossCountsItsBarsDown) {
    std::string display = engine::readFile("content/csv/res_enemy.csv").value();
    // The line break before the id and the comma after it match a whole id at the start of a row,
    // not digits inside another number. Adding 1 steps past the line break to the row's first
    // character.
    const std::size_t row = display.find("\n2032,") + 1;
    std::vector<std::string> columns;
    StringUtil::split(display.substr(row, display.find('\n', row) - row), ",", columns);
    columns.at(22) = "5"; // its count of bars
    // The changed row goes in front of the whole unchanged table, so the id is there twice; the
    // counts expected below rest on the row in front being the one used.
    addContent("csv/res_enemy.csv", fmt::format("{}\n", fmt::join(columns, ",")) + display);

    enterStillFight(veteran(), kFirstStage);
    devserver::Fighter& boss = spawn(kBossId);
    const int fifth = static_cast<int>(boss.attributes().maxHp / 5);
    // Half a bar off first keeps every later reading in the middle of a bar, away from rounding at
    // its edges. With 1000 health a bar is 200: 900 is left, then 700, 500, 300 and 100, which
    // read X5, X4, X3, X2 and X1, and the boss never falls.
    hurt(boss, fifth / 2); // into the middle of its first bar
    std::vector<std::string> counts{textOf(kBossBarCount)};
    for (int bar = 0; bar < 4; ++bar) {
        hurt(boss, fifth);
        stepSeconds(1); // the bar drains at its own pace
        counts.push_back(textOf(kBossBarCount));
    }
    screenshot("battle_boss_last_bar");
    EXPECT_THAT(counts, testing::ElementsAre("X5", "X4", "X3", "X2", "X1"));
}

TEST_F(LandBattleUITest, TheCavesSpikesSpringUnderTheHeroAndTheServerTakesATenth) {
    enterStillFight(veteran(), kTimedStage);
    setHealth(100);
    ASSERT_EQ(entities().traps.size(), 1u);
    // The id is kept now because the spikes leave the list once sprung, and the report has to be
    // matched to them afterwards.
    const std::uint64_t spikes = entities().traps.getEntityByIndex(0)->getObjectId();

    // Standing 160 to the left sets nothing off, which shows that it is her walking onto the
    // spikes that does.
    hero().setPosition(kTrapPlace - engine::Point(160, 0));
    stepSeconds(0.5f);
    EXPECT_THAT(requests<MSG_TRAP_TRIGGER>(), testing::IsEmpty());
    walk({1, 0}, 0.6f);
    waitUntil([&] { return entities().traps.empty(); }, 2);
    screenshot("battle_trap_spikes");
    const auto reports = requests<MSG_TRAP_TRIGGER>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].objectId, spikes);
    EXPECT_EQ(player().get(kAttrHp), 900);
    EXPECT_EQ(hero().getHp(), 900);

    walk({-1, 0}, 0.6f);
    walk({1, 0}, 0.6f);
    EXPECT_EQ(requests<MSG_TRAP_TRIGGER>().size(), 1u) << "spent";
}

TEST_F(LandBattleUITest, TheShrinesBurnerGoesOffOnItsTimerWhileTheHeroStandsInIt) {
    enterStillFight(veteran(), kShrineStage);
    player().set({{kAttrMaxHp, 1000}, {kAttrHp, 1000}, {kAttrMaxMp, 200}, {kAttrMp, 200}});
    hero().setPosition(kTrapPlace);
    // Behind a hint or a story its timer waits, as the monsters do.
    stepSeconds(6);
    EXPECT_EQ(requests<MSG_TRAP_TRIGGER>().size(), 0u) << "it burned her while the fight was held";
    EXPECT_EQ(player().get(kAttrHp), 1000);
    // The monsters stand still of themselves from here on, and the fight runs.
    for (LandMonster* monster : entities().monsters) {
        monster->setController(nullptr);
    }
    LogicBattleAI::getSingleton()->aiPaused = false;
    step(3);
    waitUntil([&] { return requests<MSG_TRAP_TRIGGER>().size() == 1; }, 4);
    stepSeconds(0.3f);
    screenshot("battle_trap_burner");
    EXPECT_EQ(player().get(kAttrHp), 920);
    EXPECT_LT(player().get(kAttrMp), 200); // less 10, and what has come back since
    EXPECT_EQ(hero().getHp(), 920);
    // Mana comes back a point at a time on each side, on clocks of their own.
    EXPECT_NEAR(hero().getMp(), player().get(kAttrMp), 1);
    EXPECT_EQ(entities().traps.size(), 1u) << "a burner stays";

    hero().setPosition(kTrapPlace);
    waitUntil([&] { return requests<MSG_TRAP_TRIGGER>().size() == 2; }, 4);
    stepSeconds(0.3f);
    // The share is taken from the health she has now, not from the maximum: 1000 loses 80 and
    // leaves 920, then 8 % of 920 is 73.6, of which 73 is taken, leaving 847.
    EXPECT_EQ(player().get(kAttrHp), 847) << "8 % of what was left";

    hero().setPosition(kTrapPlace - engine::Point(400, 0));
    stepSeconds(3.5f);
    EXPECT_EQ(requests<MSG_TRAP_TRIGGER>().size(), 2u) << "it burns only who stands in it";
}

TEST_F(LandBattleUITest, TheNamesOfABossesDropsCanAllBeReadAndItsOwnGoesWithIt) {
    enterStillFight(veteran(), kFirstStage);
    hero().setPosition({300, 120});
    devserver::Fighter& boss = spawn(kBossId);
    // This reference keeps the figure alive after the fight lets go of it, so its name and its own
    // bar can still be examined once the boss is dead.
    const engine::RefPtr<LandMonster> figure = entities().getMonster(boss.id);
    ASSERT_TRUE(figure && figure->getNameLabel());
    hurt(boss, boss.attributes().hp / 2);
    stepSeconds(0.5f);
    // The health is read afresh here, so this blow is exactly what the first one left and kills
    // the boss.
    hurt(boss, boss.attributes().hp);
    waitUntil([] { return entities().items.size() >= 4; }, 3);
    stepSeconds(1.5f); // on the ground
    screenshot("battle_drops");
    EXPECT_FALSE(figure->getNameLabel()->isVisible()) << "a name over the corpse";
    EXPECT_FALSE(figure->getProgress());
    EXPECT_EQ(textOf(kBossBarCount), "X1");
    // The target falls to zero at once while the bar shown drains towards it; hence the shown
    // progress and the panel's hiding are checked three seconds later.
    EXPECT_EQ(view<BossProgress>(kBossBar)->getTargetProgress(), 0) << "the boss bar still holds health";
    EXPECT_FALSE(view<SlicesView>(kBossWarning)->isPlaying()) << "the boss draws near no more";
    stepSeconds(3);
    EXPECT_EQ(view<BossProgress>(kBossBar)->getProgress(), 0) << "the boss bar has not drained";
    EXPECT_FALSE(isShown(kBossPanel)) << "the bar of a fallen boss stays";
    std::vector<engine::Rect> names;
    for (int index = 0; index < entities().items.size(); ++index) {
        const engine::Label* name = entities().items.getEntityByIndex(index)->getNameLabel();
        ASSERT_TRUE(name && name->isVisible());
        const engine::Rect box = name->getWorldBoundingBox();
        // Each name is held against those before it, which covers every pair once: four drops make
        // six comparisons.
        for (const engine::Rect& other : names) {
            EXPECT_TRUE(box.intersection(other).isEmpty()) << name->getText();
        }
        names.push_back(box);
    }
}

TEST_F(LandBattleUITest, ACompanionsFaceTurnsGreyAsHeFalls) {
    auto companion = ScriptedClient::newPlayer(server(), "Wren");
    standAtPortal(veteran());
    stages().begin({&veteran(), &companion.role()}, *server().tables().findRow<CDatasetAreaData>(kFirstStage));
    // The companion has no client of its own to load the map, so the test reports it for him. It
    // comes after begin(), when his role's position is read for the map to name.
    companion.send(MSG_LOAD_MAP_FINISH{.mapId = companion.role().position.mapId});
    waitForFight();
    // One point leaves him standing: his face is shown and the grey one, five ids further on, is
    // not. The huge blow below is sure to fell him.
    hurt(*devserver::Referee::fighterOf(companion.role()), 1);
    EXPECT_TRUE(isShown(kFirstTeammate));
    EXPECT_FALSE(isShown(kFirstTeammate + 5));
    EXPECT_FALSE(isShown(kSecondTeammate));
    hurt(*devserver::Referee::fighterOf(companion.role()), 1'000'000);
    EXPECT_TRUE(isShown(kFirstTeammate + 5));
}

TEST_F(LandBattleUITest, FightingAutomaticallyClearsAScreenAndGoesOnInTheNext) {
    enterStage(newHero(), kFirstStage);
    stepSeconds(1);
    tap(kAutoFight);
    stepSeconds(3);
    screenshot("battle_auto_fight");
    waitUntil([&] { return isOpen(MODULE_EFFCET_GAMEWIN); }, 240);
    EXPECT_FALSE(LogicBattleAI::getSingleton()->autoBattle);
}

TEST_F(LandBattleUITest, FightingAutomaticallyIsRefusedBelowItsLevel) {
    devserver::Role& role = newHero();
    // One level short of the 16 that the refusal names.
    role.set(kAttrLevel, 15);
    // 20071 less 10 is 20061, the stage before this one in the numbering, marked as passed before
    // the vault is entered.
    devserver::Stages::markPassed(role, kVaultStage - 10);
    enterStillFight(role, kVaultStage);
    tap(kAutoFight);
    EXPECT_THAT(toasts(), Contains(HasSubstr("VIP or level 16")));
    EXPECT_FALSE(LogicBattleAI::getSingleton()->autoBattle);
}

} // namespace

namespace {

// A key pressed before a screen change and held on through it, the loading screen between: the new screen's stick and
// strike button are not the ones that its finger came down on.
struct HeldKey {
    // Becomes the end of the test's name, so only letters, digits and underscores will do.
    const char* name;
    SDL_Scancode key;
    bool fromTown; // into the first screen of the fight, or through the portal to the next
};

// Brings a key held on the old screen into a fight on the new one, by either way in, and lets it
// go after the test even if a check failed midway.
class HeldKeyTest : public LandBattleUITest, public testing::WithParamInterface<HeldKey> {
protected:
    // Held for a second before the screen changes, and on until the new one's fight is there.
    void holdIntoTheFight() {
        if (GetParam().fromTown) {
            standAtPortal(veteran());
        } else {
            enterStage(veteran(), kFirstStage);
            killWave();
            killWave();
            // A failed ASSERT in this helper leaves the helper, not the test that called it. The
            // keys are then not yet made, which is why TearDown asks whether they exist.
            ASSERT_TRUE(waitUntil([&] { return !entities().portals.empty(); }));
        }
        keys.emplace();
        keys->hold(GetParam().key, true);
        stepSeconds(1);
        // Taken after the second of holding, so a cast that the press made on the old screen is
        // already in it; whatever is added later was cast after the change.
        castsBefore = requests<MSG_USE_SKILL>().size();
        if (GetParam().fromTown) {
            ASSERT_EQ(stages().enter(player(), kFirstStage), kResultOk);
        } else {
            // As the portal asks once she stands in it, or as a captain takes his team on.
            ASSERT_TRUE(LogicMap::getSingleton()->doTransmit(entities().portals.getEntityByIndex(0)->getPortalId()));
        }
        waitForFight();
    }

    void TearDown() override {
        if (keys) {
            keys->releaseAll();
        }
        LandBattleUITest::TearDown();
    }

    std::optional<KeyboardHero> keys; // once the window is there, since it places the keys' fingers
    std::size_t castsBefore = 0;      // as the screen changes

    // Counts one skill's casts since the test began, so strikes and other skills do not blur the
    // result.
    std::size_t castsOf(int skillId) {
        return static_cast<std::size_t>(std::ranges::count_if(
            requests<MSG_USE_SKILL>(), [skillId](const MSG_USE_SKILL& cast) { return cast.skillId == skillId; }));
    }
};

// Held on, the strike key strikes and the direction walks, as they would if pressed now.
TEST_P(HeldKeyTest, AKeyHeldThroughAScreenChangeActsOnTheNewScreen) {
    holdIntoTheFight();
    // Both starting values are taken once the fight is there, so neither a strike nor a step from
    // the old screen counts as a sign of life.
    const std::size_t casts = requests<MSG_USE_SKILL>().size();
    const float setOff = hero().getPositionX();
    stepSeconds(1.5f);
    if (GetParam().key == SDL_SCANCODE_J) {
        EXPECT_GT(requests<MSG_USE_SKILL>().size(), casts) << "the held key is dead";
    } else {
        EXPECT_GT(hero().getPositionX() - setOff, 100) << "she stands";
    }
}

INSTANTIATE_TEST_SUITE_P(StrikeAndWalk, HeldKeyTest,
                         testing::Values(HeldKey{"StrikeThroughThePortal", SDL_SCANCODE_J, false},
                                         HeldKey{"StrikeFromTown", SDL_SCANCODE_J, true},
                                         HeldKey{"WalkThroughThePortal", SDL_SCANCODE_D, false},
                                         HeldKey{"WalkFromTown", SDL_SCANCODE_D, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A skill casts once for each press, and the press was made on the screen before: held on, it casts nothing here, and
// pressed again it casts at once.
using HeldSkillKeyTest = HeldKeyTest;

TEST_P(HeldSkillKeyTest, ASkillKeyHeldThroughAScreenChangeCastsOnlyWhenPressedAgain) {
    holdIntoTheFight();
    const int skill = LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot1);
    ASSERT_NE(skill, 0);
    stepSeconds(1.5f);
    const std::size_t casts = castsOf(skill);
    EXPECT_EQ(requests<MSG_USE_SKILL>().size(), castsBefore) << "cast on the new screen by the press before";
    // The press on the old screen may have left the skill cooling down. Pressing again before it
    // is ready would cast nothing and look like a dead key.
    ASSERT_TRUE(waitUntil([&] { return view<ColdDownView>(kSkill1)->isReady(); }, 30));
    keys->hold(SDL_SCANCODE_K, false);
    // Two frames with the key up, so that the release is noticed and what follows is a new press.
    // Held for 0.3 seconds, it must add exactly one cast.
    step(2);
    keys->hold(SDL_SCANCODE_K, true);
    stepSeconds(0.3f);
    EXPECT_EQ(castsOf(skill), casts + 1);
}

INSTANTIATE_TEST_SUITE_P(Skill, HeldSkillKeyTest,
                         testing::Values(HeldKey{"ThroughThePortal", SDL_SCANCODE_K, false},
                                         HeldKey{"FromTown", SDL_SCANCODE_K, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
