/*
 * Sells gold for diamonds or gift gold at prices that depend on how many purchases were made.
 * showOffers reads the next prices and the gold per purchase into members, which the affordability
 * checks and the history records then use. A purchase goes out through buy, and its answer adds a
 * record to the list's adapter and moves the offers on.
 */
#include "game/quickbuy/QuickBuyGold.h"

#include "app/ui/widget/VerticalList.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/PropRecords.h"
#include "game/common/LoadingDialog.h"
#include "logic/logicProp/LogicProp.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000146;
constexpr int kRowLayout = 10000147;
enum RowViewId { kCurrencyIcon = 1, kPricePaid = 2, kGoldGained = 3 };
enum Tip { kLacksDiamondsTip = 101, kLacksGiftGoldTip = 148, kBoughtTip = 308 };

constexpr std::string_view kDiamondIcon = "qmgui/icon/01.png";
constexpr std::string_view kGiftGoldIcon = "qmgui/icon/03.png";

const ModuleRegistration<QuickBuyGold> registration(MODULE_QUICK_BUY_GOLD);

} // namespace

void QuickBuyGoldAdapter::addRecord(QuickBuyCurrency mode, int price, int gold) {
    // The newest purchase goes to the front, so it appears as row 0.
    m_records.push_front({mode, price, gold});
    notifyDataChanged();
}

View* QuickBuyGoldAdapter::getView(GameContext* context, View* convertView, int position) {
    const QuickBuyGoldRecord& record = m_records[static_cast<std::size_t>(position)];
    const Views row(reuseOrInflate(context, convertView, kRowLayout));
    row.setImage(kCurrencyIcon, record.mode == QuickBuyCurrency::Diamonds ? kDiamondIcon : kGiftGoldIcon);
    row.setNumber(kPricePaid, record.price);
    row.setNumber(kGoldGained, record.gold);
    return row.root();
}

QuickBuyGold::QuickBuyGold() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kBuyWithDiamonds, [this] { clickDiamondBuy(); });
    onTap(kBuyWithGiftGold, [this] { clickGiftGoldBuy(); });
    setVisible(kHistoryPane, false);
    if (auto* list = get<VerticalList>(kHistory)) {
        list->setAdapter(m_history);
    }
    showOffers();

    LogicProp* props = LogicProp::getSingleton();
    subscribe(props, LogicProp::kGoldBought, {&QuickBuyGold::eventQuickBuyGoldR, this});
    subscribe(props, LogicProp::kGoldBuyCountArrived, {&QuickBuyGold::eventQuickBuyGoldCountR, this});
    // Asked for after subscribing, so the answer can't be missed. The loading dialog stays until
    // eventQuickBuyGoldCountR hides it, and meanwhile the offers rest on the count already held.
    props->reqQueryRoleBuyGoldCount();
    LoadingDialogManager::getInstance()->showDialog();
}

// Past the last row of either table, what was shown stays.
void QuickBuyGold::showOffers() {
    // Rows are numbered from 1 by purchase: after 4 purchases, row 5 holds the price of the next
    // one.
    if (const auto* prices = findRow<CDatasetQuick_purchaseData>(LogicProp::getSingleton()->getGoldBuyCount() + 1)) {
        m_nextDiamondPrice = prices->diamondPrice;
        m_nextGiftGoldPrice = prices->giftGoldPrice;
        setNumber(kDiamondPrice, m_nextDiamondPrice);
        setNumber(kGiftGoldPrice, m_nextGiftGoldPrice);
    }
    // The gold gained depends on the hero's level alone and is the same for both currencies.
    if (const auto* level = findRow<CDatasetExperienceData>(LogicHeroData::getSingleton()->getLevel())) {
        m_goldPerPurchase = level->goldPerPurchase;
        setNumber(kGoldForDiamonds, m_goldPerPurchase);
        setNumber(kGoldForGiftGold, m_goldPerPurchase);
    }
}

void QuickBuyGold::clickDiamondBuy() {
    buy(QuickBuyCurrency::Diamonds, LogicHeroData::getSingleton()->diamonds >= m_nextDiamondPrice, kLacksDiamondsTip);
}

void QuickBuyGold::clickGiftGoldBuy() {
    buy(QuickBuyCurrency::GiftGold, LogicHeroData::getSingleton()->giftGold >= m_nextGiftGoldPrice, kLacksGiftGoldTip);
}

void QuickBuyGold::buy(QuickBuyCurrency currency, bool affordable, int refusalTip) {
    if (!affordable) {
        toastTip(refusalTip);
        return;
    }
    // The answer event carries no currency, so the choice is kept here for the history record.
    m_goldBuyMode = currency;
    LogicProp::getSingleton()->reqQuickBuyGold(currency);
    setVisible(kHowPricesRise, false);
    setVisible(kHistoryPane, true);
}

void QuickBuyGold::eventQuickBuyGoldR() {
    toastTip(kBoughtTip);
    // The record must be added before showOffers runs. If 10 was paid and the next price is 20,
    // the members still hold 10 here, and afterwards the history would show 20. With no currency
    // chosen, the tip and the offers are still updated but no record is added.
    if (m_goldBuyMode) {
        const int price = m_goldBuyMode == QuickBuyCurrency::Diamonds ? m_nextDiamondPrice : m_nextGiftGoldPrice;
        m_history->addRecord(*m_goldBuyMode, price, m_goldPerPurchase);
    }
    showOffers();
}

void QuickBuyGold::eventQuickBuyGoldCountR() {
    LoadingDialogManager::getInstance()->hideDialog();
    showOffers();
}
