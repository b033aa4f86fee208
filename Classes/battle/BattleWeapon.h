// The weapon in a figure's hand: a child that plays its own frames over the body, and may pulse with a glow.
#pragma once

#include "battle/BattleEntity.h"
#include "engine/core/Color.h"

class BattleWeapon : public BattleEntity {
public:
    static engine::RefPtr<BattleWeapon> create();

    // The glow swings from the first colour to the second and back once in `period` seconds.
    void setEffect(engine::Color4B first, engine::Color4B second, float period);
    void setEfxVisible(bool visible);
    // Null until an effect is set.
    ColorSprite* getGlow() const { return m_glow.get(); }

    void doUpdate(float dt) override;

private:
    void mirrorOntoGlow();
    void pulseGlow(float dt);

    engine::RefPtr<ColorSprite> m_glow;
    engine::Color4B m_firstColor;
    engine::Color4B m_secondColor;
    float m_period = 0;
    float m_elapsed = 0;
};
