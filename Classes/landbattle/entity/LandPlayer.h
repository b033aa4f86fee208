// A human figure: the hero, another player or an opponent. Its career, weapon and fashion give its look, and it
// carries its name, title and VIP badge over its head.
#pragma once

#include "landbattle/entity/LandEntityAttr.h"
#include "logic/Event.h"
#include "net/Codes.h"

#include <cstdint>
#include <map>
#include <string>

class BattleWeapon;
struct CDatasetCareerData;
struct DummyInfo;
struct NearbyRoleInfo;
struct RoleFightAttribute;
struct RoleListInfo;
struct RoleSummary;
struct RoleWeaponView;
struct TeammateInfo;
enum class TeamRole : std::uint8_t;

// The payload of the title module's event for a change of the worn title.
struct UpdateTitleInfoEventArgs : EventArgs {
    explicit UpdateTitleInfoEventArgs(int titleId) : titleId(titleId) {}

    int titleId;
};

class LandPlayer : public LandEntityAttr {
public:
    static constexpr AttrTrans g_PlayerTrans{AttrTrans::kPlayer};
    static constexpr engine::Color3B kHeroNameColor{89, 243, 255};

    // A weapon of 0 is the career's default. The player has no controller yet.
    static engine::RefPtr<LandPlayer> create(std::uint64_t objectId, int career, int weaponEquipId);
    LandPlayer(std::uint64_t objectId, int career, int weaponEquipId);

    // For any figure, in the world or in a window

    // `equipId`, or the career's default for 0.
    static int getDefaultEquip(int career, int equipId);
    // The weapon's action base, in ten thousands; 0 without a row.
    static int getEquipWeapon(int career, int equipId, int fashionId);
    // The row of weapon.csv that goes with an action of the career.
    static int convertEquipCarrerAnimId(int career, int equipId, int action);
    // Gives the weapon the glow of its strengthen level; false when that level has none.
    static bool updateWeaponColor(BattleWeapon* weapon, int equipId, int level);

    // Records from the server

    void updateRoleSummary(const RoleSummary& summary);
    void updateRoleInfo(const RoleListInfo& info);
    void updateFullInfo(const NearbyRoleInfo& info);
    void updateTeamInfo(const TeammateInfo& info);
    void updateDummyInfo(const DummyInfo& info);
    void updateWeaponInfo(const RoleWeaponView& view);
    bool setAttrValue(int serverId, std::int64_t value) override;
    // Its details have arrived.
    bool isInfoSet() const { return m_infoSet; }

    // Look

    EDT_CAREER getCareer() const { return m_career; }
    // Null for an unknown career.
    const CDatasetCareerData* getCareerRow() const { return m_careerRow; }
    int getWeaponEquipId() const { return m_weaponEquipId; }
    int getWeaponLevel() const { return m_weaponLevel; }
    void setEquipID(int equipId, int level);
    int getFashionId() const { return m_fashionId; }
    void setFashionID(int fashionId);

    // Marks over its head

    const std::string& getName() const { return m_name; }
    // Shown by the next updateSurface.
    void setName(std::string name) { m_name = std::move(name); }
    bool isGuestUser() const;
    // The hero always does; the others as the player's settings say.
    bool showsMarks() const;
    int getTitleId() const { return m_titleId; }
    int getVipLevel() const { return m_vipLevel; }
    float getTitleHeight() const;
    void updateSurface();
    void updateVip();
    void addUpgradeEffect();

    // What the modules keep on it

    const std::string& getSignature() const { return m_signature; }
    void setSignature(std::string signature) { m_signature = std::move(signature); }
    int getArenaRank() const { return m_arenaRank; }
    void setArenaRank(int rank) { m_arenaRank = rank; }
    TeamRole getTeamRole() const { return m_teamRole; }
    void setTeamRole(TeamRole role) { m_teamRole = role; }
    bool isOnline() const { return m_online; }
    void setOnline(bool online) { m_online = online; }
    // A teammate's state as the friends module last heard it; 0 is online.
    int getOnlineState() const { return m_onlineState; }
    void setOnlineState(int state) { m_onlineState = state; }
    // The team portal at which it waits, or 0.
    int getWaitingPortal() const { return m_waitingPortal; }
    void setWaitingPortal(int portalId) { m_waitingPortal = portalId; }
    int getScreenId() const { return m_screenId; }
    void setScreenId(int screenId) { m_screenId = screenId; }
    // By its own screen, which for a teammate need not be the hero's.
    bool isInCity() const;

    // The skill id on a button, or 0.
    int getSkillAt(int position) const;
    // A skill that the tables lack is left out, with a line in the log: nothing could cast it. 0 empties the slot.
    void setSkillAt(int position, int skillId);
    void clearSkills() { m_skills.clear(); }

    float getEntityHeight() const override;
    int getDeadSoundID() const override;
    bool checkAttack(LandEntity* target, CSkill* skill) const override;
    void onStandUp() override;
    void onEnter() override;
    void onExit() override;

    // With the badges beside and over the name.
    engine::Rect getNameBox() const override;

protected:
    // Dies or revives by its HP.
    void followHp();
    void onNameShifted(engine::Point by) override;

private:
    void setCarrer(int career);
    void updateWeapon(int equipId);
    void updateWeaponEfx(int level);
    void resetWeaponEntityByEquip();

    bool applyAttr(int serverId, int value);
    void onLevelChanged();
    void setTitleIdWithAttributeBonus(int titleId);
    void updateName();
    void updateTitle();

    std::string m_name;
    std::string m_signature;
    EDT_CAREER m_career = kCareerNone;
    const CDatasetCareerData* m_careerRow = nullptr;
    int m_weaponEquipId = 0;
    int m_weaponLevel = 0;
    int m_fashionId = 0;
    int m_titleId = 0;
    int m_vipLevel = 0;
    int m_arenaRank = 0;
    int m_screenId = 0;
    int m_onlineState = 0;
    int m_waitingPortal = 0;
    TeamRole m_teamRole{};
    bool m_online = false;
    bool m_infoSet = false;
    // A teammate's record names it but carries no full details, which come only in the town.
    bool m_nameKnown = false;
    std::map<int, int> m_skills;
    engine::RefPtr<BattleEntity> m_vipBadge;
    engine::RefPtr<BattleEntity> m_titleBadge;
    Subscriptions m_subscriptions;
};
