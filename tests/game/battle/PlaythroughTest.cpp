/*
 * Plays the first stage from the town's portal to the result and back to the city, once for each
 * playable career. The hero moves and strikes by held keys alone, while windows are worked by
 * taps. One helper decides the keys for a single frame, and another repeats it until a condition
 * holds. Both act through m_keys, which the test must create before the first walk.
 */
#include "game/arealist/ArealistView.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/DialogCommon.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/StageTest.h"

#include <SDL_scancode.h>
#include <gmock/gmock.h>

#include <string>

namespace {

enum ViewId { kAreas = 1000, kEnter = 2, kSettlement = 20, kReturn = 3, kThirdStar = 10008 };

// A portal takes the hero from its foot inwards, so a player aims a little past its foot.
constexpr engine::Point kIntoPortal{0, 20};

// Plays as a plain player would, with nothing but the desktop's keys.
class PlaythroughTest : public StageTest, public testing::WithParamInterface<EDT_CAREER> {
protected:
    // The nearest foe comes first and the exit portal second; with neither, the keys are let go.
    // walkTowards tells whether the hero may strike, and J is held just for those frames. Because
    // && stops early, m_strikeFrames counts striking frames alone, so K goes down on the 100th,
    // 200th and so on, and up again on the next call.
    void playOneFrame() {
        if (const LandMonster* foe = KeyboardHero::nearestFoe()) {
            const bool strike = m_keys->walkTowards(foe->getPosition(), 130);
            m_keys->hold(SDL_SCANCODE_J, strike);
            m_keys->hold(SDL_SCANCODE_K, strike && ++m_strikeFrames % 100 == 0);
        } else if (const LandTransmit* exit = entities().portals.getEntityByIndex(0)) {
            // J may still be held from the last frame of the fight, so it is let go before the
            // walk to the portal.
            m_keys->hold(SDL_SCANCODE_J, false);
            m_keys->walkTowards(exit->getPosition() + kIntoPortal, 0);
        } else {
            m_keys->releaseAll();
        }
    }

    // The frame is played inside the condition, so the keys are set anew at each poll before done
    // is asked.
    void playUntil(const std::function<bool()>& done) {
        waitUntil(
            [&] {
                playOneFrame();
                return done();
            },
            120);
    }

    ArealistView& walkIntoPortal() {
        m_keys->hold(SDL_SCANCODE_D, true);
        waitUntil([&] { return isOpen(MODULE_AREA); });
        m_keys->releaseAll();
        ArealistView& list = *view<ArealistView>(kAreas);
        waitUntil([&] { return list.isSettled(); });
        return list;
    }

    std::optional<KeyboardHero> m_keys;
    int m_strikeFrames = 0;
};

TEST_P(PlaythroughTest, ANewHeroPicksTheFirstStageAndWinsItAtTheKeyboard) {
    const std::string career = std::to_string(GetParam());
    standAtPortal(newHero("Rookie", GetParam()));
    m_keys.emplace();
    tap(walkIntoPortal().getNodeView(0));
    tap(kEnter);
    waitForFight();

    // The foes come in from off the screen one by one, so a long combo is a matter of luck.
    playUntil([&] {
        // Leaving the first scene also ends the wait, as a combo of three may not come. The
        // counter is read only while shown, since std::stoi throws on text without a number.
        return !LogicMap::getSingleton()->isFirstScene() ||
               (isShown(BattleHud::kComboSmall) && std::stoi(textOf(BattleHud::kComboSmall)) >= 3);
    });
    screenshot("stage_fight_" + career);
    playUntil([] { return !LogicMap::getSingleton()->isFirstScene(); });
    m_keys->releaseAll();
    waitForFight();
    playUntil([&] {
        return isShown(BattleHud::kBossPanel) && KeyboardHero::nearestFoe()->isBoss() &&
               KeyboardHero::nearestFoe()->getHp() < 1200;
    });
    screenshot("stage_boss_" + career);
    playUntil([&] { return isOpen(MODULE_EFFCET_GAMEWIN); });
    m_keys->releaseAll();
    EXPECT_EQ(LogicArea::getSingleton()->passStars, 3);

    waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); });
    stepSeconds(1);
    tap(kSettlement);
    tap(kSettlement);
    tap(kReturn);
    if (dialog().find(DialogCommon::kRightButton)) {
        tap(DialogCommon::kRightButton);
    }
    waitForScene(kCityScene);
    EXPECT_EQ(LogicHeroData::getSingleton()->getLevel(), 3);

    LogicMap::getSingleton()->doTransmit(kStagePortal);
    ArealistView& list = *view<ArealistView>(kAreas);
    waitUntil([&] { return list.isSettled(); });
    // This must stop the test on a shorter list, as index 1 is read below.
    ASSERT_EQ(list.getList().size(), 2u);
    EXPECT_FALSE(Views(list.getNodeView(0)).get(kThirdStar)->isSelected());
    EXPECT_TRUE(Views(list.getNodeView(1)).get(kThirdStar)->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Careers, PlaythroughTest, testing::ValuesIn(kPlayableCareers),
                         [](const auto& career) { return std::to_string(career.param); });

} // namespace
