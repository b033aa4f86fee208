// The base of the game's real scenes. It lends the windows a place, and reacts to a lost connection, a forced
// log-off, a map transfer and the back key.
#pragma once

#include "app/GameScene.h"
#include "game/common/DialogCommon.h"
#include "logic/Event.h"

class LoadingDialog;
class ViewGroup;

class BaseScene : public GameScene, public DialogCommon::Listener {
public:
    // Subclasses keep their own dialog types below these, and pass every answer on to the base.
    enum DialogType { kDisconnected = 100, kForcedOffline = 101, kExit = 102, kReconnect = 103 };

    BaseScene();

    // Where the windows go.
    virtual ViewGroup* getModuleContainer() = 0;

    virtual void onDisconnect();
    virtual void onForceOffline();
    virtual void onReEnterResp();
    void onReconnectQuery();
    void onTransmitting();
    void onTransmitOver();

    void onClickLeft(DialogCommon* dialog) override;
    void onClickMiddle(DialogCommon* dialog) override;
    void onClickRight(DialogCommon* dialog) override;

protected:
    void onStart() override;
    void onPause() override;
    void onBackKeyClicked() override;

    // As large as the window, and not yet part of the interface.
    ViewGroup* createRootFrame();

    bool isBackKeyLocked() const { return m_backKeyLock.isRunning(); }
    void lockBackKey();
    // Dismisses it when it is shown.
    void showExitDialog();
    // Null until it is first shown.
    DialogCommon* getExitDialog() const { return m_exitDialog; }
    // The notice that tells the player why the line to the server ended.
    virtual int getLossText() const;

    // Emptied when the scene pauses, so add to it in onStart.
    Subscriptions m_whileStarted;

private:
    void showQuestion(DialogCommon* dialog, DialogType type);
    void showNotice(int textId, DialogType type);
    void returnToLogin(DialogCommon* dialog);

    LoadingDialog* m_loadingDialog;
    LoadingDialog* m_transferDialog;
    DialogCommon* m_exitDialog = nullptr;
    Timer m_backKeyLock;
};
