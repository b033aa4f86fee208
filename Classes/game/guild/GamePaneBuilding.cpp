/*
 * Shows the guild's buildings on two pages, and lets the hero upgrade one or pay diamonds to end
 * the wait between upgrades. Tapping a building opens a panel that is filled anew for it; the
 * panel asks, checks the conditions and sends the request. It does not hide itself but fires an
 * event through the guild logic, which the pane answers by hiding it. Levels, funds and the wait
 * are read from the guild logic again when its events report a change.
 */
#include "game/guild/GamePaneBuilding.h"

#include "app/ui/widget/TimerView.h"
#include "data/records/GuildRecords.h"
#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicGuild/GuildRules.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"
#include "util/PlistMgr.h"

#include <fmt/format.h>

using guild::logic;

namespace {

constexpr int kLayout = 10000109;
constexpr int kPageLayout = 10000110;
constexpr int kPanelLayout = 10000115;

enum ViewId {
    kPager = 1,
    kTimer = 2,
    kFunds = 3,
    kBenefitNote = 4,
    kDonate = 6,
    kPrevious = 222,
    kNext = 444,
    kEndWait = 555,
    kPanelHost = 666,
};

// A page's cells are 100, 200 and 300; a cell's stars follow its id.
enum PageViewId { kCellStride = 100, kBuildingName = 106, kPicture = 107 };
enum PanelViewId { kName = 1, kDescription, kLevel, kEffect, kCost, kWait, kUpgrade = 19, kClosePanel = 20 };

// Two pages of three cells have room for six kinds. A seventh would need a third page, and
// updateTurnBtn knows only two.
constexpr int kPageCount = 2;
constexpr int kCellsPerPage = 3;
constexpr int kStars = 5;

enum Text {
    kGetDiamondsText = 30015,
    kUpgradeText = 40088,
    kBenefitsActiveText = 40134,
    kHallTooLowText = 40167,
    kEndWaitText = 40197,
    kDiamondsShortText = 40198,
    kNoWaitText = 40200,
    kOthersTooLowText = 40219,
    kBuildingNamesText = 40233, // plus the kind
};
enum Tip { kNoRightTip = 234, kFundsShortTip = 235, kWaitingTip = 236 };

// The panel has no pointer to the pane that owns it, so it asks to be hidden through the guild
// logic that both use.
void closePanel() {
    logic()->fireEvent(GuildLogic::kCloseUpgradePanel);
}

} // namespace

// Until a window names another parent, the panel would go into a view of this pane's own layout.
GamePaneBuilding::GamePaneBuilding() : PaneBae_GameGuild(kLayout), m_panelParent(get(kPanelHost)) {
    // Paired with the removePlist in the destructor.
    PlistMgr::addPlist(PlistMgr::E_PLIST_UI_GUILD);
    auto* pager = get<HorizontalPager>(kPager);
    pager->setScrollListener(this);
    onTap(kPrevious, [pager] { pager->getScroller().scrollToPre(); });
    onTap(kNext, [pager] { pager->getScroller().scrollToNext(); });
    onTap(kDonate, [] { ModuleBase::open(MODULE_GUILD_CONTRIBUTE); });
    onTap(kEndWait, [this] { askToEndWait(); });
    if (logic()->is24Hour()) {
        setText(kBenefitNote, clientText(kBenefitsActiveText));
    }
    setItems(
        kPager, kPageLayout, [] { return kPageCount; }, [this](Views page, int index) { fillPage(page, index); });
    updateGuildResource();
    updateBuildings();

    subscribe(logic(), GuildLogic::kGuildChanged, {&GamePaneBuilding::updateGuildResource, this});
    subscribe(logic(), GuildLogic::kFacilityUpgraded, {&GamePaneBuilding::updateBuildings, this});
    subscribe(logic(), GuildLogic::kWaitCleared, {&GamePaneBuilding::updateBuildings, this});
    // The panel may not exist yet, as it is only made at the first tap on a building.
    subscribe(logic(), GuildLogic::kCloseUpgradePanel, [this] {
        if (m_upgradePanel) {
            m_upgradePanel->getPaneVG()->setVisible(false, true);
        }
    });
}

GamePaneBuilding::~GamePaneBuilding() {
    PlistMgr::removePlist(PlistMgr::E_PLIST_UI_GUILD);
}

// The panel stays in memory once made, so its visibility has to be tested too. Without that, a
// hidden panel would go on taking the back key and the window could not be closed with it.
bool GamePaneBuilding::onBackKeyClicked() {
    return m_upgradePanel && m_upgradePanel->getPaneVG()->isVisible() && m_upgradePanel->onBackKeyClicked();
}

// Both arrows go while the pages move; onScrollEnd brings back the one that fits the page reached.
void GamePaneBuilding::onScrollStart(HorizontalPager* /*pager*/) {
    setVisible(kPrevious, false);
    setVisible(kNext, false);
}

void GamePaneBuilding::updateTurnBtn() const {
    const bool onFirstPage = get<HorizontalPager>(kPager)->getPageIndex() == 0;
    setVisible(kPrevious, !onFirstPage);
    setVisible(kNext, onFirstPage);
}

void GamePaneBuilding::updateGuildResource() const {
    setText(kFunds, std::to_string(logic()->getGuildInfo().funds));
}

// Also run once by the constructor. The timer is set along with the levels because this serves
// both the finished upgrade and the cleared wait.
void GamePaneBuilding::updateBuildings() const {
    updateTurnBtn();
    refreshList(kPager);
    get<TimerView>(kTimer)->setLastTime(logic()->getUpgradeCooldownTime());
}

// Kinds count from 1 across the pages: page 0 holds 1 to 3, page 1 starts at 4. Cell 2 of page 1
// is kind 1 * 3 + 2 = 5 in view 200. Cells past the last kind are hidden.
void GamePaneBuilding::fillPage(Views page, int index) {
    for (int cell = 1; cell <= kCellsPerPage; ++cell) {
        const int kind = index * kCellsPerPage + cell;
        page.setVisible(cell * kCellStride, kind <= kFacilityLast);
        if (kind <= kFacilityLast) {
            fillBuilding(page, cell * kCellStride, kind);
        }
    }
}

void GamePaneBuilding::fillBuilding(Views page, int cellId, int kind) {
    const Views cell = page.child(cellId);
    cell.setImage(kPicture, fmt::format("qmgui/guild/build{:02}.png", kind));
    cell.setText(kBuildingName, clientText(kBuildingNamesText + kind));
    // A star stands for two levels, and its disabled look is the half star.
    const int level = logic()->getFacilityLevel(kind);
    // At level 5, stars 1 and 2 are selected, since 5 reaches 2 and 4. Star 3 is disabled, as 2 *
    // 3 - 1 is 5, and so shows the half. Stars 4 and 5 stay empty. In cell 200 these are views 201
    // to 205.
    for (int star = 1; star <= kStars; ++star) {
        cell.setSelected(cellId + star, level >= 2 * star);
        cell.setEnabled(cellId + star, level != 2 * star - 1);
    }
    page.onTap(cellId, [this, kind] { showUpgradePanel(kind); });
}

void GamePaneBuilding::showUpgradePanel(int kind) {
    if (!m_upgradePanel) {
        m_upgradePanel = std::make_unique<GamePaneUpgradeBuilding>();
        m_panelParent->asGroup()->addChild(m_upgradePanel->getPaneVG());
    }
    // Filled before it is shown, so that the building tapped last does not appear first.
    m_upgradePanel->updateBuildInfo(kind);
    m_upgradePanel->getPaneVG()->setVisible(true, true);
}

void GamePaneBuilding::askToEndWait() {
    const int price = logic()->getCooldownPrice();
    const int diamonds = LogicHeroData::getSingleton()->diamonds;
    // A price of 0 passes this test even with no diamonds, and then gets the text that there is no
    // wait.
    if (diamonds < price) {
        ask({.message = clientText(kDiamondsShortText),
             .middle = {{clientText(kGetDiamondsText), [] { ModuleBase::open(MODULE_MALL); }}},
             .closeButton = true});
    } else if (price == 0) {
        toastText(kNoWaitText);
    } else {
        // The price and the balance in the question are those of the tap; the request itself
        // carries neither.
        ask(guild::plainQuestion(clientText(kEndWaitText, price, diamonds), [] { logic()->requestCleanCD(); }));
    }
}

GamePaneUpgradeBuilding::GamePaneUpgradeBuilding() : PaneBae_GameGuild(kPanelLayout) {
    onTap(kUpgrade, [this] { askToUpgrade(); });
    onTap(kClosePanel, closePanel);
}

void GamePaneUpgradeBuilding::updateBuildInfo(int kind) {
    m_kind = kind;
    const auto& building = logic()->getBuildingInfo(kind);
    setText(kName, building.name);
    setText(kDescription, building.description);
    setNumber(kLevel, building.level);
    setText(kEffect, building.effectText);
    setNumber(kCost, building.upgradeCost);
    setText(kWait, StringUtil::formatTime(building.upgradeCooldownSeconds, true));
    // Set both ways because one panel serves all buildings: one at the top level hides the button,
    // and the next must bring it back.
    setVisible(kUpgrade, building.level < guild::kTopLevel);
}

// Returns true so that the key counts as used and the window behind stays open.
bool GamePaneUpgradeBuilding::onBackKeyClicked() {
    closePanel();
    return true;
}

void GamePaneUpgradeBuilding::askToUpgrade() {
    Question question =
        guild::titledQuestion(clientText(kUpgradeText, logic()->getBuildingInfo(m_kind).name), [this] { upgrade(); });
    // Turning the question down closes the panel, whereas a confirmed upgrade closes it only once
    // the request is sent.
    question.left = {.action = closePanel};
    ask(std::move(question));
}

// Tests the right, the funds, the wait and the levels in that order. The first that fails gives
// its message and leaves the panel open.
void GamePaneUpgradeBuilding::upgrade() const {
    if (!logic()->getJurisdiction(guild::heroId()).upgradeFacilities) {
        return toastTip(kNoRightTip);
    }
    // Funds equal to the cost are enough.
    if (logic()->getBuildingInfo(m_kind).upgradeCost > static_cast<std::int64_t>(logic()->getGuildInfo().funds)) {
        return toastTip(kFundsShortTip);
    }
    if (logic()->getUpgradeCooldownTime() > 0) {
        return toastTip(kWaitingTip);
    }
    if (guild::mayRise(m_kind, [](int kind) { return logic()->getFacilityLevel(kind); })) {
        logic()->requestModityFacility(m_kind);
        return closePanel();
    }
    // The first facility is held back by the levels of the others, and they by its level, so a
    // refusal has two texts.
    const int hallLevel = logic()->getFacilityLevel(kFacilityFirst);
    Toast::make(m_kind == kFacilityFirst ? clientText(kOthersTooLowText, hallLevel, hallLevel)
                                         : clientText(kHallTooLowText));
}
