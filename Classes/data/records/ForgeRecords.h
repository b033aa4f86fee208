// Rows of the ways to improve equipment: intensifying, rising stars, washing, gems and unbinding.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <cstdint>
#include <string>

/// One level of forging. The id is colour * 100,000 + required hero level * 100 + level.
struct ForgeLevelRow : Row {
    std::string name;
    int flatBonus = 0; // For a star level, also its number of stars.
    int bonusPerMille = 0;
    int successOdds = 0; // The odds are in thousandths, and are shown as success, keep, downgrade.
    int downgradeOdds = 0;
    int keepOdds = 0;
    int goldCost = 0;
    int diamondCost = 0;
    std::array<SundryStack, 2> materials{};
    std::array<int, 2> unused14{};

    /// What this level adds to a base attribute.
    int gainOn(int baseValue) const {
        return static_cast<int>(std::int64_t{baseValue} * bonusPerMille / 1000 + flatBonus);
    }
};

struct CDatasetUpgradeData : ForgeLevelRow {};

struct CDatasetStar_levelupData : ForgeLevelRow {};

struct GlowColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
};

/// The glow of a weapon by its intensify level.
struct CDatasetStrengthen_colorData : Row {
    int glowGroup = 0;
    IntRange levels;
    GlowColor firstColor;
    GlowColor secondColor;
    int periodMs = 0;
};

/// Diamond costs of unbinding a piece. The id is colour * 1000 + required hero level.
struct CDatasetUnlock_diamondData : Row {
    std::array<int, 2> unused2{};
    int baseCost = 0;
    int costPerIntensifyLevel = 0;
    int costPerStarLevel = 0;
};

/// Keyed by equipment slot.
struct CDatasetRuby_limitData : Row {
    int gemKindMask = 0; // Bit k - 1 allows gem kind k.
};

/// The values that an extra attribute can roll.
struct CDatasetAddition_attributeData : Row {
    int equipLevel = 0;
    int attributeType = 0;
    std::array<IntRange, 4> bands{}; // White, green, purple, orange.
};

/// Keyed by the piece's required hero level.
struct CDatasetAddition_valueData : Row {
    std::array<int, 4> washGoldCosts{}; // By quality, from white.
    std::array<int, 4> unused6{};
};

struct CDatasetAddition_chanceData : Row {
    std::array<int, 11> unused2{};
};

struct CDatasetEquip_pumpData : Row {
    std::array<int, 3> unused2{};
};
