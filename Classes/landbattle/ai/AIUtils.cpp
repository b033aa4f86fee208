/*
 * Answers the AI's questions about entities by reading their type tag first and casting only when
 * it fits, so most lookups give null, 0 or 1 for the wrong kind rather than fail. The sight
 * searches walk the entity manager's lists and share one test of side, life and distance.
 * correctDir() stands apart: it asks the land's mask about the coming step and rewrites the
 * caller's direction.
 */
#include "landbattle/ai/AIUtils.h"

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"
#include "engine/scene/Director.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicMap/LogicMask.h"
#include "util/Random.h"

#include <cmath>
#include <optional>

using engine::Point;
using engine::Rect;

namespace {

constexpr IntRange kLongRangeGroups{20, 29};
constexpr IntRange kPlayerSkillPositions{kSkillSlot1, kSkillSlot4};

// The cast is unchecked, so the type tag has to agree with the class. Breakables are kept among
// the monsters too but give null here, and so have no display row, no skills and a scale of 1.
const LandMonster* asFightingMonster(const LandEntity* entity) {
    const MAP_OBJECT_TYPE_ENUM kind = entity->getObjectType();
    const bool fights = kind == kObjectMonster || kind == kObjectFriendlyMonster;
    return fights ? static_cast<const LandMonster*>(entity) : nullptr;
}

const LandPlayer* asPlayer(const LandEntity* entity) {
    const MAP_OBJECT_TYPE_ENUM kind = entity->getObjectType();
    const bool human = kind == kObjectPlayer || kind == kObjectArenaDummy || kind == kObjectExpeditionDummy;
    return human ? static_cast<const LandPlayer*>(entity) : nullptr;
}

// Sight is inclusive: at a sight of 300, an enemy exactly 300 away is seen.
bool seesEnemy(const LandEntity* entity, const LandEntity* other, float sight) {
    return AIUtils::isEnemy(entity, other) && !other->isDead() && AIUtils::distanceX(entity, other) <= sight;
}

// A monster is registered before its entrance, and allies leave the barrels to the hero.
bool seesMonster(const LandEntity* entity, const LandMonster* monster, float sight) {
    const bool spared = monster->getObjectType() == kObjectBreakable && AIUtils::isNpcLookMonster(entity);
    return monster->isRunning() && !spared && seesEnemy(entity, monster, sight);
}

std::optional<Rect> findObstacle(Point from, Point to) {
    const LogicMask* mask = LogicMask::getSingleton();
    // The trap is asked about only when no road block is in the way, so a block decides the detour
    // where both are met.
    const std::optional<Rect> block = mask->correctByMask(from, to);
    return block ? block : mask->correctByTrap(from, to);
}

} // namespace

bool AIUtils::isBoss(const LandEntity* entity) {
    // The type test comes first and ensures that the cast pointer is not null. It also means that
    // a friendly monster is never a boss.
    return entity->getObjectType() == kObjectMonster && asFightingMonster(entity)->isBoss();
}

bool AIUtils::isNpcLookMonster(const LandEntity* entity) {
    return entity->getObjectType() == kObjectFriendlyMonster;
}

bool AIUtils::isLongRangeAtkEntity(const LandEntity* entity) {
    const CDatasetRes_enemyData* display = getDisplayRow(entity);
    return display && kLongRangeGroups.contains(display->aiGroup);
}

bool AIUtils::isEnemy(const LandEntity* entity, const LandEntity* other) {
    // Not symmetric: a neutral entity is nobody's enemy, yet everyone with a side is an enemy to
    // it.
    return other->getSide() != kSideNeutral && other->getSide() != entity->getSide();
}

float AIUtils::distanceX(const LandEntity* a, const LandEntity* b) {
    // Height on the ground plays no part, so an entity far above or below at the same x is at
    // distance 0.
    return std::abs(a->getPositionX() - b->getPositionX());
}

const CDatasetRes_enemyData* AIUtils::getDisplayRow(const LandEntity* entity) {
    const LandMonster* monster = asFightingMonster(entity);
    return monster ? &monster->getDisplayRow() : nullptr;
}

const CDatasetCareerData* AIUtils::getCareerRow(const LandEntity* entity) {
    const LandPlayer* player = asPlayer(entity);
    // Can be null for a player as well, so callers have to check even when they know the kind.
    return player ? player->getCareerRow() : nullptr;
}

float AIUtils::getScale(const LandEntity* entity) {
    const CDatasetRes_enemyData* display = getDisplayRow(entity);
    return display ? display->scale : 1;
}

int AIUtils::getSkillIDBySkillPosition(int position, const LandEntity* entity) {
    if (const LandPlayer* player = asPlayer(entity)) {
        return kPlayerSkillPositions.contains(position) ? player->getSkillAt(position) : 0;
    }
    const CDatasetRes_enemyData* display = getDisplayRow(entity);
    // Positions count from 1 and the array from 0. With three skills, position 3 reads index 2 and
    // position 4 falls through to 0.
    if (display && position >= 1 && position <= std::ssize(display->skillIds)) {
        return display->skillIds[position - 1];
    }
    return 0;
}

const CDatasetSkillData* AIUtils::getSkillAt(int position, const LandEntity* entity) {
    return findRow<CDatasetSkillData>(getSkillIDBySkillPosition(position, entity));
}

const CDatasetSkillData* AIUtils::getNormalAttack(const LandEntity* entity) {
    const CDatasetCareerData* career = getCareerRow(entity);
    return career ? findRow<CDatasetSkillData>(career->normalAttackIds.front()) : nullptr;
}

LandMonster* AIUtils::findInSightMonster(const LandEntity* entity, float sight) {
    // Takes the first match in list order, which need not be the nearest.
    for (LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (seesMonster(entity, monster, sight)) {
            return monster;
        }
    }
    return nullptr;
}

LandPlayer* AIUtils::findInSightPlayer(const LandEntity* entity, float sight) {
    for (LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (seesEnemy(entity, player, sight)) {
            return player;
        }
    }
    return nullptr;
}

std::vector<LandEntity*> AIUtils::findAllInSight(const LandEntity* entity, float sight) {
    std::vector<LandEntity*> seen;
    // Monsters come before players in the result, whatever their distance. The pointers are
    // borrowed from the entity manager's lists.
    for (LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (seesMonster(entity, monster, sight)) {
            seen.push_back(monster);
        }
    }
    for (LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (seesEnemy(entity, player, sight)) {
            seen.push_back(player);
        }
    }
    return seen;
}

bool AIUtils::isInRate(int percent) {
    // Strictly less, so with rolls from 0 to 99 a percent of 30 passes on 0 to 29, 100 always
    // passes and 0 never does.
    return randomBelow(100) < percent;
}

bool AIUtils::correctDir(Point& dir, Point pos, float speedX, float speedY) {
    // Looks ahead by this frame's movement: direction (1, 0) at speed 200 with a delta of 0.02
    // tests a point 4 further along x. The entity itself is not moved here.
    const Point step = Point(dir.x * speedX, dir.y * speedY) * engine::Director::instance().getDeltaTime();
    const std::optional<Rect> obstacle = findObstacle(pos, pos + step);
    if (!obstacle) {
        return false;
    }

    const Rect& walk = LogicMask::getSingleton()->getMonsterLaneRect();
    // There is a way round on a side only where the lane reaches past the obstacle's edge.
    const bool roomAbove = walk.maxY() > obstacle->maxY();
    const bool roomBelow = walk.minY() < obstacle->minY();
    // Forward movement stops while the entity slides along the obstacle. Once the step ahead is
    // clear, the direction is left as the caller gave it.
    dir.x = 0;
    if (roomAbove && roomBelow) {
        // With room on both sides it leaves by the nearer edge: at y 100 before an obstacle
        // centred on 120 it goes down. Level with the centre it goes up.
        dir.y = obstacle->midY() > pos.y ? -1 : 1;
    } else if (roomAbove || roomBelow) {
        dir.y = roomAbove ? 1 : -1;
    }
    // True says that an obstacle was met, not that a way round was found. With room on neither
    // side, dir.y keeps the caller's value.
    return true;
}
