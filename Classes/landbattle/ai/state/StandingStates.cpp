// States in which the owner stays where it is: it waits, or changes its mind.

#include "data/records/MonsterRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandEntity.h"
#include "util/Random.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

class WaitingState : public AIState {
public:
    using AIState::AIState;

protected:
    // Turns to the target once, at the start; the owner does not follow it with its eyes while it
    // waits.
    void waitFor(float seconds) {
        m_duration = seconds;
        faceTarget();
        m_owner->toIdle();
    }
};

class AIStateIdle : public WaitingState {
    static constexpr float kSeconds = 1;

    using WaitingState::WaitingState;
    void onStart() override { waitFor(kSeconds); }
};

class AIStateIdiot : public WaitingState {
    using WaitingState::WaitingState;
    // The bounds must differ: 500 and 500 make the state invalid rather than a fixed wait of half
    // a second.
    bool isValid() const override { return m_shortestMs < m_longestMs; }
    // A new length is drawn at every start. The parameters are milliseconds, so a draw of 1500
    // waits 1.5 seconds.
    void onStart() override { waitFor(static_cast<float>(randomBetween(m_shortestMs, m_longestMs)) * 0.001f); }

    const int m_shortestMs = m_first.asInt();
    const int m_longestMs = m_second.asInt();
};

// Hates every enemy in range a little, the nearest most, and anything that fights more than the barrels.
class AIStateHateTarget : public AIState {
    // Three fighters and two breakables get 13, 12, 11 and 2, 1 points. The farthest fighter
    // always gets 11, so it stays ahead of the breakables as long as there are no more than ten of
    // them.
    static constexpr unsigned kFighterBonus = 10;

    using AIState::AIState;
    void onStart() override {
        std::vector<LandEntity*> enemies = AIUtils::findAllInSight(m_owner, m_range);
        // The sort must come before the partition, and the partition must be stable: that keeps
        // each of the two groups ordered from near to far, which hateInOrder relies on.
        std::ranges::stable_sort(enemies, {}, [this](LandEntity* enemy) { return AIUtils::distanceX(m_owner, enemy); });
        const auto breakables = std::stable_partition(enemies.begin(), enemies.end(), [](LandEntity* enemy) {
            return enemy->getObjectType() != kObjectBreakable;
        });
        hateInOrder({enemies.begin(), breakables}, kFighterBonus);
        hateInOrder({breakables, enemies.end()}, 0);
        finish();
    }

    // Expects the nearest enemy first and gives each one point less than the one before. The last
    // gets bonus + 1, so nobody in the list is left with 0; an empty list adds nothing.
    void hateInOrder(std::span<LandEntity*> enemies, unsigned bonus) const {
        unsigned points = static_cast<unsigned>(enemies.size()) + bonus;
        for (LandEntity* enemy : enemies) {
            m_controller->addHostility(enemy, points--);
        }
    }

    const float m_range = m_first.asFloat();
};

class AIStateSwitchTarget : public AIState {
    using AIState::AIState;
    void onStart() override {
        m_controller->switchHostilityTarget(m_range);
        finish();
    }

    const float m_range = m_first.asFloat();
};

class AIStateSwitchAIGroup : public AIState {
    using AIState::AIState;
    // An owner without a display row cannot switch, nor can one whose row already names this
    // group. The row is what is compared, and onStart reads nothing from it.
    bool isValid() const override {
        const CDatasetRes_enemyData* display = AIUtils::getDisplayRow(m_owner);
        return display && display->aiGroup != m_group;
    }
    void onStart() override {
        m_owner->stopAllActions();
        // It owns this state, and is in the middle of its tick.
        m_controller->keepUntilFrameEnd();
        // The owner gets a new controller for the group, while m_controller still points to the
        // old one. The old one's setting for reporting moves is read here and carried over, as the
        // new controller would otherwise not know it.
        m_owner->attachController<ControllerEntityAI>(m_group)->setReportMoves(m_controller->reportsMoves());
        finish();
    }

    const int m_group = m_first.asInt();
};

class AIStateCallhelp : public AIState {
    static constexpr int kPriority = 3;

    using AIState::AIState;
    // Only a boss may call for help; for any other owner the state is invalid.
    bool isValid() const override { return AIUtils::isBoss(m_owner); }
    void onStart() override {
        m_controller->getCallhelpList().addCallhelp(m_owner, kPriority);
        finish();
    }
};

class AIStateResetSkillCD : public AIState {
    using AIState::AIState;
    bool isValid() const override { return m_owner->getObjectType() == kObjectMonster; }
    void onStart() override {
        // Both ends belong to the range, hence the <= in the loop.
        for (unsigned position = SKillCDList::kFirstPosition; position <= SKillCDList::kLastPosition; ++position) {
            m_controller->resetSkillCD(position);
        }
    }
};

} // namespace

void StateFactoryManager::addStandingStates() {
    add<AIStateIdle>(AIStateKind::Idle);
    add<AIStateIdiot>(AIStateKind::Idiot);
    add<AIStateHateTarget>(AIStateKind::HateTarget);
    add<AIStateSwitchTarget>(AIStateKind::SwitchTarget);
    add<AIStateSwitchAIGroup>(AIStateKind::SwitchAIGroup);
    add<AIStateCallhelp>(AIStateKind::Callhelp);
    add<AIStateResetSkillCD>(AIStateKind::ResetSkillCD);
}
