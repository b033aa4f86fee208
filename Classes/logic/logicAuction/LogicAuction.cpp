/*
 * Runs the auction house over the network: the ask methods send requests, and the handlers
 * registered in init store the answers and fire events for listeners. Browsing takes two steps: a
 * search fills the list of lot ids, then askAuctionInfo fetches the records for one page of that
 * list. Two pending flags keep a second list or page request from going out while the first is
 * unanswered. The hero's own lots are kept apart and are fetched again after an offer or a
 * cancellation succeeds. Result codes are judged in one place, parseErrorCode, which also tells
 * the player about a refusal.
 */
#include "logic/logicAuction/LogicAuction.h"

#include "data/Tables.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <map>

namespace {

enum Tip {
    kPaidForGoldTip = 107,
    kPaidForPropTip = 108,
    kNoLotsTip = 302,
    kOfferedTip = 307,
    kBoughtTip = 308,
    kBadOfferTip = 310,
    kLacksGoldTip = 311,
    kNoFreeSlotTip = 313,
    kOwnLotTip = 315,
    kLotGoneTip = 317,
    kSoldTip = 318,
};

// Running short of diamonds or gold is not listed here, because parseErrorCode answers those two
// codes with an offer instead of a plain tip.
const std::map<int, Tip> kRefusalTips = {{kAuctionLotGone, kLotGoneTip},
                                         {kAuctionBadOffer, kBadOfferTip},
                                         {kAuctionNoFreeSlot, kNoFreeSlotTip},
                                         {kAuctionOwnLot, kOwnLotTip}};

} // namespace

void LogicAuction::init() {
    registeFunc(&LogicAuction::auctionIdsR);
    registeFunc(&LogicAuction::auctionInfoR);
    registeFunc(&LogicAuction::myAuctionInfoR);
    registeFunc(&LogicAuction::auctionR);
    registeFunc(&LogicAuction::cancelAuctionR);
    registeFunc(&LogicAuction::openAuctionGridR);
    registeFunc(&LogicAuction::auctionReferencePriceR);
    registeFunc(&LogicAuction::buyAuctionR);
    registeFunc(&LogicAuction::auctionSold);
}

// The pending flags go too: one left set would make the ask methods return early until an answer
// came.
void LogicAuction::reset() {
    m_listPending = m_infoPending = false;
    m_auctionIds.clear();
    m_auctionInfos.clear();
    m_myAuctions.clear();
    m_buying.clear();
}

// The result points into the vector passed in, so it holds only until that vector next changes. It
// is null when no lot has the id.
const AuctionInfo* LogicAuction::findLot(const std::vector<AuctionInfo>& lots, std::uint64_t auctionId) {
    const auto lot = std::ranges::find_if(lots, [&](const auto& each) { return each.auctionId.get() == auctionId; });
    return lot != lots.end() ? &*lot : nullptr;
}

E_AUCTION_OBJECT LogicAuction::getAuctionType(E_PROPS_TYPE kind, std::uint64_t uid) {
    const LogicProp& props = *LogicProp::getSingleton();
    // The uid is looked up only in the store that fits the kind. A uid that is not found, or a
    // type without a table row, ends as kAuctionOther.
    if (const auto* stack = kind == kPropsSundry ? props.getSundryByID(uid) : nullptr) {
        const auto* row = findRow<CDatasetSundriesData>(stack->typeId);
        return row ? auctionCategoryOf(*row) : kAuctionOther;
    }
    if (const auto* piece = kind == kPropsEquip ? props.getEquipByID(uid) : nullptr) {
        const auto* row = findRow<CDatasetEquipData>(piece->typeId);
        return row ? auctionCategoryOf(*row) : kAuctionOther;
    }
    return kind == kPropsItem ? kAuctionItem : kAuctionOther;
}

bool LogicAuction::checkFreeSlot() const {
    // Counts the local copy of the hero's lots: with 3 lots and 3 slots the check fails. The
    // server can still refuse an offer later, with kAuctionNoFreeSlot.
    return checkOrTip(std::ssize(m_myAuctions) < LogicHeroData::getSingleton()->auctionSlots, kNoFreeSlotTip);
}

void LogicAuction::offerGoldForFee() {
    openGoldOffer();
    toastTip(kLacksGoldTip);
}

// Turns the order round locally, without a request. The records of the page already loaded stay as
// they are until askAuctionInfo is called again.
void LogicAuction::resortAuctions() {
    std::ranges::reverse(m_auctionIds);
    m_sortFlag = !m_sortFlag;
}

// The flag is set back only when the request will really go out, so a call made while a list is
// pending leaves it alone.
void LogicAuction::askAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort) {
    if (!m_listPending) {
        m_sortFlag = true;
        askSearchAuctionId(category, sort, {});
    }
}

void LogicAuction::askSearchAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort, const AuctionSearchInfo& search) {
    if (m_listPending) {
        return;
    }
    // Emptied before sending, because the answer comes in several messages and each one appends
    // its ids.
    m_auctionIds.clear();
    sendMsg(MSG_AUCTION_INFO_LIST{.category = category, .sort = sort, .search = search});
    m_listPending = true;
    LoadingDialogManager::getInstance()->showDialog();
}

void LogicAuction::askAuctionInfo(E_AUCTION_OBJECT category, int page) {
    // The answer fills the one page of records, so a second request would mix two pages in it.
    if (m_infoPending) {
        return;
    }
    m_auctionInfos.clear();
    // With 25 ids, page 3 covers indexes 20 to 24, its end cut from 30 to 25. Page 4 (first 30,
    // end 25) and page 0 (first -10) hold nothing: they finish at once as an empty page, with the
    // event but without a request.
    const int first = (page - 1) * kPageSize;
    const int end = std::min(page * kPageSize, static_cast<int>(m_auctionIds.size()));
    if (first < 0 || first >= end) {
        return finishPage();
    }
    MSG_GET_AUCTION_INFO request{.category = category};
    for (int i = first; i < end; ++i) {
        request.add(U64(m_auctionIds[i]));
    }
    sendMsg(request);
    m_infoPending = true;
    LoadingDialogManager::getInstance()->showDialog();
}

void LogicAuction::askMyAuctionInfo() {
    m_myAuctions.clear();
    sendMsg(MSG_ROLE_AUCTION_INFO{});
}

void LogicAuction::askAuction(E_AUCTION_OBJECT category, std::uint64_t uid, int count, int price) {
    if (checkFreeSlot()) {
        sendMsg(MSG_AUCTION{.category = category, .count = count, .price = price, .prop = {.uid = uid}});
    }
}

void LogicAuction::askBuyAuction(E_AUCTION_OBJECT category, std::uint64_t auctionId) {
    const AuctionInfo* lot = findLot(m_auctionInfos, auctionId);
    // The tests run in this order and stop at the first that fails. A lot that is not on the
    // loaded page is ignored without a tip.
    if (lot && checkOrTip(lot->sellerId.get() != LogicHeroData::getSingleton()->roleId, kOwnLotTip) &&
        checkDiamonds(lot->price)) {
        sendMsg(MSG_BUY_AUCTION{.category = category, .auctionId = auctionId});
        m_buying.push_back(*lot);
    }
}

void LogicAuction::askCancelAuction(E_AUCTION_OBJECT category, std::uint64_t auctionId) {
    sendMsg(MSG_CANCEL_AUCTION{.category = category, .auctionId = auctionId});
}

void LogicAuction::askOpenAuctionGrid() {
    sendMsg(MSG_OPEN_AUCTION_GRID{});
}

void LogicAuction::askAuctionReferencePrice(E_AUCTION_OBJECT category, int typeId) {
    sendMsg(MSG_AUCTION_REFERENCE_PRICE{.category = category, .typeId = typeId});
}

// A message with count 0 marks the end of the list; the ones before it only add ids. If 25 ids
// come in two messages, this runs three times but fires the event once.
void LogicAuction::auctionIdsR(const MSG_AUCTION_INFO_LIST_R& reply) {
    for (const U64& id : reply.entries()) {
        m_auctionIds.push_back(id);
    }
    if (reply.count != 0) {
        return;
    }
    // Before the event, whose listener shows the dialog again for the first page.
    LoadingDialogManager::getInstance()->hideDialog();
    // Cleared before the event as well, so that a listener can ask for a new list from inside it.
    m_listPending = false;
    fireEvent(kIdsArrived);
    if (m_auctionIds.empty()) {
        toastTip(kNoLotsTip);
    }
}

void LogicAuction::auctionInfoR(const MSG_GET_AUCTION_INFO_R& reply) {
    for (const AuctionInfo& lot : reply.entries()) {
        m_auctionInfos.push_back(lot);
    }
    finishPage();
}

// The event comes first, while the flag is still set, so a page request made by a listener inside
// it returns early. The two lines after it therefore cannot hide the dialog or clear the flag of a
// newer request.
void LogicAuction::finishPage() {
    fireEvent(kPageArrived);
    LoadingDialogManager::getInstance()->hideDialog();
    m_infoPending = false;
}

void LogicAuction::myAuctionInfoR(const MSG_ROLE_AUCTION_INFO_R& reply) {
    for (const AuctionInfo& lot : reply.entries()) {
        // Two requests sent close together both clear the list first and then each bring the same
        // lots; this check keeps each lot once.
        if (!findLot(m_myAuctions, lot.auctionId)) {
            m_myAuctions.push_back(lot);
        }
    }
    fireEvent(kMyAuctionsChanged);
}

void LogicAuction::auctionR(const MSG_AUCTION_R& reply) {
    if (parseErrorCode(reply.result)) {
        toastTip(kOfferedTip);
        fireEvent(kOfferAccepted);
        askMyAuctionInfo();
    }
}

void LogicAuction::cancelAuctionR(const MSG_CANCEL_AUCTION_R& reply) {
    if (parseErrorCode(reply.result)) {
        askMyAuctionInfo();
    }
}

void LogicAuction::openAuctionGridR(const MSG_OPEN_AUCTION_GRID_R& reply) {
    if (parseErrorCode(reply.result)) {
        fireEvent(kSlotOpened);
    }
}

void LogicAuction::auctionReferencePriceR(const MSG_AUCTION_REFERENCE_PRICE_R& reply) {
    fireEvent(kReferencePriceArrived, AuctionRefPriceAgrs(reply.category, reply.typeId, reply.price));
}

// A lot that is gone is handled like a bought one except for the success message, since both must
// leave the id list. Any other refusal returns early and leaves the lot listed.
void LogicAuction::buyAuctionR(const MSG_BUY_AUCTION_R& reply) {
    const bool bought = parseErrorCode(reply.result);
    if (!bought && reply.result != kAuctionLotGone) {
        return;
    }
    // The diamonds are taken whether or not the listing still holds the lot, so the player is told either way.
    if (bought) {
        // Must run before the erase below, because the record may by now be found only in
        // m_buying.
        auctionSucceedTips(reply.auctionId);
    }
    std::erase_if(m_buying, [&](const AuctionInfo& lot) { return lot.auctionId.get() == reply.auctionId.get(); });
    std::erase(m_auctionIds, reply.auctionId.get());
    fireEvent(kLotRemoved);
}

// The tip appears only if one of the hero's listed lots matches both the lot and the seller; the
// event fires either way.
void LogicAuction::auctionSold(const MSG_AUCTION_SOLD& message) {
    const auto isSold = [&](const AuctionInfo& lot) {
        return lot.auctionId.get() == message.auctionId.get() && lot.sellerId.get() == message.sellerId.get();
    };
    if (std::erase_if(m_myAuctions, isSold) > 0) {
        toastTip(kSoldTip);
    }
    fireEvent(kMyAuctionsChanged);
}

// Does two jobs: it informs the player of a known refusal and returns true for kResultOk alone. A
// code it does not know gives false and no tip.
bool LogicAuction::parseErrorCode(int result) {
    if (const auto tip = kRefusalTips.find(result); tip != kRefusalTips.end()) {
        toastTip(tip->second);
    } else if (result == kAuctionLacksDiamonds) {
        offerDiamonds();
    } else if (result == kAuctionLacksGold) {
        offerGoldForFee();
    }
    return result == kResultOk;
}

void LogicAuction::auctionSucceedTips(std::uint64_t auctionId) const {
    const AuctionInfo* lot = findLot(m_auctionInfos, auctionId);
    if (!lot) {
        lot = findLot(m_buying, auctionId);
    }
    if (lot) {
        // The wording follows the lot's category, which relies on the gold categories having the
        // values up to kAuctionGoldLast.
        const Tip paid = lot->category.get() <= kAuctionGoldLast ? kPaidForGoldTip : kPaidForPropTip;
        Toast::make(tipText(kBoughtTip) + ", " + tipText(paid, lot->price.get()));
    }
}
