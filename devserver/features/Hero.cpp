/*
 * Sets a role's starting values, turns experience into levels, and works out fight figures and
 * stamina. All of it lives in the role's attributes, and the class holds no state of its own. A
 * level set by gainExperience comes back through onAttributeChanged, which has
 * refreshFightAttributes add the other features' bonuses to the base for that level. No timer adds
 * stamina: staminaAt reckons it from a stored time when a role enters or the client asks. On
 * entry, health and mana are filled before the refresh, which then keeps them full.
 */
#include "devserver/features/Hero.h"

#include "data/TableSet.h"
#include "data/records/HeroRecords.h"
#include "devserver/core/Server.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <array>
#include <vector>

namespace devserver {
namespace {

// The client counts on the cap. The tower tells players that 5 stamina come back every 3 minutes, and the loading tips
// and the stamina offer say the same.
constexpr std::int64_t kStaminaCap = 150;
constexpr std::int64_t kStaminaPeriod = 180; // seconds
constexpr std::int64_t kStaminaPerPeriod = 5;

const std::vector<AttrTypeValueSSB> kNewRole = {
    {kAttrLevel, 1},         {kAttrGold, 5'000},     {kAttrDiamonds, 100},     {kAttrStamina, kStaminaCap},
    {kAttrEquipBagSize, 18}, {kAttrItemBagSize, 18}, {kAttrSundryBagSize, 18}, {kAttrAuctionSlots, 2},
};

// Stamina and auction slots are not listed, so setting these values leaves both as they were.
const std::vector<AttrTypeValueSSB> kVeteran = {
    {kAttrLevel, 50},        {kAttrGold, 5'000'000}, {kAttrDiamonds, 20'000},  {kAttrGiftGold, 2'000},
    {kAttrEquipBagSize, 36}, {kAttrItemBagSize, 36}, {kAttrSundryBagSize, 36},
};

// Level 1 gives 1000 health, 100 mana, 60 attack and 20 defence. Current health and mana are left
// out, because refreshFightAttributes can fill them only once the maximum is final.
RoleFightAttribute baseAttributes(int level) {
    return {.maxHp = 900 + 100 * level,
            .maxMp = 95 + 5 * level,
            .critical = 10 + 2 * level,
            .attack = 50 + 10 * level,
            .defence = 15 + 5 * level,
            .hit = 20 + 4 * level,
            .dodge = 10 + 2 * level,
            .mpRecovery = 100 + 2 * level};
}

RoleBasicInfo basicInfo(const Role& role) {
    return {.experience = role.get(kAttrExperience),
            .signature = role.signature,
            .gold = role.get(kAttrGold),
            .diamonds = role.get(kAttrDiamonds),
            .stamina = role.get(kAttrStamina),
            .itemBagSize = role.get(kAttrItemBagSize),
            .equipBagSize = role.get(kAttrEquipBagSize),
            .sundryBagSize = role.get(kAttrSundryBagSize),
            .auctionSlots = role.get(kAttrAuctionSlots),
            .rechargeTotal = role.get(kAttrRechargeTotal),
            .vipPackLevel = role.get(kAttrVipPackLevel),
            .vipLevel = role.get(kAttrVipLevel),
            .tempVipLevel = role.get(kAttrTempVipLevel),
            .tempVipEnd = role.get(kAttrTempVipEnd),
            .titleId = role.get(kAttrTitle),
            .giftGold = role.get(kAttrGiftGold),
            .staminaTime = role.get(kAttrStaminaTime),
            .firstRechargeGift = role.get(kAttrFirstRechargeGift),
            .appraiseFlags = role.get(kAttrAppraiseFlags),
            .signInDays = role.get(kAttrSignInDays),
            .lastSignInTime = role.get(kAttrLastSignInTime),
            .monthCardEnd = role.get(kAttrMonthCardEnd),
            .lastMonthCardGift = role.get(kAttrLastMonthCardGift)};
}

// Stamina that was bought above the cap is kept.
std::vector<AttrTypeValueSSB> staminaAt(const Role& role, std::int64_t now) {
    // A stored time that lies ahead of the clock counts as now, which keeps the number of periods
    // from going negative.
    const std::int64_t since = std::min(role.get(kAttrStaminaTime), now);
    // Only whole periods count, and the rest stays on the clock. With 100 stamina stored at 1000,
    // asking at 1400 gives two periods: 110 stamina, a time of 1360, and 40 seconds towards the
    // next.
    const std::int64_t periods = (now - since) / kStaminaPeriod;
    const std::int64_t held = role.get(kAttrStamina);
    // From 148 one period leads to 150, not 153, while 200 stays 200. The time moves on even at
    // the cap, so hours spent full are not saved up.
    return {{kAttrStamina, std::max(held, std::min(held + periods * kStaminaPerPeriod, kStaminaCap))},
            {kAttrStaminaTime, since + periods * kStaminaPeriod}};
}

const FeatureRegistration<Hero> registration(Phase::Hero);

} // namespace

Hero::Hero(Server& server) : Feature(server) {
    handle(&Hero::onStaminaDue);
}

void Hero::gainExperience(Role& role, std::int64_t amount) {
    TableSet& tables = server().tables();
    int level = role.level();
    std::int64_t experience = role.get(kAttrExperience) + amount;
    // If levels 1 and 2 needed 100 and 150, a role at level 1 with 80 that gains 200 would pass
    // both and reach level 3 with 30 left. A level without a row ends the loop and keeps the whole
    // sum.
    while (const auto* row = tables.findRow<CDatasetExperienceData>(level)) {
        if (experience < row->nextLevelExperience)
            break;
        // At the top of the table the experience stops at the last row's figure, and what goes
        // beyond it is dropped.
        if (!tables.findRow<CDatasetExperienceData>(level + 1)) {
            experience = row->nextLevelExperience;
            break;
        }
        experience -= row->nextLevelExperience;
        ++level;
    }
    // The client celebrates every level that it is told, even the one it has.
    if (level != role.level())
        role.set(kAttrLevel, level);
    role.set(kAttrExperience, experience);
}

void Hero::refreshFightAttributes(Role& role) {
    RoleFightAttribute total = baseAttributes(role.level());
    // The bonuses must be in before health and mana are worked out, as they can raise either
    // maximum.
    server().notify(&Feature::addFightBonus, role, total);

    // Health and mana stay full when they were, and within the new maximum.
    const auto rescaled = [&role](EDT_ATTRIBUTE current, EDT_ATTRIBUTE maximum, std::int64_t newMaximum) {
        // The role still holds its old maximum here, since nothing is set until the end. With a
        // new maximum of 1100, 1000 of 1000 becomes 1100 and 500 of 1000 stays 500. With a new
        // maximum of 800, 900 becomes 800.
        return role.get(current) >= role.get(maximum) ? newMaximum : std::min(role.get(current), newMaximum);
    };
    total.hp = static_cast<std::int32_t>(rescaled(kAttrHp, kAttrMaxHp, total.maxHp));
    total.mp = static_cast<std::int32_t>(rescaled(kAttrMp, kAttrMaxMp, total.maxMp));
    std::vector<AttrTypeValueSSB> values;
    values.reserve(kFightAttributeFields.size());
    for (const FightAttributeField& field : kFightAttributeFields) {
        values.push_back({field.attribute, total.*field.member});
    }
    role.set(values);
}

void Hero::restoreHealthAndMana(Role& role) {
    role.set({{kAttrHp, role.get(kAttrMaxHp)}, {kAttrMp, role.get(kAttrMaxMp)}});
}

void Hero::onRoleCreated(Role& role) {
    role.set(kNewRole);
    role.set(kAttrStaminaTime, server().clock().seconds());
}

void Hero::onVeteranCreated(Role& role) {
    role.set(kVeteran);
}

void Hero::onBeforeEnterGame(Role& role) {
    // Brings stamina up to date for the time away, before onEnterGame sends it with the basic
    // info.
    role.set(staminaAt(role, server().clock().seconds()));
    restoreHealthAndMana(role);
}

void Hero::onEnterGame(Role& role) {
    role.send(MSG_ROLE_BASIC_INFO{.roleId = role.id(), .info = basicInfo(role)});
    refreshFightAttributes(role);
}

// What went down a line that had gone silent before it was given up is lost with it, the blows and casts of a fight
// among it, and a stage's rewards: the client is told where its level, money and fight figures stand now.
void Hero::onReconnected(Role& role) {
    std::vector<AttrTypeValueSSB> values;
    for (const EDT_ATTRIBUTE attribute :
         {kAttrLevel, kAttrExperience, kAttrGold, kAttrGiftGold, kAttrDiamonds, kAttrStamina}) {
        values.push_back({attribute, role.get(attribute)});
    }
    for (const FightAttributeField& field : kFightAttributeFields) {
        values.push_back({field.attribute, role.get(field.attribute)});
    }
    // The values are sent as they stand and not set again, so this changes nothing on the role.
    role.sendPages(MSG_ROLE_ATTRIBUTE{.roleId = role.id()}, values);
}

// Only the level is answered. A refresh sets attributes itself, and answering those too would lead
// straight back here.
void Hero::onAttributeChanged(Role& role, const AttributeChange& change) {
    if (change.attribute == kAttrLevel)
        refreshFightAttributes(role);
}

void Hero::onStaminaDue(Role& role, const MSG_ROLE_ADD_SP&) {
    // The request is no more than a prompt. The server's clock decides, so one that comes before a
    // period is full adds nothing.
    role.set(staminaAt(role, server().clock().seconds()));
}

} // namespace devserver
