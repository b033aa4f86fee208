// Plays frame animations on a BattleEntity: the body's, and with it a weapon's and any number of extra ones. It plays
// the row's sound, and can be frozen and shaken by a blow. The factories never fail: what is missing plays as the
// default animation.
#pragma once

#include "app/ui/utils/ShaderSprites.h"
#include "battle/action/AnimFrame.h"
#include "battle/action/BattleAction.h"
#include "engine/core/RefPtr.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class BattleAnim;
class BattleEntity;
class BattleWeapon;

class AnimAction : public BattleAction {
public:
    using Ptr = engine::RefPtr<AnimAction>;

    static constexpr int kDefaultAnimId = -1;

    // A row of action.csv, with one of weapon.csv or 0.
    static Ptr createByActionID(int actionId, int weaponId = 0);
    // A row of effect.csv. It also scales an entity that accepts it.
    static Ptr createByEffectID(int effectId);
    // Ids of the frame data, whose atlases must be loaded; 0 is no weapon.
    static Ptr createByID(int animId, int weaponAnimId = 0);
    static Ptr createByID(int animId, std::span<const int> subIds, int weaponAnimId);
    static Ptr createByAnim(BattleAnim* body, BattleAnim* weapon = nullptr);
    static Ptr createByAnim(BattleAnim* body, std::span<BattleAnim* const> subs, BattleAnim* weapon);

    static engine::ActionPtr createLoopCActionByAnim(Ptr action);
    static engine::ActionPtr createLoopCActionByEffectID(int effectId);
    static engine::ActionPtr createLoopCActionByActionID(int actionId, int weaponId = 0);

    AnimAction(BattleAnim* body, std::span<BattleAnim* const> subs, BattleAnim* weapon);
    ~AnimAction() override;

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

    // What the body plays, and the weapon; null for no weapon.
    const BattleAnim& getBodyAnimation() const { return m_body.getAnimation(); }
    const BattleAnim* getWeaponAnimation() const { return m_weapon ? &m_weapon->getAnimation() : nullptr; }

    // For an action that is about to be taken off its entity: silences it and ends its fades and turns.
    void breakOff();
    // In place of the scale that its row gives an effect.
    void setEffectScale(float scale) { m_effectScale = scale; }
    // Forgets the hit-stops.
    void reset();

    // Both freeze the animation and lengthen the action by the time that they return. A stop over a running one
    // overlaps it, whether from this tick or an earlier; with `once`, only the tick's first counts.
    float addFrameStop(float seconds, bool once);
    float addFrameShake(float seconds, bool once);

private:
    template <class Visit>
    void forEachTrack(Visit visit);
    void startWeapon(BattleEntity& entity);
    float addStopTime(float seconds, bool once);
    void playShake();

    AnimFrame m_body;
    std::unique_ptr<AnimFrame> m_weapon;
    std::vector<std::unique_ptr<AnimFrame>> m_subs;
    engine::RefPtr<BattleWeapon> m_weaponEntity; // Its owner may drop it during the run.
    HSVShift m_weaponShift;
    float m_effectScale = 0; // 0 leaves the entity's scale alone.
    int m_soundId = 0;
    unsigned m_sound = 0;

    float m_lastElapsed = 0;
    float m_stopLeft = 0;
    float m_stopTotal = 0;
    bool m_stopAddedThisTick = false;
    bool m_shaking = false;
    std::size_t m_shakeStep = 0;
    float m_lastShakeTime = 0;
};
