// Lets the player pick a stack of pet food and an amount, and feeds it to one pet.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"
#include "game/pet/PetMeal.h"
#include "net/records/ItemRecords.h"

#include <cstdint>
#include <vector>

class FeedPet : public GameWindow, private EditTextView::OnEditListener {
public:
    static std::vector<SundriesSaveInfo> ownedFood();

    FeedPet();

    void setPetId(std::uint64_t petId) { m_petId = petId; }

private:
    void onEditModeEnd(EditTextView* entry) override;

    void fillCell(Views cell, int position) const;
    void select(int position);
    int getAmount() const;
    void setAmount(int amount);
    int modifyAmountOfSundry(int amount) const;
    void feed();

    std::vector<SundriesSaveInfo> m_food = ownedFood();
    int m_selected = 0;
    std::uint64_t m_petId = 0;
    PetMeal m_meal{[this] { close(); }};
};
