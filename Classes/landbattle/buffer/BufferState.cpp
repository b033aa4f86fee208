/*
 * Keeps an entity's buffs in a map by type, so that a second buff of a type has to extend, stack
 * on, replace or give way to the held one. Adding calls start and removal calls stop, each once
 * the map has been changed. The bufferOn calls pass an occasion to the data-driven buffs through a
 * list of references, while doUpdate ages all buffs and then removes those that are over.
 */
#include "landbattle/buffer/BufferState.h"

#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferEffect.h"
#include "logic/logicBuffer/LogicBufferMgr.h"

#include <algorithm>
#include <utility>

namespace {

BufferEffect* asEffect(const engine::RefPtr<Buffer>& buffer) {
    // The static cast rests on the rule that only a BufferEffect is made with Category::Effect.
    return buffer->getCategory() == Buffer::Category::Effect ? static_cast<BufferEffect*>(buffer.get()) : nullptr;
}

} // namespace

void BufferState::addBuffer(engine::RefPtr<Buffer> buffer) {
    // The map gets a copy of the reference, so `buffer` can still be used below.
    const auto [held, added] = m_buffers.try_emplace(buffer->getType(), buffer);
    if (added) {
        buffer->start();
    } else if (buffer->getRemaining() > held->second->getRemaining()) {
        // With 3 seconds left, a new buff of 5 raises the time to 5, and one of 2 changes and
        // announces nothing.
        held->second->setRemaining(buffer->getRemaining());
    } else {
        return;
    }
    announceChange();
}

bool BufferState::overrideBufferEffect(const CDatasetBuff_effectData* row, int value, bool reporting) {
    const auto entry = m_buffers.find(static_cast<Buffer::BufferType>(row->type));
    if (entry == m_buffers.end()) {
        return false;
    }
    // Holds a reference of its own, because the entry may be erased before stop is called.
    const engine::RefPtr<BufferEffect> held = asEffect(entry->second);
    if (!held) {
        // A built-in buff keeps its type, and the new one is dropped.
        return true;
    }
    held->setReporting(reporting);
    // Against a held level 2, a new level 3 takes its place, a level 2 adds a stack and a level 1
    // is dropped. The replacement is not announced here, as adding the new buff does that.
    if (row->level > held->getRow()->level) {
        m_buffers.erase(entry);
        held->stop();
        return false;
    }
    if (row->level == held->getRow()->level) {
        held->increaseSup(value);
        announceChange();
    }
    return true;
}

void BufferState::getEfxBuffers(std::vector<BufferEffect*>& buffers) const {
    for (const auto& [type, buffer] : m_buffers) {
        if (BufferEffect* effect = asEffect(buffer)) {
            buffers.push_back(effect);
        }
    }
}

void BufferState::doUpdate(float dt) {
    for (const auto& [type, buffer] : m_buffers) {
        // An update must not add or remove buffs, since this walks the map itself.
        buffer->update(dt);
    }
    // Each removal searches from the beginning again, because stop or a subscriber to the change
    // may alter the map.
    while (removeFirst([](const Buffer& buffer) { return buffer.isOver(); })) {
        announceChange();
    }
}

void BufferState::addTime(float seconds) {
    for (const auto& [type, buffer] : m_buffers) {
        if (!asEffect(buffer)) {
            buffer->setRemaining(buffer->getRemaining() + seconds);
        }
    }
}

void BufferState::bufferOnTime(int value) {
    for (const auto& effect : holdEffects()) {
        effect->workRightNow(value);
    }
}

void BufferState::bufferOnAttack(int value, LandEntity* other, std::uint32_t seed) {
    for (const auto& effect : holdEffects()) {
        effect->workOnAttack(value, other, seed);
    }
}

void BufferState::bufferOnHit(int value, LandEntity* other, std::uint32_t seed) {
    for (const auto& effect : holdEffects()) {
        effect->workOnHit(value, other, seed);
    }
}

void BufferState::bufferOnDead() {
    for (const auto& effect : holdEffects()) {
        effect->workOnDead();
    }
}

void BufferState::clearSkillBuffer() {
    while (removeFirst([](const Buffer& buffer) { return buffer.getCategory() == Buffer::Category::Skill; })) {
    }
    // Announced once for all of them, and even when there was none to remove.
    announceChange();
}

void BufferState::clearBuffers() {
    // The map is emptied first, so whatever stop sets off already finds no buffs held.
    for (const auto& [type, buffer] : std::exchange(m_buffers, {})) {
        buffer->stop();
    }
    announceChange();
}

// A work fires events, whose subscribers may change the buffs.
std::vector<engine::RefPtr<BufferEffect>> BufferState::holdEffects() const {
    // The list is a snapshot: a buff added meanwhile waits for the next occasion, and one removed
    // meanwhile stays alive until the loop is done.
    std::vector<BufferEffect*> effects;
    getEfxBuffers(effects);
    return {effects.begin(), effects.end()};
}

bool BufferState::removeFirst(bool (*matches)(const Buffer&)) {
    const auto entry = std::ranges::find_if(m_buffers, [matches](const auto& held) { return matches(*held.second); });
    if (entry == m_buffers.end()) {
        return false;
    }
    // Taken out before stop is called; the extracted node keeps the buff alive until stop returns.
    m_buffers.extract(entry).mapped()->stop();
    return true;
}

void BufferState::announceChange() {
    // An entity that is released at shutdown ends its cast after the module has gone.
    if (LogicBufferMgr::exists()) {
        LogicBufferMgr::getSingleton()->fireEvent(LogicBufferMgr::kBuffersChanged,
                                                  LogicBufferMgr::BufferChangedEvent(m_owner));
    }
}
