// The guild's facilities and areas, its event log, donations and the exchange shop.
#include "logic/logicGuild/GuildLogic.h"

#include "data/Tables.h"
#include "data/records/GuildRecords.h"
#include "data/records/PropRecords.h"
#include "data/records/ShopRecords.h"
#include "logic/logicGuild/GuildRules.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Keeps the guild's facilities, event log and shop stock as the server reports them, and combines
// them with the data tables into levels, benefits, upkeep, waits and goods. Facility data must
// arrive through broadcastFacilityInfo() first: it fills m_facilities, from which the area ids and
// m_upgradingFacility are derived. The latter is a separate copy of the facility upgraded last,
// and the wait and its price are worked out from it alone. So a handler that changes an upgrade
// time has to keep both in step.
constexpr std::size_t kMaxRecords = 64;
enum BenefitFacility { kFirstBenefit = 2, kSecondBenefit = 3, kThirdBenefit = 4 };

// Never fails: without a matching row it returns a shared empty one, so callers can read its
// fields without a check.
const CDatasetFacilityData& facilityRow(int kind, int level) {
    static const CDatasetFacilityData none;
    const auto* row =
        findRowIf<CDatasetFacilityData>([=](const auto& row) { return row.kind == kind && row.level == level; });
    return row ? *row : none;
}

std::int64_t timeOf(const GuildRecordInfo& record) {
    return record.saved.time;
}

template <class Record>
std::optional<GuildLogic::GuildCommodity> describe(const CDatasetShopData& offer) {
    const Record* prop = findRow<Record>(offer.typeId);
    if (!prop) {
        return std::nullopt;
    }
    // The stock starts as the table's limit, and locked, left out here, starts false;
    // getGuildCommodityList() settles both. The pointer to the offer is kept, so the offer must be
    // a row of the table, not a local copy.
    return GuildLogic::GuildCommodity{&offer, prop->name, prop->description, prop->color, offer.purchaseLimit};
}

std::optional<GuildLogic::GuildCommodity> goodOf(const CDatasetShopData& offer) {
    switch (offer.propKind) {
    case kPropsItem: return describe<CDatasetItemData>(offer);
    case kPropsSundry: return describe<CDatasetSundriesData>(offer);
    // Offers of other kinds yield nothing and so do not appear in the shop.
    default: return std::nullopt;
    }
}

} // namespace

// Facilities

void GuildLogic::requestFacilityInfo() {
    sendMsg(MSG_GUILD_FACILITY_INFO{.heroId = heroId()});
}

void GuildLogic::broadcastFacilityInfo(const MSG_GUILD_FACILITY_INFO_R& reply) {
    m_facilities.assign(reply.entries().begin(), reply.entries().end());
    if (const GuildFacilityInfo* areas = findFacility(kFacilityGuildArea)) {
        initGuildAreaID(areas->level);
    }
    collectPreUpGradeFacityInfo();
    fireEvent(kFacilitiesArrived);
}

const GuildFacilityInfo* GuildLogic::findFacility(int kind) const {
    const auto found =
        std::ranges::find_if(m_facilities, [kind](const auto& facility) { return facility.kind == kind; });
    return found == m_facilities.end() ? nullptr : &*found;
}

// The latest upgrade time decides which facility the guild's one wait belongs to. If all times are
// 0, the first facility is taken, and its wait counts as long over. An empty list gives a default
// record.
void GuildLogic::collectPreUpGradeFacityInfo() {
    const auto latest =
        std::ranges::max_element(m_facilities, {}, [](const auto& facility) { return facility.upgradeTime.get(); });
    m_upgradingFacility = latest == m_facilities.end() ? GuildFacilitySaveInfo() : *latest;
}

void GuildLogic::initGuildAreaID(int facilityLevel) {
    m_guildAreaIds.clear();
    for (const auto& row : allRows<CDatasetGuild_lvData>()) {
        // Takes the area ids of the first rows in table order, one for each facility level: level
        // 3 gives three areas, level 0 none, and a level beyond the table gives them all.
        if (std::ssize(m_guildAreaIds) < facilityLevel) {
            m_guildAreaIds.push_back(row.areaId);
        }
    }
}

int GuildLogic::getFacilityLevel(int kind) const {
    const GuildFacilityInfo* facility = findFacility(kind);
    return facility ? facility->level.get() : 0;
}

const GuildLogic::GuildBuildingInfo& GuildLogic::getBuildingInfo(int kind) const {
    const GuildFacilityInfo* facility = findFacility(kind);
    // Level -1 stands for a facility that the guild lacks, which leads facilityRow() to its empty
    // row; 0 would ask for a level 0 row instead.
    return facilityRow(kind, facility ? facility->level.get() : -1);
}

GuildLogic::GuildBenefits GuildLogic::getGuildBenefits() const {
    // For benefits a facility that the guild lacks counts as level 1, unlike in
    // getFacilityLevel(), which gives 0.
    const auto level = [this](int kind) { return findFacility(kind) ? getFacilityLevel(kind) : 1; };
    return {facilityRow(kFirstBenefit, level(kFirstBenefit)).firstBenefit,
            facilityRow(kSecondBenefit, level(kSecondBenefit)).secondBenefit,
            facilityRow(kThirdBenefit, level(kThirdBenefit)).thirdBenefit, level(kFacilityGuildArea)};
}

int GuildLogic::getGuildMaintainByLevel() const {
    int upkeep = 0;
    for (const GuildFacilityInfo& facility : m_facilities) {
        upkeep += facilityRow(facility.kind, facility.level).upkeep;
    }
    return upkeep;
}

void GuildLogic::requestModityFacility(int kind) {
    const GuildFacilityInfo* facility = findFacility(kind);
    // For a kind that the guild lacks the request still goes out, with a default id.
    sendMsg(MSG_UPGRADE_GUILD_FACILITY{.heroId = heroId(), .facilityId = facility ? facility->facilityId : U64()});
}

void GuildLogic::broadcastFacilityAttribute(const MSG_GUILD_FACILITY_ATTRIBUTE& message) {
    const auto facility =
        std::ranges::find_if(m_facilities, [&](const auto& known) { return known.facilityId == message.facilityId; });
    if (facility == m_facilities.end()) {
        return;
    }
    if (message.attribute.kind == GuildFacilityAttribute::Kind::Upgraded) {
        // The wait starts at the server time when this message is handled. Time and level must be
        // set before the copy to m_upgradingFacility below, or the wait would be worked out from
        // the old values.
        facility->upgradeTime = TimeUtil::getServerSeconds();
        facility->level = message.attribute.level;
        m_upgradingFacility = *facility;
        if (facility->kind == kFacilityGuildArea) {
            initGuildAreaID(facility->level);
        }
        fireEvent(kFacilityUpgraded);
    } else if (message.attribute.kind == GuildFacilityAttribute::Kind::WaitCleared) {
        facility->upgradeTime = 0;
        // The copy is cleared only if it is of this same facility; another one's wait goes on. No
        // event fires here, as kWaitCleared comes from broadcastCleanCD().
        if (m_upgradingFacility.facilityId == facility->facilityId) {
            m_upgradingFacility.upgradeTime = 0;
        }
    }
}

// The wait after an upgrade

int GuildLogic::lastWaitSeconds() const {
    // The wait is set by the level upgraded from, while the record already holds the new one:
    // after going from 4 to 5, the row of level 4 counts. The floor of 0 keeps a level 0 from
    // asking for level -1.
    return facilityRow(m_upgradingFacility.kind, std::max(m_upgradingFacility.level - 1, 0)).upgradeCooldownSeconds;
}

std::int64_t GuildLogic::secondsSinceUpgrade() const {
    const std::int64_t now = TimeUtil::getServerSeconds();
    // An upgrade time ahead of the clock counts as now, so the wait never grows beyond its full
    // length: at 1000, a time of 1005 gives 0 seconds and 940 gives 60. The inner max keeps the
    // upper bound from falling below the lower, which clamp does not allow. A cleared time of 0
    // makes all of now count as elapsed, which ends the wait.
    return now - std::clamp<std::int64_t>(m_upgradingFacility.upgradeTime, 0, std::max<std::int64_t>(now, 0));
}

int GuildLogic::getUpgradeCooldownTime() const {
    // A wait of 300 seconds begun 60 seconds ago leaves 240; one that has run out gives 0.
    return static_cast<int>(std::max<std::int64_t>(lastWaitSeconds() - secondsSinceUpgrade(), 0));
}

int GuildLogic::getCooldownPrice() const {
    return guild::priceToEndWait(lastWaitSeconds(), secondsSinceUpgrade());
}

void GuildLogic::requestCleanCD() {
    sendMsg(MSG_CLEAR_GUILD_FACILITY_COOL_TIME{.heroId = heroId()});
}

void GuildLogic::broadcastCleanCD(const MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R& reply) {
    // A refusal leaves the wait running and fires nothing.
    if (reply.result == kResultOk) {
        m_upgradingFacility.upgradeTime = 0;
        fireEvent(kWaitCleared);
    }
}

// Areas

void GuildLogic::requestEnterGuildArea(int areaId) {
    sendMsg(MSG_ENTER_GUILD_AREA{.areaId = areaId});
}

void GuildLogic::broadcastEnterGuildArea(const MSG_ENTER_GUILD_AREA_R& reply) {
    fireEvent(reply.result == kResultOk ? kAreaEntered : kAreaRefused, EventExchange(reply.result));
}

// The event log

void GuildLogic::requestRecordList() {
    // Emptied first because broadcastRecord() appends; otherwise each request would repeat the
    // entries already held.
    m_records.clear();
    sendMsg(MSG_GUILD_RECORD_INFO{.heroId = heroId()});
}

void GuildLogic::broadcastRecord(const MSG_GUILD_RECORD_INFO_R& reply) {
    m_records.insert(m_records.end(), reply.entries().begin(), reply.entries().end());
    // Newest first; entries of the same second keep the order in which they came.
    std::ranges::stable_sort(m_records, std::greater(), timeOf);
    fireEvent(kRecordsChanged);
}

void GuildLogic::broadcastNewGuildRecord(const MSG_NEW_GUILD_RECORD& message) {
    if (m_records.size() >= kMaxRecords) {
        // A full log gives up its oldest entry by time, wherever it stands. The limit is applied
        // here only, not to the entries that broadcastRecord() adds.
        m_records.erase(std::ranges::min_element(m_records, {}, timeOf));
    }
    m_records.push_back(message.record);
    fireEvent(kRecordsChanged);
}

// Donations and the exchange shop

void GuildLogic::requestDonate(int diamonds, int gold) {
    // Callers pass diamonds first, while the message has gold first. Both are plain ints, so a
    // swapped call would still compile.
    sendMsg(MSG_GUILD_MEMBER_CONTRIBUTE{.heroId = heroId(), .gold = gold, .diamonds = diamonds});
}

void GuildLogic::requestContributeTimes() {
    sendMsg(MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME{.heroId = heroId()});
}

void GuildLogic::broadcastContributeTimes(const MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R& reply) {
    fireEvent(kDonationCountsArrived, EventContriTimes(reply.goldDonations, reply.diamondDonations));
}

// By level, and within a level from the last shop row to the first. The next level's goods are shown locked.
std::vector<GuildLogic::GuildCommodity> GuildLogic::getGuildCommodityList(int guildLevel) const {
    std::vector<GuildCommodity> goods;
    // Levels are walked downwards and the whole list is reversed at the end, which gives the order
    // above. A guild of level 2 walks 3, 2, 1 and ends with 1, 2, 3, each level's rows turned
    // round. At the top level there is no next level to add.
    for (int level = std::min(guildLevel + 1, guild::kTopLevel); level >= 1; --level) {
        const auto* levelRow = findRow<CDatasetGuild_lvData>(level);
        for (const auto& offer : allRows<CDatasetShopData>()) {
            // A level without a table row adds no goods, nor does an offer whose prop cannot be
            // found.
            auto good = levelRow && offer.shopNumber == levelRow->shopNumber ? goodOf(offer) : std::nullopt;
            if (!good) {
                continue;
            }
            if (const auto reported = m_stockByShopRow.find(offer.id); reported != m_stockByShopRow.end()) {
                good->stock = reported->second;
            }
            good->locked = level > guildLevel;
            goods.push_back(std::move(*good));
        }
    }
    std::ranges::reverse(goods);
    return goods;
}

void GuildLogic::requestExchange(int shopGroup, int shopRowId, int count) {
    sendMsg(MSG_EXCHANGE_GUILD_GOOD{.shopGroup = shopGroup, .shopRowId = shopRowId, .count = count});
}

void GuildLogic::broadcastExchange(const MSG_EXCHANGE_GUILD_GOOD_R& reply) {
    if (reply.result == kResultOk) {
        m_stockByShopRow[reply.shopRowId] = reply.stock;
    } else {
        // A refusal fills in the stock only where none is known yet: a known 5 stays 5, whatever
        // the reply says.
        m_stockByShopRow.try_emplace(reply.shopRowId, reply.stock);
    }
    fireEvent(reply.result == kResultOk ? kExchanged : kExchangeFailed, EventExchange(reply.result));
}
