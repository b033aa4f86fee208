// The confirmation of one purchase for diamonds, or the way into gold purchases. Open MODULE_QUICK_BUY and call one
// set-up operation; for a plain lack of gold or stamina, game/common/PriceCheck.h does both.
#pragma once

#include "game/common/GameWindow.h"

#include <cstdint>
#include <string_view>

class GameQuickBuy : public GameWindow {
public:
    class ClickListener {
    public:
        // The player has confirmed, and the request is sent.
        virtual void onClickEnter() {}

    protected:
        ClickListener() = default;
        // An open window forgets a listener that goes.
        ~ClickListener();
    };

    enum ViewId { kPrompt = 1, kConfirm = 2, kCancel = 3, kStaminaNote = 4 };

    // Stamina is sold in this one lot.
    static constexpr int kStaminaPrice = 105;
    static constexpr int kStaminaAmount = 150;

    // Opens the window on that lot. The text is formatted with its price and its amount.
    static void offerStamina(int promptText, bool note);

    GameQuickBuy();

    // The prompt is markup, and the price is in diamonds.
    void quickBuySp(std::string_view prompt, int price, bool note);
    void quickBuyHolePunch(std::string_view prompt, int price, std::uint64_t equipUid);
    void quickBuyEquipIntensify(std::string_view prompt, int price, std::uint64_t equipUid);
    void quickBuyEquipRiseStar(std::string_view prompt, int price, std::uint64_t equipUid);
    void quickBuyGold(std::string_view prompt);

    // After the set-up operation, which clears it.
    void setClickListener(ClickListener* listener) { m_clickListener = listener; }

private:
    enum class Kind { None = 0, Stamina = 1, HolePunch = 3, Intensify = 4, RiseStar = 5, Gold = 6 };

    void setUp(Kind kind, std::string_view prompt, int price, std::uint64_t equipUid);
    void onConfirm();
    void offerRecharge();
    void requestQuickBuy();
    void sendRequest() const;

    Kind m_quickBuyKind = Kind::None;
    int m_quickBuyPrice = 0;
    std::uint64_t m_quickBuyEquipUid = 0;
    ClickListener* m_clickListener = nullptr;
};
