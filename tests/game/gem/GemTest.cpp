/*
 * Plays the gem windows through a whole cycle: opening holes in a piece, filling and emptying
 * them, blending gems into higher ones and converting them to another kind. Each test packs a bag,
 * enters through openGems and then compares the server's bag and piece with what the windows say.
 * Tries that the client turns down must leave a toast and no request.
 */
#include "game/gem/Gem.h"
#include "game/common/DialogCommon.h"
#include "game/gem/GemBlend.h"
#include "game/gem/GemConvert.h"
#include "game/gem/GemInlay.h"
#include "logic/logicProp/LogicProp.h"
#include "net/messages/ShopMessages.h"
#include "tests/game/backpack/BagTest.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kDrill = 4;
// Ids rise by one with each gem level, so kRuby + 1 is a level 2 ruby and kSapphire + 1 the
// sapphire it converts into.
constexpr int kSapphire = 2001;

class GemTest : public BagTest {
protected:
    // Counts in the server's bag, not in what the window displays.
    int count(int typeId) { return devserver::Bag::count(veteran(), kPropsSundry, typeId); }

    void openGems(E_PROPS_TYPE kind, int typeId, PropOperateView::ViewId button) {
        enterTown(veteran());
        openDialog(kind, typeId);
        tap(button);
        stepSeconds(1);
    }

    // Answers the open question with its right button, then leaves half a second for the reply to
    // arrive.
    void agree() {
        tap(DialogCommon::kRightButton);
        stepSeconds(0.5f);
    }
};

TEST_F(GemTest, AHoleIsOpenedFilledAndEmptied) {
    pack({{kPropsEquip, kWeakHammer, 1},
          {kPropsSundry, kSapphire, 1},
          {kPropsSundry, kRuby, 2},
          {kPropsSundry, kDrill, 1}});
    openGems(kPropsEquip, kWeakHammer, PropOperateView::kInlayGems);
    const EquipAttribute& hammer = piece(kWeakHammer).attribute;
    EXPECT_THAT(requests<MSG_REQUEST_GOODS_LIST>(), SizeIs(1));
    EXPECT_FALSE(isShown(GemInlay::kFirstHoleAction + 1));
    EXPECT_THAT(textOf(GemInlay::kLimitLine), HasSubstr("Ruby Topaz Amber"));
    screenshot("gem_pieces");

    // One button serves the hole in all its states: it opens a closed hole, fills an open one with
    // the gem picked in the grid and takes out the gem of a filled one.
    tap(GemInlay::kFirstHoleAction);
    agree();
    EXPECT_EQ(hammer.openHoles, 1);
    EXPECT_EQ(count(kDrill), 0);

    // The grid's first gem is the sapphire, which is not among the kinds the hammer takes, so the
    // tap ends in a toast and no request.
    tapItem(GemInlay::kGrid, 0);
    tap(GemInlay::kFirstHoleAction);
    EXPECT_THAT(toasts(), Contains(HasSubstr("that kind of gem")));
    EXPECT_THAT(requests<MSG_EQUIP_GEM_MOSAIC>(), IsEmpty());

    tapItem(GemInlay::kGrid, 1);
    tap(GemInlay::kFirstHoleAction);
    stepSeconds(4);
    EXPECT_EQ(hammer.gamData[0], kRuby);
    EXPECT_EQ(count(kRuby), 1);
    screenshot("gem_inlay");

    tap(GemInlay::kFirstHoleAction);
    agree();
    // A zero marks an empty hole. The ruby is back in the bag, which makes two again.
    EXPECT_EQ(hammer.gamData[0], 0);
    EXPECT_EQ(count(kRuby), 2);
    EXPECT_EQ(textOf(GemInlay::kFirstHoleAction), "Inlay");
}

TEST_F(GemTest, AGemStaysInItsHoleWhileTheBagHasNoRoomForIt) {
    pack({{kPropsEquip, kWeakHammer, 1}, {kPropsSundry, kSapphire, 1}, {kPropsSundry, kDrill, 1}});
    EquipAttribute& hammer = piece(kWeakHammer).attribute;
    hammer.openHoles = 1;
    hammer.gamData[0] = kRuby;
    // The sapphire and the drill fill both places, so the ruby would have nowhere to go.
    veteran().set(kAttrSundryBagSize, 2);
    openGems(kPropsEquip, kWeakHammer, PropOperateView::kInlayGems);
    const auto takeOut = [&] {
        tap(GemInlay::kFirstHoleAction);
        agree();
    };
    takeOut();
    EXPECT_THAT(toasts(), Contains(HasSubstr("Make room in your sundry bag")));
    EXPECT_THAT(requests<MSG_EQUIP_GEM_REMOVE>(), IsEmpty());
    // The client's copy must keep the gem too, not just the server's.
    EXPECT_EQ(LogicProp::getSingleton()->getEquipByID(piece(kWeakHammer).uid)->attribute.gamData[0], kRuby);
    EXPECT_EQ(textOf(GemInlay::kFirstHoleAction), "Take out");

    veteran().set(kAttrSundryBagSize, 3);
    // A few frames for the client to hear of the third place before it is asked again.
    step(3);
    takeOut();
    EXPECT_THAT(requests<MSG_EQUIP_GEM_REMOVE>(), SizeIs(1));
    EXPECT_EQ(hammer.gamData[0], 0);
    EXPECT_EQ(count(kRuby), 1);
}

TEST_F(GemTest, FourGemsBlendIntoOneWhichConverts) {
    pack({{kPropsSundry, kRuby, 4}});
    openGems(kPropsSundry, kRuby, PropOperateView::kBlendGem);
    EXPECT_EQ(textOf(GemBlend::kCost), "800");
    screenshot("gem_blend");
    tap(GemBlend::kBlend);
    stepSeconds(3);
    EXPECT_EQ(count(kRuby), 0);
    EXPECT_EQ(count(kRuby + 1), 1);
    EXPECT_EQ(textOf(GemBlend::kOwned), "0/4");

    tap(Gem::kConvertTab);
    tapItem(GemConvert::kGrid, 0);
    // The first kind is ruby, which the chosen gem already is, so converting is turned down.
    tap(GemConvert::kFirstKind);
    tap(GemConvert::kConvert);
    EXPECT_THAT(toasts(), Contains(HasSubstr("that kind already")));
    tap(GemConvert::kFirstKind + 1);
    // The count is held to what the bag has: of 7 typed, 1 remains.
    type(GemConvert::kCount, "7");
    EXPECT_EQ(textOf(GemConvert::kCount), "1");
    stepSeconds(3);
    screenshot("gem_convert");
    tap(GemConvert::kConvert);
    agree();
    EXPECT_EQ(count(kRuby + 1), 0);
    EXPECT_EQ(count(kSapphire + 1), 1);
    EXPECT_EQ(textOf(GemConvert::kCost), "");
}

TEST_F(GemTest, AShortfallIsBoughtAsFirstLevelGemsUnlessTheRequestCannotCarryIt) {
    pack({{kPropsSundry, kRuby + 1, 5}, {kPropsSundry, kRuby + 7, 1}});
    veteran().set(kAttrDiamonds, 100'000);
    openGems(kPropsSundry, kRuby + 1, PropOperateView::kBlendGem);
    const auto buyForOneMore = [&](const char* offer) {
        tap(GemBlend::kMore);
        tap(GemBlend::kBlend);
        EXPECT_THAT(textOf(DialogCommon::kMessage), HasSubstr(offer));
        tap(DialogCommon::kMiddleButton);
        stepSeconds(3);
    };
    // Two blends need 8 level 2 rubies and the bag has 5. Each of the 3 missing is worth 4 of
    // level 1, which makes 12.
    buyForOneMore("12 × Ruby Lv 1");
    EXPECT_EQ(count(kRuby), 12);

    // Calls the listener directly, so the item need not be where a touch could reach it.
    window(MODULE_GEM).get(GemBlend::itemOf(1, 8))->getOnClickListener()->onClick(nullptr);
    // One blend lacks 3 level 8 rubies, each worth 4 to the power of 7, or 16384, of level 1:
    // 49152 in all. That is more than a request can carry, so the count of requests stays at one.
    buyForOneMore("49152 × Ruby Lv 1");
    EXPECT_THAT(requests<MSG_BUY_GOODS_IN_SHOP>(), SizeIs(1));
}

} // namespace
