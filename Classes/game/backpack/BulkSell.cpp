/*
 * Lets the player mark props in a grid of candidates, gathers them in a second grid, and sends one
 * request per chosen prop after a single question. Each tab has its own KindAdapter, kept once
 * made, so marks survive a change of tab and a choice can span several kinds. The marks in those
 * adapters and the list in m_chosen describe the same choice, so toggleCandidate, dropChosen and
 * clearChoice change both. The ask methods check the choice and put the question; sellAll and
 * breakDownAll run from its answer and end by clearing the choice.
 */
#include "game/backpack/BulkSell.h"

#include "app/ui/widget/GridView.h"
#include "game/backpack/BagAdapters.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/BulkSellAdapter.h"
#include "game/backpack/PropDisplay.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000020;

enum TextId {
    kSellLegendaryText = 50115,
    kOnlyEquipBreaksText = 50144,
    kBreakDownText = 50145,
    kEquipNotSoldText = 50147,
    kSellText = 50148,
};

constexpr int kNothingChosenTip = 1152;

// Also decides which kinds the window accepts: setTabView ignores a kind without an entry here.
const std::map<E_PROPS_TYPE, BulkSell::ViewId> kTabs = {
    {kPropsEquip, BulkSell::kEquipTab},
    {kPropsItem, BulkSell::kItemTab},
    {kPropsSundry, BulkSell::kSundryTab},
};

constexpr std::string_view kDefaultButton = "9patch:qmgui/theme/button_gold.png";
constexpr std::string_view kOtherButton = "9patch:qmgui/theme/button_slate.png";

const ModuleRegistration<BulkSell> registration(MODULE_BULK_SELL);

} // namespace

BulkSell::BulkSell() : GameWindow(kLayout, kBackKeyCloses), m_chosen(engine::makeRef<BulkSellAdapter>()) {
    closeOnTap(kClose);
    onTap(kSellAll, [this] { askToSell(); });
    onTap(kBreakDownAll, [this] { askToBreakDown(); });
    for (const auto& [kind, tab] : kTabs) {
        // The init-capture copies the kind, so the handler does not depend on the loop's variable.
        onTap(tab, [this, kind = kind] { setTabView(kind); });
    }
    onItemTap(kCandidateGrid, [this](int index) { toggleCandidate(index); });
    onItemTap(kChosenGrid, [this](int index) { dropChosen(index); });
    if (auto* grid = get<GridView>(kChosenGrid)) {
        grid->setAdapter(m_chosen);
    }
    // Makes the first adapter and fills the candidate grid, which is empty until a tab is set.
    setTabView(m_kind);
}

// Defined here because the header only forward-declares the adapters that its RefPtr members hold;
// this file includes their full types.
BulkSell::~BulkSell() = default;

void BulkSell::setTabView(E_PROPS_TYPE kind) {
    if (!kTabs.contains(kind)) {
        return;
    }
    m_kind = kind;
    selectOnly({kEquipTab, kItemTab, kSundryTab}, kTabs.at(kind));
    // The gold button is what the tab's props are for: equipment is broken down, the rest sold.
    const bool equipment = kind == kPropsEquip;
    setBackground(kBreakDownAll, equipment ? kDefaultButton : kOtherButton);
    setBackground(kSellAll, equipment ? kOtherButton : kDefaultButton);

    // operator[] inserts an empty pointer at the first visit, and the reference lets the new
    // adapter be stored in that entry.
    engine::RefPtr<KindAdapter>& candidates = m_candidates[kind];
    if (!candidates) {
        candidates = engine::makeRef<KindAdapter>(kind);
        candidates->setAdapterType(KindAdapter::AdaptType::BulkSell);
    }
    if (auto* grid = get<GridView>(kCandidateGrid)) {
        grid->setAdapter(candidates);
    }
}

// Choosing

void BulkSell::toggleCandidate(int index) {
    playCellSound();
    KindAdapter& candidates = *m_candidates[m_kind];
    const BagProp* prop = candidates.getPropByIndex(index);
    if (!prop) {
        return;
    }
    candidates.changeFocus(prop->uid);
    // The focus is read after the change, so it tells whether this tap marked the prop or unmarked
    // it.
    if (candidates.getFocus(index)) {
        m_chosen->addSell(*prop);
    } else {
        m_chosen->deleteSell(prop->uid);
    }
}

void BulkSell::dropChosen(int index) {
    playCellSound();
    if (const BagProp* prop = m_chosen->getPropByIndex(index)) {
        // prop points into the list that deleteSell shrinks, so its kind and uid must be read
        // before the removal.
        m_candidates[prop->kind]->changeFocus(prop->uid);
        m_chosen->deleteSell(prop->uid);
    }
}

bool BulkSell::checkAnyChosen() const {
    if (m_chosen->getChosen().empty()) {
        toastTip(kNothingChosenTip);
        return false;
    }
    return true;
}

void BulkSell::clearChoice() {
    m_chosen->clear();
    for (const auto& [kind, candidates] : m_candidates) {
        candidates->clearFocus();
    }
}

// Selling

void BulkSell::askToSell() {
    if (!checkAnyChosen()) {
        return;
    }
    const std::vector<BagProp>& chosen = m_chosen->getChosen();
    // One piece of equipment refuses the whole sale, even when the rest could be sold.
    if (std::ranges::count(chosen, kPropsEquip, &BagProp::kind) > 0) {
        return toastText(kEquipNotSoldText);
    }
    // A single orange prop is enough for the legendary wording.
    const bool legendary = std::ranges::count(chosen, kGradeOrange, &BagProp::color) > 0;
    ask(bag::greenQuestion(clientText(legendary ? kSellLegendaryText : kSellText), [this] { sellAll(); }));
}

void BulkSell::sellAll() {
    for (const BagProp& prop : m_chosen->getChosen()) {
        if (prop.kind == kPropsItem) {
            LogicProp::getSingleton()->reqSellItem(prop.uid, prop.count);
        } else if (prop.kind == kPropsSundry) {
            LogicProp::getSingleton()->reqSellSundries(prop.uid, prop.count);
        }
    }
    // Must follow the loop, which walks the very list that this empties.
    clearChoice();
}

// Breaking down

void BulkSell::askToBreakDown() {
    if (!checkAnyChosen()) {
        return;
    }
    EquipPrice total;
    for (const BagProp& prop : m_chosen->getChosen()) {
        if (prop.kind != kPropsEquip) {
            return toastText(kOnlyEquipBreaksText);
        }
        const EquipSaveInfo* piece = LogicProp::getSingleton()->getEquipByID(prop.uid);
        if (piece && EquipmentGrid(*piece).hasGem()) {
            ask(bag::gemsInlaidNotice());
            return;
        }
        // A piece that is not found or has no price adds nothing to the total shown in the
        // question.
        if (EquipPrice price; piece && PropUtil::getEquipSellPrice(*piece, price)) {
            total += price;
        }
    }
    ask(bag::greenQuestion(clientText(kBreakDownText, bag::returnText(total)), [this] { breakDownAll(); }));
}

void BulkSell::breakDownAll() {
    for (const BagProp& prop : m_chosen->getChosen()) {
        LogicProp::getSingleton()->reqResolveEquip(prop.uid);
    }
    clearChoice();
}
