// One fashion that the hero's career can wear: its table rows, and how the hero stands with it.
#pragma once

#include <cstdint>

struct CDatasetFashionData;
struct CDatasetTime_based_objectData;

struct CFashion {
    enum class Status { NotOwned, Owned, Worn, Expired };

    // The checks answer a union of these, or 0. Their bits overlap, so the order in which they are tested matters.
    enum Refusal : unsigned {
        kVipTooLow = 1,
        kLevelTooLow = 2,
        kLacksDiamonds = 4,
        kNotWearable = 8,
        kDefaultOutfit = 0x16,
        kLimitReached = 0x32,
        kSaleNotStarted = 0x64,
        kSaleEnded = 0x128,
    };

    CFashion(const CDatasetFashionData& row, const CDatasetTime_based_objectData* timeObject);

    static int getFashionFight(const CDatasetFashionData& row);

    bool isDefault() const;
    // It is on sale only between two dates.
    bool isTimeLimitFashion() const;
    bool isHeld() const { return status == Status::Owned || status == Status::Worn; }
    int getStatusStrID() const;
    // In seconds.
    int getTimeRemainder() const;

    unsigned checkBuyFashion() const;
    unsigned checkEquipFashion() const;
    // The check of what can be done with it now: wearing an owned one, buying or renewing any other.
    unsigned checkFashionStatus() const;

    // The default outfit goes by the hero's look, whatever `worn` says.
    void updateStatus(bool worn);

    int typeId;
    std::uint64_t uid = 0; // 0 unless owned
    const CDatasetFashionData* row;
    const CDatasetTime_based_objectData* timeObject; // may be null
    Status status = Status::NotOwned;
    int expireTime = 0; // server seconds
    int buyCount = 0;
};
