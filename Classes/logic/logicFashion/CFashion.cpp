/*
 * Works out how the hero stands with one fashion and whether it can be bought or put on.
 * updateStatus derives the status from the uid, the expiry time and what the hero wears, so those
 * are set first; checkFashionStatus then picks the wearing or the buying check by that status. The
 * checks gather their refusals instead of stopping at the first, and change nothing.
 */
#include "logic/logicFashion/CFashion.h"

#include "data/records/PropRecords.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The others follow in the order of Status.
constexpr int kNotOwnedText = 10070;

// Dates in this form sort as texts.
unsigned checkSale(const CDatasetTime_based_objectData& sale, int buyCount) {
    const std::string now = TimeUtil::toServerDateAndTime(TimeUtil::getServerSeconds(), TimeUtil::kDateAndTime);
    unsigned refusals = 0;
    // A limit of 0 means no limit. With a limit of 3, a count of 2 passes and a count of 3 is
    // refused.
    if (sale.purchaseLimit != 0 && buyCount >= sale.purchaseLimit) {
        refusals |= CFashion::kLimitReached;
    }
    // isNone marks a side of the period that is left open. Both comparisons are strict, so a time
    // equal to either bound is still on sale.
    if (!isNone(sale.saleStart) && now.compare(sale.saleStart) < 0) {
        refusals |= CFashion::kSaleNotStarted;
    }
    if (!isNone(sale.saleEnd) && now.compare(sale.saleEnd) > 0) {
        refusals |= CFashion::kSaleEnded;
    }
    return refusals;
}

} // namespace

CFashion::CFashion(const CDatasetFashionData& row, const CDatasetTime_based_objectData* timeObject)
    : typeId(row.id), row(&row), timeObject(timeObject) {}

int CFashion::getFashionFight(const CDatasetFashionData& row) {
    return std::apply(PropUtil::calculateAttFight, row.attributes().values());
}

bool CFashion::isDefault() const {
    return row->look == 0;
}

bool CFashion::isTimeLimitFashion() const {
    return timeObject && !(isNone(timeObject->saleStart) && isNone(timeObject->saleEnd));
}

int CFashion::getStatusStrID() const {
    return kNotOwnedText + static_cast<int>(status);
}

int CFashion::getTimeRemainder() const {
    // Held at 0 from below: 60 seconds before the end gives 60, 60 seconds after it gives 0.
    return static_cast<int>(std::max<std::int64_t>(0, expireTime - TimeUtil::getServerSeconds()));
}

unsigned CFashion::checkBuyFashion() const {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    unsigned refusals = timeObject ? checkSale(*timeObject, buyCount) : 0;
    if (isDefault()) {
        refusals |= kDefaultOutfit;
    }
    if (row->diamondPrice > hero.diamonds) {
        refusals |= kLacksDiamonds;
    }
    if (row->requiredVipLevel > hero.getVipLevel()) {
        refusals |= kVipTooLow;
    }
    return refusals;
}

unsigned CFashion::checkEquipFashion() const {
    unsigned refusals = 0;
    // A worn fashion is refused too, as its status is Worn and not Owned.
    if (status != Status::Owned) {
        refusals |= kNotWearable;
    }
    if (LogicHeroData::getSingleton()->getLevel() < row->requiredLevel) {
        refusals |= kLevelTooLow;
    }
    return refusals;
}

unsigned CFashion::checkFashionStatus() const {
    return status == Status::Owned ? checkEquipFashion() : checkBuyFashion();
}

void CFashion::updateStatus(bool worn) {
    if (isDefault()) {
        // Without a hero entity wornTypeId gives 0, so the default outfit then counts as worn.
        status = LogicFashion::wornTypeId() == 0 ? Status::Worn : Status::Owned;
    } else if (worn) {
        status = Status::Worn;
    } else if (uid == 0) {
        status = Status::NotOwned;
    } else {
        status = expireTime != 0 ? Status::Owned : Status::Expired;
    }
}
