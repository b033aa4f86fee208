// What a decision does once it is chosen. A state ends when it says so, or when its time is up.
#pragma once

#include "data/records/AiRecords.h"
#include "engine/core/Geometry.h"
#include "landbattle/ai/aibase/AIElement.h"

class AIState : public AIElement {
public:
    AIState(LandEntity* owner, const CDatasetAi_state_nodeData& row, ControllerEntityAI* controller);

    const CDatasetAi_state_nodeData& getRow() const { return m_row; }
    // Whether its parameters make sense for its owner. The answer never changes.
    virtual bool isValid() const { return true; }
    bool isOver() const { return m_over; }

    void start();
    void update(float dt);

protected:
    void finish() { m_over = true; }
    // Ends the state when there is none.
    LandEntity* requireTarget();
    void faceTarget() const;
    // Runs that way, or round whatever is in the way.
    void run(engine::Point direction) const;

    // Seconds in which the owner was free to act.
    float m_elapsed = 0;
    float m_duration;

private:
    virtual void onStart() {}
    virtual void doUpdate(float /*dt*/) {}

    const CDatasetAi_state_nodeData& m_row;
    bool m_over = false;
};
