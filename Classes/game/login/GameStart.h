// The start screen. It sets the start-up steps going, tells how far they are, answers each failure with a dialog, and
// ends in the role choice or, for an account without roles, in the game with a new one.
#pragma once

#include "game/common/GameWindow.h"

#include <cstddef>
#include <functional>

class RudderLoader;
struct EventUpdate;
struct GameAccountArg;

class GameStart : public GameWindow {
public:
    enum ViewId { kLiveChat = 1, kStatus = 2, kLoader = 3, kExit = 4, kVersion = 10, kLogo = 20 };

    GameStart();

    void onOpen() override;
    void update(float dt) override;

private:
    // The scene's dialog types.
    enum Prompt {
        kMaintenance = 1,
        kForcedUpdate,
        kRecommendedUpdate,
        kConfigFailed,
        kUpdateFailed,
        kSignInFailed,
        kLoginServerLost,
        kGameServerFailed,
        kAccountRefused,
        kAccountState,
    };

    void initLayout();
    void followStartUp();
    void followLogin();

    void nextLoginInfo();
    bool isRoadComplete() const;
    void leave();
    void onUpdateEvent(const EventUpdate& update) const;
    void onAccountLoginOK();

    DialogCommon* prompt(Prompt type, Question question) const;
    void notify(Prompt type, int messageText, std::function<void()> onRetry) const;
    void offerRetry(Prompt type, int messageText);
    void onMaintain() const;
    void onForceUpdate() const;
    void onRecommendUpdate();
    void onGameAccount(const GameAccountArg& notice);
    void restartLogin();

    RudderLoader* m_loaderBar = nullptr;
    std::size_t m_loginStepIndex = 0;
    float m_startElapsed = 0;
    float m_finishWait = 0;
    bool m_started = false;
    bool m_autoCreateRequested = false;
};
