/*
 * Shows a looping sign a little above the middle of the display, which takes itself away when the
 * portal comes on screen.
 */
#include "landbattle/entity/LandGuide.h"

#include "app/DisplayManager.h"
#include "battle/action/AnimAction.h"
#include "logic/GlobalEventSet.h"

namespace {

constexpr int kGoOnEffect = 400010;
constexpr float kOverCenter = 100;

} // namespace

// It looks the same on whichever side the portal lies.
engine::RefPtr<LandGuide> LandGuide::create(MathUtil::PosType /*portalSide*/) {
    auto guide = engine::makeRef<LandGuide>();
    guide->setGravity(false);
    // The offset follows the display scale: at a scale of 1.5 it is 150.
    guide->setPosition(DisplayManager::getInstance()->getDisplayCenter() +
                       engine::Point(0, kOverCenter * displayScale()));
    return guide;
}

void LandGuide::onEnter() {
    BattleEntity::onEnter();
    m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kPortalOnScreen,
                        [this] { removeFromParent(); });
    runAction(AnimAction::createLoopCActionByEffectID(kGoOnEffect));
}

void LandGuide::onExit() {
    // The handler holds a bare pointer to this sign, so it must not stay subscribed after the
    // exit.
    m_subscriptions.clear();
    BattleEntity::onExit();
}
