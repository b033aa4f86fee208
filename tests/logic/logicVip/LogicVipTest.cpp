/*
 * Pushes pages of recharge records to the VIP logic as the server would, and checks that each page
 * raises exactly one of three events while the records that did arrive are kept. A single table of
 * cases drives it.
 */
#include "logic/logicVip/LogicVip.h"

#include "net/messages/RechargeMessages.h"
#include "tests/support/WorldTest.h"

#include <fmt/format.h>

namespace {

using LogicVipTest = WorldTest;

// The count as the server sent it picks the event, however many records came with it.
TEST_F(LogicVipTest, ARechargePageIsAnnouncedByItsCount) {
    enterTown(veteran());
    LogicVip& vip = *LogicVip::getSingleton();
    std::vector<int> events;
    Subscriptions subscriptions;
    for (const int event : {LogicVip::kPageOverfull, LogicVip::kPastLastPage, LogicVip::kPageArrived})
        subscriptions.add(&vip, event, [&events, event] { events.push_back(event); });

    const RechargeInfo record{.time = 1700000000, .amount = 60, .kind = 1};
    const struct {
        int count;
        int records;
        int event;
        std::size_t kept;
    } cases[] = {{2, 2, LogicVip::kPageArrived, 2},
                 {0, 0, LogicVip::kPastLastPage, 0},
                 {3, 0, LogicVip::kPageArrived, 0},
                 {9, 7, LogicVip::kPageOverfull, 7}};
    for (const auto& [count, records, event, kept] : cases) {
        SCOPED_TRACE(fmt::format("count {} with {} records", count, records));
        MSG_RECHARGE_INFO_R page;
        for (int i = 0; i < records; ++i)
            page.add(record);
        // Set after add(), so that the case's own count stands: 3 with no records, or 9 with 7.
        page.count = count;
        events.clear();
        push(page);
        EXPECT_THAT(events, testing::ElementsAre(event));
        // Each page replaces the list before it: the sizes go 2, 0, 0, 7 and do not add up.
        EXPECT_EQ(vip.getRecords().size(), kept);
    }
}

} // namespace
