// A cell of either grid of the bulk sale. It is a handle on the cell's views, and each operation sets all that the cell
// shows; null shows an empty cell.
#pragma once

#include "game/common/Views.h"

struct BagProp;

class SellCell : private Views {
public:
    static constexpr int kLayout = 10000021;

    enum ViewId { kIcon = 1, kCheckMark = 2, kCount = 3, kGemHoles = 4 };

    explicit SellCell(View* cell) : Views(cell) {}

    using Views::root;

    void showCandidate(const BagProp* prop, bool checked) const;
    void showChosen(const BagProp* prop) const;

private:
    void showProp(const BagProp* prop) const;
};
