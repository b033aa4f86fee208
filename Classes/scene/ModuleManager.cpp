/*
 * Keeps the open windows in m_modules, in the order of opening, and their views in one container
 * that moves from scene to scene. openModule() builds or raises a window, lays it out and shows
 * it. Closing merely marks a window; update() later plays its closing animation, counts its timer
 * down and removes it. Since windows open and release each other from their own callbacks, the
 * code holds references or works on copies of the list while it calls them. Whether a window dims
 * the scene is read from its view's background.
 */
#include "scene/ModuleManager.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/drawable/DrawableColorLayer.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/FrameLayout.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleRegistry.h"

#include <algorithm>
#include <utility>

using engine::RefPtr;

namespace {

constexpr std::string_view kDim = "color_layer:aa000000";
// The aa of kDim in decimal, so the fade ends at the shade that an unanimated window gets at once.
constexpr float kDimOpacity = 170;
constexpr float kDimSeconds = 0.15f;
constexpr float kOpenScale = 0.3f;
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.3f;
// Outlasts either animation.
constexpr float kTransitionSeconds = 0.4f;
// A close timer that is already running skips the animation.
constexpr float kCloseAtOnce = 0.0001f;

// A finger held on the scene when a dimmed window pops in over it would click, on release, what now lies beneath.
void letGoOfHeldTouch() {
    GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    if (ContainerView* root = scene ? scene->getUIRoot() : nullptr) {
        root->cancelTouch();
    }
}

void layoutRunningScene() {
    if (GameScene* scene = GameSceneManager::getInstance()->getRunningScene()) {
        scene->instantLayout();
    }
}

// The dim is scaled with the window, so it waits until that has its full size.
engine::ActionPtr dimFadeIn() {
    const auto fade = [](engine::Node& drawable, float progress) {
        for (const auto& child : drawable.getChildren()) {
            if (auto* layer = dynamic_cast<engine::Colorable*>(child.get())) {
                layer->setOpacity(static_cast<std::uint8_t>(kDimOpacity * progress));
            }
        }
    };
    // 0.25 seconds of waiting and 0.15 of fading make 0.4, the whole of kTransitionSeconds.
    // Halfway through the fade the opacity is 170 * 0.5 = 85.
    return engine::sequence(engine::delay(kOpenSeconds), engine::show(), engine::tween(kDimSeconds, fade));
}

// True in just the one call in which the timer runs out: 0.4 with steps of 0.3 gives false at 0.1,
// true at -0.2 and false from then on. A timer at or below zero is idle.
bool runsOut(float& timer, float dt) {
    if (timer <= 0) {
        return false;
    }
    timer -= dt;
    return timer <= 0;
}

} // namespace

ModuleManager::ModuleManager() : m_container(new FrameLayout(this)) {
    m_container->setLayoutParams({LayoutParams::kMatchParent, LayoutParams::kMatchParent});
}

ModuleManager::~ModuleManager() = default;

std::string ModuleManager::getModuleName(int id) {
    return std::string(ModuleRegistry::nameOf(static_cast<ModuleID>(id)));
}

ModuleID ModuleManager::getModuleID(std::string_view name) {
    return ModuleRegistry::idOf(name);
}

RefPtr<ModuleBase> ModuleManager::createModule(ModuleID id) {
    const ModuleRegistry::Factory factory = ModuleRegistry::find(id);
    return factory ? RefPtr<ModuleBase>::adopt(factory()) : nullptr;
}

ModuleBase* ModuleManager::openModule(ModuleID id, bool closePrevious) {
    // This reference keeps the window alive to the end of the method, even if its onOpen() empties
    // m_modules.
    const RefPtr<ModuleBase> module = raise(id);
    if (!module) {
        engine::logError("window {} has no class", static_cast<int>(id));
        return nullptr;
    }
    View* view = module->getModuleView();
    const bool appears = view && !view->getParent();
    if (view) {
        // Adding the view anew puts it above its equals on the same layer, in step with raise(),
        // which moves the window to the end of m_modules.
        view->removeFromParent();
        m_container->addChild(view, std::nullopt, module->m_layer);
        layoutRunningScene();
        // A window opened again while it shrinks away would otherwise go on to scale 0.
        view->stopAllActions();
        view->getNode()->setScale(1);
    }
    // Takes back a close that is under way, so that updateModule() does not remove the window.
    module->m_alive = true;
    module->m_closeTimer = 0;
    module->onOpen();
    layoutRunningScene();
    if (view) {
        present(*module, *view);
        if (appears && view->getBackground()) {
            letGoOfHeldTouch();
        }
    }
    if (closePrevious && m_lastOpened && module != m_lastOpened) {
        m_lastOpened->close();
    }
    updateCovers();
    // A window's onOpen may have led to destory().
    m_lastOpened = findModule(id);
    return m_lastOpened;
}

RefPtr<ModuleBase> ModuleManager::raise(ModuleID id) {
    RefPtr<ModuleBase> module = findModule(id);
    if (module) {
        std::erase(m_modules, module);
    } else {
        module = createModule(id);
    }
    if (module) {
        module->m_moduleId = id;
        m_modules.push_back(module);
    }
    return module;
}

// A window that is still closing counts as open here, since findModule() does not look at
// isAlive().
bool ModuleManager::checkAnim(const ModuleBase& module) const {
    return module.m_animated &&
           std::ranges::none_of(module.m_noAnimationOver, [this](ModuleID id) { return findModule(id) != nullptr; });
}

// An animated window gets a dim even if it had no background; an unanimated one has its background
// replaced by the dim, or stays without one. coversScene() and updateCovers() go by that
// background.
void ModuleManager::present(ModuleBase& module, View& view) {
    if (checkAnim(module)) {
        playOpenAnim(module, view);
    } else if (view.getBackground()) {
        view.setBackground(DrawableFactory::parseFromString(&module, kDim), false);
    }
}

void ModuleManager::playOpenAnim(ModuleBase& module, View& view) {
    view.getNode()->setScale(kOpenScale);
    view.runAction(engine::easeBackOut(engine::scaleTo(kOpenSeconds, 1)));
    Drawable* dim = DrawableFactory::parseFromString(&module, kDim);
    dim->setVisible(false);
    view.setBackground(dim, false);
    dim->getRootNode()->runAction(dimFadeIn());
    markRenderDirty();
}

void ModuleManager::playCloseAnim(ModuleBase& module) {
    View* view = module.getModuleView();
    if (!view) {
        return;
    }
    view->getNode()->setScale(1);
    view->runAction(engine::easeBackIn(engine::scaleTo(kCloseSeconds, 0)));
    if (auto* dim = dynamic_cast<DrawableColorLayer*>(view->getBackground())) {
        // A fade-in still waiting for its turn would show the dim again.
        dim->getRootNode()->stopAllActions();
        dim->setVisible(false);
    }
    markRenderDirty();
}

void ModuleManager::markRenderDirty() {
    ClipNode::s_globalRtDirty = true;
    m_renderDirtyTimer = kTransitionSeconds;
}

void ModuleManager::closeModule(ModuleID id) {
    if (ModuleBase* module = findModule(id)) {
        module->close();
    }
}

void ModuleManager::closeAll() {
    for (const auto& module : m_modules) {
        // With the timer above 0, updateModule() skips the animation; a frame of 0.016 seconds
        // takes it below 0, and the window goes at the next update.
        module->m_closeTimer = kCloseAtOnce;
        module->close();
    }
}

bool ModuleManager::closeTopModule() {
    // The show of a change in fight power stays open, unseen, once it has played.
    const auto top = std::find_if(m_modules.rbegin(), m_modules.rend(),
                                  [](const auto& module) { return module->m_moduleId != MODULE_FIGHT_CHANGE; });
    // A top window that does not want the key ends the search: those beneath it are not asked.
    return top != m_modules.rend() && (*top)->m_backKeyCloses && (*top)->onBackKeyClose();
}

void ModuleManager::hideModule(ModuleID id) {
    if (ModuleBase* module = findModule(id)) {
        module->hide();
    }
}

void ModuleManager::hideAll() {
    // A copy, since an onHide() may open or release windows.
    for (const auto& module : Modules(m_modules)) {
        module->hide();
    }
}

void ModuleManager::destory() {
    // The list is empty before the first destructor runs, so windows that close others there find none.
    while (!m_modules.empty()) {
        m_lastOpened = nullptr;
        m_container->removeAllChildren();
        // Destroyed at the end of the loop body. Windows that the destructors open land in the
        // emptied m_modules and are released in the next round.
        const Modules released = std::exchange(m_modules, {});
    }
}

ModuleBase* ModuleManager::findModule(ModuleID id) const {
    const auto found = std::ranges::find_if(m_modules, [id](const auto& module) { return module->m_moduleId == id; });
    return found != m_modules.end() ? found->get() : nullptr;
}

bool ModuleManager::isModuleAlive(ModuleID id) const {
    const ModuleBase* module = findModule(id);
    return module && module->isAlive();
}

ModuleID ModuleManager::getModuleIDByPtr(const ModuleBase* module) const {
    const bool open = std::ranges::any_of(m_modules, [module](const auto& listed) { return listed == module; });
    // The pointer is followed only once it is found in the list, so one to a window already
    // released gives MODULE_NULL.
    return open ? module->m_moduleId : MODULE_NULL;
}

void ModuleManager::setContainer(ViewGroup* parent) {
    clearContainer();
    if (parent) {
        parent->addChild(m_container);
    }
}

void ModuleManager::clearContainer() {
    m_container->removeFromParent();
}

void ModuleManager::update(float dt) {
    updateDirty(dt);
    // A copy, since windows open, raise and release each other. Those opened meanwhile wait for the next frame.
    for (auto& listed : Modules(m_modules)) {
        // Taken out of the copy, so that a window removed in this step can be destroyed right
        // after it and not at the end of the loop.
        const RefPtr<ModuleBase> module = std::move(listed);
        if (getModuleIDByPtr(module.get()) != MODULE_NULL) {
            updateModule(*module, dt);
        }
    }
    updateCovers();
}

bool ModuleManager::coversScene() const {
    return std::ranges::any_of(m_modules, [](const auto& module) {
        const View* view = module->isAlive() ? module->getModuleView() : nullptr;
        return view && view->getParent() && view->getBackground();
    });
}

std::vector<engine::Rect> ModuleManager::shownBoxes() const {
    std::vector<engine::Rect> boxes;
    for (const auto& module : m_modules) {
        if (module->isAlive()) {
            const std::vector<engine::Rect> shown = module->getShownBoxes();
            boxes.insert(boxes.end(), shown.begin(), shown.end());
        }
    }
    return boxes;
}

// A window is covered by an open one drawn above it that dims what lies beneath: one on a higher layer, or on the same
// layer and opened later.
void ModuleManager::updateCovers() {
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        ModuleBase& module = *m_modules[i];
        const auto above = [&](std::size_t j) {
            const ModuleBase& other = *m_modules[j];
            // With one window on layer 0 at index 2 and another on layer 1 at index 0, the second
            // is above the first although it was opened earlier.
            return other.m_layer > module.m_layer || (other.m_layer == module.m_layer && j > i);
        };
        bool covered = false;
        for (std::size_t j = 0; j < m_modules.size() && !covered; ++j) {
            ModuleBase& other = *m_modules[j];
            const View* view = j == i || !other.isAlive() ? nullptr : other.getModuleView();
            covered = view && view->getParent() && view->getBackground() && above(j);
        }
        if (covered != module.m_covered) {
            // Stored before the call, since an onCovered() that opens a window comes through here
            // again.
            module.m_covered = covered;
            module.onCovered(covered);
        }
    }
}

void ModuleManager::updateDirty(float dt) {
    if (runsOut(m_renderDirtyTimer, dt)) {
        ClipNode::s_globalRtDirty = false;
    }
    if (runsOut(m_touchBlockTimer, dt)) {
        ContainerView::s_touchEnable = true;
    }
}

void ModuleManager::updateModule(ModuleBase& module, float dt) {
    if (module.isAlive()) {
        module.update(dt);
    } else if (module.m_closeTimer <= 0 && checkAnim(module)) {
        // The shrinking takes 0.3 seconds and the window is removed after 0.4, with touches off
        // meanwhile. An unanimated window, its timer at 0, takes the branch below and goes at
        // once.
        playCloseAnim(module);
        module.m_closeTimer = kTransitionSeconds;
        m_touchBlockTimer = kTransitionSeconds;
        ContainerView::s_touchEnable = false;
    } else {
        module.m_closeTimer -= dt;
        if (module.m_closeTimer <= 0) {
            remove(module);
        }
    }
}

void ModuleManager::remove(ModuleBase& module) {
    // onClose() runs while the window is still listed and its view not yet taken down. The erase
    // drops the list's reference, so the caller has to hold one of its own, as update() does.
    module.onClose();
    if (View* view = module.getModuleView()) {
        view->removeFromParent();
    }
    if (m_lastOpened == &module) {
        m_lastOpened = nullptr;
    }
    std::erase(m_modules, &module);
}
