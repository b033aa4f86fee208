/*
 * Supplies the mall's grid with one page of the goods in the chosen tab. The goods are read from
 * LogicShop at each call, so page count, cell count and cells follow the list as it stands.
 * setType() picks the tab, goes back to page 1 and requests the goods; turnToPage() then moves
 * within the pages there are.
 */
#include "game/mall/MallAdapter.h"

#include "app/ui/base/ViewGroup.h"
#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/PropCell.h"
#include "game/mall/GoodsRules.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicShop/LogicShop.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace {

constexpr int kCellLayout = 10000157;
enum ViewId {
    kHotBadge = 20002,
    kNewBadge = 20003,
    kIcon = 20005,
    kGemHoles = 20006,
    kName = 20007,
    kLevel = 20008,
    kPriceLabel = 20010,
    kCurrency = 20011,
    kPrice = 20012,
};
enum TextId { kPriceText = 50122, kSaleText = 50123 };
constexpr engine::Color3B kSaleColor{0, 255, 0};

void showProp(Views cell, E_PROPS_TYPE kind, int typeId) {
    const std::optional<int> level = goods::requiredLevel(kind, typeId);
    showPropIcon(cell, kIcon, kind, typeId);
    // No level means that the prop has no row, so the name stays blank instead of showing empty
    // brackets.
    cell.setText(kName, level ? fmt::format("[{}]", PropUtil::getPropName(kind, typeId)) : "");
    cell.setTextColor(kName, PropUtil::colorToColor3B(PropUtil::getPropColor(kind, typeId)));
    cell.setText(kLevel, level ? fmt::format("{} {}", clientText(goods::kLevelText), *level) : "");

    const auto* row = kind == kPropsEquip ? findRow<CDatasetEquipData>(typeId) : nullptr;
    // Goods name a type and not an owned piece, so the gem holes are drawn from a plain piece
    // built from the table row.
    const EquipSaveInfo piece = row ? equip_rules::plainPiece(*row) : EquipSaveInfo{};
    showGemHoles(cell, kGemHoles, row ? &piece : nullptr);
}

void updatePrice(Views cell, const GoodsDataInDiamondShop& goods) {
    const bool onSale = goods.discount > 0;
    cell.setImage(kCurrency, MallAdapter::currencyIconOf(goods.tab()));
    cell.setText(kPriceLabel, clientText(onSale ? kSaleText : kPriceText));
    cell.setTextColor(kPriceLabel, onSale ? kSaleColor : engine::kWhite);
    cell.setNumber(kPrice, goods.unitPrice());
}

} // namespace

std::string_view MallAdapter::currencyIconOf(E_DIAMOND_SHOP_TYPE type) {
    return type == kShopTabGiftGold ? goods::kGiftGoldIcon : goods::kDiamondIcon;
}

void MallAdapter::setType(E_DIAMOND_SHOP_TYPE type) {
    // Set before rewind(), whose notification makes the grid read the goods of this tab.
    m_shopType = type;
    rewind();
    LogicShop::getSingleton()->reqDiamondGoods(type);
}

void MallAdapter::rewind() {
    // Notifies even if page 1 is already showing, which turnToPage(1) would not do.
    m_pageNumber = 1;
    notifyDataChanged();
}

void MallAdapter::turnToPage(int page) {
    if (page != m_pageNumber && page >= 1 && page <= getPageMax()) {
        m_pageNumber = page;
        notifyDataChanged();
    }
}

std::span<const GoodsDataInDiamondShop> MallAdapter::allGoods() const {
    // With no tab chosen the list is empty, which gives no cells but still one page.
    if (m_shopType == kShopTabNone) {
        return {};
    }
    return LogicShop::getSingleton()->getDiamondGoods(m_shopType);
}

int MallAdapter::getPageMax() const {
    // Rounds up: at 8 to a page, 17 goods give (17 + 7) / 8 = 3 pages. An empty list still has
    // page 1.
    return std::max(1, (static_cast<int>(allGoods().size()) + getEachPageNum() - 1) / getEachPageNum());
}

int MallAdapter::getCount() {
    // If the page starts at index 16 of 17 goods, it has 1 cell. If the list has shrunk to 10, the
    // result is 0, not -6.
    return std::clamp(static_cast<int>(allGoods().size()) - firstIndex(), 0, getEachPageNum());
}

const GoodsDataInDiamondShop* MallAdapter::goodsAt(int position) const {
    const std::span<const GoodsDataInDiamondShop> goods = allGoods();
    const std::size_t index = static_cast<std::size_t>(firstIndex()) + static_cast<std::size_t>(position);
    // Null past the end of the list, in which case getView() returns its cell unfilled.
    return index < goods.size() ? &goods[index] : nullptr;
}

View* MallAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views cell(reuseOrInflate(context, convertView, kCellLayout));
    if (const auto* goods = goodsAt(position)) {
        showProp(cell, goods->propKind(), goods->propTypeId);
        // Both badges are set either way, because a reused cell still shows those of its former
        // goods.
        cell.setVisible(kNewBadge, goods->listMark() == kGoodsNew);
        cell.setVisible(kHotBadge, goods->listMark() == kGoodsHot);
        updatePrice(cell, *goods);
    }
    return cell.root();
}
