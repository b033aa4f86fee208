// Drives a monster, an opponent or the hero by the decisions of an AI group. It follows one decision until that is
// over, and then takes the first one that passes its chance and whose condition holds. See docs/ai.md.
#pragma once

#include "landbattle/ai/CallhelpList.h"
#include "landbattle/ai/HostilityList.h"
#include "landbattle/ai/SKillCDList.h"
#include "landbattle/ai/aibase/AIDecision.h"
#include "landbattle/ai/aibase/ConditionCenter.h"
#include "landbattle/ai/aibase/StateCenter.h"
#include "landbattle/controller/ControllerEntity.h"

#include <string_view>
#include <vector>

class LandMonster;
class LandPlayer;
struct CDatasetAi_configData;

class ControllerEntityAI : public ControllerEntity {
public:
    // Each attaches a controller with the group that the entity's rows name; the entity owns it.
    static ControllerEntityAI* createMonsterAI(LandMonster* monster);
    static ControllerEntityAI* createArenaAI(LandPlayer* opponent);
    static ControllerEntityAI* createApcAI(LandPlayer* opponent);

    // The entity's controller, or null when that is of another kind.
    static ControllerEntityAI* of(const LandEntity* entity);

    ControllerEntityAI(LandEntity* entity, int aiGroup);

    int getAIGroup() const { return m_aiGroup; }
    bool isAIOn() const { return m_aiOn; }
    // Switching off also makes the entity stand.
    void toggleAI(bool on);

    void update(float dt) override;

    void addHostility(LandEntity* enemy, unsigned amount) { m_hostility.addHostility(enemy, amount); }
    void switchHostilityTarget(float range) { m_hostility.switchTarget(range); }
    LandEntity* getHostilityTarget() const { return m_hostility.getTarget(); }
    const HostilityList& getHostilityList() const { return m_hostility; }
    LandEntity* getCallhelpTarget() const { return m_callhelp.getTarget(); }
    CallhelpList& getCallhelpList() { return m_callhelp; }

    // Gives the position the cool-down of its skill, and leaves it ready.
    virtual void setSkillCDTime(unsigned position);
    void resetSkillCD(unsigned position) { m_skillCDs.resetCDTime(position); }
    bool isInSkillCD(unsigned position) const { return m_skillCDs.isInCD(position); }
    SKillCDList& getSkillCDList() { return m_skillCDs; }

    // What these give lives as long as the controller. Null stands for something that the tables lack.
    AICondition* parseAICondition(std::string_view expression) { return m_conditions.parseAICondition(expression); }
    AICondition* parseAIEndCondition(int group) { return m_conditions.parseAIInterruptCondition(group); }
    AIState* createAIState(int nodeId) { return m_states.createAIState(nodeId); }

protected:
    void lazyInitialize() override;
    // Makes this the entity whose decisions are logged, if its group is the one under observation.
    void traceIfObserved() const;

private:
    void initDecisions();
    void _decisionInWeak();
    void insertDecision(const CDatasetAi_configData& row);

    void dropDeadTargets();
    bool canAct() const;
    void followDecision(float dt);
    bool makeDecision();
    void logDecision() const;

    int m_aiGroup;
    bool m_aiOn = true;
    float m_warmUpTime = 0;
    SKillCDList m_skillCDs;
    HostilityList m_hostility;
    CallhelpList m_callhelp;
    ConditionCenter m_conditions;
    StateCenter m_states;
    std::vector<AIDecision> m_decisions; // Fixed from the first tick on.
    AIDecision* m_decision = nullptr;
};
