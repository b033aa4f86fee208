/*
 * Gathers the shop table's rows that belong to the NPC's shop and fit the level range, and draws
 * them as cells. A new NPC or a new range runs updateData, which rebuilds the list, selects its
 * first goods and notifies the grid. The list holds pointers into the table, so the rows must stay
 * in place while the adapter uses them.
 */
#include "game/npcshop/NpcShopAdapter.h"

#include "app/ui/base/ViewGroup.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "game/common/PropCell.h"
#include "game/mall/GoodsRules.h"
#include "logic/logicShop/LogicShop.h"

#include <fmt/format.h>

namespace {

constexpr int kCellLayout = 10000138;
enum ViewId { kIcon = 1, kName = 2, kLevel = 3 };

} // namespace

void NpcShopAdapter::setNpcShop(int npcId) {
    m_npcId = npcId;
    if (const auto* npc = findRow<CDatasetNpcData>(npcId)) {
        m_shopNumber = npc->shopNumber;
        updateData();
    }
}

void NpcShopAdapter::filtrateByLevel(int from, int to) {
    m_levelFrom = from;
    m_levelTo = to;
    updateData();
}

void NpcShopAdapter::updateData() {
    LogicShop& shop = *LogicShop::getSingleton();
    m_goods.clear();
    for (const auto& row : allRows<CDatasetShopData>()) {
        // A shop number below 1 means no shop, which is also the state before setNpcShop, and
        // leaves the list empty.
        if (m_shopNumber < 1 || row.shopNumber != m_shopNumber || !isLevelFit(row)) {
            continue;
        }
        m_goods.push_back(&row);
        // Limited goods whose remaining number reads 0 send a request for 0 pieces. It goes out at
        // each rebuild, so changing the range can send it again.
        if (row.purchaseLimit > 0 && shop.getLimitNum(row.id) == 0) {
            shop.reqBuyGood(m_npcId, row.id, 0);
        }
    }
    // Reset before the notification, because the old index may lie beyond the end of the new list.
    m_selectedGoods = 0;
    notifyDataChanged();
}

// An upper end of 0 lets everything pass, even goods without a required level. Otherwise both ends
// count: 10 to 19 takes 10 and 19.
bool NpcShopAdapter::isLevelFit(const CDatasetShopData& row) const {
    const auto level = goods::requiredLevel(row.propKind, row.typeId);
    return m_levelTo == 0 || (level && *level >= m_levelFrom && *level <= m_levelTo);
}

// Rejects positions outside the list, which getCurProp relies on when it indexes without a check.
// Choosing the selected goods again redraws nothing.
void NpcShopAdapter::setCurProp(int position) {
    if (position >= 0 && position < getCount() && position != m_selectedGoods) {
        m_selectedGoods = position;
        notifyDataChanged();
    }
}

const CDatasetShopData* NpcShopAdapter::getCurProp() const {
    return m_goods.empty() ? nullptr : m_goods[m_selectedGoods];
}

View* NpcShopAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views cell(reuseOrInflate(context, convertView, kCellLayout));
    const CDatasetShopData& row = *m_goods[position];
    const auto level = goods::requiredLevel(row.propKind, row.typeId);
    showPropIcon(cell, kIcon, row.propKind, row.typeId);
    showPropName(cell, kName, row.propKind, row.typeId);
    // Equipment of level 30 reads "Lv 30", other props "Lv:30".
    cell.setText(kLevel, level ? fmt::format("Lv{}{}", row.propKind == kPropsEquip ? ' ' : ':', *level) : "");
    cell.root()->setSelected(position == m_selectedGoods);
    return cell.root();
}
