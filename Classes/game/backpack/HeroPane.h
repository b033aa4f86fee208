// The hero's half of the backpack: its figure, what it wears, and its level, fight power and attributes.
#pragma once

#include "data/EquipEnums.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

struct INTArgs;

class HeroPane : private Views, private Scope {
public:
    // The ids named "first" are those of the weapon's slot, and the other five slots follow.
    enum ViewId {
        kFirstSlot = 2,
        kLevel = 8,
        kFigure = 21,
        kFightPower = 22,
        kFirstGemHoles = 24,
        kFirstFlash = 30,
        kFashion = 43,
        kFashionHint = 44,
        kFirstHighlight = 2003,
    };

    explicit HeroPane(View* windowRoot);

    // Call it whenever the window comes on the screen.
    void initRole();

private:
    void showFigure() const;
    void showSlots() const;
    void showAttributes() const;
    void onEquipPutOn(const INTArgs& slot) const;

    static void openSlot(E_EQUIP_TYPE slot);
};
