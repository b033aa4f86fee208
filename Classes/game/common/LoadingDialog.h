// The spinner that is shown while the client waits for the server, and the shared one that times itself out.
#pragma once

#include "app/Dialog.h"
#include "app/SchedulerManager.h"
#include "engine/core/Immortal.h"
#include "logic/Event.h"

class LoadingDialog : public Dialog {
public:
    // With `autoClose` it goes by itself a second after it is shown.
    LoadingDialog(GameScene* scene, bool autoClose);

    void show() override;
    void doUpdate(float dt) override;

private:
    float m_elapsed = 0;
    bool m_autoClose;
};

// Show the spinner when a request goes out and hide it when the reply comes. A forgotten one goes after five seconds.
class LoadingDialogManager {
public:
    static LoadingDialogManager* getInstance();

    void showDialog();
    void hideDialog();
    bool isShowing() const { return m_showing; }

private:
    friend class engine::Immortal<LoadingDialogManager>;

    LoadingDialogManager();
    void update(float interval);
    void clear();

    Subscriptions m_subscriptions;
    Timer m_timer;
    float m_secondsLeft = 0;
    bool m_showing = false;
};
