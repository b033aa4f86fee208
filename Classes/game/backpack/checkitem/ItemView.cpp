/*
 * Keeps a copy of an item's record and leaves the drawing to StackCard, to which it gives the
 * layout and view ids.
 */
#include "game/backpack/checkitem/ItemView.h"

namespace {

constexpr int kLayout = 10000026;

enum ViewId {
    kName = 1001,
    kLevel = 1002,
    kCareer = 1003,
    kIcon = 1004,
    kDescription = 1005,
    kPrice = 1006,
    kBinding = 1007,
    kHotMark = 1008,
    kNewMark = 1009,
    kCount = 1010,
    kCoin = 1011,
    kFrame = 1012,
};

} // namespace

ItemView::ItemView(const ItemSaveInfo& info)
    : StackCard({kLayout, kHotMark, kNewMark, kFrame},
                {kName, kLevel, kCareer, kIcon, kCount, kDescription, kCoin, kPrice, kBinding}),
      m_grid(info) {}

void ItemView::setItemSaveInfo(const ItemSaveInfo& info) {
    m_grid = ItemGrid(info);
    refresh();
}

void ItemView::fill() {
    // Only a valid grid has its m_pBase read here; otherwise the stack is shown with no career.
    showStack(m_grid, m_grid.m_bValid ? m_grid.m_pBase->career : kCareerNone);
}
