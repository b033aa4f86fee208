// The fixture of everything that is bought: the veteran in town, the server's bag and the shell's calls.
#pragma once

#include "devserver/features/Bag.h"
#include "devserver/features/Recharge.h"
#include "game/backpack/PropOperateView.h"
#include "game/common/DialogCommon.h"
#include "game/common/NumberDialog.h"
#include "game/mall/ModuleMall.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicPayment/LogicPayment.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// arrive() comes before the helpers that tap or open windows, since those need the town.
// recharge() acts on the server's side and may also run before it.
class TradeTest : public WorldTest {
protected:
    enum StoreItem { kSmallestPack = 1, kMiddlePack = 3, kMonthCard = 7 };

    static LogicHeroData& heroData() { return *LogicHeroData::getSingleton(); }
    static LogicPayment& payment() { return *LogicPayment::getSingleton(); }

    void arrive() {
        // A failed assertion in a helper leaves just the helper: the test is marked as failed, but
        // its next lines still run.
        ASSERT_TRUE(enterTown(veteran()));
        waitUntil([] { return payment().isWorking(); });
    }

    void recharge(StoreItem item) { server().feature<devserver::Recharge>().credit(veteran(), item); }
    int held(E_PROPS_TYPE kind, int typeId) { return devserver::Bag::count(veteran(), kind, typeId); }

    void openGoods(E_DIAMOND_SHOP_TYPE type) {
        ModuleMall::openGoods(type);
        roundTrip();
    }

    void roundTrip() {
        // The steps let a request and its answer cross before settle() brings the windows to rest.
        step(5);
        settle();
    }

    // The item window over the first stack of that type in the bag.
    void showStack(E_PROPS_TYPE kind, int typeId) {
        const devserver::Belongings& bag = devserver::Bag::of(veteran());
        // Stays 0 when no stack of the type is found, which the assertion below turns into a
        // failure.
        std::uint64_t uid = 0;
        const auto find = [&](const auto& stacks) {
            const auto stack = std::ranges::find_if(stacks, [&](const auto& each) { return each.typeId == typeId; });
            uid = stack != stacks.end() ? stack->uid.get() : 0;
        };
        // Whatever is not an item is looked for among the sundries, so equipment cannot be shown
        // this way.
        kind == kPropsItem ? find(bag.items) : find(bag.sundries);
        ASSERT_NE(uid, 0U);
        PropOperateView::show(kind, uid);
        settle();
    }

    // The dialog starts at 1, so plus is tapped count - 1 times: twice for 3, not at all for 1.
    void chooseCount(int count) {
        for (int i = 1; i < count; ++i) {
            tap(NumberDialog::kPlus);
        }
        tap(NumberDialog::kConfirm);
        roundTrip();
    }

    std::string question() {
        settle();
        return dialog().getText(DialogCommon::kMessage);
    }

    void answer(DialogCommon::ViewId button) {
        tap(button);
        roundTrip();
    }

    std::vector<std::string> shellCalls;

private:
    // Declared after shellCalls, so that the list exists before the first call can be recorded and
    // outlives the subscription that writes to it.
    engine::Subscription m_calls =
        desktop::Shell::instance().observeCalls([this](std::string_view call) { shellCalls.emplace_back(call); });
};
