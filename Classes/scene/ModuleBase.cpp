#include "scene/ModuleBase.h"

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
    // TODO(LogicHeroData): return when it holds no hero entity. Otherwise stop the hero: for MODULE_EFFCET_GAMEWIN
    // call stopRudder() on its controller when that is a ControllerMainPlayer; for any other window call its toIdle().

    // TODO(LogicFirstPlay): then, still only with a hero entity, call checkFirstPlay(getModuleID(), -1).
}

bool ModuleBase::onBackKeyClose() {
    close();
    return true;
}
