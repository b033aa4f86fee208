/*
 * Builds the list of fashions for the hero's career from the tables and lays the server's records
 * over it. initLocalFashion fills the list once; the messages after that change entries in place,
 * so pointers into it hold until reset. Requests must pass the fashion's own check before they are
 * sent, and its status waits for the reply. Putting on a dress and losing a worn one both end in
 * announceChangeOfDress.
 */
#include "logic/logicFashion/LogicFashion.h"

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/FashionMessages.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int kExpiredText = 10092;

const CDatasetTime_based_objectData* timeObjectOf(int typeId) {
    const auto sales = LogicData::getSingleton()->timedObjects.Query(static_cast<int>(TimedObjectKind::Fashion));
    const auto found = std::ranges::find(sales, typeId, &CDatasetTime_based_objectData::objectId);
    return found != sales.end() ? *found : nullptr;
}

int fightOf(const CFashion* fashion) {
    return fashion ? CFashion::getFashionFight(*fashion->row) : 0;
}

} // namespace

int LogicFashion::wornTypeId() {
    const LandHero* hero = LogicHeroData::hero();
    return hero ? hero->getFashionId() : 0;
}

void LogicFashion::init() {
    registeFunc(&LogicFashion::processFashionInfo);
    registeFunc(&LogicFashion::processFashionBuy);
    registeFunc(&LogicFashion::processFashionEquip);
    registeFunc(&LogicFashion::processFashionOverdue);
    registeFunc(&LogicFashion::processFashionUsed);
    subscribe(LogicHeroData::getSingleton(), LogicHeroData::kRoleInfoApplied, {&LogicFashion::initLocalFashion, this});
}

void LogicFashion::reset() {
    m_fashions.clear();
    m_localReady = false;
}

// The role info event and two of the messages call this, so whichever comes first builds the list.
// Without a hero the career is unknown; the flag then stays unset and a later call tries again.
void LogicFashion::initLocalFashion() {
    const LandHero* hero = LogicHeroData::hero();
    if (m_localReady || !hero) {
        return;
    }
    m_localReady = true;
    for (const auto& row : allRows<CDatasetFashionData>()) {
        if (row.id != 0 && row.career == hero->getCareer()) {
            m_fashions.emplace_back(row, timeObjectOf(row.id)).updateStatus(false);
        }
    }
    // A look of 0 puts the default outfit at the front, which is the index getFashionEquip falls
    // back to. Sorting moves entries, so it has to come before pointers to them are handed out.
    std::ranges::sort(m_fashions, {}, [](const CFashion& fashion) {
        return std::tuple(fashion.row->look, fashion.row->diamondPrice, fashion.typeId);
    });
}

CFashion* LogicFashion::getFashionByIndex(int index) {
    return index >= 0 && index < getFashionAmount() ? &m_fashions[static_cast<std::size_t>(index)] : nullptr;
}

CFashion* LogicFashion::getFashionByTypeid(int typeId) {
    const auto found = std::ranges::find(m_fashions, typeId, &CFashion::typeId);
    return found != m_fashions.end() ? &*found : nullptr;
}

CFashion* LogicFashion::getFashionById(std::uint64_t uid) {
    const auto found = std::ranges::find(m_fashions, uid, &CFashion::uid);
    // Fashions that are not held share uid 0, so without this test a lookup of 0 would return the
    // first of them.
    return uid != 0 && found != m_fashions.end() ? &*found : nullptr;
}

int LogicFashion::getFashionEquip() const {
    const auto found = std::ranges::find(m_fashions, CFashion::Status::Worn, &CFashion::status);
    return found != m_fashions.end() ? static_cast<int>(found - m_fashions.begin()) : 0;
}

unsigned LogicFashion::sendBuyFashion(CFashion& fashion) {
    const unsigned refusals = fashion.checkBuyFashion();
    if (refusals == 0) {
        // The count goes up with the request, not the reply. With a purchase limit of 3 and a
        // count of 2, a second press before the reply is already refused. processFashionUsed
        // overwrites it with the server's count.
        ++fashion.buyCount;
        sendMsg(MSG_PURCHASE_OR_RENEW_DRESS{.uid = fashion.uid, .typeId = fashion.typeId});
    }
    return refusals;
}

unsigned LogicFashion::sendEquipFashion(const CFashion& fashion) {
    if (const unsigned refusals = fashion.checkEquipFashion(); refusals != 0) {
        return refusals;
    }
    if (fashion.isDefault()) {
        sendMsg(MSG_PUT_OFF_DRESS{});
    } else {
        sendMsg(MSG_PUT_ON_DRESS{.uid = fashion.uid});
    }
    return 0;
}

void LogicFashion::updateFashion(const DressSaveInfo& record) {
    // A fashion bought for the first time has no known uid yet, so its type has to find it. The
    // uid and expireTime are written before updateStatus, which reads both.
    CFashion* known = getFashionById(record.uid);
    if (CFashion* fashion = known ? known : getFashionByTypeid(record.typeId)) {
        fashion->uid = record.uid;
        fashion->expireTime = record.endTime;
        fashion->updateStatus(record.worn != 0);
    }
}

void LogicFashion::processFashionInfo(const MSG_ROLE_ALL_DRESS_INFO& message) {
    initLocalFashion();
    for (const DressSaveInfo& record : message.entries()) {
        updateFashion(record);
    }
    fireUpdateEvent();
}

void LogicFashion::processFashionBuy(const MSG_PURCHASE_OR_RENEW_DRESS_R& reply) {
    updateFashion(reply.dress);
    fireUpdateEvent();
}

void LogicFashion::processFashionEquip(const MSG_PUT_ON_DRESS_R& reply) {
    // Looked up before the announcement, which changes what the hero entity wears. The old fashion
    // is cleared before the new one is marked, so if both are the same entry it ends as Worn.
    CFashion* before = getFashionByTypeid(wornTypeId());
    CFashion* now = getFashionById(reply.uid);
    if (before) {
        before->updateStatus(false);
    }
    if (now) {
        now->updateStatus(true);
    }
    announceChangeOfDress(before, now);
    fireUpdateEvent();
}

void LogicFashion::processFashionOverdue(const MSG_DRESS_TIME_EXPIRED& message) {
    if (CFashion* fashion = getFashionById(message.uid)) {
        // Read before the status is overwritten, since only the loss of a worn fashion changes the
        // hero's dress.
        const bool worn = fashion->status == CFashion::Status::Worn;
        toastText(kExpiredText, fashion->row->name);
        fashion->uid = 0;
        fashion->expireTime = 0;
        // Set directly, because updateStatus would turn a uid of 0 into NotOwned.
        fashion->status = CFashion::Status::Expired;
        if (worn) {
            announceChangeOfDress(fashion, nullptr);
        }
    }
    fireUpdateEvent();
}

void LogicFashion::processFashionUsed(const MSG_ROLE_DRESS_USED& message) {
    initLocalFashion();
    for (const DressHistoryInfo& history : message.entries()) {
        if (CFashion* fashion = getFashionByTypeid(history.typeId)) {
            fashion->buyCount = history.purchaseCount;
            // A past purchase without a uid is a fashion once held and since run out. If the dress
            // list comes after this message, updateFashion replaces the status.
            if (fashion->uid == 0) {
                fashion->status = CFashion::Status::Expired;
            }
        }
    }
    fireUpdateEvent();
}

// The event dresses the hero, and the default outfit's status goes by the hero.
void LogicFashion::announceChangeOfDress(const CFashion* before, const CFashion* now) {
    EventFashion change(now);
    fireEvent(kWornChanged, change);
    // No fashion counts as 0: a change from 300 to 450 shows 150, and losing the one worth 300
    // shows -300.
    PropUtil::showFightChangeEffect(fightOf(now) - fightOf(before));
    for (CFashion& fashion : m_fashions) {
        if (fashion.isDefault()) {
            fashion.updateStatus(false);
        }
    }
}
