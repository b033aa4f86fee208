/*
 * Shows a title's picture from its table row, and adds the row's effect for as long as the badge
 * is in a scene.
 */
#include "landbattle/entity/LandTitle.h"

#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "landbattle/entity/LandPlayer.h"
#include "util/FileUtils.h"

namespace {

constexpr float kSmallScale = 0.6f;

} // namespace

engine::RefPtr<LandTitle> LandTitle::create(const LandPlayer* player) {
    return engine::makeRef<LandTitle>(player->getTitleId(), true);
}

engine::RefPtr<LandTitle> LandTitle::create(int titleId) {
    return engine::makeRef<LandTitle>(titleId, false);
}

LandTitle::LandTitle(int titleId, bool small) : m_titleRow(findRow<CDatasetTitleData>(titleId)) {
    setGravity(false);
    // Without a row the badge stays an empty node, so callers need not check the id.
    if (m_titleRow) {
        const auto picture = FileUtils::getAutoSprite(m_titleRow->image);
        picture->setScale(small ? kSmallScale : 1);
        addChild(picture);
    }
}

void LandTitle::onEnter() {
    BattleEntity::onEnter();
    if (!m_titleRow || m_titleRow->effectId == 0) {
        return;
    }
    // Made anew on each entry, so the effect starts from its beginning.
    m_effect = BattleEntity::create();
    m_effect->setAnchorPoint(engine::kAnchorCenter);
    m_effect->setGravity(false);
    m_effect->runAction(AnimAction::createByEffectID(m_titleRow->effectId));
    addChild(m_effect);
}

void LandTitle::onExit() {
    BattleEntity::onExit();
    // Taken out here, or the next onEnter would add a second effect beside the first.
    removeChild(m_effect.get());
    m_effect.reset();
}
