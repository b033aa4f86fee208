// The base of every window. ModuleManager builds one when its id is opened and releases it after it has closed.
// Most windows derive from GameWindow (game/common), which does the routine work.
#pragma once

#include "app/GameContext.h"
#include "app/ModuleID.h"
#include "app/ui/base/View.h"

#include <vector>

class ModuleBase : public GameContext, public View::OnClickListener {
public:
    // Opens another window and leaves this one as it is.
    static ModuleBase* open(ModuleID id);
    template <class WindowClass>
    static WindowClass* open(ModuleID id) {
        return dynamic_cast<WindowClass*>(open(id));
    }

    // The manager takes the window away in its next update, so `this` stays valid until then.
    void close() { m_alive = false; }
    // Takes the view off the screen; the window stays open.
    void hide();
    bool isAlive() const { return m_alive; }
    ModuleID getModuleID() const { return m_moduleId; }

    // The root view, made at the first call and kept.
    virtual View* getModuleView() = 0;
    // At every opening, also of a window that is open already. Overrides call the base, which stops the hero.
    virtual void onOpen();
    virtual void onClose() {}
    virtual void onHide() {}
    // False leaves the key to the scene.
    virtual bool onBackKeyClose();
    // When a window with a background of its own comes over this one, and again when none is left above it.
    virtual void onCovered(bool /*covered*/) {}
    // Where it draws over the scene, in window points: the box of everything that it shows, none while it is off the
    // screen. An overlay that lets the scene through shows only its own marks.
    virtual std::vector<engine::Rect> getShownBoxes();

protected:
    // A window sets these in its constructor.
    int m_layer = 0; // Higher layers cover lower ones, whatever the order of opening.
    bool m_animated = false;
    bool m_backKeyCloses = false;
    std::vector<ModuleID> m_noAnimationOver; // While one of these is open, this window is not animated.

private:
    friend class ModuleManager;

    ModuleID m_moduleId = MODULE_NULL;
    float m_closeTimer = 0;
    bool m_alive = true;
    bool m_covered = false;
};
