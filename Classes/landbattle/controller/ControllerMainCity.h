// The hero in town: the joystick walks him, a tap sends him to an NPC or a portal, and the server hears of at most
// one move a second.
#pragma once

#include "app/ui/custom/RudderView.h"
#include "engine/input/Touch.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/controller/RudderLink.h"

#include <optional>

class ControllerMainCity : public ControllerEntity, public engine::TouchDelegate, public RudderView::Listener {
public:
    explicit ControllerMainCity(LandEntity* hero);

    // Becomes the joystick's listener until either goes.
    void setRudder(RudderView* rudder);
    // Stands, and returns the joystick to rest.
    void stopRudder();

    void update(float dt) override;
    bool run(float dx, float dy) override;
    void unAttach() override;

    bool touchBegan(const engine::Touch& touch) override;
    void onMoving(float dx, float dy) override;
    void onCancel() override;

private:
    RudderLink m_rudder;
    float m_sinceReport;
    std::optional<engine::Point> m_pendingReport;
};
