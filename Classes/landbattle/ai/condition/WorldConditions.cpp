// Conditions on who and what else is on the screen.

#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicEntityMgr.h"

namespace {

const LogicEntityMgr& world() {
    return *LogicEntityMgr::getSingleton();
}

template <class Entity, class Predicate>
int count(const EntityContainer<Entity>& entities, Predicate matches) {
    int found = 0;
    for (const Entity* entity : entities) {
        found += matches(entity) ? 1 : 0;
    }
    return found;
}

struct EnemiesAround {
    int left = 0;
    int right = 0;
};

// Each enemy within range, limit included, lands on exactly one side, and one at the same x counts
// as right. For an entity at 300 and a range of 100, enemies at 250, 300 and 380 give left 1 and
// right 2, while one at 410 is ignored.
EnemiesAround countEnemiesAround(const LandEntity* entity, float range) {
    EnemiesAround around;
    // A generic lambda, because monsters and players are held in containers of different types.
    const auto tally = [&](const auto& others) {
        for (const LandEntity* other : others) {
            if (AIUtils::isEnemy(entity, other) && AIUtils::distanceX(entity, other) <= range) {
                // The conditional yields the chosen counter itself, not a copy, so the increment
                // lands in around.
                ++(other->getPositionX() < entity->getPositionX() ? around.left : around.right);
            }
        }
    };
    tally(world().monsters);
    tally(world().players);
    return around;
}

class AICdtEntityInSight : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        // Monsters are searched only when no player was found. The current target plays no part.
        return AIUtils::findInSightPlayer(m_owner, m_sight) || AIUtils::findInSightMonster(m_owner, m_sight);
    }

    const float m_sight = m_first.asFloat();
};

// Whether the owner's side crowds the target already.
class AICdtHasMonsterNum : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        const LandEntity* enemy = target();
        // The lambda uses enemy without a check. That holds only because the return below tests
        // enemy before it calls count.
        const auto crowds = [&](const LandMonster* other) {
            return other != m_owner && other->getSide() == m_owner->getSide() &&
                   AIUtils::distanceX(other, enemy) <= m_range;
        };
        // The owner is not counted, so a count of 2 needs two others of its side near the target.
        // A count of 0 holds whenever there is a target.
        return enemy && count(world().monsters, crowds) >= m_count;
    }

    const float m_range = m_first.asFloat();
    const int m_count = m_second.asInt();
};

class AICdtSelfMonstersOnBothSides : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        const EnemiesAround around = countEnemiesAround(m_owner, m_range);
        // A lone enemy can never satisfy this, not even one standing at the owner's own x, since
        // it is tallied on one side only.
        return around.left > 0 && around.right > 0;
    }

    const float m_range = m_first.asFloat();
};

class AICdtSelfHasMonstersNum : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        const EnemiesAround around = countEnemiesAround(m_owner, m_range);
        // Players count here as well as monsters, whatever the class name says. A count of 0 or
        // less always holds.
        return around.left + around.right >= m_count;
    }

    const float m_range = m_first.asFloat();
    const int m_count = m_second.asInt();
};

class AICdtMonstersIsZero : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        // Only monsters are looked at, so hostile players do not keep this from holding, nor do
        // monsters that are no enemies of the owner.
        const auto isEnemy = [this](const LandMonster* other) { return AIUtils::isEnemy(m_owner, other); };
        return count(world().monsters, isEnemy) == 0;
    }
};

class AICdtItemsIsZero : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        return count(world().items, [this](const LandItem* item) { return item->isOfKind(m_kind); }) == 0;
    }

    const int m_kind = m_first.asInt();
};

class AICdtCurrentScenePassed : public AICondition {
public:
    // The answer comes from events, not from a look at the area: the flag starts false, so a
    // screen passed before this object was built stays unnoticed until the next such event.
    AICdtCurrentScenePassed(LandEntity* owner, const CDatasetAi_conditionData& row, ControllerEntityAI* controller)
        : AICondition(owner, row, controller) {
        // Both handlers write m_passed through this, so the condition must stay at its address for
        // as long as they are subscribed.
        m_subscriptions.add(LogicArea::getSingleton(), LogicArea::kScreenPassed, [this] { m_passed = true; });
        m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted,
                            [this] { m_passed = false; });
    }

private:
    bool updateCondition() override { return m_passed; }

    bool m_passed = false;
    // Declared after m_passed so that it is destroyed first, while the flag that the handlers
    // write still exists.
    Subscriptions m_subscriptions;
};

} // namespace

void ConditionFactoryManager::addWorldConditions() {
    add<AICdtEntityInSight>(AIConditionKind::EntityInSight);
    add<AICdtHasMonsterNum>(AIConditionKind::HasMonsterNum);
    add<AICdtSelfMonstersOnBothSides>(AIConditionKind::SelfMonstersOnBothSides);
    add<AICdtSelfHasMonstersNum>(AIConditionKind::SelfHasMonstersNum);
    add<AICdtMonstersIsZero>(AIConditionKind::MonstersIsZero);
    add<AICdtItemsIsZero>(AIConditionKind::ItemsIsZero);
    add<AICdtCurrentScenePassed>(AIConditionKind::CurrentScenePassed);
}
