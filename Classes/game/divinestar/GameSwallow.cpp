/*
 * Runs the window where souls are put into slots and storage is extended. The constructor fills
 * slots and grid from LogicDivine and subscribes to its events, so a request sent from here or
 * from GameShowStar shows up once the matching event arrives. Tapping an unlocked slot remembers
 * it in m_selectedSlot, and a stored soul opened afterwards is offered for that slot. The fight
 * number remembered in LogicDivine is the base against which each attribute change is measured.
 */
#include "game/divinestar/GameSwallow.h"

#include "app/ui/widget/NodeHostView.h"
#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "engine/action/Actions.h"
#include "game/common/RoleShowcase.h"
#include "game/divinestar/GameShowStar.h"
#include "game/divinestar/SoulDisplay.h"
#include "logic/logicDivine/LogicDivine.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace {

using SlotRow = CDatasetAstrology_equip_slot_unlockData;
using CapacityRow = CDatasetAstrology_storage_slot_unlockData;

constexpr int kLayout = 10000048;
enum ViewId { kFigure = 10, kRing = 11, kClose = 12, kGrid = 13 };
// A slot's number is its view's id.
constexpr std::array kSlots{1, 2, 3, 4, 5, 6, 7, 101, 102, 103};
enum Text { kNeedsVipText = 40263, kNeedsLevelText = 40264, kNeedsBothText = 40265, kUnlockText = 40273 };

constexpr float kFigureScale = 1.1f;
constexpr float kHalfTurnSeconds = 7;

LogicDivine& divine() {
    return *LogicDivine::getSingleton();
}

struct Requirement {
    std::string label;
    std::string refusal;
};

// Gives the short label written on a locked slot and the longer refusal shown when it is tapped. A
// slot with VIP 3 and level 40 is labelled "VIP.3 & Lv.40".
Requirement requirementOf(const SlotRow& slot) {
    const int level = slot.requiredLevel;
    const int vip = slot.requiredVipLevel;
    switch (slot.kind) {
    case StarSlotUnlock::Default:
    case StarSlotUnlock::Level: return {fmt::format("Lv.{}", level), clientText(kNeedsLevelText, level)};
    case StarSlotUnlock::Vip: return {fmt::format("VIP.{}", vip), clientText(kNeedsVipText, vip)};
    case StarSlotUnlock::LevelAndVip:
        return {fmt::format("VIP.{} & Lv.{}", vip, level), clientText(kNeedsBothText, vip, level)};
    }
    return {};
}

const ModuleRegistration<GameSwallow> registration(MODULE_SWALLOW_STAR);

} // namespace

GameSwallow::GameSwallow() : GameWindow(kLayout) {
    closeOnTap(kClose);
    for (const int slot : kSlots) {
        onTap(slot, [this, slot] { showStarInfo(slot); });
    }
    setItems(
        kGrid, soul::kCellLayout, [] { return soul::kStorageCells; },
        [this](Views cell, int position) { fillCell(cell, position); });
    if (View* ring = get(kRing)) {
        // 180 degrees in 7 seconds, repeated, makes a full turn every 14 seconds.
        ring->runAction(engine::repeatForever(engine::rotateBy(kHalfTurnSeconds, 180)));
    }
    initEquipStar();
    // Sets the base before the attribute event is subscribed, so the first change is measured from
    // the opening of the window.
    divine().rememberFightNumber();
    subscribe(&divine(), LogicDivine::kStorageUnlocked, [this] { refreshList(kGrid); });
    for (const int event : {LogicDivine::kEquipped, LogicDivine::kTakenOff}) {
        subscribe(&divine(), event, [this](const DivineSlotEventArgs& args) {
            // The slot number is used as a view id, so a number outside kSlots must not reach
            // initSlotInfo.
            if (std::ranges::find(kSlots, args.slot) != kSlots.end()) {
                initSlotInfo(args.slot);
            }
            // Equipping and taking off move souls into or out of storage, so the grid is redrawn
            // with the slot.
            refreshList(kGrid);
        });
    }
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [] { showFightChange(); });
}

void GameSwallow::onOpen() {
    auto* host = get<NodeHostView>(kFigure);
    showRole(host, RoleLook::ofHero(), kFigureScale);
}

void GameSwallow::initEquipStar() const {
    for (const SlotRow& row : allRows<SlotRow>()) {
        const Views slot = child(row.id);
        const bool unlocked = soul::isUnlockedForHero(row);
        slot.setVisible(soul::kLock, !unlocked);
        if (unlocked) {
            initSlotInfo(row.id);
        } else {
            slot.setText(soul::kName, requirementOf(row).label);
        }
    }
}

void GameSwallow::initSlotInfo(int slot) const {
    const StarSoulSaveInfo* worn = divine().getSoulInSlot(slot);
    // An empty slot passes a null row, which clears the soul that was shown there before.
    soul::showSoulWithLevel(child(slot), worn ? soul::rowOf(*worn) : nullptr, "Lv.");
}

void GameSwallow::fillCell(Views cell, int position) const {
    const auto& stored = divine().getStarStorageVec();
    // Positions from getStorageSlots() on are not bought yet: with 20 cells open, position 20 is
    // the first locked one.
    cell.setVisible(soul::kLock, position >= divine().getStorageSlots());
    soul::showSoulWithLevel(cell, position < std::ssize(stored) ? soul::rowOf(stored[position]) : nullptr, "lv.");
    cell.onTap(soul::kCellArea, [this, position] { openCell(position); });
}

// A locked cell leads to the purchase, a filled one to the soul, and an open empty cell does
// nothing. While no slot has been picked, m_selectedSlot is 0, which GameShowStar takes as
// kAnySlot.
void GameSwallow::openCell(int position) const {
    if (position >= divine().getStorageSlots()) {
        askToUnlock(position + 1);
    } else if (const auto& stored = divine().getStarStorageVec(); position < std::ssize(stored)) {
        GameShowStar::show(stored[position], m_selectedSlot);
    }
}

// Buys all cells up to the tapped one. With 20 cells open, a tap on position 23 asks for a
// capacity of 24, so the message names 4 cells.
void GameSwallow::askToUnlock(int capacity) const {
    const int present = divine().getStorageSlots();
    const int price = soul::storagePrice(findRow<CapacityRow>(present), findRow<CapacityRow>(capacity));
    ask({.title = clientText(soul::kNoticeText),
         .message = clientText(kUnlockText, price, capacity - present),
         .right = {{.action = [capacity] { divine().requestUnlockSpace(capacity); }, .green = true}}});
}

void GameSwallow::showStarInfo(int slot) {
    const auto* row = findRow<SlotRow>(slot);
    // An empty refusal stands for a slot that may be selected, and the code below decides by that
    // alone.
    const std::string refusal = row && !soul::isUnlockedForHero(*row) ? requirementOf(*row).refusal : "";
    for (const int other : kSlots) {
        child(other).setVisible(soul::kMark, refusal.empty() && other == slot);
    }
    if (!refusal.empty()) {
        Toast::make(refusal);
        return;
    }
    m_selectedSlot = slot;
    if (const StarSoulSaveInfo* worn = divine().getSoulInSlot(slot)) {
        GameShowStar::show(*worn, slot);
    }
}

void GameSwallow::showFightChange() {
    const auto change = static_cast<int>(LogicHeroData::getSingleton()->getFightNum() - divine().getFightBefore());
    if (change != 0) {
        PropUtil::showFightChangeEffect(change);
    }
    // Moves the base along: after 5000 rises to 5200 and 200 is shown, the next change counts from
    // 5200.
    divine().rememberFightNumber();
}
