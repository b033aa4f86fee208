// One track of an AnimAction: a cursor that walks an animation's frames and shows them on an entity.
#pragma once

#include "engine/core/RefPtr.h"

#include <memory>
#include <vector>

class AnimBehavior;
class BattleAnim;
class BattleEntity;
class BattleFrame;

class AnimFrame {
public:
    // A weapon is carried by the body, so its frames' offsets do not move it.
    enum class Kind { Body, Weapon };

    AnimFrame(BattleAnim* anim, Kind kind);
    ~AnimFrame();

    const BattleAnim& getAnimation() const { return *m_anim; }
    // Null for an animation without frames.
    BattleFrame* getCurrentFrame() const;

    // Starts over on that entity, which must outlive the run.
    void setTarget(BattleEntity* target);
    // Advances by at most one frame, so that no frame's boxes are skipped.
    void update(float time);
    void updateBehavior(float dt);
    void stop();

private:
    void addBehaviors(Kind kind);
    void updateFrame(int index);

    engine::RefPtr<BattleAnim> m_anim;
    BattleEntity* m_target = nullptr;
    int m_index = 0;
    std::vector<std::unique_ptr<AnimBehavior>> m_behaviors;
};
