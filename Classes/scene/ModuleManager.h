// Opens windows by id, stacks their views in a container that the running scene lends a place, animates and ticks
// them, and releases them once they have closed.
#pragma once

#include "app/GameContext.h"
#include "app/ModuleID.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "util/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

class ModuleBase;
class View;
class ViewGroup;

class ModuleManager : public GameContext, public SingletonManual<ModuleManager> {
public:
    ModuleManager();
    ~ModuleManager() override;

    // "MODULE_NULL" and MODULE_NULL stand for anything unknown.
    static std::string getModuleName(int id);
    static ModuleID getModuleID(std::string_view name);
    // Null for an id without a class.
    static engine::RefPtr<ModuleBase> createModule(ModuleID id);

    // Builds the window, or brings it to the top when it is open. Null for an id without a class.
    // `closePrevious` closes the window that was opened last.
    ModuleBase* openModule(ModuleID id, bool closePrevious = false);
    template <class WindowClass>
    WindowClass* openModule(ModuleID id, bool closePrevious = false) {
        return dynamic_cast<WindowClass*>(openModule(id, closePrevious));
    }

    void closeModule(ModuleID id);
    // Without animation.
    void closeAll();
    // Hands the back key to the top window. False when there is none that wants it.
    bool closeTopModule();
    void hideModule(ModuleID id);
    void hideAll();
    // Releases every window at once, without its onClose.
    void destory();

    // The window of that id, open or still closing; null otherwise.
    ModuleBase* findModule(ModuleID id) const;
    bool isModuleAlive(ModuleID id) const;
    ModuleID getModuleIDByPtr(const ModuleBase* module) const;
    // While a window pops in or out.
    bool isAnimating() const { return m_renderDirtyTimer > 0; }
    // While an open window with a background of its own stands over the scene.
    bool coversScene() const;
    // Where the open windows draw over the scene, in window points.
    std::vector<engine::Rect> shownBoxes() const;

    // Its children are the views of the windows on the screen, the topmost last.
    ViewGroup* getContainer() const { return m_container; }
    void setContainer(ViewGroup* parent);
    void clearContainer();

    void update(float dt) override;

private:
    using Modules = std::vector<engine::RefPtr<ModuleBase>>;

    engine::RefPtr<ModuleBase> raise(ModuleID id);
    bool checkAnim(const ModuleBase& module) const;
    void present(ModuleBase& module, View& view);
    void playOpenAnim(ModuleBase& module, View& view);
    void playCloseAnim(ModuleBase& module);
    void markRenderDirty();
    void updateDirty(float dt);
    void updateModule(ModuleBase& module, float dt);
    void updateCovers();
    void remove(ModuleBase& module);

    Modules m_modules; // The top one last.
    ViewGroup* m_container;
    ModuleBase* m_lastOpened = nullptr;
    float m_renderDirtyTimer = 0;
    float m_touchBlockTimer = 0;
};
