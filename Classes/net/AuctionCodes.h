// The auction house's result codes and the rules that client and server share.
#pragma once

#include "data/records/PropRecords.h"
#include "net/records/AuctionRecords.h"

enum AuctionResult {
    kAuctionLotGone = 22001,
    kAuctionBadOffer = 22002,
    kAuctionLacksDiamonds = 22003,
    kAuctionLacksGold = 22004,
    kAuctionNoFreeSlot = 22005,
    kAuctionOwnLot = 22006,
};

inline constexpr int kAuctionSeconds = 86400;
inline constexpr int kAuctionDeposit = 2000; // gold
inline constexpr int kAuctionLeastPrice = 6;
inline constexpr int kAuctionMaxSlots = 10;

// kPropsNone for gold, and for what has no category of its own.
constexpr E_PROPS_TYPE propKindOf(E_AUCTION_OBJECT category) {
    if (category == kAuctionItem) {
        return kPropsItem;
    }
    if (category == kAuctionSundry || category == kAuctionGem) {
        return kPropsSundry;
    }
    return category >= kAuctionWeapon1 && category <= kAuctionEquip4 ? kPropsEquip : kPropsNone;
}

inline E_AUCTION_OBJECT auctionCategoryOf(const CDatasetSundriesData& row) {
    return row.kind == SundryKind::Material ? kAuctionGem : kAuctionSundry;
}

inline E_AUCTION_OBJECT auctionCategoryOf(const CDatasetEquipData& row) {
    constexpr std::array kByCareer{kAuctionOther,   kAuctionWeapon1,     kAuctionWeapon2,
                                   kAuctionWeapon3, kAuctionWeapon4And5, kAuctionWeapon4And5};
    constexpr std::array kBySlot{kAuctionOther,  kAuctionOther,  kAuctionEquip2, kAuctionEquip3,
                                 kAuctionEquip4, kAuctionEquip5, kAuctionEquip6};
    const auto pick = [](const auto& table, std::size_t i) { return i < table.size() ? table[i] : kAuctionOther; };
    return row.slot == kEquipWeapon ? pick(kByCareer, row.career) : pick(kBySlot, row.slot);
}
