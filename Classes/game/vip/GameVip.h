// The hero's VIP level with its privileges, the way to the next one, and the packs that wait to be claimed.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/vip/GameRechargeRecord.h"

class GameVip : public GameWindow {
public:
    GameVip();

private:
    void initResouce() const;
    void showLevels() const;
    void showVipStatus() const;
    void showPrivileges() const;
    void showProgress() const;
    void onPackChange() const;
    void showPackStatus() const;
    void showPackNum() const;
    void updateVipPackState() const;
    void onUpTempViplv() const;

    ModuleResInfo m_currencyBar{root()};
    GameRechargeRecord m_records{this};
};
