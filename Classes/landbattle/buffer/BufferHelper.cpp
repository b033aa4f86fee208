/*
 * Builds buffs and hands them to the entity's BufferState. The built-in ones go through add, while
 * a data-driven one is first settled against the held buff of its type and works at once if it is
 * added.
 */
#include "landbattle/buffer/BufferHelper.h"

#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferEffect.h"
#include "landbattle/buffer/BufferKinds.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"

namespace {

// In seconds, about 115 days. It is counted down like any other time.
constexpr float kForever = 9'999'999;

// Kind's constructor has to take the entity first and then the arguments in the order given here.
template <class Kind, class... Args>
void add(LandEntity* entity, Args... args) {
    if (entity->acceptsBuffers()) {
        entity->getBufferState().addBuffer(engine::makeRef<Kind>(entity, args...));
    }
}

} // namespace

void BufferHelper::addLimitRigid(LandEntity* entity, float seconds, bool skillOnly) {
    add<BufferRigid>(entity, seconds, BufferRigid::Type::Scale,
                     skillOnly ? Buffer::Category::Skill : Buffer::Category::Ordinary);
}

void BufferHelper::addForeverRigid(LandEntity* entity) {
    add<BufferRigid>(entity, kForever, BufferRigid::Type::Blink, Buffer::Category::Ordinary);
}

void BufferHelper::addRigidPerpare(LandEntity* entity, float seconds) {
    add<BufferPerpareRigid>(entity, seconds);
}

void BufferHelper::addTail(LandEntity* entity, float seconds) {
    add<BufferTail>(entity, seconds);
}

void BufferHelper::addInvincible(LandEntity* entity, float seconds) {
    add<BufferInvincible>(entity, seconds);
}

void BufferHelper::addStartUp(LandEntity* entity, float seconds) {
    add<BufferNormal>(entity, Buffer::kStartUp, seconds);
}

void BufferHelper::addBufferEffect(LandEntity* entity, int buffId, int value, bool reporting,
                                   std::uint32_t sourceSeed) {
    const auto* row = findRow<CDatasetBuff_effectData>(buffId);
    BufferState& state = entity->getBufferState();
    // The order counts: the override reads the row and may change the held buff, so it comes after
    // both other tests. When it returns true, the held buff stays and no new one is made.
    if (!row || !entity->acceptsBuffers() || state.overrideBufferEffect(row, value, reporting)) {
        return;
    }
    const auto buffer = engine::makeRef<BufferEffect>(row, entity, reporting, sourceSeed);
    // Added before it works, so that start has run and the state already holds the buff when its
    // effect looks at it.
    state.addBuffer(buffer);
    buffer->workRightNow(value);
}
