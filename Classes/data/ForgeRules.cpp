/*
 * Prices the materials bought with diamonds and the washing of a piece, and tests whether a slot
 * takes a gem kind, from constants and the rows passed in.
 */
#include "data/ForgeRules.h"

#include "data/records/ForgeRecords.h"
#include "data/records/PropRecords.h"

#include <algorithm>

namespace forge_rules {

namespace {

constexpr int kWhetstone = 2;
constexpr int kWhetstonePrice = 2;
constexpr int kStarShard = 3;
constexpr int kStarShardPrice = 10;

constexpr int kOneLockPrice = 10;
constexpr int kMoreLocksPrice = 50;

} // namespace

std::optional<int> materialPrice(int sundryId) {
    switch (sundryId) {
    case kWhetstone: return kWhetstonePrice;
    case kStarShard: return kStarShardPrice;
    default: return std::nullopt;
    }
}

WashPrice washPrice(const CDatasetAddition_valueData& prices, const CDatasetEquipData& piece, int lockedLines) {
    // Any lock moves the whole price from gold to diamonds: 10 for one line, a flat 50 for more.
    if (lockedLines > 0) {
        return {.diamonds = lockedLines == 1 ? kOneLockPrice : kMoreLocksPrice};
    }
    // Keeps the index inside the cost array: quality 0 pays as white, at index 0.
    const int quality = std::clamp(piece.quality, kQualityWhite, kQualityOrange);
    return {.gold = prices.washGoldCosts[static_cast<std::size_t>(quality - kQualityWhite)]};
}

bool allowsGemKind(const CDatasetRuby_limitData* limit, int kind) {
    // Kind 3 tests bit 2. The range check comes first to keep the shift valid.
    return !limit || (kind >= 1 && kind <= kGemKinds && (limit->gemKindMask >> (kind - 1) & 1) != 0);
}

} // namespace forge_rules
