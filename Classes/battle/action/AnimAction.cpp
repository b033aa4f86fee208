/*
 * Builds an action from table rows, animation ids or animations, and runs it as a set of tracks:
 * the body's, perhaps a weapon's, and the extra ones, each on an entity of its own. The body's
 * animation sets the duration, which hit-stops then lengthen. A tick gives the tracks' behaviours
 * the time that has passed, and their cursors the running time less the hit-stops. During a stop
 * the tracks get neither, and the entity may shake instead.
 */
#include "battle/action/AnimAction.h"

#include "app/GameConfig.h"
#include "battle/BattleAnim.h"
#include "battle/BattleAnimCache.h"
#include "battle/BattleFrame.h"
#include "battle/BattleSubEntity.h"
#include "battle/BattleWeapon.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "engine/action/Actions.h"
#include "logic/logicRes/LogicRes.h"
#include "util/Assert.h"
#include "util/Random.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

// A full round leaves the entity where it was.
constexpr std::array kShakeSteps{-2.0f, 2.0f, 2.0f, -2.0f};
constexpr float kShakeInterval = 0.07f;

BattleAnim* animOf(int id) {
    return id == AnimAction::kDefaultAnimId ? BattleAnim::getDefault()
                                            : BattleAnimCache::getSingleton()->GetBattleAnim(id);
}

// The row, with the atlas of its pictures loaded.
template <class Record>
const Record* loadRow(int id) {
    const Record* row = findRow<Record>(id);
    if (row) {
        LogicRes::getSingleton()->checkLocalRes(row->resource);
    }
    return row;
}

} // namespace

AnimAction::Ptr AnimAction::createByActionID(int actionId, int weaponId) {
    // Without this row the weapon is dropped too. If just the weapon's row is missing, the body
    // plays without one.
    const auto* row = loadRow<CDatasetActionData>(actionId);
    if (!row)
        return createByID(kDefaultAnimId);
    const auto* weapon = weaponId != 0 ? loadRow<CDatasetWeaponData>(weaponId) : nullptr;
    Ptr action = createByID(row->animId, numbersOf(row->subAnimIds), weapon ? weapon->animId : 0);
    action->m_soundId = row->soundId;
    if (weapon)
        action->m_weaponShift = hsvShiftOf(weapon->hueShift, weapon->saturationShift, weapon->valueShift);
    return action;
}

AnimAction::Ptr AnimAction::createByEffectID(int effectId) {
    const auto* row = loadRow<CDatasetEffectData>(effectId);
    Ptr action = createByID(row ? row->animId : kDefaultAnimId);
    // A missing row gives 1 and not 0, so the entity is still set to its body scale.
    action->m_effectScale = row ? GameConfig::getEffectScale(row->resource) : 1;
    action->m_soundId = row ? row->soundId : 0;
    return action;
}

AnimAction::Ptr AnimAction::createByID(int animId, int weaponAnimId) {
    return createByID(animId, {}, weaponAnimId);
}

AnimAction::Ptr AnimAction::createByID(int animId, std::span<const int> subIds, int weaponAnimId) {
    std::vector<BattleAnim*> subs(subIds.size());
    std::ranges::transform(subIds, subs.begin(), animOf);
    return createByAnim(animOf(animId), subs, weaponAnimId != 0 ? animOf(weaponAnimId) : nullptr);
}

AnimAction::Ptr AnimAction::createByAnim(BattleAnim* body, BattleAnim* weapon) {
    return createByAnim(body, {}, weapon);
}

AnimAction::Ptr AnimAction::createByAnim(BattleAnim* body, std::span<BattleAnim* const> subs, BattleAnim* weapon) {
    return engine::makeRef<AnimAction>(body, subs, weapon);
}

engine::ActionPtr AnimAction::createLoopCActionByAnim(Ptr action) {
    return engine::repeatForever(std::move(action));
}

engine::ActionPtr AnimAction::createLoopCActionByEffectID(int effectId) {
    return createLoopCActionByAnim(createByEffectID(effectId));
}

engine::ActionPtr AnimAction::createLoopCActionByActionID(int actionId, int weaponId) {
    return createLoopCActionByAnim(createByActionID(actionId, weaponId));
}

// The duration is the body's alone: a longer weapon or extra animation is cut off with it.
AnimAction::AnimAction(BattleAnim* body, std::span<BattleAnim* const> subs, BattleAnim* weapon)
    : BattleAction(body->getTotalTime()), m_body(body, AnimFrame::Kind::Body) {
    if (weapon)
        m_weapon = std::make_unique<AnimFrame>(weapon, AnimFrame::Kind::Weapon);
    for (BattleAnim* sub : subs)
        m_subs.push_back(std::make_unique<AnimFrame>(sub, AnimFrame::Kind::Body));
}

AnimAction::~AnimAction() = default;

template <class Visit>
void AnimAction::forEachTrack(Visit visit) {
    visit(m_body);
    if (m_weapon)
        visit(*m_weapon);
    for (const auto& sub : m_subs)
        visit(*sub);
}

void AnimAction::startWithTarget(engine::Node* target) {
    BattleAction::startWithTarget(target);
    // A loop starts the same action again for each lap, so the time that the last lap's hit-stops
    // added to the duration must go first.
    reset();
    m_lastElapsed = 0;
    m_shakeStep = 0;
    m_lastShakeTime = 0;
    auto* entity = dynamic_cast<BattleEntity*>(target);
    if (!GAME_ASSERT_MSG(entity, "an animation needs a BattleEntity"))
        return;

    m_body.setTarget(entity);
    startWeapon(*entity);
    // Runs for an action without extra animations too, with a size of 0. The size must be set
    // before the children are fetched.
    entity->setSubEntitySize(m_subs.size());
    for (std::size_t i = 0; i < m_subs.size(); ++i)
        m_subs[i]->setTarget(entity->getSubEntity(i));

    if (m_soundId > 0)
        m_sound = SoundManager::instance()->playEffectByID(m_soundId);
    if (entity->acceptsActionScale() && m_effectScale > 0)
        entity->setScale(m_effectScale * entity->getBodyScale());
}

void AnimAction::startWeapon(BattleEntity& entity) {
    if (m_weapon) {
        // The track only borrows its entity, so this reference keeps the weapon alive for as long
        // as the track may use it.
        m_weaponEntity = entity.getWeaponEntity();
        m_weaponEntity->setColorShift(m_weaponShift);
        m_weapon->setTarget(m_weaponEntity.get());
    }
    // Otherwise the last action's weapon would hang in the air.
    if (BattleWeapon* weapon = entity.findWeaponEntity())
        weapon->setVisible(m_weapon != nullptr);
}

void AnimAction::update(float /*progress*/) {
    if (!m_body.getCurrentFrame())
        return;
    // Opens the tick to one more stop asked for with `once`.
    m_stopAddedThisTick = false;
    const float now = getElapsed();
    // Taken before the stop is looked at, so that frozen ticks also move the last time on and the
    // thaw brings no jump.
    float dt = now - std::exchange(m_lastElapsed, now);
    if (m_stopLeft > 0) {
        m_stopLeft -= dt;
        if (m_stopLeft >= 0)
            return playShake();
        // The stop ended within this tick, and what is left over goes to the behaviours. With 0.02
        // s left and a tick of 0.05 s, they get 0.03 s.
        dt = -std::exchange(m_stopLeft, 0);
        m_shaking = false;
    }
    forEachTrack([&](AnimFrame& track) {
        track.updateBehavior(dt);
        // After a stop of 0.1 s asked for at 1 s, a tick at 1.12 s shows the animation at 1.02 s.
        track.update(now - m_stopTotal);
    });
}

// The tracks settle their fades and turns before the listener hears of the end, so it finds the
// entity in its final state.
void AnimAction::stop() {
    forEachTrack([](AnimFrame& track) { track.stop(); });
    BattleAction::stop();
    notifyOver();
}

void AnimAction::breakOff() {
    // The handle is cleared as it is used, so a second call does not stop the sound again.
    if (m_sound != 0)
        SoundManager::instance()->stopEffect(std::exchange(m_sound, 0));
    // Also once the action has ended: a behaviour may outlast it (a tint left on the figure) until told to stop.
    forEachTrack([](AnimFrame& track) { track.stop(); });
}

void AnimAction::reset() {
    setDuration(m_body.getAnimation().getTotalTime());
    m_stopLeft = 0;
    m_stopTotal = 0;
    m_stopAddedThisTick = false;
    m_shaking = false;
}

float AnimAction::addFrameStop(float seconds, bool once) {
    const float granted = addStopTime(seconds, once);
    // Without this the frozen time would be taken off the end of the animation.
    setDuration(getDuration() + granted);
    return granted;
}

// The round of steps may begin at any of its four places, so two shakes need not look alike. The
// first step comes an interval after the blow, not at once.
float AnimAction::addFrameShake(float seconds, bool once) {
    m_shaking = true;
    m_shakeStep = static_cast<std::size_t>(randomBelow(kShakeSteps.size()));
    m_lastShakeTime = getElapsed();
    return addFrameStop(seconds, once);
}

float AnimAction::addStopTime(float seconds, bool once) {
    const BattleFrame* frame = m_body.getCurrentFrame();
    if (!frame || (once && m_stopAddedThisTick))
        return 0;

    // Set even if nothing is granted below: a first stop that is too short still uses up the tick
    // for later ones with `once`.
    m_stopAddedThisTick = true;
    // A stop over a running one, from this tick or an earlier, lasts from now as long as asked. Another window hears
    // of the same blows a frame or two apart, or in one frame, and holds the figure within a frame of as long.
    const float granted = seconds - m_stopLeft;
    // With 0.1 s left, a stop of 0.3 s is granted 0.2 s, and one of 0.05 s nothing, so a running
    // stop is not cut short.
    if (granted <= 0)
        return 0;
    m_stopLeft = seconds;
    m_stopTotal += granted;
    return granted;
}

// Called on frozen ticks only. The steps go by elapsed time and not by ticks: at 60 ticks a
// second, every fifth tick moves the entity.
void AnimAction::playShake() {
    if (!m_shaking || getElapsed() - m_lastShakeTime <= kShakeInterval)
        return;
    static_cast<BattleEntity*>(getTarget())->moveDelta(kShakeSteps[m_shakeStep], 0, 0);
    m_shakeStep = (m_shakeStep + 1) % kShakeSteps.size();
    m_lastShakeTime = getElapsed();
}
