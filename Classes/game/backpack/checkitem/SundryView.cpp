/*
 * Shows one sundry stack by letting the shared card code fill the common views and then adding a
 * row that appears for gems.
 */
#include "game/backpack/checkitem/SundryView.h"

#include "game/common/AttributeList.h"

namespace {

constexpr int kLayout = 10000028;

enum ViewId {
    kName = 1001,
    kLevel = 1003,
    kCareer = 1004,
    kIcon = 1005,
    kDescription = 1006,
    kBinding = 1007,
    kGemRow = 1008,
    kGemAttribute = 1009,
    kCount = 1010,
    kHotMark = 1011,
    kNewMark = 1012,
    kCoin = 1013,
    kPrice = 1014,
    kFrame = 1015,
};

} // namespace

// The second list is positional and must follow StackCard::Fields, where level comes before
// career.
SundryView::SundryView(const SundriesSaveInfo& info)
    : StackCard({kLayout, kHotMark, kNewMark, kFrame},
                {kName, kLevel, kCareer, kIcon, kCount, kDescription, kCoin, kPrice, kBinding}),
      m_grid(info) {}

void SundryView::setSundriesSaveInfo(const SundriesSaveInfo& info) {
    m_grid = SundryGrid(info);
    refresh();
}

void SundryView::fill() {
    showStack(m_grid, kCareerNone);
    // Validity is tested first, so the row is not read for an invalid grid.
    const bool isGem = m_grid.m_bValid && m_grid.m_pBase->kind == SundryKind::Gem;
    setVisible(kGemRow, isGem);
    if (isGem) {
        setText(kGemAttribute, attributeLine(attributeName(m_grid.m_pBase->gemAttribute), m_grid.m_pBase->gemValue));
    }
}
