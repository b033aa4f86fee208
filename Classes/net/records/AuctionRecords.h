// The lots of the auction house, and the filter that searches them.
#pragma once

#include "net/Wire.h"
#include "net/records/ItemRecords.h"
#include "net/records/TextRecords.h"

#include <array>
#include <cstdint>

enum E_AUCTION_OBJECT : std::uint8_t {
    kAuctionGoldFirst = 0,
    kAuctionGoldLast = 5,
    kAuctionOther = 6,
    kAuctionWeapon1 = 7, // weapons, by sub-type
    kAuctionWeapon2 = 8,
    kAuctionWeapon3 = 9,
    kAuctionWeapon4And5 = 11,
    kAuctionEquip2 = 13, // other equipment, by type
    kAuctionEquip3 = 14,
    kAuctionEquip6 = 15,
    kAuctionEquip5 = 17,
    kAuctionEquip4 = 18,
    kAuctionItem = 20,
    kAuctionSundry = 21,
    kAuctionGem = 22,
};

// The column that the server orders the lots by.
enum E_AUCTION_SORT : std::uint8_t {
    kAuctionSortPrice = 2,
    kAuctionSortLevel = 3,
    kAuctionSortTime = 4,
    kAuctionSortQuality = 5
};

struct AuctionSearchInfo {
    AuctionSearchName name;
    I16 level;                 // 0 for any
    std::array<U8, 4> filters; // the search panel's check boxes
};
static_assert(sizeof(AuctionSearchInfo) == 134);

struct AuctionProps {
    U64 uid;
    I32 typeId;
    EquipAttribute attribute;
};
static_assert(sizeof(AuctionProps) == 59);

struct AuctionInfo {
    U64 auctionId;
    Wire<E_AUCTION_OBJECT> category;
    U64 sellerId;
    AuctionProps prop;
    I32 count;
    I32 price;     // diamonds
    I32 startTime; // server seconds
};
static_assert(sizeof(AuctionInfo) == 88);
