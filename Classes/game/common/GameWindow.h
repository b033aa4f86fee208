// A window that is built from one layout. It reaches its views by id (Views), and its subscriptions, timers and
// questions end with it (Scope). See docs/windows.md.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleRegistry.h"

#include <initializer_list>

class GameWindow : public ModuleBase, protected Views, protected Scope {
public:
    View* getModuleView() override { return root(); }
    // For the views given to listenTo.
    void onClick(View* view) override;

protected:
    enum Traits : unsigned { kPlain = 0, kAnimated = 1, kBackKeyCloses = 2, kPopup = kAnimated | kBackKeyCloses };

    // The layout is inflated here, so the subclass's constructor can bind and fill its views.
    explicit GameWindow(int layoutId, Traits traits = kPopup);

    void closeOnTap(int id);
    void listenTo(std::initializer_list<int> ids);
};
