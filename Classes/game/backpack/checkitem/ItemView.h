// The card of an item stack.
#pragma once

#include "game/backpack/checkitem/StackCard.h"
#include "logic/logicProp/BaseGrid.h"

class ItemView : public StackCard {
public:
    explicit ItemView(const ItemSaveInfo& info);

    void setItemSaveInfo(const ItemSaveInfo& info);

private:
    void fill() override;

    ItemGrid m_grid;
};
