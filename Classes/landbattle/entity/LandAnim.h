// An effect that plays once in front of the figures and then removes itself. Its maker places and adds it.
#pragma once

#include "battle/BattleEntity.h"
#include "battle/action/BattleAction.h"

class LandAnim : public BattleEntity, private BattleAction::Listener {
public:
    explicit LandAnim(int effectId);

    int getDisplayLayer() const override { return kLandLayerEffect; }
    void onExit() override;
    // Its play is stopped with it, and it would stay on its holder, frozen: it leaves instead.
    void cleanup() override;

private:
    void onActionOver(BattleAction* action) override;

    bool m_ended = false;
};
