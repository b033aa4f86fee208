// Lets the player choose whose accounts to sign in with, and tells a listener.
#pragma once

#include "game/common/GameWindow.h"

class GameAccountPlatform : public GameWindow {
public:
    class Listener {
    public:
        virtual void onFacebookClicked() = 0;
        virtual void onGoogleClicked() = 0;
        virtual void onCancel() {}

    protected:
        ~Listener() = default;
    };

    GameAccountPlatform();

    // The listener has to outlive this window, which covers it.
    void setListener(Listener* listener) { m_listener = listener; }
    bool onBackKeyClose() override;

private:
    void answer(void (Listener::*choice)());

    Listener* m_listener = nullptr;
};
