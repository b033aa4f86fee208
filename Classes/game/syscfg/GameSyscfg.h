// The player's settings and account, the help pages, and the ways out of the game.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/syscfg/GameAccountPlatform.h"

#include <string>

class LoadingDialog;

class GameSyscfg : public GameWindow, public GameAccountPlatform::Listener {
public:
    GameSyscfg();
    ~GameSyscfg() override;

    void onOpen() override;

    void onFacebookClicked() override;
    void onGoogleClicked() override { showAccounts(AccountUse::Switch); }

private:
    enum class AccountUse { Bind, Switch };

    void bindSettings();
    void bindWaysOut();
    void followAccount();
    void showAccount() const;
    void showPlayerCount() const;

    void onAccountButton(AccountUse use);
    void showAccounts(AccountUse use);
    void notifyAccountSelected(AccountUse use, const std::string& name);
    void showSpinner();
    void hideSpinner();

    ModuleResInfo m_currencyBar{root()};
    // Dialogs belong to their scene, so this window and they may go in either order.
    WeakView m_spinnerContent;
    LoadingDialog* m_spinner = nullptr;
};
