/*
 * Each tick the weapon first advances as an entity and then, while its glow is visible, passes its
 * picture and mirroring on to the glow and moves the colour along. Until an effect is set there is
 * no glow.
 */
#include "battle/BattleWeapon.h"

#include "util/MathUtil.h"

#include <cstdint>

engine::RefPtr<BattleWeapon> BattleWeapon::create() {
    return engine::makeRef<BattleWeapon>();
}

void BattleWeapon::setEffect(engine::Color4B first, engine::Color4B second, float period) {
    if (!m_glow) {
        m_glow = engine::makeRef<ColorSprite>();
        m_glow->setAnchorPoint(engine::kAnchorBottomLeft);
        m_glow->setBlendFunc(engine::kBlendAdditive);
        addChild(m_glow);
    }
    m_firstColor = first;
    m_secondColor = second;
    m_period = period;
    m_elapsed = 0;
}

void BattleWeapon::setEfxVisible(bool visible) {
    if (m_glow)
        m_glow->setVisible(visible);
}

void BattleWeapon::doUpdate(float dt) {
    BattleEntity::doUpdate(dt);
    if (m_glow && m_glow->isVisible()) {
        mirrorOntoGlow();
        pulseGlow(dt);
    }
}

void BattleWeapon::mirrorOntoGlow() {
    if (m_glow->getFrame() != getFrame())
        m_glow->setFrame(getFrame());
    m_glow->setFlippedX(isFlippedX());
}

void BattleWeapon::pulseGlow(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_period)
        m_elapsed = 0;
    // With a period of 2 s, 0.5 s gives a swing of 0.5, halfway to the second colour; 1.5 s gives
    // 1.5, folded back to 0.5. A period of 0 holds the first colour.
    const float swing = m_period > 0 ? m_elapsed / (m_period / 2) : 0;
    const float towardSecond = swing <= 1 ? swing : 2 - swing;
    m_glow->setColor(MathUtil::lerp(m_firstColor.rgb(), m_secondColor.rgb(), towardSecond));
    m_glow->setOpacity(static_cast<std::uint8_t>(MathUtil::lerp(m_firstColor.a, m_secondColor.a, towardSecond)));
}
