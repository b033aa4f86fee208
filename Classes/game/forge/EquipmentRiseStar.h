// The window that raises a piece's star level.
#pragma once

#include "game/forge/ForgeWindow.h"

// The overrides are private because ForgeWindow calls them through its own declarations; from
// outside, the window is used through setEquipGrid and the base class's other public methods.
class EquipmentRiseStar : public ForgeWindow {
public:
    EquipmentRiseStar();

private:
    int codeOf(const EquipAttribute& piece) const override { return piece.starCode; }
    const ForgeLevelRow* findLevel(int code) const override;
    void request(std::uint64_t uid) const override;
    void setUpOffer(GameQuickBuy& offer, std::string_view prompt, int price, std::uint64_t uid) const override;
    void playOnCard(EquipView& card, EquipView::IconEffect effect, int code) const override;
};
