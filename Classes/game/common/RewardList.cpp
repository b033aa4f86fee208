/*
 * Collects rewards in the order they are added and shows them as the cells of one row. Props
 * without a positive type id and count are skipped, and so is money without a positive amount.
 * showIn() makes the cells that are missing, fills one for each reward and hides those left over,
 * so the same row can later take a longer or shorter list.
 */
#include "game/common/RewardList.h"

#include "app/DisplayManager.h"
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/widget/LinearLayout.h"
#include "game/common/PropCell.h"

namespace {

constexpr float kGap = 8;

void addCell(LinearLayout& row) {
    View* cell = LayoutInflater::getInstance()->parseXML(row.getContext(), PropCell::kLayout);
    if (!cell) {
        return;
    }
    LayoutParams& params = cell->getLayoutParams();
    // A row without a positive height leaves the cell at the size of its own layout.
    if (const float side = row.getLayoutParams().height; side > 0) {
        params.width = side;
        params.height = side;
    }
    params.margin.left = row.getChildren().empty() ? 0 : kGap * displayScale();
    row.addChild(cell);
}

} // namespace

RewardList& RewardList::add(const PropStack& prop) {
    if (prop.typeId > 0 && prop.count > 0) {
        m_rewards.push_back({.prop = prop});
    }
    return *this;
}

RewardList& RewardList::add(std::span<const PropStack> props) {
    for (const PropStack& prop : props) {
        add(prop);
    }
    return *this;
}

RewardList& RewardList::addMoney(EDT_ATTRIBUTE money, std::int64_t amount) {
    if (amount > 0) {
        m_rewards.push_back({.money = money, .amount = amount});
    }
    return *this;
}

void RewardList::showIn(Views views, int rowId) const {
    auto* row = views.get<LinearLayout>(rowId);
    if (!row) {
        return;
    }
    const std::vector<View*>& cells = row->getChildren();
    // The counter ends the loop even when a cell could not be made; the rewards that then lack a
    // cell are left out below.
    for (std::size_t made = cells.size(); made < m_rewards.size(); ++made) {
        addCell(*row);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setVisible(i < m_rewards.size(), true);
        if (i >= m_rewards.size()) {
            continue;
        }
        const auto& [prop, money, amount] = m_rewards[i];
        // Props leave the money field at kAttrNone, which is how the two kinds are told apart.
        PropCell cell{Views(cells[i])};
        (money != kAttrNone ? cell.showMoney(money, amount) : cell.show(prop)).tipsOnTap();
    }
}
