// Rows of what is bought or given: shops, the auction, lotteries, VIP levels, gifts and system mails.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"
#include "net/Codes.h"

#include <array>
#include <string>

enum class LotteryCurrency { Gold = 1, GiftGold, Diamonds };

enum class SignRewardKind { Equip = 1, Item, Sundry, Gold, GiftGold, Experience };

/// One of the goods of an NPC's or a guild's shop. The prices are for one piece.
struct CDatasetShopData : Row {
    int shopNumber = 0;
    E_PROPS_TYPE propKind{};
    int typeId = 0;
    int goldPrice = 0;
    SundryStack sundryPrice;
    int purchaseLimit = 0; // 0 or less: no limit.
    int contributionPrice = 0;
};

/// Row 3 is the chat trumpet.
struct CDatasetE_storeData : Row {
    std::array<int, 4> unused2{};
    int diamondPrice = 0;
    std::array<int, 2> unused7{};
};

/// Keyed by slot, from 1.
struct CDatasetAuctionData : Row {
    int goldPrice = 0; // Of opening the slot.
};

/// One prize of a lottery.
struct CDatasetAwardData : Row {
    int awardSet = 0;
    int unused3 = 0;
    PropStack prize;
    int frameKind = 0;
    int unused8 = 0;
};

/// Keyed by the kind of draw.
struct CDatasetBingoData : Row {
    LotteryCurrency currency{};
    int price = 0;
    int dailyDraws = 0;
    int requiredVipLevel = 0;
    std::string unused6;
};

/// Keyed by VIP level.
struct CDatasetRechargeData : Row {
    int stepRecharge = 0;  // Needed from the level below.
    int totalRecharge = 0; // At which the level begins.
    std::string privileges;
    int unused5 = 0;
    int experienceBonusPercent = 0;
    std::array<int, 3> unused7{};
    int potionHpPercent = 0;
    int potionMpPercent = 0;
    int extraFreePotions = 0;
    std::array<int, 2> unused13{};
    int dailyPurpleDraws = 0;
};

/// The first-recharge gift of a career.
struct CDatasetCampaignData : Row {
    std::array<int, 2> unused2{};
    EDT_CAREER career{};
    int unused5 = 0;
    RowId<CDatasetRes_campaignData> giftId = 0;
};

struct CDatasetRes_campaignData : Row {
    std::array<PropStack, 6> gifts{};
};

/// Row 4 is the month card.
struct CDatasetParameterData : EnumRow {
    std::array<float, 12> unused2{};
    int amount = 0;
};

/// Keyed by day, from 1.
struct CDatasetSign_rewardData : Row {
    int special = 0;
    SignRewardKind kind{};
    int typeId = 0;
    int count = 0;
};

struct CDatasetLogin_rewardData : Row {
    std::string unused2;
    std::array<int, 2> unused3{};
};

struct CDatasetSystem_mailData : EnumRow {
    int unused2 = 0;
    std::string title;
    std::string body; // A format, filled in by the kind of mail.
    std::array<int, 4> unused5{};
};
