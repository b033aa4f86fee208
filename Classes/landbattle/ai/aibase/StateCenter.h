// Makes and owns the AI states of one controller. Decisions that name the same node share its state.
#pragma once

#include <map>
#include <memory>

class AIState;
class ControllerEntityAI;

class StateCenter {
public:
    explicit StateCenter(ControllerEntityAI* controller);
    ~StateCenter();

    // Null for an id without a row, or whose kind has no factory.
    AIState* createAIState(int nodeId);

private:
    ControllerEntityAI* m_controller;
    std::map<int, std::unique_ptr<AIState>> m_states;
};
