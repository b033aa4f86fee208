#include "scene/ModuleBase.h"

#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"

ModuleBase* ModuleBase::open(ModuleID id) {
    return ModuleManager::getSingleton()->openModule(id, false);
}

void ModuleBase::hide() {
    onHide();
    if (View* view = getModuleView()) {
        view->removeFromParent();
    }
}

void ModuleBase::onOpen() {
    LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return;
    }
    if (getModuleID() != MODULE_EFFCET_GAMEWIN) {
        hero->toIdle();
    } else if (auto* controller = dynamic_cast<ControllerMainPlayer*>(hero->getController())) {
        controller->stopRudder();
    }

    LogicFirstPlay::getSingleton()->checkFirstPlay(getModuleID(), LogicFirstPlay::kWholeWindow);
}

bool ModuleBase::onBackKeyClose() {
    close();
    return true;
}
