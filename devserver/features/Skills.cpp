/*
 * Holds each role's book of skills, one record per skill group with its level and its button, and
 * changes it as the player learns and equips. A request to learn goes through findLearnable, which
 * checks every condition, before onLearn takes the price and updates the book. Equipping and free
 * teaching both end in teach, which keeps two skills from sharing a button. The signals go out
 * after the book has changed, so listeners see the new state.
 */
#include "devserver/features/Skills.h"

#include "data/TableSet.h"
#include "data/records/SkillRecords.h"
#include "devserver/core/Server.h"
#include "net/messages/SkillMessages.h"

#include <algorithm>
#include <map>

namespace devserver {
namespace {

// Leaves the veteran something to raise.
constexpr int kHighestTaughtLevel = 3;

struct SkillBook {
    std::map<int, SkillInfoSSB> byGroup;
};

const std::map<int, SkillInfoSSB>& bookOf(const Role& role) {
    return role.state<SkillBook>().byGroup;
}

std::map<int, SkillInfoSSB>& bookOf(Role& role) {
    return role.change<SkillBook>().byGroup;
}

// Normal attacks are left out, so they can be neither learnt by request nor taught.
bool mayLearn(const Role& role, const CDatasetSkillData& row) {
    return row.career == role.career() && row.normalAttack == 0 && row.requiredLevel <= role.level();
}

const FeatureRegistration<Skills> registration(Phase::Belongings);

} // namespace

Skills::Skills(Server& server) : Feature(server) {
    handle(&Skills::onLearn);
    handle(&Skills::onEquip);
}

int Skills::levelOf(const Role& role, int group) {
    const auto entry = bookOf(role).find(group);
    return entry == bookOf(role).end() ? 0 : entry->second.level.get();
}

std::vector<SkillInfoSSB> Skills::equipped(const Role& role) {
    std::vector<SkillInfoSSB> skills;
    for (const auto& [group, skill] : bookOf(role)) {
        if (skill.slot != kSkillSlotNone) {
            skills.push_back(skill);
        }
    }
    return skills;
}

void Skills::teach(Role& role, const SkillInfoSSB& skill) {
    // Empties the slot first. The skill may clear its own old record here, which does no harm
    // since the whole record is replaced below; callers must therefore fill in the level too.
    for (auto& [group, held] : bookOf(role)) {
        if (held.slot == skill.slot.get()) {
            held.slot = kSkillSlotNone;
        }
    }
    bookOf(role)[skill.group] = skill;
}

void Skills::teachAll(Role& role) {
    std::map<int, int> levels;
    for (const CDatasetSkillData& row : server().tables().allRows<CDatasetSkillData>()) {
        if (mayLearn(role, row) && row.level <= kHighestTaughtLevel) {
            // A later row overwrites an earlier one, so the table must list a group's levels in
            // rising order for the highest to remain.
            levels[row.group] = row.level;
        }
    }
    int slot = kSkillSlot1;
    for (const auto& [group, level] : levels) {
        // The first four groups by number get the buttons, and the rest are learnt without one.
        const auto button = static_cast<SKILL_POSITION>(slot <= kSkillSlot4 ? slot++ : kSkillSlotNone);
        teach(role, {.group = group, .level = level, .slot = button});
    }
}

void Skills::onRoleCreated(Role& role) {
    teachAll(role);
}

void Skills::onVeteranCreated(Role& role) {
    teachAll(role);
}

void Skills::onEnterGame(Role& role) {
    std::vector<SkillInfoSSB> skills;
    for (const auto& [group, skill] : bookOf(role)) {
        skills.push_back(skill);
    }
    role.sendPages(MSG_LOAD_SKILL_INFO_R{}, skills);
}

const CDatasetSkillData* Skills::findLearnable(const Role& role, int group, int level) const {
    const auto rows = server().tables().allRows<CDatasetSkillData>();
    const auto row = std::ranges::find_if(
        rows, [&](const CDatasetSkillData& candidate) { return candidate.group == group && candidate.level == level; });
    // Levels are learnt one at a time: with level 2 held, only a request for 3 passes. An unlearnt
    // group counts as 0 and starts at 1.
    const bool allowed = row != rows.end() && level == levelOf(role, group) + 1 && mayLearn(role, *row) &&
                         role.get(kAttrGold) >= row->goldCost && role.get(kAttrDiamonds) >= row->diamondCost;
    return allowed ? &*row : nullptr;
}

void Skills::onLearn(Role& role, const MSG_LEARN_SKILL& request) {
    const CDatasetSkillData* row = findLearnable(role, request.group, request.level);
    if (!row) {
        role.send(MSG_LEARN_SKILL_R{.result = kResultRefused, .group = request.group, .level = request.level});
        return;
    }
    role.spend(kAttrGold, row->goldCost);
    role.spend(kAttrDiamonds, row->diamondCost);
    // Only the group and level are written, so a skill that is raised keeps its button.
    SkillInfoSSB& skill = bookOf(role)[row->group];
    skill.group = row->group;
    skill.level = row->level;
    role.send(MSG_LEARN_SKILL_R{.result = kResultOk, .group = skill.group, .level = skill.level});
    skillLearnt.emit(role, skill);
}

void Skills::onEquip(Role& role, const MSG_EQUIP_SKILL& request) {
    SkillInfoSSB skill = request.skill;
    // The level sent by the client is replaced by the one in the book, and 0 means the group was
    // never learnt.
    skill.level = levelOf(role, skill.group);
    if (skill.level == 0 || skill.slot > kSkillSlot4) {
        return;
    }
    teach(role, skill);
    if (skill.slot != kSkillSlotNone) {
        skillEquipped.emit(role, skill);
    }
}

void Skills::keep(Role& role, Archive& archive) {
    archive(role.change<SkillBook>().byGroup);
}

} // namespace devserver
