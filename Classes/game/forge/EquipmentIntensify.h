// The window that raises a piece's intensify level.
#pragma once

#include "game/forge/ForgeWindow.h"

class EquipmentIntensify : public ForgeWindow {
public:
    EquipmentIntensify();

private:
    // The level shown, the odds, the price and the top-level test in ForgeWindow all start from
    // this code, so this one line ties them to the intensify scale.
    int codeOf(const EquipAttribute& piece) const override { return piece.intensifyCode; }
    const ForgeLevelRow* findLevel(int code) const override;
    void request(std::uint64_t uid) const override;
    void setUpOffer(GameQuickBuy& offer, std::string_view prompt, int price, std::uint64_t uid) const override;
    void playOnCard(EquipView& card, EquipView::IconEffect effect, int code) const override;
};
