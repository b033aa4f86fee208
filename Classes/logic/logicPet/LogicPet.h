// The hero's pets, which of them follows the hero, and the requests to change that and to feed one.
#pragma once

#include "logic/Logic.h"
#include "net/records/PetRecords.h"

#include <cstdint>
#include <vector>

struct MSG_ADD_PET_EXP_R;
struct MSG_CHANGE_PET_R;
struct MSG_GAIN_ROLE_PET;
struct MSG_PET_INFO;

class LogicPet : public LogicNet<LogicPet> {
public:
    enum Event {
        kPetChosen = 0,   // fired by the pet window
        kPetsChanged = 1, // the list, or who follows
        kFeedAnswered = 2,
        kFeedFinished = 3,         // fired by the windows, once the feeding show is over too
        kFollowerGained = 4,       // before kPetsChanged
        kFollowerLevelChanged = 5, // before kFeedAnswered
    };

    static constexpr int kNoPet = -1;

    void init() override;
    void reset() override { m_pets.clear(); }
    void destory() override { m_pets.clear(); }

    const std::vector<PetInfo>& getPets() const { return m_pets; }
    // The first that follows, or kNoPet.
    int getFollowPetIndex() const;
    // Both may be null, and last until the list next grows.
    const PetInfo* getFollowPetInfo() const;
    const PetInfo* getPetByPetID(std::uint64_t petId) const;

    // Has the pet follow, or calls it back when it follows already.
    void requestChangePetStateByID(std::uint64_t petId);
    // Without a food stack the meal is paid in diamonds.
    void requestFeedPet(std::uint64_t petId, std::uint64_t foodUid, short count);

private:
    void onPetsList(const MSG_PET_INFO& page);
    void onGainPet(const MSG_GAIN_ROLE_PET& message);
    // False, with a line in the log, for a pet that the tables lack.
    bool keepPet(const PetInfo& pet);
    void onUpdatePetExperience(const MSG_ADD_PET_EXP_R& reply);
    void onChangePetState(const MSG_CHANGE_PET_R& reply);

    std::vector<PetInfo> m_pets;
};
