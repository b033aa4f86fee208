// The town's folding menu: its slots fly out of the menu switch and back into it.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/Views.h"

#include <vector>

class DoControllerListenr {
public:
    virtual void doShrinkOver() = 0;
    virtual void doExpandOver() = 0;

protected:
    ~DoControllerListenr() = default;
};

class AnimController {
public:
    // The views must have been laid out. The menu starts shut.
    AnimController(Views views, DoControllerListenr& listener);

    bool isExpanded() const { return m_expanded; }
    void expand();
    void shrink();
    // As the player does it, with a flourish of the switch.
    void toggle();

    // Where a slot's centre is in the world while the menu is open, wherever it is now.
    engine::Point getRestingPosition(const View& slot) const;

private:
    // The positions are the world's.
    struct AnimItem {
        View* view;
        engine::Point expanded;
        engine::Point collapsed;
    };

    void begin(bool expanded);
    void doModuleSwitchAction() const;

    Views m_views;
    DoControllerListenr& m_listener;
    std::vector<AnimItem> m_items;
    bool m_expanded = false;
};
