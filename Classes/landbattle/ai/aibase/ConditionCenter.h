// Makes and owns the conditions of one controller. Whoever names the same row gets the same object.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class AICondition;
class ControllerEntityAI;

class ConditionCenter {
public:
    explicit ConditionCenter(ControllerEntityAI* controller);
    ~ConditionCenter();

    // Null for an id without a row, or whose kind has no factory.
    AICondition* createAICondition(int id);
    // Ids separated by ";", which must all hold. Null when any of them gives no condition.
    AICondition* parseAICondition(std::string_view expression);
    // Null for a group below 1.
    AICondition* parseAIInterruptCondition(int group);

private:
    ControllerEntityAI* m_controller;
    std::map<int, std::unique_ptr<AICondition>> m_conditions;
    std::map<int, std::unique_ptr<AICondition>> m_interrupts;
    std::vector<std::unique_ptr<AICondition>> m_compositions;
};
