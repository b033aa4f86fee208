/*
 * Fills the cells of the equipment grid and the gem grid from the hero's bag. Each adapter
 * rebuilds its list of props on construction and again whenever LogicProp reports a change, then
 * hands it to setProps(), which refreshes the grid. getView() draws one position from that list,
 * and positions past its end become empty cells.
 */
#include "game/gem/GemAdapters.h"

#include "app/ui/base/ViewGroup.h"
#include "game/backpack/BagCell.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/Views.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kWornMark = 1006;

constexpr int kGemCellLayout = 10000097;
enum GemCellViewId { kGemIcon = 1, kGemCount = 2, kGemName = 4 };

// Does nothing if the cell has no view with that id.
void showInPlace(Views cell, int id, bool visible) {
    if (View* view = cell.get(id)) {
        view->setVisible(visible, false);
    }
}

// A null prop still sets the frame and icon, so that a reused cell does not keep the picture of
// its former prop.
template <class Grid>
void showIcon(Views cell, int id, const Grid* prop) {
    showFramedIcon(cell, id, prop ? prop->m_pBase->color : kGradeNone, prop ? prop->iconPath() : "");
}

} // namespace

EquipAdapter::EquipAdapter() {
    // The subscription reports only later changes, so the first list has to be built by hand.
    rebuild();
    m_subscriptions.add(LogicProp::getSingleton(), LogicProp::kEquipsChanged, {&EquipAdapter::rebuild, this});
}

void EquipAdapter::rebuild() {
    std::vector<EquipmentGrid> pieces;
    for (const EquipSaveInfo& record : LogicProp::getSingleton()->getEquips()) {
        // Records that give no valid grid are left out, so positions here do not match positions
        // in the bag.
        if (const EquipmentGrid piece(record); piece.m_bValid) {
            pieces.push_back(piece);
        }
    }
    // Being stable, this keeps the bag's order within the worn pieces and within the rest.
    std::stable_partition(pieces.begin(), pieces.end(), [](const EquipmentGrid& piece) { return piece.isWorn(); });
    setProps(std::move(pieces));
}

View* EquipAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views cell(reuseOrInflate(context, convertView, BagCell::kLayout));
    // Null past the last piece. Each view below is set in that case too, because convertView may
    // have shown a piece before.
    const EquipmentGrid* piece = at(position);
    showIcon(cell, BagCell::kIcon, piece);
    showInPlace(cell, BagCell::kCount, false);
    showInPlace(cell, BagCell::kUpgradeMark, false);
    showInPlace(cell, kWornMark, piece && piece->isWorn());
    // Shown when the hero's career or level rules the piece out; an empty cell never has it.
    showInPlace(cell, BagCell::kUnwearableMark,
                piece && !PropUtil::canEquipInstall(piece->m_pBase->career, piece->m_pBase->requiredLevel, false));
    showGemHoles(cell, BagCell::kGemHoles, piece ? &piece->m_info : nullptr);
    cell.root()->setSelected(isSelected(position));
    return cell.root();
}

GemAdapter::GemAdapter() {
    rebuild();
    m_subscriptions.add(LogicProp::getSingleton(), LogicProp::kSundriesChanged, {&GemAdapter::rebuild, this});
}

void GemAdapter::rebuild() {
    std::vector<SundryGrid> gems;
    for (const SundriesSaveInfo& record : LogicProp::getSingleton()->getSundries()) {
        if (const SundryGrid stack(record); stack.m_bValid && stack.m_pBase->kind == SundryKind::Gem) {
            gems.push_back(stack);
        }
    }
    // setProps() applies the selected position to the new list. With position 4 selected, a list
    // that shrinks from five stacks to four leaves nothing selected.
    setProps(std::move(gems));
}

View* GemAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views cell(reuseOrInflate(context, convertView, kGemCellLayout));
    const SundryGrid* gem = at(position);
    showIcon(cell, kGemIcon, gem);
    // Gems whose type cannot be stacked get a blank instead of a 1.
    cell.setText(kGemCount, gem && gem->m_pBase->stackSize > 1 ? std::to_string(gem->m_info.count.get()) : "");
    cell.setText(kGemName, gem ? gem->m_pBase->name : "");
    cell.root()->setSelected(isSelected(position));
    return cell.root();
}
