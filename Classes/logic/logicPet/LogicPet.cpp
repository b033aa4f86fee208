/*
 * Mirrors the server's view of the hero's pets. The requests change nothing here; the list and the
 * following flags move only when a reply arrives, and the events then tell the windows.
 */
#include "logic/logicPet/LogicPet.h"

#include "data/Tables.h"
#include "engine/core/Log.h"
#include "net/messages/PetMessages.h"

#include <algorithm>

namespace {

// Gives a const or a mutable pointer to match the list passed in, and null for an unknown id.
template <class Pets>
auto* findPet(Pets& pets, std::uint64_t petId) {
    const auto pet = std::ranges::find_if(pets, [&](const PetInfo& held) { return held.petId == petId; });
    return pet == pets.end() ? nullptr : &*pet;
}

} // namespace

// A pet of a kind that the tables lack could be neither shown nor fed.
bool LogicPet::keepPet(const PetInfo& pet) {
    if (!findRow<CDatasetPet_dataData>(pet.typeId)) {
        engine::logWarning("skipped a pet of the hero: pet {} is not in the tables",
                           static_cast<int>(pet.typeId.get()));
        return false;
    }
    m_pets.push_back(pet);
    return true;
}

void LogicPet::init() {
    registeFunc(&LogicPet::onPetsList);
    registeFunc(&LogicPet::onGainPet);
    registeFunc(&LogicPet::onUpdatePetExperience);
    registeFunc(&LogicPet::onChangePetState);
}

int LogicPet::getFollowPetIndex() const {
    const PetInfo* pet = getFollowPetInfo();
    // The pointer leads into the storage of m_pets, so the subtraction yields its index.
    return pet ? static_cast<int>(pet - m_pets.data()) : kNoPet;
}

const PetInfo* LogicPet::getFollowPetInfo() const {
    const auto pet = std::ranges::find_if(m_pets, &PetInfo::follows);
    return pet == m_pets.end() ? nullptr : &*pet;
}

const PetInfo* LogicPet::getPetByPetID(std::uint64_t petId) const {
    return findPet(m_pets, petId);
}

void LogicPet::requestChangePetStateByID(std::uint64_t petId) {
    const PetInfo* follower = getFollowPetInfo();
    const std::uint64_t followerId = follower ? follower->petId.get() : 0;
    // Zero stands for no pet. With 7 following, a request for 9 sends 7 and 9, and a request for 7
    // sends 7 and 0, which calls it back.
    sendMsg(MSG_CHANGE_PET{.currentPetId = followerId, .newPetId = petId == followerId ? 0 : petId});
}

void LogicPet::requestFeedPet(std::uint64_t petId, std::uint64_t foodUid, short count) {
    sendMsg(MSG_ADD_PET_EXP{.petId = petId, .foodId = foodUid, .count = count});
}

void LogicPet::onPetsList(const MSG_PET_INFO& page) {
    // Pages are appended without clearing or a check for duplicates; only reset and destory empty
    // the list.
    for (const PetInfo& pet : page.entries()) {
        keepPet(pet);
    }
    fireEvent(kPetsChanged);
}

void LogicPet::onGainPet(const MSG_GAIN_ROLE_PET& message) {
    if (!keepPet(message.pet)) {
        return;
    }
    if (message.pet.follows()) {
        fireEvent(kFollowerGained);
        fireEvent(kPetsChanged);
    }
}

void LogicPet::onUpdatePetExperience(const MSG_ADD_PET_EXP_R& reply) {
    if (PetInfo* pet = findPet(m_pets, reply.petId)) {
        // Compared before the new level is stored, or the change could not be seen.
        const bool levelChanged = pet->level.get() != reply.level.get();
        pet->experience = reply.experience;
        pet->level = reply.level;
        if (levelChanged && pet->follows()) {
            fireEvent(kFollowerLevelChanged);
        }
    }
    // Fired even when the pet is not in the list, so whoever waits for the answer still gets it.
    fireEvent(kFeedAnswered);
}

void LogicPet::onChangePetState(const MSG_CHANGE_PET_R& reply) {
    const std::uint64_t followerId = reply.petId;
    if (followerId != 0 && !getFollowPetInfo()) {
        // From none following, one pet is called: a list that holds it twice still shows one follower.
        const auto pet = std::ranges::find(m_pets, followerId, [](const PetInfo& held) { return held.petId.get(); });
        if (pet != m_pets.end()) {
            pet->following = 1;
        }
    } else {
        // Every flag is rewritten, so the old follower loses its own. An id of 0, or one not in
        // the list, leaves none following.
        for (PetInfo& pet : m_pets) {
            pet.following = followerId != 0 && pet.petId == followerId ? 1 : 0;
        }
    }
    fireEvent(kPetsChanged);
}
