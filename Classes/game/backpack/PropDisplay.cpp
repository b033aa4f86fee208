/*
 * Holds the drawing helpers that the bag's grids, slots and cards share. They write the empty
 * state as well as the filled one, because a recycled cell still carries what its last prop left
 * there.
 */
#include "game/backpack/PropDisplay.h"

#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "battle/action/AnimAction.h"
#include "data/records/ForgeRecords.h"
#include "logic/logicProp/PropUtil.h"
#include "net/records/ItemRecords.h"
#include "util/SoundManager.h"

namespace {

constexpr int kCellSound = 57;

} // namespace

void showFramedIcon(Views views, int imageId, E_EQUIP_COLOR color, std::string_view iconPath) {
    auto* image = views.get<ImageView>(imageId);
    if (!image) {
        return;
    }
    PropUtil::colorToViewBg(image, color);
    if (iconPath.empty()) {
        // Removes the icon of an earlier prop; the cast picks the overload that takes a Drawable.
        image->setImage(static_cast<Drawable*>(nullptr), false);
    } else {
        image->setImage(iconPath, false);
    }
}

void showGemHoles(Views views, int rowId, const EquipSaveInfo* piece) {
    if (auto* row = views.get<LinearLayout>(rowId)) {
        PropUtil::showGemHole(row->getContext(), row, piece ? *piece : EquipSaveInfo{});
    }
}

void showFightComparison(Views views, int arrowId, int amountId, int difference) {
    views.setText(amountId, difference != 0 ? std::to_string(std::abs(difference)) : "");
    if (View* arrow = views.get(arrowId)) {
        // The old arrow goes first, even when there is no new one. A difference of -35 shows "35"
        // with the weaker effect, while 0 leaves both views empty.
        arrow->removeEffect();
        if (difference != 0) {
            arrow->runEffect(AnimAction::createLoopCActionByEffectID(difference > 0 ? kStrongerEffect : kWeakerEffect));
        }
    }
}

// The position of a band is its grade, counted up from white, and both ends belong to the band.
// With bands 1 to 10 and 11 to 20, a value of 15 gets the mark one grade above white, and 25 gets
// none. If bands overlap, the first wins.
std::string bandMark(const CDatasetAddition_attributeData& row, std::int64_t value) {
    int grade = kGradeWhite;
    for (const IntRange& band : row.bands) {
        if (band.min <= value && value <= band.max) {
            return PropUtil::getColorStr(static_cast<E_EQUIP_COLOR>(grade));
        }
        ++grade;
    }
    return {};
}

void playCellSound() {
    SoundManager::instance()->playEffectByID(kCellSound);
}
