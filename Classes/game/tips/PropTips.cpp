#include "game/tips/PropTips.h"

#include "app/ui/base/ViewGroup.h"
#include "data/EquipRules.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"

namespace {

constexpr int kLayout = 10000187;
enum ViewId { kCardHolder = 1 };

const ModuleRegistration<PropTips> registration(MODULE_SHOW_ITEM);

} // namespace

void PropTips::show(const Record& record) {
    if (auto* window = open<PropTips>(MODULE_SHOW_ITEM)) {
        window->m_record = record;
        window->updateContent();
    }
}

void PropTips::show(const PropStack& prop) {
    if (const auto* row = prop.kind == kPropsEquip ? findRow<CDatasetEquipData>(prop.typeId) : nullptr) {
        show(equip_rules::plainPiece(*row));
    } else if (prop.kind == kPropsItem && findRow<CDatasetItemData>(prop.typeId)) {
        show(ItemSaveInfo{.typeId = prop.typeId, .count = prop.count});
    } else if (prop.kind == kPropsSundry && findRow<CDatasetSundriesData>(prop.typeId)) {
        show(SundriesSaveInfo{.typeId = prop.typeId, .count = prop.count});
    }
}

PropTips::PropTips() : GameWindow(kLayout) {
    if (View* screen = root()) {
        screen->setOnClickListener(this);
    }
}

PropTips::~PropTips() = default;

void PropTips::updateContent() {
    // TODO(EquipView): once the cards link, show the record's, framed and without comparison, in kCardHolder.
}
