/*
 * Fills the views shared by both stack cards from one grid, and falls back to dashes and blanks
 * when that grid is not valid. The view ids come from the derived card through m_fields.
 */
#include "game/backpack/checkitem/StackCard.h"

#include "game/backpack/PropDisplay.h"
#include "logic/logicProp/BaseGrid.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <string>

namespace {

constexpr int kUnsellableText = 50121;

} // namespace

template <class Grid>
void StackCard::showStack(const Grid& grid, EDT_CAREER career) const {
    if (!grid.m_bValid) {
        return showNothing();
    }
    // The row is dereferenced unchecked, so the validity test has to come before this.
    const auto& row = *grid.m_pBase;
    const int count = grid.m_info.count;
    setText(m_fields.name, row.name);
    setTextColor(m_fields.name, PropUtil::colorToColor3B(row.color));
    showCareer(m_fields.career, career);
    showRequiredLevel(m_fields.level, row.requiredLevel);
    showFramedIcon(*this, m_fields.icon, row.color, grid.iconPath());
    // With a stackSize of 20, a count of 3 shows as 3; with a stackSize of 1 the text stays empty.
    setText(m_fields.count, row.stackSize > 1 && count > 0 ? std::to_string(count) : "");
    setText(m_fields.description, row.description);
    setVisible(m_fields.coin, row.sellPrice > 0);
    setText(m_fields.price, row.sellPrice > 0 ? std::to_string(row.sellPrice) : clientText(kUnsellableText));
    showBinding(m_fields.binding, grid.m_info.bound != 0);
}

// The template's body is in this source file, so a grid type used from other sources needs its
// instantiation here.
template void StackCard::showStack(const ItemGrid&, EDT_CAREER) const;
template void StackCard::showStack(const SundryGrid&, EDT_CAREER) const;

void StackCard::showNothing() const {
    for (const int id : {m_fields.name, m_fields.career, m_fields.level}) {
        setText(id, "-");
    }
    for (const int id : {m_fields.count, m_fields.description, m_fields.price, m_fields.binding}) {
        setText(id, "");
    }
    setImage(m_fields.icon, "");
}
