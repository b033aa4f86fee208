// The fashions of the hero's career, owned or not, and the requests that buy, renew and wear them.
#pragma once

#include "logic/Logic.h"
#include "logic/logicFashion/CFashion.h"

#include <cstdint>
#include <vector>

struct DressSaveInfo;
struct MSG_DRESS_TIME_EXPIRED;
struct MSG_PURCHASE_OR_RENEW_DRESS_R;
struct MSG_PUT_ON_DRESS_R;
struct MSG_ROLE_ALL_DRESS_INFO;
struct MSG_ROLE_DRESS_USED;

struct EventFashion : EventArgs {
    explicit EventFashion(const CFashion* fashion) : fashion(fashion) {}

    const CFashion* fashion; // null when none is worn
};

class LogicFashion : public LogicNet<LogicFashion> {
public:
    enum Event {
        kListChanged = 0,
        kWornChanged = 1, // EventFashion
    };

    // What the hero entity wears; 0 for the default outfit.
    static int wornTypeId();

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    // The default outfit comes first. A pointer is null for no such fashion, and lasts until the role changes.
    int getFashionAmount() const { return static_cast<int>(m_fashions.size()); }
    CFashion* getFashionByIndex(int index);
    CFashion* getFashionByTypeid(int typeId);
    CFashion* getFashionById(std::uint64_t uid);
    // The index of the worn one.
    int getFashionEquip() const;

    // Both answer the refusals of their check, and send only when there is none.
    unsigned sendBuyFashion(CFashion& fashion);
    unsigned sendEquipFashion(const CFashion& fashion);

private:
    void processFashionInfo(const MSG_ROLE_ALL_DRESS_INFO& message);
    void processFashionBuy(const MSG_PURCHASE_OR_RENEW_DRESS_R& reply);
    void processFashionEquip(const MSG_PUT_ON_DRESS_R& reply);
    void processFashionOverdue(const MSG_DRESS_TIME_EXPIRED& message);
    void processFashionUsed(const MSG_ROLE_DRESS_USED& message);

    void initLocalFashion();
    void updateFashion(const DressSaveInfo& record);
    void announceChangeOfDress(const CFashion* before, const CFashion* now);
    void fireUpdateEvent() { fireEvent(kListChanged); }

    bool m_localReady = false;
    std::vector<CFashion> m_fashions;
};
