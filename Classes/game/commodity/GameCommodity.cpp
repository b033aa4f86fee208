/*
 * Lists the bag's props in a grid, shows a card for the selected one and announces it on
 * confirmation. setUseMode loads the list and selects its first entry, and a tap on a cell selects
 * another. Both go through select, which keeps the grid's mark and the card in step with
 * m_selection. The position is turned into a prop by propAt, whose null result covers an empty
 * list.
 */
#include "game/commodity/GameCommodity.h"

#include "app/ui/base/ViewGroup.h"
#include "game/backpack/PropDisplay.h"
#include "game/backpack/checkitem/PropCard.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kLayout = 10000130;
constexpr int kCellLayout = 10000131;

enum CellViewId { kSelectionMark = 99, kFrame = 100, kCount = 101, kName = 102, kGemHoles = 103, kIcon = 1000 };

constexpr int kNothingToChooseText = 40162;

// A piece that has only the prop's holes and gems.
EquipSaveInfo socketsOf(const PropCommon& prop) {
    // Value initialisation leaves the fields that are not set below at zero or their defaults.
    EquipSaveInfo piece{};
    piece.typeId = prop.typeId;
    piece.attribute.openHoles = prop.holeCount;
    std::ranges::copy(prop.gemIds, piece.attribute.gamData.begin());
    return piece;
}

const ModuleRegistration<GameCommodity> registration(MODULE_COMMODITY);

} // namespace

GameCommodity::GameCommodity() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kConfirm, [this] { announceChoice(); });
    // The grid reads m_props through these callbacks, so a change to the list has to be followed
    // by a refresh, as select does.
    setItems(
        kGrid, kCellLayout, [this] { return static_cast<int>(m_props.size()); },
        [this](Views cell, int position) { fillCell(cell, position); });
    onItemTap(kGrid, [this](int position) {
        playCellSound();
        select(position);
    });
}

GameCommodity::~GameCommodity() = default;

void GameCommodity::setUseMode(CommodityUseMode mode) {
    m_props.clear();
    LogicProp::getSingleton()->getAllBagProps(m_props, mode == CommodityUseMode::Unbound);
    setVisible(kDetails, !m_props.empty());
    // Needed for an empty bag too: propAt(0) is then null, so the card of an earlier list is let
    // go.
    select(0);
    if (m_props.empty()) {
        toastText(kNothingToChooseText);
    } else {
        withdrawText(kNothingToChooseText);
    }
}

const PropCommon* GameCommodity::propAt(int position) const {
    // The signed position is compared with the unsigned size without conversion. With three props,
    // 0 to 2 are valid, and -1 and 3 give null.
    return position >= 0 && std::cmp_less(position, m_props.size()) ? &m_props[static_cast<std::size_t>(position)]
                                                                    : nullptr;
}

void GameCommodity::fillCell(Views cell, int position) const {
    const PropCommon* prop = propAt(position);
    if (!prop) {
        return;
    }
    // Set either way for each cell, so that a refresh also clears the mark from the previous
    // selection.
    cell.setVisible(kSelectionMark, position == m_selection);
    cell.setText(kName, prop->name);
    cell.setNumber(kCount, prop->count);
    if (View* icon = cell.get(kIcon)) {
        icon->setBackground(prop->iconPath, false);
    }
    PropUtil::colorToViewBg(cell.get(kFrame), PropUtil::getPropColor(prop->kind, prop->typeId));
    const EquipSaveInfo sockets = socketsOf(*prop);
    // The pointer refers to a local, so it is good only during this call; other kinds of prop pass
    // null.
    showGemHoles(cell, kGemHoles, prop->kind == kPropsEquip ? &sockets : nullptr);
}

void GameCommodity::select(int position) {
    m_selection = position;
    refreshList(kGrid);
    updateItemInfo();
}

void GameCommodity::updateItemInfo() {
    const PropCommon* prop = propAt(m_selection);
    // The member keeps a reference to the card while its views are on show, and replacing it gives
    // up the previous reference.
    m_card = prop ? PropCard::createForOwned(prop->kind, prop->uid) : nullptr;
    auto* details = get<ViewGroup>(kDetails);
    if (ViewGroup* card = details && m_card ? m_card->getViewGroup() : nullptr) {
        card->setId(kCard);
        details->addChild(card);
    }
}

void GameCommodity::announceChoice() {
    const PropCommon* prop = propAt(m_selection);
    if (!prop) {
        return;
    }
    if (globalChoice) {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kPropChosen, ULLONGAgrs(prop->uid));
    } else {
        LogicChat::getSingleton()->fireEvent(LogicChat::kAdjunctChosen, AdjunctEventArgs(prop->uid, prop));
    }
    // Closing comes last because prop points into m_props, which this window owns, and the chat
    // event hands that pointer to its listeners.
    close();
}
