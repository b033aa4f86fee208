/*
 * Plays the row's animation once start is called, and marks the effect done when the action
 * reports its end. Until then bindCheck can move the effect along with its caster, using the
 * offsets of the frame on display.
 */
#include "landbattle/entity/LandEffectAnim.h"

#include "battle/BattleFrame.h"
#include "battle/action/AnimAction.h"
#include "data/FrameAnmi.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "landbattle/entity/LandEntity.h"

engine::RefPtr<LandEffectAnim> LandEffectAnim::create(LandEntity* owner, int effectId, bool behind) {
    const auto* row = findRow<CDatasetEffectData>(effectId);
    return row ? engine::makeRef<LandEffectAnim>(owner, *row, behind) : nullptr;
}

LandEffectAnim::LandEffectAnim(LandEntity* owner, const CDatasetEffectData& row, bool behind)
    : LandEffect(owner, row), m_anim(AnimAction::createByEffectID(row.id)), m_behindOwner(behind) {
    m_anim->setListener(this);
}

void LandEffectAnim::start() {
    runAction(m_anim);
}

bool LandEffectAnim::isBind() const {
    return m_effectRow.binding == EffectBinding::Bound;
}

bool LandEffectAnim::isBreakBind() const {
    return m_effectRow.binding == EffectBinding::BreaksOff;
}

void LandEffectAnim::addFrameStop(float seconds) {
    if (!m_done) {
        m_anim->addFrameStop(seconds, false);
    }
}

void LandEffectAnim::breakOff() {
    m_anim->breakOff();
}

void LandEffectAnim::bindCheck() {
    // After detachOwner there is no caster to follow, and without a displayed frame there are no
    // offsets; the effect then stays where it is.
    if (!m_owner || m_effectRow.followsCaster != 1 || !getDisplayFrame()) {
        return;
    }
    const Frame& frame = getDisplayFrame()->getRecord();
    // The offset is mirrored with the caster: 30 becomes -30 when he is flipped.
    const auto forward = static_cast<float>(m_owner->isFlippedX() ? -frame.xOffset : frame.xOffset);
    setDir(m_owner->isFlippedX());
    setPosition(m_owner->getPosition() + engine::Point(forward, 0));
    // The vertical offset goes into the height, so the position keeps the caster's own y.
    setHeight(static_cast<float>(frame.yOffset));
    reorderSelf();
}
