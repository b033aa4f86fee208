// The prices and limits of forging and of gems that no table gives. The game and the server both go by these.
#pragma once

#include <optional>

struct CDatasetAddition_valueData;
struct CDatasetEquipData;
struct CDatasetRuby_limitData;

namespace forge_rules {

inline constexpr int kTopIntensifyLevel = 20;
inline constexpr int kTopStarLevel = 28;

// The diamonds that stand in for one missing material; nothing for one that cannot be bought so.
std::optional<int> materialPrice(int sundryId);
inline constexpr int kHolePunchPrice = 10;

struct WashPrice {
    int gold = 0;
    int diamonds = 0;
};

// A quality without a price of its own pays that of the nearest.
WashPrice washPrice(const CDatasetAddition_valueData& prices, const CDatasetEquipData& piece, int lockedLines);

inline constexpr int kGemKinds = 8;
inline constexpr int kTopGemLevel = 9;
inline constexpr int kGemsPerBlend = 4;
inline constexpr int kGemKindPlace = 1000;

// Kinds and levels count from 1.
constexpr int gemId(int kind, int level) {
    return kind * kGemKindPlace + level;
}
constexpr int gemKind(int typeId) {
    return typeId / kGemKindPlace % 10;
}
constexpr int gemLevel(int typeId) {
    return typeId % 10;
}

// A slot without a limit takes every kind.
bool allowsGemKind(const CDatasetRuby_limitData* limit, int kind);

} // namespace forge_rules
