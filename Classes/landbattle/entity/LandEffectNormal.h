// An effect that starts whenever it enters the scene, and either loops or removes itself at its end.
#pragma once

#include "battle/BattleEntity.h"
#include "battle/action/BattleAction.h"

class LandEffectNormal : public BattleEntity, private BattleAction::Listener {
public:
    // Null for an id of 0 or less.
    static engine::RefPtr<LandEffectNormal> create(int effectId, bool loop);
    LandEffectNormal(int effectId, bool loop);

    int getEffectId() const { return m_effectId; }

    void onEnter() override;

private:
    void onActionOver(BattleAction* action) override;

    int m_effectId;
    bool m_loop;
    engine::RefPtr<engine::Action> m_action;
};
