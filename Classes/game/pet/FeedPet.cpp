/*
 * Lets the player choose a stack and an amount, then serves it to the pet. The list of food is
 * taken once, when the window is made, and m_selected is an index into it. The amount is kept
 * nowhere but in the entry's text: getAmount reads it and setAmount writes it back within limits.
 * The opener has to call setPetId before the player feeds.
 */
#include "game/pet/FeedPet.h"

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/common/PropCell.h"
#include "game/pet/Pet.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/LogicProp.h"
#include "util/StringUtil.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000141;
constexpr int kCellLayout = 10000142;
enum ViewId { kClose = 1, kGrid = 2, kMinus = 3, kAmount = 4, kPlus = 5, kFeed = 6 };
enum CellViewId { kIcon = 1, kCount = 2, kName = 3, kMark = 4 };
// Nine digits reach 999999999 at most, which still fits an int; ten might not.
constexpr int kMostDigits = 9;

const ModuleRegistration<FeedPet> registration(MODULE_FEED_PET);

} // namespace

// Filters the copy and leaves the logic's own list alone. Stacks whose type has no row are dropped
// along with those that are not pet food.
std::vector<SundriesSaveInfo> FeedPet::ownedFood() {
    std::vector<SundriesSaveInfo> food = LogicProp::getSingleton()->getSundries();
    std::erase_if(food, [](const SundriesSaveInfo& stack) {
        const auto* row = findRow<CDatasetSundriesData>(stack.typeId);
        return !row || row->kind != SundryKind::PetFood;
    });
    return food;
}

FeedPet::FeedPet() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kMinus, [this] { setAmount(getAmount() - 1); });
    onTap(kPlus, [this] { setAmount(getAmount() + 1); });
    onTap(kFeed, [this] { feed(); });
    if (auto* entry = get<EditTextView>(kAmount)) {
        entry->setInputMode(EditTextView::InputMode::Digits);
        entry->setMaxLength(kMostDigits);
        entry->setOnEditListener(this);
    }
    setItems(
        kGrid, kCellLayout, [this] { return static_cast<int>(m_food.size()); },
        [this](Views cell, int position) { fillCell(cell, position); });
    onItemTap(kGrid, [this](int position) { select(position); });
    // Comes last, since it refreshes the grid and writes the entry, which must be set up by then.
    select(0);
}

// Text with anything but digits becomes 1. Digits go back through setAmount, so 500 typed for a
// stack of 20 turns into 20.
void FeedPet::onEditModeEnd(EditTextView* entry) {
    const bool digits = entry->getText().find_first_not_of("0123456789") == std::string::npos;
    setAmount(digits ? getAmount() : 1);
}

void FeedPet::fillCell(Views cell, int position) const {
    const SundriesSaveInfo& stack = m_food[position];
    showPropIcon(cell, kIcon, kPropsSundry, stack.typeId);
    showPropName(cell, kName, kPropsSundry, stack.typeId);
    cell.setNumber(kCount, stack.count);
    cell.setVisible(kMark, position == m_selected);
}

// Proposes the whole stack: choosing one of 12 sets the amount to 12. The constructor calls this
// with 0 even when there is no food, hence the check.
void FeedPet::select(int position) {
    m_selected = position;
    refreshList(kGrid);
    setAmount(m_food.empty() ? 1 : m_food[position].count.get());
}

int FeedPet::getAmount() const {
    return StringUtil::toInt(getText(kAmount));
}

// Keeps the amount between 1 and the stack's count. For a stack of 12, 0 becomes 1 and 13 becomes
// 12, so the minus and plus buttons need no checks of their own.
void FeedPet::setAmount(int amount) {
    const int most = m_food.empty() ? 1 : m_food[m_selected].count.get();
    setNumber(kAmount, std::max(1, std::min(amount, most)));
}

// Reads the selected stack, so the list must not be empty; feed checks that. Without the pet or
// the food's row the amount passes unchanged.
int FeedPet::modifyAmountOfSundry(int amount) const {
    const PetInfo* info = LogicPet::getSingleton()->getPetByPetID(m_petId);
    const auto* food = findRow<CDatasetSundriesData>(m_food[m_selected].typeId);
    return info && food ? Pet{*info}.capFood(amount, food->petExperience) : amount;
}

void FeedPet::feed() {
    if (!m_food.empty()) {
        m_meal.serve(m_petId, m_food[m_selected].uid, modifyAmountOfSundry(getAmount()));
        // Hidden and not closed, for m_meal is a member of this window and its callback does the
        // closing.
        hide();
    }
}
