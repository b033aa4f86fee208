/*
 * Supplies what a window does by default when it opens, hides, gets the back key or is asked where
 * it draws. Closing and hiding differ: close() merely clears a flag that ModuleManager acts on in
 * a later update, while hide() takes the view down at once and leaves the window in the manager's
 * list.
 */
#include "scene/ModuleBase.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"

namespace {

// What a window draws over the scene, but for a shade across the whole window, which the scene reads through.
bool isPanelPart(const engine::DrawnNode& node) {
    if (!engine::isSeen(node)) {
        return false;
    }
    if (dynamic_cast<const engine::ColorLayer*>(&node) == nullptr) {
        return true;
    }
    const engine::Size window = engine::Director::instance().getWindowSize();
    const engine::Rect box = node.getWorldBoundingBox();
    // In a window of 960 by 640, a shade of that size does not count; one that is smaller in
    // either direction does.
    return box.width < window.width || box.height < window.height;
}

} // namespace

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
    // Other windows put the hero to idle; this one just stops the rudder. Without a hero, neither
    // that nor the first-play check happens.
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

std::vector<engine::Rect> ModuleBase::getShownBoxes() {
    View* view = getModuleView();
    if (!view || !view->getParent() || !view->isVisible() || !view->getNode()->isRunning()) {
        return {};
    }
    const engine::Rect drawn = engine::drawnBoundsOf(*view->getNode(), {.counts = isPanelPart});
    return drawn.isEmpty() ? std::vector<engine::Rect>{} : std::vector<engine::Rect>{drawn};
}
