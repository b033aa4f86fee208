// An action that can tell a listener of its end.
#pragma once

#include "engine/action/Action.h"

class BattleAction : public engine::Action {
public:
    class Listener {
    public:
        // At the natural end (of each lap, in a loop), and not when the action is taken off its node.
        virtual void onActionOver(BattleAction* action) = 0;

    protected:
        ~Listener() = default;
    };

    // Borrowed; may be null.
    void setListener(Listener* listener) { m_listener = listener; }

protected:
    using Action::Action;

    void notifyOver() {
        if (m_listener)
            m_listener->onActionOver(this);
    }

private:
    Listener* m_listener = nullptr;
};
