// A pane of the guild window. It lives while its tab is shown, and its views, subscriptions and questions go with it.
#pragma once

#include "app/GameContext.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

class PaneBae_GameGuild : public GameContext, protected Views, protected Scope {
public:
    View* getPaneVG() const { return root(); }
    // The window's root, for a pane that lays something over the whole window.
    virtual void setPaneParentVG(View* /*windowRoot*/) {}
    // True when the pane has used the key.
    virtual bool onBackKeyClicked() { return false; }

protected:
    explicit PaneBae_GameGuild(int layoutId) : Views(this, layoutId) {}
};
