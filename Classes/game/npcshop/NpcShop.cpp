/*
 * Runs the NPC shop window: a menu of level ranges, a grid of goods, and the details, price and
 * limit of the selected goods. The adapter holds the goods, the range and the selection, and the
 * window asks it for the current goods whenever it draws or buys. setNpcShop loads the goods and
 * then picks a range; a change of range or selection ends in updatePropView, which redraws the
 * three parts. Events from the logic singletons redraw just the price or the limit.
 */
#include "game/npcshop/NpcShop.h"

#include "app/ui/widget/GridView.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "data/records/ShopRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/mall/GoodsRules.h"
#include "game/npcshop/GoodsDetails.h"
#include "game/npcshop/NpcShopAdapter.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicShop/LogicShop.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000137;
enum ViewId {
    kGrid = 1,
    kDetails = 2,
    kPrice = 3,
    kLimit = 4,
    kBuy = 5,
    kClose = 6,
    kMenuArrow = 7,
    kMenuButton = 8,
    kMenu = 9,
    kAllLevels = 10,
    kLowestLevels = 11,
    kHeldCount = 18,
};
enum TextId {
    kPriceText = 50031,
    kContributionText = 50032,
    kUnlimitedText = 50033,
    kGoldText = 50040,
    kHeldText = 50134,
    kLowestLevelsText = 50140,
    kChipGoodsText = 50141,
};
constexpr int kEquipChip = 102;

// Both ends belong to the range. The entry for all levels is 0 to 0, which the adapter takes as no
// filter; holds would match it with level 0 alone, so the menu code handles that entry by its id.
struct MenuItem {
    int id;
    int from;
    int to;

    bool holds(int level) const { return level >= from && level <= to; }
};
// The ids are those of the layout and skip 18, which is the held count, so they cannot be computed
// from the level.
constexpr MenuItem kMenuItems[] = {{kAllLevels, 0, 0}, {kLowestLevels, 1, 9}, {12, 10, 19}, {13, 20, 29},
                                   {14, 30, 39},       {15, 40, 49},          {16, 50, 59}, {17, 60, 69},
                                   {19, 70, 79},       {20, 80, 89},          {21, 90, 99}};

std::string priceLine(std::string_view currency, int amount) {
    return fmt::format("||7A5E2E||{}: ||FFE673||{} x{}", clientText(kPriceText), currency, amount);
}

// Shows how many were bought out of the limit: with a limit of 10 and 4 remaining it reads 6/10,
// the 6 in the color that stockMark picks for the remaining 4. A limit of 0 or less means
// unlimited.
std::string limitLine(const CDatasetShopData& row) {
    const std::string label = fmt::format("{}{}", goods::kLabelMark, clientText(goods::kLimitText));
    if (row.purchaseLimit <= 0) {
        return fmt::format("{}||FFE673||{}", label, clientText(kUnlimitedText));
    }
    const int remaining = LogicShop::getSingleton()->getLimitNum(row.id);
    return fmt::format("{}{}{}{}/{}", label, goods::stockMark(remaining), row.purchaseLimit - remaining,
                       goods::kLabelMark, row.purchaseLimit);
}

const ModuleRegistration<NpcShop> registration(MODULE_NPC_SHOP);

} // namespace

// Does nothing more when the window cannot be opened.
void NpcShop::openFor(int npcId) {
    if (auto* shop = open<NpcShop>(MODULE_NPC_SHOP)) {
        shop->setNpcShop(npcId);
    }
}

// Wires the views and events, but chooses no NPC. The adapter's shop number is still 0, which
// lists no goods, so the window stays empty until setNpcShop.
NpcShop::NpcShop() : GameWindow(kLayout), m_adapter(engine::makeRef<NpcShopAdapter>()) {
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setAdapter(m_adapter);
    }
    onItemTap(kGrid, [this](int position) { selectGoods(position); });
    closeOnTap(kClose);
    onTap(kBuy, [this] { clickBuy(); });
    onTap(kMenuArrow, [this] { clickMenu(); });
    onTap(kMenuButton, [this] { clickMenu(); });
    for (const MenuItem& item : kMenuItems) {
        // The id is captured by value, for the loop's reference is gone by the time of the tap.
        onTap(item.id, [this, id = item.id] { clickMenuItem(id); });
    }
    subscribe(LogicShop::getSingleton(), LogicShop::kLimitChanged, [this] { eventGoodLimitChange(); });
    // Both events lead to the price, because a price in sundries also shows how many of them the
    // hero holds.
    subscribe(LogicProp::getSingleton(), LogicProp::kSundriesChanged, [this] { eventAttrChange(); });
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [this] { eventAttrChange(); });
}

void NpcShop::eventGoodLimitChange() const {
    updateLimitView();
}

// What the hero holds of the price may have changed.
void NpcShop::eventAttrChange() const {
    updatePriceView();
}

// Defined here, where NpcShopAdapter is a complete type and the RefPtr can release it; the header
// only declares it.
NpcShop::~NpcShop() = default;

// The adapter must load the goods before updateMenu, which decides from them which ranges to
// offer.
void NpcShop::setNpcShop(int npcId) {
    m_npcId = npcId;
    m_adapter->setNpcShop(npcId);
    updateMenu();
}

// setNpcShop has already chosen a range by the hero's level; for equipment chips the lowest range
// then replaces it. Other props keep the hero's range.
void NpcShop::setNpcShopAndProp(int npcId, E_PROPS_TYPE kind, int typeId) {
    setNpcShop(npcId);
    if (kind == kPropsSundry && typeId == kEquipChip) {
        clickMenuItem(kLowestLevels);
    }
}

// Offers the ranges that have goods, and chooses the hero's among them.
void NpcShop::updateMenu() {
    updateMenuByShop();
    // Must come before updateMenuByLevel, which ends in clickMenuItem and copies the chosen item's
    // text to the menu button.
    setText(kLowestLevels, clientText(m_npcId == kChipExchange ? kChipGoodsText : kLowestLevelsText));
    updateMenuByLevel();
}

// A range is offered when at least one of the listed goods requires a level within it. Goods
// without a required level count for no range and are found under all levels, whose entry
// therefore stays visible.
void NpcShop::updateMenuByShop() const {
    for (const MenuItem& item : kMenuItems) {
        const bool stocked = std::ranges::any_of(m_adapter->getGoods(), [&](const CDatasetShopData* row) {
            const auto level = goods::requiredLevel(row->propKind, row->typeId);
            return level && item.holds(*level);
        });
        setVisible(item.id, stocked || item.id == kAllLevels);
    }
}

// Relies on the visibility that updateMenuByShop has just set. A hero of level 45 gets the range
// 40 to 49 if it has goods; if it has none, or the level lies outside the table, all levels are
// chosen.
void NpcShop::updateMenuByLevel() {
    const int level = LogicHeroData::getSingleton()->getLevel();
    const auto* heros = std::ranges::find_if(kMenuItems, [&](const MenuItem& item) {
        return item.id != kAllLevels && item.holds(level) && get(item.id)->isVisible();
    });
    clickMenuItem(heros != std::end(kMenuItems) ? heros->id : kAllLevels);
}

void NpcShop::clickMenu() const {
    if (View* menu = get(kMenu)) {
        menu->setVisible(!menu->isVisible(), true);
    }
}

// Marks the chosen item and clears the others, passes its range to the adapter and closes the
// menu. The filter selects the first goods anew, so the details must be redrawn afterwards.
void NpcShop::clickMenuItem(int id) {
    for (const MenuItem& item : kMenuItems) {
        setSelected(item.id, item.id == id);
        if (item.id == id) {
            m_adapter->filtrateByLevel(item.from, item.to);
        }
    }
    setText(kMenuButton, getText(id));
    setVisible(kMenu, false);
    updatePropView();
}

void NpcShop::selectGoods(int position) {
    playCellSound();
    m_adapter->setCurProp(position);
    updatePropView();
}

void NpcShop::updatePropView() {
    if (auto* column = get<ViewGroup>(kDetails)) {
        // Made even when no goods are selected, because its constructor removes the former
        // description.
        const GoodsDetails details(m_detailLines, *column);
        if (const auto* row = m_adapter->getCurProp()) {
            details.describe(row->propKind, row->typeId);
        }
    }
    updatePriceView();
    updateLimitView();
}

// Picks one currency in a fixed order: gold, then a sundry, then contribution. A row with gold 0
// and a sundry price of 3 pieces is a barter and shows that sundry with the count x3, plus the
// number held. If the sundry has no row, the price line stays empty instead of falling back to
// contribution.
void NpcShop::updatePriceView() const {
    const auto* row = m_adapter->getCurProp();
    const bool barters = row && row->goldPrice <= 0 && row->sundryPrice.id > 0 && row->sundryPrice.count > 0;
    const auto* sundry = barters ? findRow<CDatasetSundriesData>(row->sundryPrice.id) : nullptr;
    std::string price;
    if (row && row->goldPrice > 0) {
        price = priceLine(clientText(kGoldText), row->goldPrice);
    } else if (sundry) {
        price = priceLine(sundry->name, row->sundryPrice.count);
        const int held = LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, sundry->id, false);
        setText(kHeldCount, clientText(kHeldText, held));
    } else if (row && !barters && row->contributionPrice > 0) {
        price = priceLine(clientText(kContributionText), row->contributionPrice);
    }
    setText(kPrice, price);
    setVisible(kPrice, row != nullptr);
    setVisible(kHeldCount, sundry != nullptr);
}

void NpcShop::updateLimitView() const {
    const auto* row = m_adapter->getCurProp();
    setVisible(kLimit, row != nullptr);
    if (row) {
        setText(kLimit, limitLine(*row));
    }
}

// Goes on only with goods selected and in stock, so neither the request nor the question appears
// for sold out goods.
void NpcShop::clickBuy() const {
    const auto* row = m_adapter->getCurProp();
    if (!row || !LogicShop::getSingleton()->checkInStock(row->id, row->purchaseLimit)) {
        return;
    }
    // Captures the two ids by value, since the question for the count may be answered after this
    // method has returned and its row pointer is gone.
    const auto buy = [npcId = m_npcId, goodsId = row->id](std::int16_t count) {
        LogicShop::getSingleton()->reqBuyGood(npcId, goodsId, count);
    };
    // Equipment is bought one piece at a time, without asking for a number.
    if (row->propKind == kPropsEquip) {
        return buy(1);
    }
    askNumber(goods::countQuestion(row->id, row->purchaseLimit, buy));
}
