// The newbie guide's overlay (window 49): draws one step of the guide table over the screen. A touch in a notifying
// hole moves the guide on; the skip button ends it. A fight waits behind a step until the player does what it asks.
#pragma once

#include "game/guide/BaseGuide.h"

struct CDatasetNewbie_guideData;

class Guide : public BaseGuide {
public:
    Guide();

    // The row is borrowed from the table, which outlives every window.
    void showStep(const CDatasetNewbie_guideData* row);

    void notify(ShadeLayout* shade) override;
    void passed(ShadeLayout* shade) override;
    void onClick(View* view) override;

private:
    // The remembered step, placed anew.
    void draw();
    void onFrame();
    void advanceAfterTouch();
    // Stands the hero of a fight still; a finger on the stick keeps it, to walk her on once the step is done.
    void standStill() const;
    // The monsters wait while a step plays or shows the player what to do, until he has done it.
    void holdTheFight() const;

    const CDatasetNewbie_guideData* m_row = nullptr;
    // The step whose hole was touched, to move on from once the finger has lifted: the control under the hole may
    // move the guide on itself, and then this must not.
    int m_touchedStep = -1;
    int m_touchId = 0;
    // A touch has gone through one of the step's holes since it was shown.
    bool m_acted = false;
};
