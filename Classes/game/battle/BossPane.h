// The battle HUD's boss: the warning banner, and the bar, face and buffs of the one boss that it follows.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <cstdint>

class LandBattleScene;
class LandMonster;
struct RoleAttrChangeEventArgs;

class BossPane : private Views, private Scope {
public:
    BossPane(Views hud, LandBattleScene& scene);

    void hide() const;

private:
    void onBossShown(const RoleAttrChangeEventArgs& event);
    void onBossHpChanged(const RoleAttrChangeEventArgs& event);
    void warn();
    void follow(const LandMonster& boss);
    void fallen();

    LandBattleScene& m_scene;
    Timer m_alarm;
    Timer m_drained;
    std::uint64_t m_bossId = 0;
    int m_bossMaxHp = 0;
    bool m_bossAppeared = false;
    bool m_fallen = false;
};
