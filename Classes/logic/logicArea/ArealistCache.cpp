/*
 * Turns rows of the data tables into the lists that the area screens and the world map show. A
 * portal event from LogicMap stores the goal, rebuilds the group's list if the group changed, and
 * fires kGroupReady; a city event stores the goal and fires kWorldMapReady. Entering an area
 * lowers its count of entries left. The lists are handed out by reference to members, so a later
 * call that refills one changes what the caller sees.
 */
#include "logic/logicArea/ArealistCache.h"

#include "data/Tables.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicMap/LogicMap.h"
#include "util/StringUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <iterator>

namespace {

// Guild areas show no boss and no kind.
ArealistCache::ArealistInfo guildEntryOf(const CDatasetAreaData& area) {
    const auto* thumbnail = findRow<CDatasetRes_thumbnailData>(area.thumbnailId);
    return {
        .name = area.name,
        .thumbnail = thumbnail ? thumbnail->path() : "",
        .description = area.description,
        .areaId = area.id,
        .order = area.order,
        .diamondCost = area.diamondCost,
        .goldCost = area.goldCost,
        .dailyEntries = area.dailyEntries,
        .minLevel = area.minLevel,
        .maxLevel = area.maxLevel,
        .staminaCost = area.staminaCost,
        .preAreaId = area.preAreaId,
    };
}

ArealistCache::ArealistInfo groupEntryOf(const CDatasetAreaData& area) {
    ArealistCache::ArealistInfo entry = guildEntryOf(area);
    entry.sweepable = true;
    entry.bossId = area.bossId;
    entry.kind = area.kind;
    return entry;
}

ArealistCache::CityInfo cityOf(const CDatasetWorldData& city) {
    return {
        .name = city.name,
        .regionText = city.region,
        .cityId = city.id,
        .nodeLeft = city.nodeLeft,
        .nodeTop = city.nodeTop,
        .nodeWidth = city.nodeWidth,
        .nodeHeight = city.nodeHeight,
        .thumbnail = city.imagePath(),
        .markerLeft = city.markerLeft,
        .markerTop = city.markerTop,
        .minLevel = city.minLevel,
        .requiredArea = city.requiredAreaId,
    };
}

int regionOf(int cityId) {
    const auto* city = findRow<CDatasetWorldData>(cityId);
    return city ? StringUtil::toInt(city->region) : 0;
}

} // namespace

void ArealistCache::init() {
    subscribe(LogicMap::getSingleton(), LogicMap::kChooseArea, {&ArealistCache::onInterArea, this});
    subscribe(LogicMap::getSingleton(), LogicMap::kChooseCity, {&ArealistCache::onInterWorld, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kEntered, {&ArealistCache::onEnterAreaSuccess, this});
    for (const auto& page : allRows<CDatasetRes_worldData>()) {
        m_worldMaps.push_back({page.id, page.path()});
    }
}

void ArealistCache::reset() {
    m_entriesLeft.clear();
    m_cachedRegion = 0;
}

void ArealistCache::destory() {
    m_groupList.clear();
    m_groupBase.clear();
    m_worldMaps.clear();
}

bool ArealistCache::isOpenNow(const CDatasetAreaData& area) {
    // An area lacking either bound counts as open at all times.
    if (isNone(area.openFrom) || isNone(area.openUntil)) {
        return true;
    }
    const std::string now = TimeUtil::toServerDateAndTime(TimeUtil::getServerSeconds(), TimeUtil::kDateAndTime);
    // Both ends are included. This compares text, so it is right only while the table and
    // kDateAndTime share one fixed-width format with the largest unit first.
    return area.openFrom <= now && now <= area.openUntil;
}

void ArealistCache::getAreaInfobyGroupID(int group) {
    if (group != m_cachedGroup) {
        m_cachedGroup = group;
        m_groupBase.clear();
        for (const auto& area : allRows<CDatasetAreaData>()) {
            if (area.group == group && isOpenNow(area)) {
                m_groupBase.push_back(groupEntryOf(area));
            }
        }
        // The copy lets prepareGuildAreaInfo replace the current list while m_groupBase keeps the
        // group's areas for getShowAreaList.
        m_groupList = m_groupBase;
    }
    // Fired even when the list was kept, so stepping into the same portal again is still
    // announced.
    fireEvent(kGroupReady);
}

void ArealistCache::prepareGuildAreaInfo() {
    // Forces a rebuild on the next group request. Without it, group 5, then the guild, then group
    // 5 again would leave the guild's areas as the current list.
    m_cachedGroup = kNoGroup;
    m_groupList.clear();
    for (const auto& area : allRows<CDatasetAreaData>()) {
        if (area.kind == AreaKind::Guild) {
            m_groupList.push_back(guildEntryOf(area));
        }
    }
}

const ArealistCache::ArealistInfo* ArealistCache::getAreaInfoByOrder(int order) const {
    const auto entry = std::ranges::find(m_groupList, order, &ArealistInfo::order);
    // The pointer leads into m_groupList and is good only until that list is rebuilt.
    return entry == m_groupList.end() ? nullptr : &*entry;
}

const ArealistCache::AreaList& ArealistCache::getShowAreaList() {
    // Filtered anew on each call, because passing an area may unlock others while the group stays
    // the same.
    m_showList.clear();
    std::ranges::copy_if(m_groupBase, std::back_inserter(m_showList), [](const ArealistInfo& entry) {
        return LogicArea::getSingleton()->isAreaPass(entry.preAreaId);
    });
    return m_showList;
}

const ArealistCache::AreaList& ArealistCache::getGuildAreaList() {
    m_guildList.clear();
    for (const int id : GuildLogic::getSingleton()->getGuildAreaIds()) {
        // An id without a row in the table is left out.
        if (const auto* area = findRow<CDatasetAreaData>(id)) {
            m_guildList.push_back(guildEntryOf(*area));
        }
    }
    return m_guildList;
}

const std::vector<ArealistCache::CityInfo>& ArealistCache::getCityInfoByRegionID(int region) {
    if (region != m_cachedRegion) {
        m_cachedRegion = region;
        m_regionCities.clear();
        for (const auto& city : allRows<CDatasetWorldData>()) {
            // The region is text in the table, so 3 finds "3" but not "03".
            if (city.region == std::to_string(region)) {
                // The city goes into both lists. m_allCities is not cleared with the region's
                // list: it gathers cities across regions until restAllcityInfo.
                m_allCities.push_back(m_regionCities.emplace_back(cityOf(city)));
            }
        }
    }
    return m_regionCities;
}

int ArealistCache::getCurRegionID() const {
    // The map's id is looked up as a city id, so the result is 0 on a map that has no city row.
    return regionOf(LogicMap::getSingleton()->getAreaId());
}

void ArealistCache::setCurCityID() {
    m_curCityId = LogicMap::getSingleton()->getAreaId();
}

void ArealistCache::insertAreaTimesMapData(int areaId, int count) {
    // Never below zero: taking an entry when 0 are left stores max(-1, 0), which is 0.
    m_entriesLeft[areaId] = std::max(count, 0);
}

std::optional<int> ArealistCache::getEntriesLeft(int areaId) const {
    const auto entry = m_entriesLeft.find(areaId);
    return entry == m_entriesLeft.end() ? std::nullopt : std::optional(entry->second);
}

void ArealistCache::takeEntry(int areaId) {
    // An area without a known count stays unknown instead of gaining a false 0; a known 3 becomes
    // 2.
    if (const auto left = getEntriesLeft(areaId)) {
        insertAreaTimesMapData(areaId, *left - 1);
    }
}

void ArealistCache::onInterArea(const EventTransMit& event) {
    // Stored first, because the call below fires kGroupReady before it returns and a listener may
    // read the goal.
    m_goalAreaId = event.mapId;
    const auto* portal = findRow<CDatasetTransmitData>(event.transmitId);
    // A portal with a row leads to its target group; without one the id itself is the group. Id 7
    // with target 12 opens group 12, and without a row group 7.
    getAreaInfobyGroupID(portal ? portal->target : event.transmitId);
}

void ArealistCache::onInterWorld(const EventTransMit& event) {
    m_goalCityId = event.mapId;
    // Becomes 0 when the goal has no city row.
    m_goalRegion = regionOf(m_goalCityId);
    fireEvent(kWorldMapReady);
}

void ArealistCache::onEnterAreaSuccess(const EventEnterAreaArgs& event) {
    takeEntry(event.areaId);
}
