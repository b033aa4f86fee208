// An effect of a skill's cast. The cast starts it, tests it against targets, and removes it once it is done.
#pragma once

#include "battle/BattleEntity.h"

class LandEntity;
struct CDatasetEffectData;

class LandEffect : public BattleEntity {
public:
    virtual void start() = 0;
    // It ends with the cast.
    virtual bool isBind() const = 0;
    // It ends with a cast that is broken off.
    virtual bool isBreakBind() const = 0;
    // Every frame, for an effect that follows its caster.
    virtual void bindCheck() {}
    virtual void breakOff() {}
    // `point` receives the place of the hit.
    virtual bool attackCollision(BattleEntity* target, engine::Point& point);

    bool isDone() const { return m_done; }
    // The caster is borrowed; this lets go of it, and the effect finishes where it is.
    void detachOwner() { m_owner = nullptr; }

protected:
    // Takes the caster's size.
    LandEffect(LandEntity* owner, const CDatasetEffectData& row);

    LandEntity* m_owner;
    const CDatasetEffectData& m_effectRow;
    bool m_done = false;
};
