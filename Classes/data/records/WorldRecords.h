// Rows of where the game takes place: areas, cities, screens and their scenery, portals, NPCs and tower floors.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

enum class AreaType { Plain = 0, Boss, Timed, Escort, NoRevive, Defence };

enum class AreaKind { None = 0, Stage, Guild, Tower, Expedition = 5 };

enum class AutoFightMode { NotOffered = 0, VipOrLevel, Allowed };

enum class ScreenType { Town = 1, Battle, Arena = 4 };

enum class SceneEffectLayer { Front = 1, Back, Middle };

enum class PortalType { WorldMap = 1, Area, Direct, Team };

enum class NpcFacility { None = 0, PostOffice = 2, Auction, EquipShop, ItemShop, SundryShop, ExchangeShop = 9 };

/// A stage. A screen's id / 10 is the id of its area.
struct CDatasetAreaData : Row {
    RowId<CDatasetAreaData> preAreaId = 0; // Must be passed first.
    std::string name;
    std::string description;
    int minLevel = 0;
    int maxLevel = 0; // 200: no limit.
    AreaType type{};
    int cityId = 0;
    int group = 0; // The areas behind one portal, which has this as its target.
    int order = 0; // Within the group.
    int staminaCost = 0;
    int goldCost = 0;
    int diamondCost = 0;
    int dailyEntries = 0; // 0: no limit.
    int experience = 0;
    int firstExtraReward = 0; // Both are shown on the result screen when the first is above 0.
    int secondExtraReward = 0;
    int reviveGoldCost = 0;
    int reviveDiamondCost = 0;
    std::array<int, 3> unused20{};
    RowId<CDatasetCfg_scrnData> firstScreenId = 0;
    RowId<CDatasetEnemyData> extraEnemyId = 0; // Preloaded with the area.
    int timeLimitSeconds = 0;
    OptionalText openFrom; // "%Y-%m-%d %X" in server time, as is the end.
    OptionalText openUntil;
    RowId<CDatasetRes_thumbnailData> thumbnailId = 0;
    AreaKind kind{};
    int unused30 = 0;
    RowId<CDatasetEnemyData> bossId = 0;
    int recommendedFight = 0;
    OptionalText drops; // "equipment;items;sundries", each a list of ids separated by "-".
    AutoFightMode autoFight{};
    int sweepable = 0;
    std::array<int, 2> unused36{};
};

/// Places of the area list's nodes, used in turn.
struct CDatasetArealistposData : Row {
    int x = 0;
    int y = 0;
};

/// The reward for a city's stars, keyed by city. The area list and the mail that brings it show it.
struct CDatasetMap_rewardData : Row {
    int firstAmount = 0;
    std::string name;
    int mailId = 0; // A row of system_mail.csv.
    int secondAmount = 0;
};

/// A city. The places are on its page of the world map, and the marker's within the node.
struct CDatasetWorldData : Row {
    std::string name;
    int unused3 = 0;
    std::string unused4;
    std::string region;                         // The page's number.
    RowId<CDatasetAreaData> requiredAreaId = 0; // Must be passed before the city shows.
    int minLevel = 0;
    std::array<int, 3> unused8{};
    RowId<CDatasetCfg_scrnData> firstScreenId = 0;
    std::array<int, 3> unused12{};
    int nodeLeft = 0;
    int nodeTop = 0;
    int markerLeft = 0;
    int markerTop = 0;
    int nodeWidth = 0;
    int nodeHeight = 0;
    std::string imageFile;
    std::string imageFolder;

    std::string imagePath() const { return imageFolder + imageFile; }
};

/// A page of the world map.
struct CDatasetRes_worldData : ImageRow {};

struct CDatasetRes_thumbnailData : ImageRow {};

/// A screen.
struct CDatasetCfg_scrnData : Row {
    RowId<CDatasetRes_sceneData> sceneId = 0;
    int unused3 = 0;
    ScreenType type{};
    IntRect walkArea;
    std::array<int, 2> unused9{};
};

struct SceneStrip {
    OptionalText pictures; // Drawn side by side; separated by ";".
    OptionalText preload;  // The resource that holds them.
};

struct CDatasetRes_sceneData : Row {
    int unused2 = 0;
    SceneStrip backStrip;
    SceneStrip mapStrip;
    SceneStrip farStrip;
    SceneStrip closeStrip;
    int scrollType = 0;
    int scrollSpeed = 0;
    RowId<CDatasetRes_soundData> musicId = 0;
    OptionalText bannerImage;
    int weather = 0;     // Above 100 it is also night.
    OptionalText lights; // "x|y|scaleX|scaleY|rotation|opacity|z", separated by ";".
};

/// A road block.
struct CDatasetCfg_maskData : Row {
    RowId<CDatasetCfg_scrnData> screenId = 0;
    IntRect block;

    int groupKey() const { return screenId; }
};

struct CDatasetCfg_scene_effectData : Row {
    RowId<CDatasetCfg_scrnData> screenId = 0;
    SceneEffectLayer layer{};
    RowId<CDatasetEffectData> effectId = 0;
    int x = 0;
    int y = 0;

    int groupKey() const { return screenId; }
};

/// A portal.
struct CDatasetTransmitData : Row {
    std::string name;
    PortalType type{};
    RowId<CDatasetCfg_scrnData> screenId = 0;
    int x = 0;
    int y = 0;
    int target = 0; // A group of areas, or the screen that it leads to.
    std::array<int, 2> unused8{};
    RowId<CDatasetEffectData> effectId = 0;

    int groupKey() const { return screenId; }
    bool leadsTo(const CDatasetAreaData& area) const { return type == PortalType::Area && target == area.group; }
};

struct CDatasetNpcData : Row {
    std::string name;
    NpcFacility facility{};
    RowId<CDatasetActionData> actionId = 0;
    RowId<CDatasetCfg_scrnData> screenId = 0;
    int x = 0;
    int y = 0;
    std::string dialog;
    std::string unused9;
    int shopNumber = 0;
    std::string facilityName;
    int height = 0;

    int groupKey() const { return screenId; }
};

struct CDatasetRes_npcData : Row {
    int unused2 = 0;
    std::array<std::string, 2> unused3{};
};

/// A floor of the tower, from 1.
struct CDatasetBabelData : Row {
    RowId<CDatasetAreaData> areaId = 0;
    int dropGroup = 0;
    std::string description;
    int continueDiamondCost = 0;

    int groupKey() const { return areaId; }
};
