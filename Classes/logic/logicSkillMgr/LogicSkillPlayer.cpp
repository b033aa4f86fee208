/*
 * Holds the hero's learnt skills and the slots they are equipped in, and checks each change before
 * it asks the server for it. Learning and raising share one message and alter nothing until
 * processLearnSkill gets the reply, whereas equipping takes effect at once and is then reported. A
 * skill id combines group and level, so a raise swaps one id for another in m_learntIds,
 * m_groupLevels and m_slots, which must stay in step. flushToPlayer copies the slots to the hero
 * in the scene.
 */
#include "logic/logicSkillMgr/LogicSkillPlayer.h"

#include "data/records/SkillRecords.h"
#include "engine/core/Log.h"
#include "game/skill/GameSkill.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/skill/SkillCache.h"
#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/SkillMessages.h"
#include "scene/ModuleManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

CSkill* findSkill(int id) {
    return SkillCache::getSingleton()->GetSkill(id);
}

// Whole-number division drops the level, so every level of a skill gives the same group.
int groupOf(int id) {
    return id / CSkill::kIdsPerGroup;
}

int idOf(int group, int level) {
    return SkillInfoSSB::idOf(group, level);
}

bool isButton(SKILL_POSITION slot) {
    return slot >= kSkillSlot1 && slot <= kSkillSlot4;
}

unsigned checkLevel(const CSkill& skill) {
    return LogicHeroData::getSingleton()->getLevel() < skill.getLevelR() ? LogicSkillPlayer::kLevelTooLow
                                                                         : LogicSkillPlayer::kAllowed;
}

template <class Key>
int valueOrZero(const std::map<Key, int>& map, Key key) {
    const auto entry = map.find(key);
    return entry == map.end() ? 0 : entry->second;
}

} // namespace

void LogicSkillPlayer::initFun() {
    registeFunc(&LogicSkillPlayer::processLearnSkill);
    registeFunc(&LogicSkillPlayer::processSkillInfo);
}

void LogicSkillPlayer::resetData() {
    m_learntIds.clear();
    m_groupLevels.clear();
    m_slots.clear();
}

// Queries

CSkill* LogicSkillPlayer::getSkillByid(int id) const {
    return std::ranges::find(m_learntIds, id) == m_learntIds.end() ? nullptr : findSkill(id);
}

int LogicSkillPlayer::getSkillIdBygroup(int group) const {
    return m_groupLevels.contains(group) ? idOf(group, getSkillLevel(group)) : 0;
}

int LogicSkillPlayer::getSkillLevel(int group) const {
    return valueOrZero(m_groupLevels, group);
}

int LogicSkillPlayer::getSkillIdByPos(SKILL_POSITION slot) const {
    return valueOrZero(m_slots, slot);
}

// Slots never hold id 0, so the 0 that getSkillIdBygroup gives for an unlearnt group finds
// kSkillSlotNone.
SKILL_POSITION LogicSkillPlayer::getSkillPosByid(int id) const {
    const auto entry = std::ranges::find_if(m_slots, [id](const auto& slot) { return slot.second == id; });
    return entry == m_slots.end() ? kSkillSlotNone : entry->first;
}

int LogicSkillPlayer::getSkillIdByIndex(int index) const {
    return index > 0 && index < std::ssize(m_learntIds) ? m_learntIds[index] : 0;
}

// Checks

unsigned LogicSkillPlayer::checkLearnSkill(int id) const {
    const CSkill* skill = findSkill(id);
    if (!skill) {
        return kNoSuchSkill;
    }
    return m_groupLevels.contains(groupOf(id)) ? kAlreadyLearnt : checkNormalSkill(*skill);
}

unsigned LogicSkillPlayer::checkUplevelSkill(int id) const {
    return checkNextLevel(id, checkNormalSkill);
}

// Looks at the hero's level alone and leaves out cost and career, which checkUplevelSkill adds.
unsigned LogicSkillPlayer::checkUpLevelSkillByLevel(int id) const {
    return checkNextLevel(id, checkLevel);
}

unsigned LogicSkillPlayer::checkNextLevel(int id, unsigned (*check)(const CSkill& next)) const {
    if (!findSkill(id)) {
        return kNoSuchSkill;
    }
    if (!getSkillByid(id)) {
        return kNotLearntToRaise;
    }
    // Ids within a group follow one another by level, so adding 1 names the next level and a
    // missing row means that the top is reached. The demands checked are those of the next level,
    // not of the present one.
    const CSkill* next = findSkill(getSkillIdBygroup(groupOf(id)) + 1);
    return next ? check(*next) : kNoNextLevel;
}

unsigned LogicSkillPlayer::checkUnlockSkill(int id) {
    const CSkill* skill = findSkill(id);
    return skill ? checkLevel(*skill) : kNoSuchSkill;
}

unsigned LogicSkillPlayer::checkEquipSkill(int id, SKILL_POSITION slot) const {
    if (!isButton(slot)) {
        return kBadSlot;
    }
    return getSkillByid(id) ? kAllowed : kNotLearntToEquip;
}

// The reasons are bits and are gathered rather than returned one by one: a hero of too low a level
// who also lacks gold gets kLevelTooLow and kNotEnoughGold together. kCareerNone in the row suits
// every career.
unsigned LogicSkillPlayer::checkNormalSkill(const CSkill& skill) {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    const CDatasetSkillData& row = *skill.getInfo();
    unsigned errors = checkLevel(skill);
    if (static_cast<std::int64_t>(hero.gold) < row.goldCost) {
        errors |= kNotEnoughGold;
    }
    if (hero.diamonds < row.diamondCost) {
        errors |= kNotEnoughDiamonds;
    }
    if (row.career != kCareerNone && row.career != hero.getCareer()) {
        errors |= kOtherCareer;
    }
    return errors;
}

// Requests

unsigned LogicSkillPlayer::doLearnSkill(int id) {
    // Success means only that the request was sent. The skill is learnt when the reply comes.
    const unsigned errors = checkLearnSkill(id);
    if (errors == kAllowed) {
        sendLearnMsg(id);
    }
    return errors;
}

unsigned LogicSkillPlayer::doUplevelSkill(int id) {
    const unsigned errors = checkUplevelSkill(id);
    if (errors == kAllowed) {
        sendLearnMsg(id);
    }
    return errors;
}

// A skill sits in one slot at most, so it leaves its old slot first. With A in slot 1 and B in
// slot 3, moving A to slot 3 empties slot 1 and sends B as unequipped, then A in slot 3. When not
// done by the player, nothing is sent and no event is fired.
unsigned LogicSkillPlayer::doEquipSkill(int id, SKILL_POSITION slot, bool byPlayer) {
    if (const unsigned errors = checkEquipSkill(id, slot); errors != kAllowed) {
        return errors;
    }
    // Read before the slot is overwritten, or the skill that has to give way could no longer be
    // named to the server.
    const int displaced = getSkillIdByPos(slot);
    unequip(id);
    m_slots[slot] = id;
    if (byPlayer) {
        if (displaced != 0) {
            sendEquipMsg(displaced, kSkillSlotNone);
        }
        sendEquipMsg(id, slot);
        fireEvent(kEquipped, SkillEventArgs(slot, 0));
    }
    flushToPlayer();
    return kAllowed;
}

bool LogicSkillPlayer::doOpenSkillByTask(int group) {
    constexpr int kLastGroupInView = 6;
    auto* window = ModuleManager::getSingleton()->openModule<GameSkill>(MODULE_SKILL);
    if (window && group > kLastGroupInView) {
        window->setTaskGroupSkill(group);
    }
    return window != nullptr;
}

void LogicSkillPlayer::sendLearnMsg(int id) {
    // An unlearnt group has level 0, so learning asks for level 1 and a skill at level 3 asks for
    // 4.
    sendMsg(MSG_LEARN_SKILL{.group = groupOf(id), .level = getSkillLevel(groupOf(id)) + 1});
}

void LogicSkillPlayer::sendEquipMsg(int id, SKILL_POSITION slot) {
    sendMsg(MSG_EQUIP_SKILL{.skill = {.group = groupOf(id), .level = getSkillLevel(groupOf(id)), .slot = slot}});
}

// Replies

void LogicSkillPlayer::processLearnSkill(const MSG_LEARN_SKILL_R& reply) {
    const bool raised = reply.level > 1;
    if (reply.result != kResultOk) {
        fireEvent(raised ? kRaiseFailed : kLearnFailed, SkillEventArgs(SkillEventArgs::kNoSlot, 0));
        return;
    }
    // The slot is noted before addSkill, which takes the old level out of it. The new id is then
    // put back there without telling the server.
    const SKILL_POSITION slot = getSkillPosByid(getSkillIdBygroup(reply.group));
    const int id = addSkill(reply.group, reply.level);
    if (slot != kSkillSlotNone) {
        doEquipSkill(id, slot, false);
    }
    fireEvent(raised ? kRaised : kLearnt, SkillEventArgs(SkillEventArgs::kNoSlot, id));
}

void LogicSkillPlayer::processSkillInfo(const MSG_LOAD_SKILL_INFO_R& message) {
    for (const SkillInfoSSB& entry : message.entries()) {
        if (!findSkill(idOf(entry.group, entry.level))) {
            engine::logWarning("skipped a skill of the hero: skill {} is not in the tables",
                               idOf(entry.group, entry.level));
            continue;
        }
        // An entry for a group that is already known replaces it, its slot included. The hero is
        // refreshed once, after the last entry.
        const int id = addSkill(entry.group, entry.level);
        if (id != 0 && entry.slot != kSkillSlotNone) {
            m_slots[entry.slot] = id;
        }
    }
    flushToPlayer();
}

// The book

int LogicSkillPlayer::addSkill(int group, int level) {
    const int id = idOf(group, level);
    if (id == 0)
        return 0;
    // The old id is worked out from the stored level, so it must be removed before that level is
    // overwritten. In a raise from 2 to 3 the id of level 2 would otherwise stay learnt beside the
    // new one.
    removeSkill(getSkillIdBygroup(group));
    m_groupLevels[group] = level;
    if (findSkill(id)) {
        m_learntIds.push_back(id);
    }
    return id;
}

void LogicSkillPlayer::removeSkill(int id) {
    unequip(id);
    std::erase(m_learntIds, id);
}

// For a skill in no slot this erases kSkillSlotNone, a key that is never stored, so nothing
// happens.
void LogicSkillPlayer::unequip(int id) {
    m_slots.erase(getSkillPosByid(id));
}

// The hero's skills are rebuilt from nothing, so a slot that was emptied does not keep its old
// skill. Without a hero in the scene the slots simply wait here for a later call.
void LogicSkillPlayer::flushToPlayer() const {
    LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return;
    }
    hero->clearSkills();
    for (const auto& [slot, id] : m_slots) {
        if (isButton(slot)) {
            hero->setSkillAt(slot, id);
        }
    }
}
