/*
 * Fills m_role, the description of one role, either from the hero's local data or from a reply to
 * a message. setPropRoleID has to come first, because requestOnlineRoleProperty does nothing
 * unless a query is pending. For the hero, kRoleReady fires within that call; for another role it
 * fires later, from onRoleOnlineBroadcast, which reports a refusal with kQueryRefused. Until a
 * good reply arrives, m_role still describes the previous role.
 */
#include "logic/logicProp/PropertiesLogic.h"

#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "net/messages/RoleMessages.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kQueryRefusedTip = 1000;

RoleOnline describeHero() {
    const LogicHeroData* data = LogicHeroData::getSingleton();
    RoleOnline role{
        .arenaLevel = data->arenaLevel,
        .fightNumber = static_cast<int>(data->getFightNum()),
        .arenaPoints = data->arenaPoints,
        .experience = static_cast<std::uint64_t>(data->experience),
        .summary = {.roleId = data->roleId,
                    .name = data->getName(),
                    .career = data->getCareer(),
                    .level = data->getLevel()},
    };
    if (const GuildLogic* guild = GuildLogic::getSingleton(); guild->hasGuild()) {
        role.guildName = guild->getGuildInfo().summary.name;
    }
    for (const auto& [slot, piece] : LogicProp::getSingleton()->getBodyEquipData()) {
        // Slots outside weapon to ring are left out of the description.
        if (slot >= kEquipWeapon && slot <= kEquipRing) {
            role.equips.push_back(piece.m_info);
        }
    }
    // There may be no hero entity; attributes, weapon and fashion then keep their defaults.
    if (const LandHero* hero = LogicHeroData::hero()) {
        role.fightAttribute = hero->getFightAttributes();
        role.weaponId = hero->getWeaponEquipId();
        role.weaponGlow = hero->getWeaponLevel();
        role.fashionId = hero->getFashionId();
    }
    return role;
}

} // namespace

void PropertiesLogic::init() {
    registeFunc(&PropertiesLogic::onRoleOnlineBroadcast);
    m_role = {};
}

void PropertiesLogic::setPropRoleID(std::uint64_t roleId, QuerySetting setting) {
    m_roleId = roleId;
    m_querySetting = setting;
    m_queryPending = true;
}

void PropertiesLogic::requestOnlineRoleProperty() {
    if (!m_queryPending) {
        return;
    }
    if (m_querySetting == kQueryHero) {
        m_role = describeHero();
        // The query stays pending here, so a further call describes the hero afresh from current
        // data.
        fireEvent(kRoleReady);
        return;
    }
    // Built before the members are reset, since it takes the id and the setting from them.
    // Afterwards another call sends nothing until setPropRoleID is called again.
    sendMsg(MSG_ONLINE_ROLE_INFO{.roleId = m_roleId, .fromRanking = m_querySetting == kQueryRankedRole});
    m_roleId = 0;
    m_querySetting = kQueryHero;
    m_queryPending = false;
}

void PropertiesLogic::onRoleOnlineBroadcast(const MSG_ONLINE_ROLE_INFO_R& reply) {
    if (reply.result != kResultOk) {
        fireEvent(kQueryRefused);
        toastTip(kQueryRefusedTip);
        return;
    }
    // Replaces the whole role, so pieces and weapon of the previous one do not linger. It must
    // precede the loop, because convertToEquipSaveInfo takes the owner from m_role.summary.
    m_role = {.arenaLevel = reply.arenaLevel,
              .fightNumber = reply.fightPower,
              .arenaPoints = reply.arenaPoints,
              .experience = reply.experience,
              .summary = reply.summary,
              .fightAttribute = reply.attributes,
              .guildName = reply.guildName,
              .fashionId = reply.fashionId};
    for (const EquipSummary& piece : reply.entries()) {
        convertToEquipSaveInfo(piece, m_role.equips.emplace_back());
        if (equip_rules::slotOf(piece.typeId) == kEquipWeapon) {
            m_role.weaponId = piece.typeId;
            m_role.weaponGlow = piece.attribute.intensifyLevel();
        }
    }
    // Fired after the loop, so that listeners find the equipment complete.
    fireEvent(kRoleReady);
}

void PropertiesLogic::convertToEquipSaveInfo(const EquipSummary& summary, EquipSaveInfo& out) const {
    out = {.ownerId = m_role.summary.roleId,
           .typeId = summary.typeId,
           .location = PropLocation::Worn,
           .bound = true,
           .attribute = summary.attribute};
}

const EquipSaveInfo* PropertiesLogic::getEquipSaveInfo(int typeId) const {
    const auto found =
        std::ranges::find_if(m_role.equips, [typeId](const EquipSaveInfo& piece) { return piece.typeId == typeId; });
    // Points into m_role.equips, so it is valid only until m_role is next replaced.
    return found != m_role.equips.end() ? &*found : nullptr;
}

int PropertiesLogic::getNextExpByLevel(int level) {
    const auto* row = findRow<CDatasetExperienceData>(level);
    return row ? row->nextLevelExperience : 0;
}
