/*
 * Turns the guide's events into changes to the battle HUD and the scene's camera, and calls
 * nextStep when what a step waits for has happened. The constructor subscribes through follow(),
 * where a table drives the hiding and showing of the main controls and the other events have
 * handlers of their own. The skill hints form a chain: a highlight waits for its button's press,
 * and the press of the first skill fires the event that starts the second hint. Highlights and the
 * monster watch keep separate subscriptions, so they can be dropped without touching the rest.
 */
#include "game/battle/BattleGuidePane.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/custom/RudderView.h"
#include "engine/action/Actions.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/LandBattleScene.h"
#include "util/MathUtil.h"

#include <cmath>

using namespace BattleHud;

namespace {

enum GuideEvent {
    kHideAttack = LogicGuide::kHideNormalAttack,
    kShowAttack = LogicGuide::kShowNormalAttack,
    kHideJoystick = LogicGuide::kHideRudder,
    kShowJoystick = LogicGuide::kShowRudder,
    kHideSkill1 = LogicGuide::kHideFirstSkill,
    kShowSkill1 = LogicGuide::kShowFirstSkill,
    kHideSkill2 = LogicGuide::kHideSecondSkill,
    kShowSkill2 = LogicGuide::kShowSecondSkill,
    kHidePotion = LogicGuide::kHideDrug,
    kAddBossShip = LogicGuide::kAddBossShip,
    kBackCamera = LogicGuide::kBackCamera,
    kWatchForMonster = LogicGuide::kSubscriberHeroPos,
    kHideExtras = LogicGuide::kHideMisc,
    kHintSkill1 = LogicGuide::kTwinkleSkillOne,
    kHintSkill2 = LogicGuide::kTwinkleSkillTwo,
};

struct Switch {
    GuideEvent hide;
    GuideEvent show;
    ViewId view;
};

// A row here is enough to make a control switchable, since follow() subscribes to both of its
// events.
constexpr Switch kSwitches[] = {
    {kHideAttack, kShowAttack, kAttack},
    {kHideJoystick, kShowJoystick, kJoystick},
    {kHideSkill1, kShowSkill1, kSkill1},
    {kHideSkill2, kShowSkill2, kSkill2},
};

constexpr int kGuideBossId = 201;
constexpr unsigned kPointing = BlinkBox::kSparks | BlinkBox::kGesture;
constexpr float kBobHeight = 20;
constexpr float kBobSeconds = 0.5f;
// How far before the hero, along the path and across it, in world points, her first blow lands.
constexpr float kStrikeReach = 150;
constexpr float kStrikeDepth = 40;

} // namespace

BattleGuidePane::BattleGuidePane(Views hud, LandBattleScene& scene) : Views(hud), m_scene(scene) {
    subscribe(LogicBattle::getSingleton(), LogicBattle::kMonsterVanished, [this](const EventMonsterDisapper& event) {
        // Other monsters vanish through the same event, so the id singles out the one whose end
        // moves the guide on.
        if (event.enemyId == kGuideBossId) {
            m_scene.changeCameraToBoss(false);
            LogicGuide::getSingleton()->nextStep();
        }
    });
    // The fallen captain is no longer worth watching, and the hero may go for what the raiders left.
    subscribe(LogicArea::getSingleton(), LogicArea::kPassed, [this] { m_scene.changeCameraToBoss(false); });
    follow(LogicGuide::getSingleton());
}

// The set is also captured by pointer for the first skill's hint, which later fires its follow-up
// on it, so it must outlive these subscriptions.
void BattleGuidePane::follow(EventSet* guide) {
    for (const Switch& control : kSwitches) {
        subscribe(guide, control.hide, [this, control] { setVisible(control.view, false); });
        subscribe(guide, control.show, [this, control] {
            setVisible(control.view, true);
            // A finger or key that was already down where the stick now shows takes it, once the step that shows it
            // has cut its hole.
            if (dynamic_cast<RudderView*>(find(control.view))) {
                after(0, [this, control] {
                    // Looked up again and tested for visibility, because a hide event may have
                    // come between the show and this deferred call.
                    if (auto* stick = dynamic_cast<RudderView*>(find(control.view)); stick && stick->isVisible()) {
                        stick->takeRestingFinger();
                    }
                });
            }
        });
    }
    subscribe(guide, kHidePotion, [this] { hideAll({kPotionFrame, kPotion, kPotionCount, kPotionPriceIcon}); });
    subscribe(guide, kHideExtras, [this] {
        hideAll({kSettings, kLeave, kSpareButton, kPauseAndLeave, kSkill3, kSkill4, kAutoAttackOn, kAutoAttackOff,
                 kAutoFight, kAutoFightLabel});
    });
    subscribe(guide, kAddBossShip, [this] { m_scene.addBossShip(); });
    subscribe(guide, kBackCamera, [this] { m_scene.backCamera(); });
    subscribe(guide, kWatchForMonster, [this] { watchForMonster(); });
    subscribe(guide, kHintSkill1, [this, guide] { hintFirstSkill(guide); });
    subscribe(guide, kHintSkill2, [this] { highlightUntil(kSkill2Highlight, kPointing, LogicArea::kSkill2Pressed); });
}

void BattleGuidePane::hideAll(std::initializer_list<int> ids) const {
    for (const int id : ids) {
        setVisible(id, false);
    }
}

void BattleGuidePane::hintFirstSkill(EventSet* guide) {
    setVisible(kHintFrame, true);
    if (View* arrow = get(kHintArrow)) {
        const engine::Point rise(0, kBobHeight * displayScale());
        arrow->setVisible(true, true);
        // A repeated hint would otherwise add a second endless bob on top of the first.
        arrow->stopAllActions();
        arrow->runAction(engine::repeatForever(
            engine::sequence(engine::moveBy(kBobSeconds, rise), engine::moveBy(kBobSeconds, -rise))));
    }
    highlightUntil(kSkill1Highlight, kPointing, LogicArea::kSkill1Pressed, [this, guide] {
        // highlightUntil hides just the box it was given, so the frame and the arrow are put away
        // here.
        hideHint(kHintFrame);
        hideHint(kHintArrow);
        guide->fireEvent(kHintSkill2);
    });
}

void BattleGuidePane::hintThirdSkill() {
    highlightUntil(kSkill3Highlight, BlinkBox::kSparks, LogicArea::kSkill3Pressed,
                   [] { LogicBeginner::getSingleton()->endSkillThreeHint(); });
}

// Shows a box and waits for one press event, then hides the box and runs the callback, if there is
// one. Waits are kept by box id, so hints on different buttons can be pending side by side.
void BattleGuidePane::highlightUntil(int boxId, unsigned kinds, int pressEvent, std::function<void()> then) {
    if (auto* box = get<BlinkBox>(boxId)) {
        box->setVisible(true, true);
        box->makeTwinkle(kinds);
    }
    // A wait left over from an earlier call on the same box is dropped, so that one press does not
    // run two callbacks.
    m_awaitedPresses[boxId].clear();
    m_awaitedPresses[boxId].add(LogicArea::getSingleton(), pressEvent, [this, boxId, then = std::move(then)] {
        m_awaitedPresses[boxId].clear();
        hideHint(boxId);
        if (then) {
            then();
        }
    });
}

// Ends the hints of the first two skills without running their callbacks, so hiding the first does
// not start the second. The third skill's highlight is not in the list and keeps waiting for its
// press.
void BattleGuidePane::hideHints() {
    for (const ViewId hint : {kHintFrame, kHintArrow, kSkill1Highlight, kSkill2Highlight}) {
        // The frame and the arrow have no wait of their own; erasing a key that is not in the map
        // does nothing.
        m_awaitedPresses.erase(hint);
        hideHint(hint);
    }
}

void BattleGuidePane::hideHint(int id) const {
    View* hint = get(id);
    // Casting a null pointer gives null, so a view that is not there passes through both tests.
    if (auto* box = dynamic_cast<BlinkBox*>(hint)) {
        box->stopTwinKle();
    }
    if (hint) {
        hint->stopAllActions();
        hint->setVisible(false, false);
    }
}

// The step that follows asks for a blow, so it comes once a foe stands where the hero's first blow lands: before her,
// near enough along the path and across it.
void BattleGuidePane::watchForMonster() {
    // Replaces a watch that is still waiting, so that one move of the hero does not advance the
    // guide twice.
    m_monsterWatch.clear();
    // The test runs when the hero moves, so a foe that walks up to her while she stands is noticed
    // at her next move.
    m_monsterWatch.add(LogicHeroData::getSingleton(), LogicHeroData::kHeroMoved, [this] {
        const LandHero* hero = LogicHeroData::hero();
        for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
            const engine::Point way = hero ? monster->getPosition() - hero->getPosition() : engine::Point();
            // Mirrored for a flipped hero: a monster 100 points to her left has a way.x of -100,
            // which then counts as 100 ahead.
            const float ahead = hero && hero->isFlippedX() ? -way.x : way.x;
            // A foe on screen, 120 ahead and 30 across, passes. One 160 ahead, 50 across or behind
            // her does not.
            if (hero && MathUtil::getPosType(monster) == MathUtil::kOnScreen && ahead > 0 && ahead <= kStrikeReach &&
                std::abs(way.y) <= kStrikeDepth) {
                // The watch ends before the guide moves on, since further moves near the same foe
                // would otherwise skip steps.
                m_monsterWatch.clear();
                LogicGuide::getSingleton()->nextStep();
                return;
            }
        }
    });
}
