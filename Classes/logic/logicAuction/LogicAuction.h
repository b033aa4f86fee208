// The auction house: the ids of a category's lots, the details of one page of them, and the hero's own sales.
#pragma once

#include "logic/Logic.h"
#include "net/AuctionCodes.h"
#include "net/messages/AuctionMessages.h"

#include <cstdint>
#include <vector>

// Carries the category and type back with the price, so that a listener can match the answer to
// what it asked about.
struct AuctionRefPriceAgrs : EventArgs {
    AuctionRefPriceAgrs(E_AUCTION_OBJECT category, int typeId, int price)
        : category(category), typeId(typeId), price(price) {}
    E_AUCTION_OBJECT category;
    int typeId;
    int price;
};

class LogicAuction : public LogicNet<LogicAuction> {
public:
    enum Event {
        // Fired once per list, after its last message, and also when the list is empty.
        kIdsArrived = 0,
        // Also fired for a page out of range, with no records loaded.
        kPageArrived = 1,
        kMyAuctionsChanged = 2,
        kOfferAccepted = 3,
        kSlotOpened = 5,
        kReferencePriceArrived = 6, // AuctionRefPriceAgrs
        // Fired when a lot was bought, and when a purchase failed because the lot was gone.
        kLotRemoved = 7,
    };
    static constexpr int kPageSize = 10;

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    // These three getters return the live lists. Asking for new data empties the list at once and
    // the answer fills it later, so wait for the event and copy whatever must last longer.
    const std::vector<std::uint64_t>& auctionIds() const { return m_auctionIds; }
    const std::vector<AuctionInfo>& auctionInfos() const { return m_auctionInfos; }
    const std::vector<AuctionInfo>& myAuctions() const { return m_myAuctions; }
    bool sortFlag() const { return m_sortFlag; }
    static E_AUCTION_OBJECT getAuctionType(E_PROPS_TYPE kind, std::uint64_t uid);
    // Tells the player when there is none.
    bool checkFreeSlot() const;
    void resortAuctions();

    void askAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort);
    void askSearchAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort, const AuctionSearchInfo& search);
    // Pages count from 1.
    void askAuctionInfo(E_AUCTION_OBJECT category, int page);
    void askMyAuctionInfo();
    void askAuction(E_AUCTION_OBJECT category, std::uint64_t uid, int count, int price);
    // Works only for a lot among the records of the loaded page, since the seller and price are
    // checked there first.
    void askBuyAuction(E_AUCTION_OBJECT category, std::uint64_t auctionId);
    void askCancelAuction(E_AUCTION_OBJECT category, std::uint64_t auctionId);
    void askOpenAuctionGrid();
    void askAuctionReferencePrice(E_AUCTION_OBJECT category, int typeId);

    static const AuctionInfo* findLot(const std::vector<AuctionInfo>& lots, std::uint64_t auctionId);
    static void offerGoldForFee();

private:
    void auctionIdsR(const MSG_AUCTION_INFO_LIST_R& reply);
    void auctionInfoR(const MSG_GET_AUCTION_INFO_R& reply);
    void myAuctionInfoR(const MSG_ROLE_AUCTION_INFO_R& reply);
    void auctionR(const MSG_AUCTION_R& reply);
    void cancelAuctionR(const MSG_CANCEL_AUCTION_R& reply);
    void openAuctionGridR(const MSG_OPEN_AUCTION_GRID_R& reply);
    void auctionReferencePriceR(const MSG_AUCTION_REFERENCE_PRICE_R& reply);
    void buyAuctionR(const MSG_BUY_AUCTION_R& reply);
    void auctionSold(const MSG_AUCTION_SOLD& message);
    void finishPage();
    // Returns whether the request succeeded, and shows the player the reason for a known refusal.
    static bool parseErrorCode(int result);
    void auctionSucceedTips(std::uint64_t auctionId) const;

    // The whole result of the last search, from which askAuctionInfo cuts its pages.
    std::vector<std::uint64_t> m_auctionIds;
    // The records of one page, so an index here is not an index into m_auctionIds.
    std::vector<AuctionInfo> m_auctionInfos;
    std::vector<AuctionInfo> m_myAuctions;
    // The lots whose purchase waits for its answer: a new page may have taken them out of the listing by then.
    std::vector<AuctionInfo> m_buying;
    // Each flag is set when its request is sent, and cleared when the answer is complete or by
    // reset.
    bool m_listPending = false;
    bool m_infoPending = false;
    // Turned over by each resortAuctions and set back to true by askAuctionId.
    bool m_sortFlag = true;
};
