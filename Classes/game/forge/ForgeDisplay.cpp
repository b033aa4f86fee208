#include "game/forge/ForgeDisplay.h"

#include "app/ui/base/ViewGroup.h"
#include "battle/action/AnimAction.h"
#include "game/backpack/checkitem/EquipView.h"
#include "logic/logicProp/LogicProp.h"

engine::RefPtr<EquipView> addEquipCard(Views views, int holderId, const EquipSaveInfo& piece) {
    auto card = engine::makeRef<EquipView>(piece);
    if (auto* holder = views.get<ViewGroup>(holderId)) {
        holder->addChild(card->getViewGroup());
    }
    return card;
}

bool reloadPiece(EquipmentGrid& piece) {
    const EquipSaveInfo* record = LogicProp::getSingleton()->getEquipByID(piece.m_info.uid);
    if (record) {
        piece = EquipmentGrid(*record);
    }
    return record != nullptr;
}

void playViewEffect(View* view, int effectId) {
    if (view) {
        view->removeEffect();
        view->runEffect(AnimAction::createByEffectID(effectId));
    }
}
