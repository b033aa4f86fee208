/*
 * Keeps copies of the chosen props and draws them in a grid of fixed size, where cells past the
 * last prop are handed null. Changes to the list go through addSell, deleteSell and clear, which
 * tell the grid to redraw.
 */
#include "game/backpack/BulkSellAdapter.h"

#include "app/ui/base/ViewGroup.h"
#include "game/backpack/BagAdapters.h"
#include "game/backpack/SellCell.h"

#include <utility>

namespace {

constexpr int kBagCount = 3;

} // namespace

const BulkSellAdapter::EasySellGrid* BulkSellAdapter::getPropByIndex(int index) const {
    // With two props chosen, 0 and 1 give a prop while -1 and 2 give null. The pointer holds only
    // until the list next changes.
    return index >= 0 && std::cmp_less(index, m_chosen.size()) ? &m_chosen[static_cast<std::size_t>(index)] : nullptr;
}

void BulkSellAdapter::addSell(const EasySellGrid& prop) {
    m_chosen.push_back(prop);
    notifyDataChanged();
}

void BulkSellAdapter::deleteSell(std::uint64_t uid) {
    if (std::erase_if(m_chosen, [uid](const EasySellGrid& prop) { return prop.uid == uid; }) > 0) {
        notifyDataChanged();
    }
}

void BulkSellAdapter::clear() {
    m_chosen.clear();
    notifyDataChanged();
}

int BulkSellAdapter::getCount() {
    return kBagCount * KindAdapter::kCellCount;
}

View* BulkSellAdapter::getView(GameContext* context, View* convertView, int position) {
    const SellCell cell(reuseOrInflate(context, convertView, SellCell::kLayout));
    cell.showChosen(getPropByIndex(position));
    return cell.root();
}
