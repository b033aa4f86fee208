/*
 * Fills a grid with the store's packs and sends a tapped one to the payment logic as a purchase
 * request. The grid's count, cells and taps read the payment logic's list through packCount and
 * packAt at the moment they run, so a list that is not ready or has become shorter yields no pack
 * instead of a bad index. setGridViewVisible refreshes the grid whether it shows or hides it.
 */
#include "game/mall/SubRecharge.h"

#include "logic/logicPayment/LogicPayment.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformConfig.h"
#include "platform/WebHelper.h"
#include "scene/ModuleBase.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kCellLayout = 10000159;
constexpr int kPackPictures = 6;
enum ViewId { kPage = 1000, kNote = 1001, kVip = 1002, kOfferWall = 1003, kGrid = 1004 };
enum CellViewId {
    kTotal = 101,
    kPrice = 102,
    kBonusPercent = 103,
    kAmount = 104,
    kPicture = 105,
    kTotalLabel = 106,
    kPercentSign = 107,
    kPlusSign = 108,
    kBadge = 109,
};

int packCount() {
    const LogicPayment& payment = *LogicPayment::getSingleton();
    return payment.isBillingReady() ? static_cast<int>(payment.getRechargeItems().size()) : 0;
}

// Checks the upper bound alone, so the position must not be negative. While billing is not ready
// the count is 0 and the result is null.
const LogicPayment::PayItem* packAt(int position) {
    return position < packCount() ? &LogicPayment::getSingleton()->getRechargeItems()[position] : nullptr;
}

void fillCell(Views cell, int position) {
    const auto* pack = packAt(position);
    if (!pack) {
        return;
    }
    // Positions start at 0 and pictures at 1: position 0 shows diamond1.png, position 5 and those
    // after it diamond6.png.
    cell.setImage(kPicture, fmt::format("qmgui/recharge/diamond{}.png", std::min(position + 1, kPackPictures)));
    cell.setNumber(kAmount, pack->amount);
    cell.setText(kPrice, pack->priceLabel());
    // Widened before the addition, so that amount plus bonus cannot overflow an int.
    cell.setNumber(kTotal, static_cast<long long>(pack->amount) + pack->bonus);
    cell.setNumber(kBonusPercent, pack->bonusPercent());
    // Without a bonus the total would just repeat the amount, so it goes together with its label
    // and the percent signs.
    for (const int id : {kTotal, kTotalLabel, kBonusPercent, kPercentSign, kPlusSign}) {
        cell.setVisible(id, pack->bonus != 0);
    }
    // Hot wins over best when a pack is both.
    cell.setImage(kBadge, pack->hot ? "qmgui/recharge/recharge_hot.png" : pack->best ? "qmgui/recharge/best.png" : "");
}

} // namespace

SubRecharge::SubRecharge(Views mall) : Views(mall.child(kPage)) {
    setText(kNote, PlatformConfig::s_paymentNote);
    onTap(kVip, [] {
        AccountHelper::LogEvent("vip");
        ModuleBase::open(MODULE_VIP);
    });
    onTap(kOfferWall, WebHelper::MakeOffer);
    setItems(kGrid, kCellLayout, packCount, fillCell);
    onItemTap(kGrid, [](int position) {
        if (const auto* pack = packAt(position)) {
            LogicPayment::getSingleton()->requestPurchase(*pack);
        }
    });
}

void SubRecharge::setVisible(bool visible) const {
    Views::setVisible(kPage, visible);
}

void SubRecharge::setGridViewVisible(bool visible) const {
    // Only the packs go while the store prepares: the page's note, VIP button and offer wall stay of use.
    Views::setVisible(kGrid, visible);
    refreshList(kGrid);
}
