// A cast's animation in front of the caster or behind him.
#pragma once

#include "battle/action/BattleAction.h"
#include "landbattle/entity/LandEffect.h"

class AnimAction;

class LandEffectAnim : public LandEffect, private BattleAction::Listener {
public:
    // Null without the effect's row.
    static engine::RefPtr<LandEffectAnim> create(LandEntity* owner, int effectId, bool behind);
    LandEffectAnim(LandEntity* owner, const CDatasetEffectData& row, bool behind);

    // Freezes it along with the caster, unless it has ended.
    void addFrameStop(float seconds);

    int getDisplayLayer() const override { return m_behindOwner ? kLandLayerBack : kLandLayerMain; }
    void start() override;
    bool isBind() const override;
    bool isBreakBind() const override;
    void bindCheck() override;
    void breakOff() override;

private:
    void onActionOver(BattleAction* /*action*/) override { m_done = true; }

    engine::RefPtr<AnimAction> m_anim;
    bool m_behindOwner;
};
