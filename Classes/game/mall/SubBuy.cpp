/*
 * Shows a single item of goods and leads a purchase from the tap to the request. clickBtnBuy asks
 * for a count where one makes sense, confirmPurchase puts the price to the player, and only the
 * answer to that sends reqBuyGood with the count. Everything drawn comes from m_goods, except the
 * remaining stock, which is read from LogicShop and redrawn on kLimitChanged.
 */
#include "game/mall/SubBuy.h"

#include "app/ui/base/ViewGroup.h"
#include "data/EquipRules.h"
#include "data/Tables.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"
#include "game/common/GameWindow.h"
#include "game/mall/GoodsRules.h"
#include "game/mall/MallAdapter.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicShop/LogicShop.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000154;
enum ViewId {
    kCardHolder = 1,
    kPrice = 2,
    kStrikeThrough = 3,
    kSalePrice = 4,
    kLimit = 5,
    kBuy = 7,
    kClose = 8,
    kPriceLabel = 10,
    kCurrency = 11,
    kDiamondsOnlyNote = 12,
};
enum TextId {
    kUnlimitedText = 50062,
    kPayDiamondsText = 50090,
    kPayGiftGoldText = 50124,
    kGiftGoldText = 50125,
    kPayBothText = 50126,
    kPayInsteadText = 50127,
    kPriceText = 50128,
};

// Items and sundries need just the type id, while equipment is built from its table row. An
// unknown kind, or equipment without a row, gives null.
engine::RefPtr<PropCard> makeCard(E_PROPS_TYPE kind, int typeId) {
    if (kind == kPropsItem) {
        return engine::makeRef<ItemView>(ItemSaveInfo{.typeId = typeId});
    }
    if (kind == kPropsSundry) {
        return engine::makeRef<SundryView>(SundriesSaveInfo{.typeId = typeId});
    }
    if (const auto* row = kind == kPropsEquip ? findRow<CDatasetEquipData>(typeId) : nullptr) {
        return engine::makeRef<EquipView>(equip_rules::plainPiece(*row));
    }
    return nullptr;
}

// Words the question by how far the gift gold goes. For a total of 300, holding 500 asks for 300
// gift gold, holding 100 asks for 100 gift gold and 200 diamonds, and holding none asks for 300
// diamonds. This is text only: the split is not part of the purchase request.
std::string giftGoldQuestion(std::int64_t total) {
    const int held = LogicHeroData::getSingleton()->giftGold;
    const std::string giftGold = clientText(kGiftGoldText);
    const std::string diamonds = clientText(bag::kDiamondsText);
    if (held >= total) {
        return clientText(kPayGiftGoldText, giftGold, total);
    }
    if (held > 0) {
        return clientText(kPayBothText, giftGold, giftGold, held, diamonds, total - held);
    }
    return clientText(kPayInsteadText, giftGold, diamonds, total);
}

} // namespace

SubBuy::SubBuy(GameContext* context) : Views(context, kLayout) {
    onTap(kBuy, [this] { clickBtnBuy(); });
    onTap(kClose, [this] { hide(); });
    subscribe(LogicShop::getSingleton(), LogicShop::kLimitChanged, [this] { eventGoodLimitChange(); });
}

void SubBuy::eventGoodLimitChange() const {
    setText(kLimit, limitText());
}

SubBuy::~SubBuy() = default;

void SubBuy::show(const GoodsDataInDiamondShop& goods) {
    // Stored first, because the card, the price and the limit below are all read from m_goods.
    m_goods = goods;
    root()->setVisible(true, true);
    setOverWindow(true);
    // Sent with a count of 0, and only for goods that have a limit. updatePriceView below draws
    // the stock known at this moment; kLimitChanged redraws it later.
    if (goods.limit > 0) {
        LogicShop::getSingleton()->reqBuyGood(LogicShop::kDiamondShop, goods.goodsId, 0);
    }
    showCard();
    updatePriceView();
}

void SubBuy::hide() {
    root()->setVisible(false, true);
    setOverWindow(false);
    m_card = nullptr;
}

// The page brings its own close button and currency bar.
void SubBuy::setOverWindow(bool over) const {
    // The page can also live in a context that is not a GameWindow; then there is nothing to tell.
    if (auto* mall = dynamic_cast<GameWindow*>(root()->getContext())) {
        mall->setPaneOver(over);
    }
}

void SubBuy::showCard() {
    m_card = makeCard(m_goods.propKind(), m_goods.propTypeId);
    auto* holder = get<ViewGroup>(kCardHolder);
    // Goods without a card merely lack the picture: show still fills in the price, and they can be
    // bought.
    if (!m_card || !holder) {
        return;
    }
    holder->addChild(m_card->getViewGroup());
    if (m_goods.listMark() == kGoodsNew) {
        m_card->setIsNew(true);
    } else if (m_goods.listMark() == kGoodsHot) {
        m_card->setIsHot(true);
    }
}

void SubBuy::updatePriceView() const {
    const bool onSale = m_goods.discount > 0;
    setText(kPriceLabel, clientText(kPriceText));
    setImage(kCurrency, MallAdapter::currencyIconOf(m_goods.tab()));
    setVisible(kDiamondsOnlyNote, !takesGiftGold());
    setNumber(kPrice, m_goods.price);
    setVisible(kStrikeThrough, onSale);
    // On sale, the full price is struck through and the discounted unit price stands beside it;
    // otherwise dashes take its place.
    setText(kSalePrice, onSale ? std::to_string(m_goods.unitPrice()) : "----");
    setText(kLimit, limitText());
}

// A limit of 0 means unlimited. Otherwise the line counts what has been used up, not what is left:
// a limit of 10 with 3 remaining reads 7/10, while the mark in front is chosen by the 3.
std::string SubBuy::limitText() const {
    const int limit = m_goods.limit;
    if (limit == 0) {
        return fmt::format("{}{}", goods::kLabelMark, clientText(kUnlimitedText));
    }
    const int remaining = LogicShop::getSingleton()->getLimitNum(m_goods.goodsId);
    return fmt::format("{}{}{} {}/{}", goods::kLabelMark, clientText(goods::kLimitText), goods::stockMark(remaining),
                       limit - remaining, limit);
}

// Equipment is sold singly, so it skips both the stock check and the count question. Other goods
// must pass checkInStock before a count is asked for.
void SubBuy::clickBtnBuy() const {
    if (m_goods.propKind() == kPropsEquip) {
        confirmPurchase(1);
    } else if (LogicShop::getSingleton()->checkInStock(m_goods.goodsId, m_goods.limit)) {
        askNumber(goods::countQuestion(m_goods.goodsId, m_goods.limit,
                                       [this](std::int16_t count) { confirmPurchase(count); }));
    }
}

void SubBuy::confirmPurchase(std::int16_t count) const {
    const std::int64_t total = m_goods.priceOf(count);
    // The same test picks the shop here and the question below, so the currency asked about
    // matches the shop that gets the request.
    const int shop = takesGiftGold() ? LogicShop::kGiftGoldShop : LogicShop::kDiamondShop;
    // The action holds copies of the shop, goods id and count rather than the page, so a yes buys
    // exactly what was asked about, even if the page has since been hidden or shows other goods.
    ask(bag::greenQuestion(
        takesGiftGold() ? giftGoldQuestion(total) : clientText(kPayDiamondsText, clientText(bag::kDiamondsText), total),
        [shop, goodsId = m_goods.goodsId, count] { LogicShop::getSingleton()->reqBuyGood(shop, goodsId, count); }));
}
