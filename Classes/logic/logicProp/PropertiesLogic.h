// The one role whose properties are being looked at: the hero, or another player fetched from the server. Name the role
// with setPropRoleID and open MODULE_PROPERTIES, which runs the query.
#pragma once

#include "logic/Logic.h"
#include "net/records/ItemRecords.h"
#include "net/records/RoleRecords.h"

#include <cstdint>
#include <vector>

struct MSG_ONLINE_ROLE_INFO_R;

struct RoleOnline {
    int arenaLevel = 0;
    int fightNumber = 0;
    int arenaPoints = 0;
    std::uint64_t experience = 0;
    RoleSummary summary;
    RoleFightAttribute fightAttribute;
    GuildName guildName;
    std::vector<EquipSaveInfo> equips; // the worn pieces
    int weaponId = 0;
    int weaponGlow = 0; // its intensify level
    int fashionId = 0;
};

class PropertiesLogic : public LogicNet<PropertiesLogic> {
public:
    enum Event { kRoleReady = 100, kQueryRefused = 101 };
    enum QuerySetting : std::int16_t { kQueryHero = 1, kQueryOtherRole = 2, kQueryRankedRole = 11 };

    void init() override;

    void setPropRoleID(std::uint64_t roleId, QuerySetting setting);
    // It is kQueryHero again as soon as a query is sent, so tell whose record this is by its role id.
    QuerySetting getQueryRoleSetting() const { return m_querySetting; }
    // A query for the hero is answered at once, and stays pending so that it can be run again.
    void requestOnlineRoleProperty();

    const RoleOnline& getRole() const { return m_role; }
    bool isShownRole(std::uint64_t roleId) const { return roleId != 0 && roleId == m_role.summary.roleId; }
    // The shown role's piece of that type, or null.
    const EquipSaveInfo* getEquipSaveInfo(int typeId) const;
    static int getNextExpByLevel(int level);

    // As a piece that the shown role wears.
    void convertToEquipSaveInfo(const EquipSummary& summary, EquipSaveInfo& out) const;

private:
    void onRoleOnlineBroadcast(const MSG_ONLINE_ROLE_INFO_R& reply);

    RoleOnline m_role;
    std::uint64_t m_roleId = 0;
    QuerySetting m_querySetting = kQueryHero;
    bool m_queryPending = false;
};
