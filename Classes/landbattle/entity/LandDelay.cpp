/*
 * Counts down the spawn row's delay once in the scene, then hands the held entity to LogicBattle
 * and removes itself. The counted reference keeps the entity alive through the wait.
 */
#include "landbattle/entity/LandDelay.h"

#include "app/Game.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicMap/LogicMap.h"

namespace {

float delayOf(int refreshRowId) {
    const auto* row = findRow<CDatasetCfg_refresh_listData>(refreshRowId);
    // Milliseconds become seconds, so 1500 gives 1.5; a missing row gives 0, which ends the wait
    // at the first unpaused update.
    return row ? static_cast<float>(row->delayMs) * 0.001f : 0;
}

} // namespace

engine::RefPtr<LandDelay> LandDelay::create(BattleEntity* entity, int refreshRowId) {
    return entity ? engine::makeRef<LandDelay>(entity, refreshRowId) : nullptr;
}

bool LandDelay::isDelayDisplay(int refreshRowId) {
    return delayOf(refreshRowId) > 0;
}

LandDelay::LandDelay(BattleEntity* entity, int refreshRowId) : m_shownEntity(entity), m_refreshRowId(refreshRowId) {}

void LandDelay::onEnter() {
    BattleEntity::onEnter();
    m_delayLeft = delayOf(m_refreshRowId);
}

void LandDelay::doUpdate(float dt) {
    if (!isRunning() || Game::getInstance()->isPaused()) {
        return;
    }
    m_delayLeft -= dt;
    if (m_delayLeft <= 0) {
        showEntity();
        // Removal may drop the last reference to this node while its own update is still running.
        keepUntilFrameEnd();
        removeFromParent();
    }
}

void LandDelay::showEntity() {
    // In a city or outside a stage the entity is not handed over, and this node still goes.
    if (LogicMap::getSingleton()->isInCity() || !LogicArea::getSingleton()->inStage) {
        return;
    }
    if (m_shownEntity->getObjectType() != kObjectMonster) {
        LogicBattle::getSingleton()->addDisplayEntity(m_shownEntity.get());
    } else if (auto* monster = static_cast<LandMonster*>(m_shownEntity.get()); !monster->isDead()) {
        LogicBattle::getSingleton()->addMonsterDisplay(monster);
    }
}
