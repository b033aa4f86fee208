// Purchases with real money. The shell runs the store; this module keeps what it lists and passes on its answers.
// Nothing is credited here: the server does that, through the hero's attributes.
#pragma once

#include "logic/LogicWorker.h"

#include <string>
#include <vector>

class LogicPayment : public LogicWorker<LogicPayment> {
public:
    enum Event { kPurchaseSucceeded = 0, kPurchaseFailed = 1 };

    struct PayItem {
        // "$ 4.99"
        std::string priceLabel() const;
        // Rounded up from a fraction above 0.4.
        int bonusPercent() const;

        int id = 0;
        std::string storeText;
        std::string priceText;
        std::string currency;
        int amount = 0; // diamonds
        int bonus = 0;  // on top of the amount
        bool hot = false;
        bool best = false;
    };

    void initPayment();
    // These three do nothing until billing is ready; the last also nothing when the store has no card.
    void requestGetItems();
    void requestPurchase(const PayItem& item);
    void requestMonthCard();

    // The shell's reports, on the frame loop.
    void addItems(int id, const std::string& storeText, const std::string& priceText, const std::string& currency,
                  int amount, int bonus, int kind);
    void notifyItemOver();
    void onPaymentInitSucResp();
    void onPaymentInitFailedResp();
    void onPaymentGetItemsFailedResp();
    void onPurchaseSuccessResp() { fireEvent(kPurchaseSucceeded); }
    void onPurchaseFailedResp() { fireEvent(kPurchaseFailed); }

    bool isBillingReady() const { return m_billingReady; }
    bool areItemsReady() const { return m_itemsReady; }
    // Largest first, once the list is complete.
    const std::vector<PayItem>& getRechargeItems() const { return m_rechargeItems; }
    const std::vector<PayItem>& getCardItems() const { return m_cardItems; }

private:
    std::vector<PayItem> m_rechargeItems;
    std::vector<PayItem> m_cardItems;
    bool m_billingReady = false;
    bool m_itemsReady = false;
};
