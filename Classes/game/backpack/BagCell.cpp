#include "game/backpack/BagCell.h"

#include "app/ui/base/ViewGroup.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/backpack/BagProp.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/Hints.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"

#include <string>

namespace {

constexpr std::string_view kLockIcon = "qmgui/icon/icon_lock.png";
constexpr unsigned kNoTwinkle = 0;

unsigned twinkleOf(const BagProp& prop) {
    if (prop.kind == kPropsItem && LogicProp::getSingleton()->isUsableNoviceGift(prop.typeId)) {
        return BlinkBox::kSparks;
    }
    if (prop.kind == kPropsSundry && LogicBeginner::getSingleton()->equipChipHint) {
        const auto* row = findRow<CDatasetSundriesData>(prop.typeId);
        if (row && row->kind == SundryKind::EquipChip) {
            return kStrongTwinkle;
        }
    }
    return kNoTwinkle;
}

} // namespace

void BagCell::show(const BagProp* prop) const {
    const BagProp nothing;
    const BagProp& shown = prop ? *prop : nothing;
    showFramedIcon(*this, kIcon, shown.color, shown.iconPath);
    setVisible(kCount, shown.stackable);
    setText(kCount, shown.stackable ? std::to_string(shown.count) : "");
    showEquipMarks(shown.kind == kPropsEquip ? LogicProp::getSingleton()->getEquipByID(shown.uid) : nullptr);
    showHighlight(twinkleOf(shown));
}

void BagCell::showLocked() const {
    show(nullptr);
    setImage(kIcon, kLockIcon);
}

void BagCell::showEquipMarks(const EquipSaveInfo* piece) const {
    const EquipmentGrid grid = piece ? EquipmentGrid(*piece) : EquipmentGrid();
    const bool wearable =
        grid.m_bValid && PropUtil::canEquipInstall(grid.m_pBase->career, grid.m_pBase->requiredLevel, false);
    const bool upgrade = wearable && PropUtil::isFightUpTips(grid);
    showGemHoles(*this, kGemHoles, piece);
    setVisible(kUnwearableMark, grid.m_bValid && !wearable);
    setVisible(kUpgradeMark, upgrade);
    if (View* arrow = get(kUpgradeArrow)) {
        arrow->removeEffect();
        if (upgrade) {
            arrow->runEffect(AnimAction::createLoopCActionByEffectID(kStrongerEffect));
        }
    }
}

// Few cells ever need the box, so it is made on demand and then stays with the cell.
void BagCell::showHighlight(unsigned kinds) const {
    auto* holder = get<ViewGroup>(kHighlight);
    if (!holder || (holder->getChildren().empty() && kinds == kNoTwinkle)) {
        return;
    }
    if (holder->getChildren().empty()) {
        holder->addChild(new BlinkBox(holder->getContext()),
                         LayoutParams{LayoutParams::kMatchParent, LayoutParams::kMatchParent});
    }
    setTwinkling(dynamic_cast<BlinkBox*>(holder->getChildren().front()), kinds != kNoTwinkle, kinds);
}
