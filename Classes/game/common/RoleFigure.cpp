/*
 * Shows a pose by replacing the action that runs on the figure; the old one is stopped first, so
 * that two never drive the frames at once. Standing loops, while the greeting reports its end to
 * the figure, whose onActionOver() makes it stand again. With HoldPose nobody listens, and no
 * standing follows. measurePoses() puts the frames of both poses on by hand and joins their boxes.
 */
#include "game/common/RoleFigure.h"

#include "battle/BattleAnim.h"
#include "battle/BattleWeapon.h"
#include "battle/action/AnimAction.h"
#include "engine/scene/Sprite.h"
#include "landbattle/LandShadow.h"
#include "util/PlayerUtil.h"

#include <algorithm>

namespace {

enum Pose { kStand = 1, kGreeting = 6 };

AnimAction::Ptr getActionAnim(int career, Pose pose, int weaponId, int fashionId) {
    return AnimAction::createByActionID(PlayerUtil::getRoleBaseAction(career, pose, fashionId),
                                        PlayerUtil::getRoleWeaponAction(career, pose, weaponId, fashionId));
}

} // namespace

RoleFigure::RoleFigure(EDT_CAREER career, int weaponId, int fashionId)
    : m_career(career), m_weaponId(weaponId), m_fashionId(fashionId) {
    stand();
    addShadow();
}

void RoleFigure::stand() {
    stopAllActions();
    runAction(AnimAction::createLoopCActionByAnim(getActionAnim(m_career, kStand, m_weaponId, m_fashionId)));
}

void RoleFigure::greet(After after) {
    const AnimAction::Ptr greeting = getActionAnim(m_career, kGreeting, m_weaponId, m_fashionId);
    greeting->setListener(after == After::Stand ? this : nullptr);
    stopAllActions();
    runAction(greeting);
}

engine::Rect RoleFigure::measurePoses() {
    const auto drawn = [this] {
        // The box goes through all transforms up to the world. For a figure without a parent this
        // ends in the space that its parent will have, so it can be joined with the boxes of the
        // parts.
        engine::Rect box = getTransformToWorld().apply(getDrawnBox());
        for (const auto& part : getChildren()) {
            if (!dynamic_cast<LandShadow*>(part.get()))
                box = box.united(engine::drawnBoundsOf(*part));
        }
        return box;
    };
    engine::Rect reach;
    for (const Pose pose : {kStand, kGreeting}) {
        const AnimAction::Ptr action = getActionAnim(m_career, pose, m_weaponId, m_fashionId);
        const auto frames = action->getBodyAnimation().getFrames();
        const BattleAnim* weaponAnim = action->getWeaponAnimation();
        BattleWeapon* weapon = findWeaponEntity();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            setDisplayFrame(frames[i].get());
            // A weapon with fewer frames than the body keeps its last one: with 8 body frames and
            // 5 weapon frames, body frames 4 to 7 all go with weapon frame 4.
            if (weapon && weaponAnim && !weaponAnim->getFrames().empty())
                weapon->setDisplayFrame(weaponAnim->getFrames()[std::min(i, weaponAnim->getFrames().size() - 1)].get());
            reach = reach.united(drawn());
        }
    }
    return reach;
}
