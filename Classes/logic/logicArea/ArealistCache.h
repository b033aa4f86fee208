// The lists behind the area screens and the world map: the areas behind the portal that the hero stepped into, the
// guild's areas, a region's cities, the goal of an auto-run, and the entries left today.
#pragma once

#include "data/records/WorldRecords.h"
#include "logic/Logic.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct EventEnterAreaArgs;
struct EventTransMit;

class ArealistCache : public Logic<ArealistCache> {
public:
    enum Event {
        kGroupReady = 0,
        kWorldMapReady = 1,
        kSweepClosed = 2, // the sweep window fires it
    };

    struct ArealistInfo {
        static constexpr int kNoLevelLimit = 200;

        std::string name;
        std::string thumbnail;
        std::string description;
        int areaId = 0;
        int order = 0;
        int diamondCost = 0;
        int goldCost = 0;
        int dailyEntries = 0; // 0: no limit
        int minLevel = 0;
        int maxLevel = 0;
        int staminaCost = 0;
        bool sweepable = false;
        int preAreaId = 0;
        int bossId = 0;
        AreaKind kind = AreaKind::None;
    };
    using AreaList = std::vector<ArealistInfo>;

    // The node's place is on the region's page, and the marker's within the node.
    struct CityInfo {
        std::string name;
        std::string regionText;
        int cityId = 0;
        int nodeLeft = 0;
        int nodeTop = 0;
        int nodeWidth = 0;
        int nodeHeight = 0;
        std::string thumbnail;
        int markerLeft = 0;
        int markerTop = 0;
        int minLevel = 0;
        int requiredArea = 0;
    };

    struct WorldMapInfo {
        int id = 0;
        std::string path;
    };

    void init() override;
    void reset() override;
    void destory() override;

    // Whether the server's time lies within the area's opening times.
    static bool isOpenNow(const CDatasetAreaData& area);

    // Makes the group's open areas the current list, and announces it.
    void getAreaInfobyGroupID(int group);
    // Makes all guild areas the current list.
    void prepareGuildAreaInfo();
    const AreaList& getGroupList() const { return m_groupList; }
    // From the current list; null when it has no such entry.
    const ArealistInfo* getAreaInfoByOrder(int order) const;
    // The group's areas whose previous area is passed.
    const AreaList& getShowAreaList();
    // The areas that the hero's guild has unlocked.
    const AreaList& getGuildAreaList();

    const std::vector<CityInfo>& getCityInfoByRegionID(int region);
    const std::vector<CityInfo>& getAllCityInfo() const { return m_allCities; }
    void restAllcityInfo() { m_allCities.clear(); }
    const std::vector<WorldMapInfo>& getMapInfo() const { return m_worldMaps; }
    int getCurRegionID() const;
    int getCurCityID() const { return m_curCityId; }
    void setCurCityID();

    // Each is 0 without a goal.
    int getGoalAreaID() const { return m_goalAreaId; }
    int getGoalCityID() const { return m_goalCityId; }
    int getGoalRegion() const { return m_goalRegion; }
    void cleanGoalAreaID() { m_goalAreaId = 0; }
    void cleanGoalCityID() { m_goalCityId = 0; }

    void insertAreaTimesMapData(int areaId, int count);
    // Nothing until the server has been asked about that area.
    std::optional<int> getEntriesLeft(int areaId) const;
    void takeEntry(int areaId);

private:
    static constexpr int kNoGroup = -1;

    void onInterArea(const EventTransMit& event);
    void onInterWorld(const EventTransMit& event);
    void onEnterAreaSuccess(const EventEnterAreaArgs& event);

    AreaList m_groupList; // the group's areas, or the guild's
    AreaList m_groupBase; // always the group's
    AreaList m_showList;
    AreaList m_guildList;
    std::vector<CityInfo> m_regionCities;
    std::vector<CityInfo> m_allCities;
    std::vector<WorldMapInfo> m_worldMaps;
    std::map<int, int> m_entriesLeft; // by area id
    int m_cachedGroup = kNoGroup;
    int m_cachedRegion = 0;
    int m_curCityId = 0;
    int m_goalAreaId = 0;
    int m_goalCityId = 0;
    int m_goalRegion = 0;
};
