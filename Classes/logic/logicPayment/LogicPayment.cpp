/*
 * Drives the store through AccountHelper and gathers its reports into one list of packs and one of
 * cards. A successful start of billing asks for the items at once; addItems then takes them one by
 * one, and notifyItemOver sorts them and marks them ready.
 */
#include "logic/logicPayment/LogicPayment.h"

#include "engine/io/Settings.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicPayment/StoreItemKind.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformConfig.h"

#include <algorithm>
#include <cstdint>
#include <functional>

std::string LogicPayment::PayItem::priceLabel() const {
    return (currency == "USD" ? "$ " : "NT$ ") + priceText;
}

int LogicPayment::PayItem::bonusPercent() const {
    if (amount <= 0) {
        return 0;
    }
    // Widened to 64 bits, as a bonus above 21474836 times 100 would overflow an int. A bonus of 7
    // on 60 gives 700 / 60 = 11 with 40 left, and 400 > 240 makes it 12; a bonus of 5 leaves 20,
    // and 200 > 240 fails, so it stays 8.
    const std::int64_t scaled = std::int64_t{bonus} * 100;
    const bool roundsUp = scaled % amount * 10 > std::int64_t{amount} * 4;
    return static_cast<int>(scaled / amount + (roundsUp ? 1 : 0));
}

void LogicPayment::initPayment() {
    perpare();
    AccountHelper::InitPayment();
}

void LogicPayment::requestGetItems() {
    if (!m_billingReady) {
        return;
    }
    perpare();
    // Emptied before the request, since addItems only appends and a second listing would double
    // the items.
    m_rechargeItems.clear();
    m_cardItems.clear();
    AccountHelper::GetPaymentItems();
}

void LogicPayment::requestPurchase(const PayItem& item) {
    if (m_billingReady) {
        const int group = engine::Settings::instance().getInt(std::string(PlatformConfig::kUserLastGroup), 0);
        AccountHelper::RequestPurchase(item.id, group, LogicLogin::getSingleton()->getRoleId());
    }
}

void LogicPayment::requestMonthCard() {
    if (!m_cardItems.empty()) {
        // After notifyItemOver the front card is the one with the largest amount.
        requestPurchase(m_cardItems.front());
    }
}

void LogicPayment::addItems(int id, const std::string& storeText, const std::string& priceText,
                            const std::string& currency, int amount, int bonus, int kind) {
    auto& items = kind == kStoreMonthCard ? m_cardItems : m_rechargeItems;
    items.push_back({id, storeText, priceText, currency, amount, bonus, kind == kStoreHotPack, kind == kStoreBestPack});
}

void LogicPayment::notifyItemOver() {
    std::ranges::stable_sort(m_rechargeItems, std::greater(), &PayItem::amount);
    std::ranges::stable_sort(m_cardItems, std::greater(), &PayItem::amount);
    m_itemsReady = true;
    work();
}

void LogicPayment::onPaymentInitSucResp() {
    m_billingReady = true;
    requestGetItems();
}

void LogicPayment::onPaymentInitFailedResp() {
    m_billingReady = false;
    work();
}

void LogicPayment::onPaymentGetItemsFailedResp() {
    m_itemsReady = false;
    work();
}
