/*
 * Tracks one feeding as two bits in m_awaited. serve sets both, the answer event and the timer
 * each clear their own through complete, and whichever comes second closes the show and reports
 * the end.
 */
#include "game/pet/PetMeal.h"

#include "logic/logicPet/LogicPet.h"
#include "scene/ModuleManager.h"

namespace {

constexpr float kShowSeconds = 2;

} // namespace

PetMeal::PetMeal(std::function<void()> onFinished) : m_onFinished(std::move(onFinished)) {
    subscribe(LogicPet::getSingleton(), LogicPet::kFeedAnswered, [this] { complete(kAnswer); });
}

PetMeal::~PetMeal() {
    // The show has no way out of its own.
    if (m_awaited != 0) {
        ModuleManager::getSingleton()->closeModule(MODULE_EFFCET_PET_EAT);
    }
}

void PetMeal::serve(std::uint64_t petId, std::uint64_t foodUid, int count) {
    m_awaited = kAnswer | kShow;
    ModuleManager::getSingleton()->openModule(MODULE_EFFCET_PET_EAT);
    LogicPet::getSingleton()->requestFeedPet(petId, foodUid, static_cast<short>(count));
    after(kShowSeconds, [this] { complete(kShow); });
}

void PetMeal::complete(Step step) {
    // Both awaited is 3: an answer (1) leaves 2, which the timer (2) then matches. With 0 awaited
    // no step matches, so an answer outside a feeding does nothing.
    const bool last = m_awaited == step;
    m_awaited &= ~step;
    if (!last) {
        return;
    }
    ModuleManager::getSingleton()->closeModule(MODULE_EFFCET_PET_EAT);
    LogicPet::getSingleton()->fireEvent(LogicPet::kFeedFinished);
    if (m_onFinished) {
        m_onFinished();
    }
}
