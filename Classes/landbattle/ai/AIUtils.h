// What the AI's conditions and states, and the other controllers, ask about entities and the ground.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

class LandEntity;
class LandMonster;
class LandPlayer;
struct CDatasetCareerData;
struct CDatasetRes_enemyData;
struct CDatasetSkillData;

class AIUtils {
public:
    AIUtils() = delete;

    static bool isBoss(const LandEntity* entity);
    // A monster that fights on the hero's side.
    static bool isNpcLookMonster(const LandEntity* entity);
    static bool isLongRangeAtkEntity(const LandEntity* entity);
    // Neither on the entity's side nor neutral.
    static bool isEnemy(const LandEntity* entity, const LandEntity* other);
    static float distanceX(const LandEntity* a, const LandEntity* b);

    // Null for any but a monster that fights, on whichever side.
    static const CDatasetRes_enemyData* getDisplayRow(const LandEntity* entity);
    // Null for any but a player or an opponent.
    static const CDatasetCareerData* getCareerRow(const LandEntity* entity);
    // By which a monster's ranges are multiplied; 1 for the others.
    static float getScale(const LandEntity* entity);

    // Positions count from 1. These give 0 and null where there is no skill.
    static int getSkillIDBySkillPosition(int position, const LandEntity* entity);
    static const CDatasetSkillData* getSkillAt(int position, const LandEntity* entity);
    static const CDatasetSkillData* getNormalAttack(const LandEntity* entity);

    // Living enemies within `sight` along x, in the order of their arrival.
    static LandMonster* findInSightMonster(const LandEntity* entity, float sight);
    static LandPlayer* findInSightPlayer(const LandEntity* entity, float sight);
    static std::vector<LandEntity*> findAllInSight(const LandEntity* entity, float sight);

    static bool isInRate(int percent);

    // Turns a direction so that the next step goes round the road block or trap that is in its way, if there is one.
    static bool correctDir(engine::Point& dir, engine::Point pos, float speedX, float speedY);
};
