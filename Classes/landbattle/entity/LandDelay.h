// Stands in for a new monster, or its entrance, until the delay of its spawn row has passed.
#pragma once

#include "battle/BattleEntity.h"

class LandDelay : public BattleEntity {
public:
    // Null without an entity.
    static engine::RefPtr<LandDelay> create(BattleEntity* entity, int refreshRowId);
    static bool isDelayDisplay(int refreshRowId);

    LandDelay(BattleEntity* entity, int refreshRowId);

    void onEnter() override;
    void doUpdate(float dt) override;

private:
    void showEntity();

    engine::RefPtr<BattleEntity> m_shownEntity;
    int m_refreshRowId;
    float m_delayLeft = 0;
};
