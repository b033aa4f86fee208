#include "game/backpack/Backpack.h"

#include "app/ui/widget/GridView.h"
#include "app/ui/widget/TextView.h"
#include "data/EquipRules.h"
#include "game/backpack/BagAdapters.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/BulkSell.h"
#include "game/backpack/PropDisplay.h"
#include "game/backpack/PropOperateView.h"
#include "game/common/PriceCheck.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

namespace {

constexpr int kLayout = 10000018;

enum TextId { kOpenCellsText = 50076, kEquipTabText = 50136, kItemTabText = 50137, kSundryTabText = 50138 };

constexpr engine::Color3B kFullBagColor{0x8f, 0x03, 0x03};

struct BagTab {
    Backpack::XmlId id;
    E_PROPS_TYPE kind;
    TextId name;
    EDT_ATTRIBUTE size;
};

constexpr BagTab kBagTabs[] = {
    {Backpack::kEquipTab, kPropsEquip, kEquipTabText, kAttrEquipBagSize},
    {Backpack::kItemTab, kPropsItem, kItemTabText, kAttrItemBagSize},
    {Backpack::kSundryTab, kPropsSundry, kSundryTabText, kAttrSundryBagSize},
};

// kPropsNone for the tab of all props.
E_PROPS_TYPE bagOf(Backpack::XmlId tab) {
    const BagTab* found = std::ranges::find(kBagTabs, tab, &BagTab::id);
    return found != std::end(kBagTabs) ? found->kind : kPropsNone;
}

engine::RefPtr<BagAdapter> makeAdapter(E_PROPS_TYPE kind) {
    if (kind == kPropsNone) {
        return engine::makeRef<PropsAdapter>();
    }
    return engine::makeRef<KindAdapter>(kind);
}

// In diamonds. Without the rows it is 0, and the server decides.
int costOfGrowing(E_PROPS_TYPE kind, int cells) {
    const auto* from = findRow<CDatasetPackageData>(KindAdapter::openCellsOf(kind));
    const auto* to = findRow<CDatasetPackageData>(cells);
    return from && to ? to->totalDiamondCost - from->totalDiamondCost : 0;
}

const ModuleRegistration<Backpack> registration(MODULE_BACKPACK);

} // namespace

Backpack::Backpack() : GameWindow(kLayout) {
    m_noAnimationOver = {MODULE_PET, MODULE_PROPERTIES};
    bindButtons();
    subscribeToChanges();
    initBackpack();
}

Backpack::~Backpack() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void Backpack::onOpen() {
    GameWindow::onOpen();
    // The three are pages of one book, so only one of them is ever open.
    ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES);
    ModuleManager::getSingleton()->closeModule(MODULE_PET);
    m_heroPane.initRole();
    LogicGuide::getSingleton()->registerComponent(this);
}

void Backpack::bindButtons() {
    onTap(kClose, [this] {
        LogicGuide::getSingleton()->nextStep();
        close();
    });
    for (const XmlId tab : {kEquipTab, kItemTab, kSundryTab, kAllTab}) {
        onTap(tab, [this, tab] { clickMenuItem(tab); });
    }
    onTap(kCurrentTab, [this] { toggleTabMenu(); });
    onTap(kTabMenuArrow, [this] { toggleTabMenu(); });
    onTap(kBulkSell, [this] { openBulkSell(); });
    onTap(kProperties, [this] { openProperties(); });
    onTap(kPets, [this] { bag::leaveForPets(*this); });
    onItemTap(kGrid, [this](int index) { onCellTapped(index); });
}

void Backpack::subscribeToChanges() {
    for (const int event : {LogicProp::kEquipsChanged, LogicProp::kItemsChanged, LogicProp::kSundriesChanged}) {
        subscribe(LogicProp::getSingleton(), event, [this] { updateMenu(); });
    }
    for (const BagTab& tab : kBagTabs) {
        subscribe(LogicAttrib::getSingleton(), tab.size, [this] {
            refreshList(kGrid);
            updateMenu();
        });
    }
    LogicGuide* guide = LogicGuide::getSingleton();
    subscribe(guide, LogicGuide::kDisableScroll, [this] { lockGrid(true); });
    subscribe(guide, LogicGuide::kEnableScroll, [this] { lockGrid(false); });
    subscribe(guide, LogicGuide::kBackpackDefaultEquip, [this] { clickMenuItem(kEquipTab); });
    subscribe(LogicBeginner::getSingleton(), LogicBeginner::kChipHintEnded, [this] { refreshList(kGrid); });
}

void Backpack::initBackpack() {
    setSelected(kOwnButton, true);
    if (auto* grid = get<GridView>(kGrid)) {
        grid->removeScrollBar();
    }
    updateMenu();
    clickMenuItem(m_tab);
}

// Tabs

void Backpack::clickMenuItem(XmlId tab) {
    m_tab = tab;
    selectOnly({kEquipTab, kItemTab, kSundryTab, kAllTab}, tab);
    showCurrentTab();
    setVisible(kTabMenu, false);

    engine::RefPtr<BagAdapter>& adapter = m_adapters[tab];
    if (!adapter) {
        adapter = makeAdapter(bagOf(tab));
    }
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setAdapter(adapter);
    }
}

void Backpack::updateMenu() const {
    for (const BagTab& tab : kBagTabs) {
        const int used = PropUtil::getBagUsedGrids(tab.kind, false);
        const int open = KindAdapter::openCellsOf(tab.kind);
        setText(tab.id, fmt::format("{}({}/{})", clientText(tab.name), used, open));
        setTextColor(tab.id, used >= open ? kFullBagColor : engine::kWhite);
    }
    showCurrentTab();
}

void Backpack::showCurrentTab() const {
    if (const auto* tab = get<TextView>(m_tab)) {
        setText(kCurrentTab, tab->getText());
        setTextColor(kCurrentTab, tab->getFontColor());
    }
}

void Backpack::toggleTabMenu() const {
    if (View* menu = get(kTabMenu)) {
        menu->setVisible(!menu->isVisible(), true);
    }
}

// Cells

void Backpack::onCellTapped(int index) {
    playCellSound();
    if (const BagProp* prop = m_adapters[m_tab]->getPropByIndex(index)) {
        openProp(*prop);
    } else if (m_tab != kAllTab) {
        openEmptyGrid(bagOf(m_tab), index);
    }
    if (m_tab == kEquipTab) {
        LogicGuide::getSingleton()->nextStep();
    }
}

void Backpack::lockGrid(bool locked) {
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setScrollLocked(locked);
    }
}

void Backpack::openProp(const BagProp& prop) {
    const EquipmentGrid* worn =
        prop.kind == kPropsEquip ? LogicProp::getSingleton()->getWornEquip(equip_rules::slotOf(prop.typeId)) : nullptr;
    if (worn) {
        PropOperateView::show(kPropsEquip, worn->m_info.uid, prop.uid);
    } else {
        PropOperateView::show(prop.kind, prop.uid);
    }
}

// A locked cell is offered together with all the locked ones before it.
void Backpack::openEmptyGrid(E_PROPS_TYPE kind, int index) const {
    const int cells = index + 1;
    const int added = cells - KindAdapter::openCellsOf(kind);
    if (added <= 0) {
        return;
    }
    const auto buy = [kind, cells] {
        if (checkDiamonds(costOfGrowing(kind, cells))) {
            LogicProp::getSingleton()->reqOpenGrids(kind, cells);
        }
    };
    const int cost = costOfGrowing(kind, cells);
    ask(bag::plainQuestion(clientText(kOpenCellsText, cost, clientText(bag::kDiamondsText), added), buy));
}

// Other windows

void Backpack::openBulkSell() const {
    if (auto* window = open<BulkSell>(MODULE_BULK_SELL)) {
        window->setTabView(m_tab == kAllTab ? kPropsEquip : bagOf(m_tab));
    }
}

void Backpack::openProperties() {
    PropertiesLogic::getSingleton()->setPropRoleID(LogicHeroData::getSingleton()->roleId, PropertiesLogic::kQueryHero);
    close();
    open(MODULE_PROPERTIES);
}
