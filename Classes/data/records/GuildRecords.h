// Rows of guild levels, buildings, posts and honour titles.
#pragma once

#include "data/Row.h"

#include <array>
#include <string>

struct CDatasetGuild_lvData : Row {
    int unused2 = 0;
    int maxMembers = 0;
    std::array<int, 5> postSlots{}; // From post 1, the leader.
    int unused9 = 0;
    int shopNumber = 0; // The goods that this level adds to the exchange shop.
    RowId<CDatasetAreaData> areaId = 0;
};

/// One level of one guild building.
struct CDatasetFacilityData : Row {
    int unused2 = 0;
    std::string name;
    std::string description;
    int kind = 0; // 1 to 5.
    int level = 0;
    int upgradeCost = 0;
    int upgradeCooldownSeconds = 0;
    std::string effectText;
    int upkeep = 0;
    int unused11 = 0;
    int firstBenefit = 0; // Percent; read from buildings of kind 2.
    int unused13 = 0;
    int secondBenefit = 0; // Of kind 3.
    int unused15 = 0;
    int thirdBenefit = 0; // Of kind 4.
};

/// A guild post and its rights.
struct CDatasetProfessionData : Row {
    std::string name;
    std::string description;
    int canUpgradeFacilities = 0;
    int canAppoint = 0;
    int canExpel = 0;
    int canEditPurpose = 0;
    int canEditBulletin = 0;
    int canGrantTitles = 0;
    int canHandleApplications = 0;
};

struct CDatasetHead_honorData : EnumRow {
    std::string name;
    int unused3 = 0;
};

struct CDatasetGuildAttributeData : EnumRow {};

struct CDatasetGuildFacilityAttributeData : EnumRow {};

struct CDatasetGuildMemberAttributeData : EnumRow {};
