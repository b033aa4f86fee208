// The patch of shade under an entity, which stays on the ground and shrinks while the entity is in the air.
#pragma once

#include "engine/scene/Sprite.h"

#include <vector>

class BattleEntity;

class LandShadow : public engine::Sprite {
public:
    LandShadow();
    ~LandShadow() override;

    // The entity that the shadow is a child of. A boss gets a halo and the hero a turning ring.
    void setTarget(BattleEntity* target);
    void updatePosition();

private:
    void addHeroRing();

    BattleEntity* m_target = nullptr;
    float m_height = -1; // of the target, when the scale was last set
    engine::Node* m_ring = nullptr;
};

// Every shadow that exists. Whoever shows entities calls correctShadow once a frame, after they have moved.
class ShadowMgr {
public:
    static ShadowMgr* getInstance();

    void addShadow(LandShadow* shadow);
    void removeShadow(LandShadow* shadow);
    void correctShadow();

private:
    std::vector<LandShadow*> m_shadows;
};
