// A cell of the bag's grid. It is a handle on the cell's views, and each operation sets all that the cell shows.
#pragma once

#include "game/common/Views.h"

struct BagProp;
struct EquipSaveInfo;

class BagCell : private Views {
public:
    static constexpr int kLayout = 10000019;

    enum ViewId {
        kIcon = 1001,
        kCount = 1002,
        kUnwearableMark = 1007,
        kGemHoles = 1008,
        kUpgradeMark = 1009,
        kUpgradeArrow = 1010,
        kHighlight = 1020,
    };

    explicit BagCell(View* cell) : Views(cell) {}

    using Views::root;

    // Null shows an empty cell.
    void show(const BagProp* prop) const;
    void showLocked() const;

private:
    void showEquipMarks(const EquipSaveInfo* piece) const;
    void showHighlight(unsigned kinds) const;
};
