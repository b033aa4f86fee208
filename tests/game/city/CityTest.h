// The fixture for scenarios on the town's HUD.
#pragma once

#include "app/ui/base/ViewGroup.h"
#include "game/city/CityViews.h"
#include "game/city/SlotMarks.h"
#include "tests/support/WorldTest.h"

class CityTest : public WorldTest {
protected:
    // Sets the level before login, so the hero arrives with its features already open; a level
    // raised through setAttribute after entry is what brings up an unlock dialog.
    bool enterAtLevel(int level, const LaunchOptions& options = {}) {
        veteran().set(kAttrLevel, level);
        return enterTown(veteran(), options);
    }
    void setAttribute(EDT_ATTRIBUTE attribute, int value) {
        veteran().set(attribute, value);
        step(5);
        settle();
    }
    void toggleMenu() {
        tap(city::kMenuSwitch);
        stepSeconds(0.4f);
    }
    // A failed ASSERT here returns from this helper only, and the calling scenario runs on.
    void closeWindow(ModuleID id) {
        ASSERT_TRUE(isOpen(id)) << id;
        pressBack();
        waitUntil([&] { return !isOpen(id); });
        settle();
    }

    int moduleIn(int slot) { return view(slot)->getTag(); }
    // The highlight part exists either way; having children is what marks it as lit.
    bool isHighlighted(int id) {
        return !view<ViewGroup>(partOf(id, NS_Toggle::SlotPart::Highlight))->getChildren().empty();
    }
};
