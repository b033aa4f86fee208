/*
 * Shows the guild's goods in a grid with the details of the selected one beside it, and sends
 * exchanges to GuildLogic. Taps, answers and member changes all lead to updateCommodityStatus(),
 * which fetches the goods anew for the guild's level and redraws grid and details from m_goods and
 * m_selectedCell. The outcome of an exchange comes back as an event, so exchange() itself changes
 * nothing on the screen.
 */
#include "game/guild/PlanBaseInfoExchangeShop.h"

#include "data/records/ShopRecords.h"
#include "game/guild/GuildViews.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

using guild::logic;

namespace {

constexpr int kLayout = 10000120;
constexpr int kCellLayout = 10000101;

enum ViewId {
    kGrid = 2,
    kClose = 3,
    kExchange = 4,
    kName = 5,
    kDescription = 6,
    kPrice = 7,
    kStock = 8,
    kAbout = 55,
    kPriceRow = 66,
    kStockRow = 77,
};
enum CellViewId { kSelection = 99, kFrame = 100, kIcon = 101, kCellName = 102, kLock = 103 };
enum Text {
    kUpToDateText = 40075,
    kContributionShortText = 40076,
    kSoldOutText = 40077,
    kLockedText = 40216,
    kBagFullText = 40277
};

constexpr engine::Color3B kPlainColor{236, 218, 195};

const ModuleRegistration<PlanBaseInfoExchangeShop> registration(MODULE_GUILD_EXCHANGE_SHOP);

// Items are measured against the item bag, and goods of other kinds against the sundry bag.
bool isBagFull(E_PROPS_TYPE kind) {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    return PropUtil::getBagUsedGrids(kind, false) >= (kind == kPropsItem ? hero->itemBagSize : hero->sundryBagSize);
}

} // namespace

PlanBaseInfoExchangeShop::PlanBaseInfoExchangeShop() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kExchange, [this] { exchange(); });
    setItems(
        kGrid, kCellLayout, [this] { return static_cast<int>(m_goods.size()); },
        [this](Views cell, int position) { fillCell(cell, position); });
    onItemTap(kGrid, [this](int cell) { clickItemToCheckStatus(cell); });
    subscribe(logic(), GuildLogic::kExchanged, [this] {
        updateCommodityStatus();
        toastText(kUpToDateText);
    });
    subscribe(logic(), GuildLogic::kExchangeFailed, {&PlanBaseInfoExchangeShop::onExchangeFailed, this});
    subscribe(logic(), GuildLogic::kMemberChanged, {&PlanBaseInfoExchangeShop::updateCommodityStatus, this});
    // This first selection also fetches the goods, so the grid and the details are filled without
    // a tap.
    clickItemToCheckStatus(0);
}

const GuildLogic::GuildCommodity* PlanBaseInfoExchangeShop::selectedGood() const {
    // The result is null when the list is empty or has become shorter than the selected position.
    // The pointer leads into m_goods and must not be kept across updateCommodityStatus(), which
    // replaces the vector.
    return m_selectedCell < std::ssize(m_goods) ? &m_goods[m_selectedCell] : nullptr;
}

void PlanBaseInfoExchangeShop::fillCell(Views cell, int position) const {
    const auto& good = m_goods[position];
    cell.setVisible(kSelection, position == m_selectedCell);
    PropUtil::colorToViewBg(cell.get(kFrame), good.color);
    cell.setImage(kIcon, PropUtil::getPropIconPath(good.offer->propKind, good.offer->typeId));
    cell.setText(kCellName, good.name);
    cell.setVisible(kLock, good.locked);
}

void PlanBaseInfoExchangeShop::clickItemToCheckStatus(int cell) {
    m_selectedCell = cell;
    // The goods are fetched before the lookup, so the request below goes by the current lock and
    // offer. Its last argument is 0, where exchange() passes 1.
    updateCommodityStatus();
    if (const auto* good = selectedGood(); good && !good->locked) {
        logic()->requestExchange(good->offer->shopNumber, good->offer->id, 0);
    }
}

void PlanBaseInfoExchangeShop::updateCommodityStatus() {
    m_goods = logic()->getGuildCommodityList(logic()->getGuildInfo().summary.level);
    refreshList(kGrid);
    const auto* good = selectedGood();
    // Without a selected good the details and the button are hidden, since their texts would still
    // be those of an earlier one.
    for (const int id : {kAbout, kPriceRow, kStockRow, kExchange}) {
        setVisible(id, good != nullptr);
    }
    if (!good) {
        return;
    }
    const int price = good->offer->contributionPrice;
    setText(kName, good->name);
    setText(kDescription, good->description);
    setNumber(kPrice, price);
    // Having exactly the price is enough: with 80 contribution a price of 80 stays plain and 81
    // takes the short colour.
    setTextColor(kPrice, logic()->getContribution() < price ? guild::kShortColor : kPlainColor);
    setNumber(kStock, good->stock);
    setTextColor(kStock, good->stock <= 0 ? guild::kShortColor : kPlainColor);
}

void PlanBaseInfoExchangeShop::exchange() const {
    const auto* good = selectedGood();
    if (!good) {
        return;
    }
    // A locked good in a full bag is reported as locked. Price and stock are not tested here;
    // onExchangeFailed() tells the player about those.
    if (good->locked || isBagFull(good->offer->propKind)) {
        return toastText(good->locked ? kLockedText : kBagFullText);
    }
    logic()->requestExchange(good->offer->shopNumber, good->offer->id, 1);
}

void PlanBaseInfoExchangeShop::onExchangeFailed(const EventExchange& event) {
    // The refresh comes first and for every result, so a failure without a text of its own still
    // corrects the display.
    updateCommodityStatus();
    if (event.result == kGuildGoodSoldOut) {
        toastText(kSoldOutText);
    } else if (event.result == kGuildContributionShort) {
        toastText(kContributionShortText);
    }
}
