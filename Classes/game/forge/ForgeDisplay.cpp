/*
 * Helpers that put a piece's card into a window, renew a window's copy of a piece from LogicProp,
 * and play an effect on a view.
 */
#include "game/forge/ForgeDisplay.h"

#include "app/ui/base/ViewGroup.h"
#include "battle/action/AnimAction.h"
#include "engine/action/Actions.h"
#include "game/backpack/checkitem/EquipView.h"
#include "logic/logicProp/LogicProp.h"

engine::RefPtr<EquipView> addEquipCard(Views views, int holderId, const EquipSaveInfo& piece) {
    auto card = engine::makeRef<EquipView>(piece);
    if (auto* holder = views.get<ViewGroup>(holderId)) {
        // The card is returned even when the holder is missing, so callers can rely on having one.
        holder->addChild(card->getViewGroup());
    }
    return card;
}

bool reloadPiece(EquipmentGrid& piece) {
    // The lookup goes by uid, which a stale copy still holds.
    const EquipSaveInfo* record = LogicProp::getSingleton()->getEquipByID(piece.m_info.uid);
    if (record) {
        piece = EquipmentGrid(*record);
    }
    return record != nullptr;
}

void playViewEffect(View* view, int effectId) {
    if (view) {
        view->removeEffect();
        // Its last frame is the lettering folded away, which must not linger over the window.
        view->runEffect(engine::sequence(AnimAction::createByEffectID(effectId), engine::hide()));
    }
}
