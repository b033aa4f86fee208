/*
 * Makes lightning in two ways. The storm rolls the dice at short intervals and creates a new bolt
 * for each success, which is removed when its flash ends. The fixed one keeps a single bolt, shows
 * it on a timer, tells its listener, and hides it again after the flash.
 */
#include "landbattle/weather/LandLightning.h"

#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "logic/logicMap/LogicMap.h"
#include "util/MathUtil.h"
#include "util/Random.h"

namespace {

enum Effect { kDistantBolt = 420003, kNearBolt = 420004 };

constexpr float kCheckInterval = 0.1f;
constexpr int kChanceScale = 1000;
constexpr float kRepeatInterval = 5;
constexpr int kNearBoltSpread = 100;

// A distant bolt starts between these shares of the map's height.
constexpr float kLowestBolt = 0.5f;
constexpr float kHighestBolt = 0.7f;
constexpr int kFaintestBolt = 200;

} // namespace

// During the cooldown the check timer stands still. With the default settings a bolt is followed
// by 3 seconds without checks, then by one about every 0.1 seconds until the next succeeds.
void LandLightning::doUpdate(float dt) {
    m_cooldown -= dt;
    if (m_cooldown > 0) {
        return;
    }
    m_checkTimer -= dt;
    if (m_checkTimer > 0) {
        return;
    }
    m_checkTimer = kCheckInterval;
    if (passRandom()) {
        m_cooldown = m_settings.interval;
        createLightning(kDistantBolt);
    }
}

bool LandLightning::passRandom() const {
    return m_settings.chance >= randomBelow(kChanceScale);
}

void LandLightning::createLightning(int effectId) {
    const engine::Size map = LogicMap::getSingleton()->getMapSize();
    const auto bolt = BattleEntity::create();
    const float x = map.width * randomFraction();
    bolt->setPosition(x, map.height * MathUtil::lerp(kLowestBolt, kHighestBolt, randomFraction()));
    bolt->setBodyScale(MathUtil::lerp(m_settings.scaleBase, m_settings.scaleLimit, randomFraction()));
    bolt->setOpacity(static_cast<std::uint8_t>(randomBetween(kFaintestBolt, engine::kOpaque - 1)));
    bolt->setBlendFunc(engine::kBlendAdditive);
    // The bolt and its flash share a fresh tag, by which onActionOver() finds the right bolt even
    // when several are up.
    bolt->setTag(++m_nextTag);

    const auto flash = AnimAction::createByEffectID(effectId);
    flash->setListener(this);
    flash->setTag(m_nextTag);
    bolt->runAction(flash);
    addChild(bolt);
}

void LandLightning::onActionOver(BattleAction* action) {
    removeChildByTag(action->getTag());
}

LandFixLightning::LandFixLightning(float firstStrikeAfter, bool repeat) : m_timer(firstStrikeAfter), m_repeat(repeat) {
    const auto bolt = BattleEntity::create();
    // The child list keeps the bolt alive; this pointer only borrows it.
    m_bolt = bolt.get();
    addChild(bolt);
}

void LandFixLightning::doUpdate(float dt) {
    // Without repeat the first strike is also the last.
    if (m_hasStruck && !m_repeat) {
        return;
    }
    m_timer -= dt;
    if (m_timer > 0) {
        return;
    }
    const auto flash = AnimAction::createByEffectID(kNearBolt);
    flash->setListener(this);
    m_bolt->setVisible(true);
    m_bolt->runAction(flash);
    // Set afresh, not added to, so a late tick delays the later strikes as well. By default they
    // come after 1 second, then 5 seconds apart.
    m_timer = kRepeatInterval;
    m_hasStruck = true;
    if (m_listener) {
        m_listener->onLightning();
    }
}

void LandFixLightning::onActionOver(BattleAction* /*action*/) {
    m_bolt->setVisible(false);
    // Moved while hidden, so the jump is not seen and the next strike appears at the new place.
    m_bolt->setPositionX(static_cast<float>(randomBelow(kNearBoltSpread)));
}
