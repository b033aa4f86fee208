/*
 * Keeps the goods lists of the diamond shop and the purchases left of limited goods, and puts a
 * purchase through local checks before it is sent. reqBuyGood picks the checks by shop, stops at
 * the first that fails and sends nothing then. The reply comes to onBuyGoodR, which tells of a
 * refusal or stores the new remainder. Lists are fetched by tab and kept until reset, so the two
 * diamond checks pass only goods whose list has arrived, while the goods of an NPC are looked up
 * in the tables.
 */
#include "logic/logicShop/LogicShop.h"

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "data/records/ShopRecords.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "game/mall/ModuleMall.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/ShopMessages.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

namespace {

enum Tip {
    kLacksDiamondsTip = 101,
    kLacksSundryTip = 102,
    kSoldOutTip = 500,
    kLacksContributionTip = 501,
    kNoSuchGoodsTip = 502,
    kBagFullTip = 503,
    kLacksMoneyTip = 504,
    kLacksMaterialTip = 505,
    kContributionRefusedTip = 506,
};
constexpr int kLacksMaterialText = 50112;

constexpr std::pair<BuyResult, Tip> kRefusalTips[] = {
    {kBuyNoSuchGoods, kNoSuchGoodsTip},   {kBuyBagFull, kBagFullTip},
    {kBuySoldOut, kSoldOutTip},           {kBuyLacksMoney, kLacksMoneyTip},
    {kBuyLacksSundry, kLacksMaterialTip}, {kBuyLacksContribution, kContributionRefusedTip},
};

bool isTab(E_DIAMOND_SHOP_TYPE tab) {
    return tab >= kShopTab1 && tab <= kShopTab5;
}

// False sorts before true, so hot goods lead, and within each part the lower id comes first: hot
// 7, hot 9, then plain 3.
std::pair<bool, int> listOrder(const GoodsDataInDiamondShop& goods) {
    return {goods.listMark() != kGoodsHot, goods.goodsId};
}

} // namespace

void LogicShop::init() {
    registeFunc(&LogicShop::onBuyGoodR);
    registeFunc(&LogicShop::onDiamondGoodsR);
}

void LogicShop::reset() {
    m_limits.clear();
    m_tabGoods = {};
}

// An empty list counts as not fetched, so a tab for which nothing came is asked for again at the
// next call. onDiamondGoodsR hides the dialog that is shown here.
void LogicShop::reqDiamondGoods(E_DIAMOND_SHOP_TYPE tab) {
    if (isTab(tab) && getDiamondGoods(tab).empty()) {
        sendMsg(MSG_REQUEST_GOODS_LIST{.tab = tab});
        return LoadingDialogManager::getInstance()->showDialog();
    }
    fireEvent(kGoodsListReady);
    LoadingDialogManager::getInstance()->hideDialog();
}

const LogicShop::GoodsList& LogicShop::getDiamondGoods(E_DIAMOND_SHOP_TYPE tab) const {
    return m_tabGoods[(isTab(tab) ? tab : kShopTab2) - kShopTab1];
}

// Tab 2 is searched first, so its entry wins where a goods stands in several tabs. The result
// points into the list: a later reply or a reset can leave it dangling, so it must not be kept.
const GoodsDataInDiamondShop* LogicShop::getGood(std::uint32_t goodsId) const {
    for (const auto tab : {kShopTab2, kShopTab1, kShopTab3, kShopTabGiftGold, kShopTab5}) {
        for (const auto& goods : getDiamondGoods(tab)) {
            if (goods.goodsId.get() == goodsId) {
                return &goods;
            }
        }
    }
    return nullptr;
}

int LogicShop::getLimitNum(std::uint32_t goodsId) const {
    const auto found = m_limits.find(goodsId);
    return found != m_limits.end() ? found->second : 0;
}

bool LogicShop::canDiamondBuy(std::uint32_t goodsId, std::int16_t count) const {
    return canPay(goodsId, count, LogicHeroData::getSingleton()->diamonds);
}

// Diamonds make up what the gift gold lacks: 30 gift gold and 50 diamonds cover a price of 80. A
// negative diamond count is taken as 0, or it would eat into the gift gold.
bool LogicShop::canBindDiamondBuy(std::uint32_t goodsId, std::int16_t count) const {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    return canPay(goodsId, count, std::int64_t{hero.giftGold} + std::max(hero.diamonds, 0));
}

bool LogicShop::canPay(std::uint32_t goodsId, std::int16_t count, std::int64_t funds) const {
    const auto* goods = getGood(goodsId);
    return goods && checkOrTip(funds >= goods->priceOf(count), kLacksDiamondsTip) &&
           checkInStock(goodsId, goods->limit);
}

// The prices are not alternatives: each one above 0 must be covered in full, and the first that is
// not ends the check.
bool LogicShop::canNormalBuy(std::uint32_t goodsId, std::int16_t count) {
    const auto* goods = findRow<CDatasetShopData>(static_cast<int>(goodsId));
    if (!goods) {
        return false;
    }
    // 64-bit, since a price of 100000 times a count of 30000 is 3000000000, more than an int
    // holds.
    const auto total = [count](int price) { return std::int64_t{price} * count; };
    if (goods->goldPrice > 0 && !checkGold(total(goods->goldPrice))) {
        return false;
    }
    const SundryStack& sundries = goods->sundryPrice;
    if (sundries.id > 0 && sundries.count > 0 && !checkSundries(sundries.id, total(sundries.count))) {
        return false;
    }
    const int contribution = GuildLogic::getSingleton()->getContribution();
    if (goods->contributionPrice > 0 &&
        !checkOrTip(contribution >= total(goods->contributionPrice), kLacksContributionTip)) {
        return false;
    }
    return checkInStock(goodsId, goods->purchaseLimit);
}

// A limit of 0 or less means unlimited. Limited goods of which the server has not told yet have 0
// left and count as sold out, so the remainder has to be asked for first.
bool LogicShop::checkInStock(std::uint32_t goodsId, int limit) const {
    return checkOrTip(limit <= 0 || getLimitNum(goodsId) > 0, kSoldOutTip);
}

bool LogicShop::checkSundries(int typeId, std::int64_t needed) {
    if (LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, typeId, false) >= needed) {
        return true;
    }
    const auto* sundry = findRow<CDatasetSundriesData>(typeId);
    if (sundry && sundry->kind == SundryKind::Material) {
        // This object is handed over as the dialog's listener, so its buttons come back to
        // onClickRight and onClickMiddle.
        PropUtil::showNoPropDialog(this, clientText(kLacksMaterialText, sundry->name, 1));
    } else if (sundry) {
        toastTip(kLacksSundryTip, sundry->name);
    }
    return false;
}

bool LogicShop::canBuy(int shop, std::uint32_t goodsId, std::int16_t count) {
    switch (shop) {
    case kGiftGoldShop: return canBindDiamondBuy(goodsId, count);
    case kDiamondShop: return canDiamondBuy(goodsId, count);
    default: return shop < 0 || canNormalBuy(goodsId, count);
    }
}

void LogicShop::reqBuyGood(int shop, std::uint32_t goodsId, std::int16_t count) {
    const bool onlyAsks = count <= 0;
    if (!onlyAsks && !canBuy(shop, goodsId, count)) {
        return;
    }
    // This must follow canBuy, which needs the shop as given to count the gift gold. A purchase
    // with gift gold is then sent under the id of the diamond shop.
    if (shop == kGiftGoldShop || (onlyAsks && shop < 0)) {
        shop = kDiamondShop;
    }
    sendMsg(MSG_BUY_GOODS_IN_SHOP{.shopId = shop, .goodsId = goodsId, .count = count});
}

void LogicShop::onClickRight(DialogCommon* dialog) {
    dialog->dismiss();
    ModuleMall::openGoods(kShopTabNone);
}

void LogicShop::onClickMiddle(DialogCommon*) {
    ModuleBase::open(MODULE_MALL);
}

// True means that the reply's remainder may be used, for a purchase made as well as for a mere
// question.
bool LogicShop::parseErrorCode(int result) {
    for (const auto& [refusal, tip] : kRefusalTips) {
        if (refusal == result) {
            toastTip(tip);
        }
    }
    return result == kResultOk || result == kBuyLimitReported;
}

// A plain success updates only goods that already have an entry, so unlimited goods never get one.
// With 3 left and one bought, a reported remainder of 2 replaces the 3.
void LogicShop::onBuyGoodR(const MSG_BUY_GOODS_IN_SHOP_R& reply) {
    if (parseErrorCode(reply.result) && (reply.result == kBuyLimitReported || m_limits.contains(reply.goodsId))) {
        m_limits[reply.goodsId] = reply.remaining;
        fireEvent(kLimitChanged);
    }
}

void LogicShop::onDiamondGoodsR(const MSG_REQUEST_GOODS_LIST_R& reply) {
    // Lists are only added to, and a tab tapped twice before the answer is asked for twice: take each goods once.
    for (const GoodsDataInDiamondShop& goods : reply.entries()) {
        if (!isTab(goods.tab())) {
            continue;
        }
        GoodsList& list = m_tabGoods[goods.tab() - kShopTab1];
        if (std::ranges::find(list, goods.goodsId.get(), [](const auto& listed) { return listed.goodsId.get(); }) ==
            list.end()) {
            list.push_back(goods);
        }
    }
    for (GoodsList& list : m_tabGoods) {
        std::ranges::stable_sort(list, {}, listOrder);
    }
    fireEvent(kGoodsListReady);
    LoadingDialogManager::getInstance()->hideDialog();
}
