// The props that the player has chosen for a bulk sale, in the order of choosing.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "game/backpack/BagProp.h"

#include <cstdint>
#include <vector>

class BulkSellAdapter : public ListAdapter {
public:
    using EasySellGrid = BagProp;

    const std::vector<EasySellGrid>& getChosen() const { return m_chosen; }
    // Null for a cell past the chosen props.
    const EasySellGrid* getPropByIndex(int index) const;

    void addSell(const EasySellGrid& prop);
    void deleteSell(std::uint64_t uid);
    void clear();

    int getCount() override;
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    std::vector<EasySellGrid> m_chosen;
};
