// A cast as the caster lives it: it plays the skill's action, lets the caster move during the skill's window, and
// announces its start and its end to the skill manager.
#pragma once

#include "battle/action/AnimAction.h"
#include "engine/core/Geometry.h"
#include "landbattle/state/LandEntityState.h"
#include "landbattle/state/LandSkillArgs.h"
#include "landbattle/state/RunAction.h"

#include <optional>

struct CDatasetSkillData;

class LandStateSkill : public LandEntityState, private BattleAction::Listener {
public:
    explicit LandStateSkill(LandEntity& entity) : LandEntityState(entity), m_move(entity) {}

    // What the next start casts.
    void skill(CSkill* skill, unsigned serial, bool report);
    // In points a second. False when it moves that way already, or is not casting.
    bool run(engine::Point velocity) { return m_casting && m_move.steer(velocity); }
    // The state is over, and breaks the cast off when it is left.
    void forceStop() { m_casting = false; }
    // The entity is to be removed once the cast has ended.
    void onDisapper() { m_disappearAfterwards = true; }
    bool isCanCasingMove() const { return m_moveWindow.has_value(); }

    void start() override;
    void stop() override;
    bool isOver() const override { return !m_casting; }
    EntityStateType getStateType() const override { return EntityStateType::Skill; }
    void doUpdate(float dt) override;
    float makeFrameStop(float seconds) override;
    bool isWeak() const override { return m_weakAfter && m_elapsed >= *m_weakAfter; }

private:
    struct Window {
        float start;
        float end;
    };

    void readTimings(const CDatasetSkillData& row);
    void onActionOver(BattleAction* action) override;
    void endCast(bool brokenOff);

    LandSkillArgs m_request;
    LandSkillArgs m_cast;
    AnimAction::Ptr m_action; // Null once the cast has ended.
    RunMove m_move;
    std::optional<Window> m_moveWindow;
    std::optional<float> m_weakAfter;
    float m_elapsed = 0; // Without the hit-stops.
    float m_stopLeft = 0;
    bool m_casting = false;
    bool m_disappearAfterwards = false;
};
