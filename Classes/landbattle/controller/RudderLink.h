// A controller's hold on the joystick, which may be destroyed before it.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/custom/RudderView.h"

class RudderLink {
public:
    // Null while there is none.
    RudderView* get() const { return static_cast<RudderView*>(m_view.get()); }

    // Lets go of the last joystick. `rudder` may be null.
    void bind(RudderView* rudder, RudderView::Listener* listener) {
        if (RudderView* old = get())
            old->setListener(nullptr);
        m_view = rudder ? WeakView(rudder) : WeakView();
        if (rudder)
            rudder->setListener(listener);
    }

    void stop() const {
        if (RudderView* rudder = get())
            rudder->stop();
    }

    void standStill() const {
        if (RudderView* rudder = get())
            rudder->standStill();
    }

    void steerAgain() const {
        if (RudderView* rudder = get())
            rudder->steerAgain();
    }

private:
    WeakView m_view;
};
