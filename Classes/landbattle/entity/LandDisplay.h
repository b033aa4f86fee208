// The entrance of a monster or a drop. It stands in for the newcomer, then puts it into the world and goes.
#pragma once

#include "battle/BattleEntity.h"
#include "battle/action/BattleAction.h"

class LandMonster;
struct CDatasetCfg_refresh_listData;

class LandDisplay : public BattleEntity, private BattleAction::Listener {
public:
    // Null without an entity. The row of cfg_refresh_list.csv says how a monster enters; 0 for a drop.
    static engine::RefPtr<LandDisplay> create(BattleEntity* entity, int refreshRowId);
    // Whether that row asks for no entrance.
    static bool isDirectDisplay(int refreshRowId);

    LandDisplay(BattleEntity* entity, int refreshRowId);

    void onEnter() override;
    void doUpdate(float dt) override;

private:
    LandMonster* getMonster() const;
    void initPos();
    engine::Point addRunningGhost(const LandMonster& monster);
    void addWaitingFigure();
    void addAction();
    void addMonsterAction(const LandMonster& monster);
    void addDropAction();
    void onActionOver(BattleAction* action) override;
    void finish();
    void showEntity() const;

    engine::RefPtr<BattleEntity> m_entity;
    const CDatasetCfg_refresh_listData* m_row;
};
