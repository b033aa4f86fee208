// The dialog that shows one of the hero's props on its card, and offers what can be done with it.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "logic/logicProp/EquipmentGrid.h"

#include <cstdint>
#include <functional>
#include <string>

class EquipView;
class FashionView;
class Gem;
class ItemView;
class SundryView;

class PropOperateView : public GameWindow, public IGuideComponent {
public:
    enum ViewId {
        kClose = 1,
        kBreakDown = 2,
        kSell = 3,
        kPutOn = 4,
        kUse = 5,
        kIntensify = 6,
        kFirstCard = 7,
        kTakeOff = 8,
        kRiseStar = 9,
        kUnbind = 10,
        kSecondCard = 11,
        kInlayGems = 12,
        kConvertGem = 13,
        kBlendGem = 14,
        kExchange = 15,
        kFeedPet = 16,
        kChat = 17,
        kRefine = 18,
        kFashionPreview = 19,
        kIntensifyHint = 100,
        kChipHint = 101,
    };

    // Opens the window and calls setProp.
    static void show(E_PROPS_TYPE kind, std::uint64_t uid, std::uint64_t secondUid = 0);

    PropOperateView();
    ~PropOperateView() override;

    void onOpen() override;
    std::string getInstanceName() const override { return "PropOperateView"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

    // With a second piece of equipment, the first is only there for comparison and the buttons act on the second.
    void setProp(E_PROPS_TYPE kind, std::uint64_t uid, std::uint64_t secondUid);

private:
    void bindButtons();

    // The prop that is acted on; not valid when the hero no longer has it.
    EquipmentGrid piece() const;
    ItemGrid item() const;
    SundryGrid sundry() const;

    void clear();
    template <class Card, class Record>
    engine::RefPtr<Card> addCard(ViewId container, const Record* record);
    void showItem();
    void showFashion(int itemId);
    void showSundry();
    void showEquipment(std::uint64_t secondUid);
    void showEquipButtons() const;
    void refreshCard() const;

    void putOn();
    void takeOff();
    void askToBreakDown();
    void askToUnbind();
    template <class Window>
    void openForge(ModuleID window) const;

    void use();
    void askToPayForUse(const CDatasetItemData& row) const;
    void askToSell();
    template <class Grid>
    void askToSellStack(const Grid& stack);

    void openGems(void (Gem::*select)(std::uint64_t));
    void exchange();
    void openChat();

    // A question whose "OK" does that and closes this window.
    void askAndClose(std::string message, std::function<void()> action);

    E_PROPS_TYPE m_kind = kPropsNone;
    std::uint64_t m_uid = 0;
    std::string m_useCaption; // the layout's own
    // The card of the prop that is acted on is one of these three.
    engine::RefPtr<EquipView> m_equipCard;
    engine::RefPtr<ItemView> m_itemCard;
    engine::RefPtr<SundryView> m_sundryCard;
    engine::RefPtr<EquipView> m_comparisonCard;
    engine::RefPtr<FashionView> m_fashionCard;
};
