// A hero on show in a window: it strikes its victory pose and then stands at ease.
#pragma once

#include "app/ui/base/View.h"
#include "battle/action/BattleAction.h"
#include "net/Codes.h"

class NodeHostView;

struct RoleLook {
    static RoleLook ofHero();

    EDT_CAREER career = kCareerNone;
    int fashionId = 0;
    int weaponId = 0;
    int weaponLevel = 0; // of intensifying, which makes it glow
};

class RoleFigure : private BattleAction::Listener {
public:
    explicit RoleFigure(NodeHostView* host);
    RoleFigure(const RoleFigure&) = delete;
    ~RoleFigure();

    void show(const RoleLook& look);

private:
    void play(int action, bool thenStand);
    void onActionOver(BattleAction* action) override;

    WeakView m_host;
    RoleLook m_look;
};
