#include "game/backpack/PropDisplay.h"

#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "net/records/ItemRecords.h"
#include "util/PropUtil.h"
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

void playCellSound() {
    SoundManager::instance()->playEffectByID(kCellSound);
}
