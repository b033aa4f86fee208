// A hero as the role windows show one: it stands, and on request strikes a pose first.
#pragma once

#include "battle/BattleEntity.h"
#include "battle/action/BattleAction.h"

class RoleFigure : public BattleEntity, private BattleAction::Listener {
public:
    enum class After { Stand, HoldPose };

    // 0 is the career's default weapon, and no costume.
    explicit RoleFigure(EDT_CAREER career, int weaponId = 0, int fashionId = 0);

    void stand();
    void greet(After after = After::Stand);
    // The box that the figure and its weapon fill in any frame of standing or greeting, without the shadow, in the
    // space of its parent; call it before the figure is placed or scaled. It leaves the figure on another frame.
    engine::Rect measurePoses();

private:
    void onActionOver(BattleAction*) override { stand(); }

    EDT_CAREER m_career;
    int m_weaponId;
    int m_fashionId;
};
