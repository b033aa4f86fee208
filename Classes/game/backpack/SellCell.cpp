/*
 * Shows a bulk-sale cell by drawing the icon and gem holes through one shared helper, after which
 * each public method sets the count and check mark for its own grid.
 */
#include "game/backpack/SellCell.h"

#include "game/backpack/BagProp.h"
#include "game/backpack/PropDisplay.h"
#include "logic/logicProp/LogicProp.h"

void SellCell::showCandidate(const BagProp* prop, bool checked) const {
    showProp(prop);
    setVisible(kCount, false);
    setVisible(kCheckMark, prop != nullptr);
    setSelected(kCheckMark, checked);
}

void SellCell::showChosen(const BagProp* prop) const {
    const int count = prop ? prop->count : 0;
    showProp(prop);
    setVisible(kCount, count > 1);
    setNumber(kCount, count);
    setVisible(kCheckMark, false);
}

void SellCell::showProp(const BagProp* prop) const {
    const BagProp nothing;
    // An empty cell takes the same drawing path with a default record, so null is never
    // dereferenced.
    const BagProp& shown = prop ? *prop : nothing;
    showFramedIcon(*this, kIcon, shown.color, shown.iconPath);
    showGemHoles(*this, kGemHoles,
                 shown.kind == kPropsEquip ? LogicProp::getSingleton()->getEquipByID(shown.uid) : nullptr);
}
