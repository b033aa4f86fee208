/*
 * Runs one frame of the town or of a battle by calling the managers in a fixed order, and holds no
 * state. In a battle the skills go first, then the buffs, then the entities, and last what follows
 * from their new places.
 */
#include "logic/logicBattle/LogicScene.h"

#include "battle/BattleUpdater.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/LandShadow.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"

void LogicScene::updateCity(float dt) {
    BattleUpdater::getInstance()->doUpdate(dt);
    LogicAutoRun::getSingleton()->doUpdate();
    LogicMask::getSingleton()->correctEntityPos();
    ShadowMgr::getInstance()->correctShadow();
}

void LogicScene::updateBattle(float dt) {
    LogicSkillMgr* skills = LogicSkillMgr::getSingleton();
    skills->effectsBindCheck();
    skills->doUpdate(dt);

    // Whatever has been queued by now, also during the skills' update above, is applied before the
    // entities are updated.
    LogicBufferMgr* buffers = LogicBufferMgr::getSingleton();
    buffers->createBuffersEfx();
    buffers->createNormalBuffers();
    buffers->onBufferRightNow(dt);

    BattleUpdater::getInstance()->doUpdate(dt);
    LogicMask::getSingleton()->correctEntityPos();
    // Again, so that effects are drawn where their casters have just moved to.
    skills->effectsBindCheck();

    LogicArea::getSingleton()->doUpdate(dt);
    HurtLabelMgr::getInstance()->doUpdate(dt);
    ShadowMgr::getInstance()->correctShadow();
    LogicBattle::getSingleton()->removeDeadMonster();
}
