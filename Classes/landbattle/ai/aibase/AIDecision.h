// One rule of an AI group: with this chance, when this holds, do that, until it is done or this interrupts it.
#pragma once

class AICondition;
class AIState;

class AIDecision {
public:
    // The parts are borrowed, and other decisions may share them. Any may be null.
    AIDecision(AICondition* condition, int ratePercent, AIState* state, AICondition* endCondition)
        : m_condition(condition), m_endCondition(endCondition), m_state(state), m_rate(ratePercent) {}

    bool isValid() const;
    bool isInRate();
    bool isReachCondition() const;

    void start();
    void doUpdate(float dt);
    bool isOver(float dt);

    const AIState* getState() const { return m_state; }
    int getRate() const { return m_rate; }
    int getLastRoll() const { return m_lastRoll; }

private:
    AICondition* m_condition;
    AICondition* m_endCondition;
    AIState* m_state;
    int m_rate;
    int m_lastRoll = 0;
    float m_endCheckTime = 0;
};
