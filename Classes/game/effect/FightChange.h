// Rolls up a change of the hero's fight power: a gain rises in yellow, a loss stands in red, on a band that keeps off
// the names over heads. The window takes no touches and no back key, and stays open, unseen, after the show.
#pragma once

#include "app/ui/base/LayoutParams.h"
#include "engine/core/Geometry.h"
#include "game/common/GameWindow.h"

#include <optional>

class FightChange : public GameWindow {
public:
    enum ViewId { kMover = 3000, kSign = 3001, kNumber = 3002, kCaption = 3003 };

    FightChange();

    // From the start, even if it is still playing. No change counts as a gain.
    void playEffect(int change);

private:
    struct Look;

    void keepOffNames(View& mover, bool rises);
    // The largest pulse, up to its full size, that keeps the band where it stands off every name.
    float pulseOffNames(engine::Node& band) const;
    void createUp(View& mover, int amount);
    void createDown(View& mover, int amount);
    void roll(const Look& look, int amount);

    // Known once the window has been laid out.
    std::optional<engine::Point> m_startPosition;
    std::optional<LayoutParams> m_startPlace;
    float m_pulseScale = 1;
};
