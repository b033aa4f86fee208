// The two conditions that are made of others, which they borrow from the controller.
#pragma once

#include "landbattle/ai/aibase/AICondition.h"

#include <vector>

// Holds when all of its members do.
class AICdtCompose : public AICondition {
public:
    AICdtCompose(LandEntity* owner, ControllerEntityAI* controller, std::vector<AICondition*> members);

private:
    bool updateCondition() override;

    std::vector<AICondition*> m_members;
};

// Ends a decision early: holds when any row of its interrupt group holds and passes its chance.
class AICdtInterrupt : public AICondition {
public:
    AICdtInterrupt(LandEntity* owner, ControllerEntityAI* controller, int group);

private:
    struct Member {
        AICondition* condition;
        int ratePercent;
    };

    bool updateCondition() override;

    std::vector<Member> m_members;
};
