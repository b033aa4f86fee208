/*
 * Keeps a fighter's values in one array of slots and derives its fight number, its ratings and its
 * animation ids from them. Values from the server come in through setAttrValueByTrans(), which
 * finds the slot for an id and stores the value without raising events. The fight number is worked
 * out on demand and kept until setAttr() changes a value it may depend on.
 */
#include "landbattle/entity/LandEntityAttr.h"

#include "battle/action/AnimAction.h"
#include "battle/rule/DamageRule.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/skill/CSkill.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicProp/PropUtil.h"

#include <algorithm>

namespace {

constexpr int kWeaponPlace = 10'000;
constexpr int kFashionPlace = 10'000'000;
constexpr float kStartUpTime = 1;
constexpr float kFlyTimeOutInvincibleTime = 1;

// Every figure of the block is a player's attribute.
AttrSlot slotOf(const FightAttributeField& field) {
    // Taken without a test, so each field in kFightAttributeFields needs an attribute that the
    // player's translation knows.
    return *AttrTrans(AttrTrans::kPlayer).slotOf(field.attribute);
}

} // namespace

LandEntityAttr::LandEntityAttr() {
    setAcceptActionScale(false);
}

void LandEntityAttr::setAttr(AttrSlot slot, int value) {
    m_attr[slot] = value;
    // The range test rests on the order of AttrSlot. A further input of getFightNum() has to lie
    // in that range or be named here, or the kept number goes stale.
    if (slot == kSlotMaxHp || (slot >= kSlotMaxMp && slot <= kSlotMpRecovery))
        m_fightNum.reset();
}

RoleFightAttribute LandEntityAttr::getFightAttributes() const {
    RoleFightAttribute attributes{};
    for (const FightAttributeField& field : kFightAttributeFields)
        attributes.*field.member = getAttr(slotOf(field));
    return attributes;
}

void LandEntityAttr::setFightAttributes(const RoleFightAttribute& attributes) {
    // Going through setAttr() drops the kept fight number, so a number given to setFightNum()
    // lasts only if it is set after this.
    for (const FightAttributeField& field : kFightAttributeFields)
        setAttr(slotOf(field), attributes.*field.member);
}

bool LandEntityAttr::setAttrValueByTrans(const AttrTrans& trans, int serverId, std::int64_t value) {
    const std::optional<AttrSlot> slot = trans.slotOf(serverId);
    if (slot)
        setAttr(*slot, static_cast<int>(value));
    return slot.has_value();
}

void LandEntityAttr::sendAttrEvent(int eventId, int value) const {
    LogicAttrib::getSingleton()->fireEvent(eventId, RoleAttrChangeEventArgs(getObjectId(), value));
}

unsigned LandEntityAttr::getFightNum() const {
    if (!m_fightNum) {
        const int fight = PropUtil::calculateAttFight(getMaxHp(), getMaxMp(), m_attr[kSlotCritical],
                                                      m_attr[kSlotAttack], m_attr[kSlotDefence], m_attr[kSlotHit],
                                                      m_attr[kSlotDodge], m_attr[kSlotMpRecovery]);
        // A negative result is raised to 0 before the conversion, which would otherwise turn it
        // into a huge unsigned number.
        m_fightNum = static_cast<unsigned>(std::max(fight, 0));
    }
    return *m_fightNum;
}

float LandEntityAttr::getLevelHit(bool hit) const {
    const auto* row = findRow<CDatasetLevel_hitData>(getLevel());
    return hit ? DamageRule::hitLevel(row, m_attr[kSlotHit]) : DamageRule::dodgeLevel(row, m_attr[kSlotDodge]);
}

void LandEntityAttr::setWeaponAction(int weapon) {
    m_attr[kSlotWeaponAction] = weapon * kWeaponPlace;
}

void LandEntityAttr::setBaseAction(int base) {
    m_attr[kSlotBaseAction] = base * kActionsPerBase;
}

void LandEntityAttr::setFashionAction(int look) {
    m_attr[kSlotFashionAction] = look * kFashionPlace;
}

int LandEntityAttr::getActionAnimId(EAction action) const {
    return action + m_attr[kSlotBaseAction];
}

engine::RefPtr<AnimAction> LandEntityAttr::getActionAnim(EAction action) const {
    // The slots hold multiples, so the parts add up to one id. With base 0, action 5, look 2 and
    // weapon 3 the body is 20,000,005 and the weapon 20,030,005. Without a weapon the second id is
    // 0.
    const int id = resolveActionId(action) + m_attr[kSlotFashionAction];
    const int weapon = m_attr[kSlotWeaponAction];
    return AnimAction::createByActionID(id, weapon != 0 ? weapon + id : 0);
}

bool LandEntityAttr::checkCastSkill(CSkill* skill) const {
    // A negative cost counts as 0, and an entity without health casts nothing, whatever its mana.
    return getHp() > 0 && getMp() >= std::max(CSkill::getSkillWasteMP(skill->getInfo()), 0);
}

void LandEntityAttr::onStandUp() {
    LandEntity::onStandUp();
    BufferHelper::addStartUp(this, kStartUpTime);
}

void LandEntityAttr::onFlyTimeOut() {
    BufferHelper::addInvincible(this, kFlyTimeOutInvincibleTime);
}
