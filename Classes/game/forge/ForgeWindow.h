// What the intensify and rise-star windows share: a piece's card with the gains of this level and the next, the odds
// and costs, and runs of one or ten attempts. Each attempt waits until the card has played the outcome of the last.
#pragma once

#include "app/GameContext.h"
#include "engine/core/RefPtr.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicProp/EquipmentGrid.h"

#include <cstdint>
#include <string_view>

class AttributeList;
struct EquipPrice;
struct ForgeLevelRow;

class ForgeWindow : public GameWindow, public GameQuickBuy::ClickListener {
public:
    enum ViewId {
        kCardHolder = 1,
        kTenTimes = 4,
        kOnce = 5,
        kClose = 6,
        kSuccessOdds = 7,
        kKeepOdds = 9,
        kDowngradeOdds = 10,
        kCostArea = 11,
        kGoldCost = 12,
        kDiamondCost = 13,
        kFirstMaterial = 14,
        kSecondMaterial = 15,
    };
    // Inside each of the four costs.
    enum CostViewId { kCostIcon = 101, kCostAmount = 102, kCostOwned = 103 };

    // Only the first piece is drawn at once; a later one shows after its first outcome.
    void setEquipGrid(const EquipmentGrid& piece);
    void onClickEnter() override { enableButtons(false); }

protected:
    struct Style {
        int layout;
        int topLevel;
        int firstOddsText; // success; keep and downgrade follow
        int shortfallText;
        int successEffect;
        int failureEffect;
        float lineFontSize;
        float topLevelFontSize;
        bool wholeDowngradeOdds;
        bool warnsOfPrice;     // money blinks longer, and stays red when the hero lacks it
        bool tipsFollowAnswer; // the odds and costs change with the answer, not at the end of its effect
    };

    explicit ForgeWindow(const Style& style);

    // The piece's row id on this window's scale of levels.
    virtual int codeOf(const EquipAttribute& piece) const = 0;
    virtual const ForgeLevelRow* findLevel(int code) const = 0;
    virtual void request(std::uint64_t uid) const = 0;
    virtual void setUpOffer(GameQuickBuy& offer, std::string_view prompt, int price, std::uint64_t uid) const = 0;
    virtual void playOnCard(EquipView& card, EquipView::IconEffect effect, int code) const = 0;

private:
    int code() const { return codeOf(m_grid.m_info.attribute); }
    bool isAtTop() const;

    void initView();
    void addGains(const AttributeList& list, const ForgeLevelRow& level) const;
    void updateWarmTips() const;
    void showOdds(const ForgeLevelRow& next) const;
    void showCosts(const EquipPrice& price) const;
    void showMoneyCost(ViewId id, int amount, bool covered) const;
    void showMaterialCost(ViewId id, int typeId, int needed) const;

    void startRun(int attempts);
    void sendIntentifyMsg();
    void endRun();
    bool isConditionFit();
    bool checkMaterials(const EquipPrice& price);
    void eventIntensifyR(int result);
    void onEffectEnded();
    void enableButtons(bool enabled) const;

    Style m_style;
    EquipmentGrid m_grid;
    int m_attemptsLeft = 0;
    ModuleResInfo m_currencyBar{root()};
    engine::RefPtr<EquipView> m_card;
    GameContext m_lines; // owns the views of the two levels
};
