// A role's pets: hatching, feeding, and the one that follows, which adds to the role's attributes.
#include "data/PetRules.h"
#include "data/TableSet.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "net/messages/PetMessages.h"

#include <algorithm>
#include <array>

namespace devserver {
namespace {

constexpr std::array kVeteranPets{1, 2, 3, 2};
constexpr int kMealExperience = 500;

// By PetAttributeType, from Attack.
constexpr std::array kBonusFields{&RoleFightAttribute::attack, &RoleFightAttribute::defence,
                                  &RoleFightAttribute::maxHp,  &RoleFightAttribute::maxMp,
                                  &RoleFightAttribute::hit,    &RoleFightAttribute::dodge};

struct Kennel {
    std::vector<PetInfo> pets;
};

const std::vector<PetInfo>& petsOf(const Role& role) {
    return role.state<Kennel>().pets;
}

std::vector<PetInfo>& petsOf(Role& role) {
    return role.change<Kennel>().pets;
}

// Returns a pointer into the role's pet vector, or null when no pet follows. The pointer is good
// only until that vector changes, so don't keep it across a call to give(), whose push_back may
// move the elements.
const PetInfo* followerOf(const Role& role) {
    const auto pet = std::ranges::find_if(petsOf(role), &PetInfo::follows);
    return pet == petsOf(role).end() ? nullptr : &*pet;
}

class Pets : public Feature {
public:
    explicit Pets(Server& server) : Feature(server) {
        handle(&Pets::onChange);
        handle(&Pets::onFeed);
        server.feature<Bag>().setItemUse(ItemKind::PetEgg,
                                         [this](Role& role, const CDatasetItemData&, bool) { return hatch(role); });
        // A player with no following pet leaves the description's pet fields as they were.
        m_describing = server.feature<Maps>().describing.connect([](const Role& role, NearbyRoleInfo& info) {
            if (const PetInfo* pet = followerOf(role)) {
                info.petTypeId = pet->typeId;
                info.petLevel = pet->level.get();
            }
        });
    }

    // Type 2 is listed twice, so a veteran gets two separate pets of that type, each with its own
    // id.
    void onVeteranCreated(Role& role) override {
        for (const int type : kVeteranPets) {
            give(role, type);
        }
    }

    void onEnterGame(Role& role) override { role.sendPages(MSG_PET_INFO{}, petsOf(role)); }

    void addFightBonus(const Role& role, RoleFightAttribute& total) override {
        const PetInfo* pet = followerOf(role);
        if (!pet) {
            return;
        }
        const CDatasetPet_dataData& row = *rowOf(pet->typeId);
        for (const PetAttribute& attribute : row.attributes) {
            // The table counts from type 1, so type 1 becomes index 0, attack. A type of 0 wraps
            // round to a huge unsigned index and fails the size check, just as a type beyond the
            // table does; neither adds anything.
            if (const auto index = static_cast<std::size_t>(attribute.type) - 1; index < kBonusFields.size()) {
                I32& field = total.*kBonusFields[index];
                field = field + pet::valueAt(row, attribute, pet->level);
            }
        }
    }

    void keep(Role& role, Archive& archive) override { archive(role.change<Kennel>().pets); }

private:
    const CDatasetPet_dataData* rowOf(int type) const { return server().tables().findRow<CDatasetPet_dataData>(type); }

    // A type without a table row gives nothing and sends nothing. This check is what lets
    // addFightBonus() and grow() read the row of a held pet without testing it. The limit on the
    // number of pets is not checked here but in hatch().
    void give(Role& role, int type) {
        if (const auto* row = rowOf(type)) {
            petsOf(role).push_back({.petId = server().newId(), .typeId = type, .level = row->baseLevel});
            role.send(MSG_GAIN_ROLE_PET{.pet = petsOf(role).back()});
        }
    }

    // Each row of the pet table is equally likely to be picked, apart from the rounding of the
    // modulo. The test for an empty table comes first because the modulo would otherwise divide by
    // zero; it shares the result code of a full kennel.
    int hatch(Role& role) {
        const auto kinds = server().tables().allRows<CDatasetPet_dataData>();
        if (kinds.empty() || std::ssize(petsOf(role)) >= pet::kMostPets) {
            return kUseTooManyPets;
        }
        give(role, kinds[server().random()() % kinds.size()].id);
        return kResultOk;
    }

    // Sets the flag on all pets in one pass, so the former follower is released as the new one is
    // chosen. An id that matches no pet leaves none following, and the reply then carries 0.
    void onChange(Role& role, const MSG_CHANGE_PET& request) {
        for (PetInfo& pet : petsOf(role)) {
            pet.following = pet.petId.get() == request.newPetId.get() ? 1 : 0;
        }
        const PetInfo* follower = followerOf(role);
        role.send(MSG_CHANGE_PET_R{.petId = follower ? follower->petId.get() : 0});
        announceFollower(role);
    }

    // Always answered, since the client knows no refusal.
    void onFeed(Role& role, const MSG_ADD_PET_EXP& request) {
        auto& pets = petsOf(role);
        const auto pet =
            std::ranges::find(pets, request.petId.get(), [](const PetInfo& held) { return held.petId.get(); });
        if (pet == pets.end()) {
            role.send(MSG_ADD_PET_EXP_R{.petId = request.petId});
            return;
        }
        // A meal that was refused is worth 0, and the pet then goes through the same steps and the
        // same reply as one that ate.
        grow(*pet, takeMeal(role, request));
        role.send(MSG_ADD_PET_EXP_R{.petId = pet->petId, .experience = pet->experience, .level = pet->level});
        if (pet->follows()) {
            announceFollower(role);
        }
    }

    // Returns the experience gained, or 0 if nothing was eaten. A food id of 0 means a meal paid
    // in diamonds; any other id names a stack in the bag.
    int takeMeal(Role& role, const MSG_ADD_PET_EXP& request) {
        if (request.foodId == 0) {
            return role.spend(kAttrDiamonds, pet::kMealDiamonds) ? kMealExperience : 0;
        }
        const SundriesSaveInfo* stack = Bag::findSundry(role, request.foodId);
        const auto* food = stack ? server().tables().findRow<CDatasetSundriesData>(stack->typeId) : nullptr;
        // Taking the food comes last in the chain, so a wrong item or a count below 1 costs the
        // role nothing. `food` is a table row and not the stack, so it can still be read after the
        // stack has shrunk.
        const bool eaten = food && food->kind == SundryKind::PetFood && request.count > 0 &&
                           server().feature<Bag>().takeById(role, request.foodId, request.count);
        return eaten ? food->petExperience * request.count : 0;
    }

    // `needed` looks up the pet's current level each time it is called, so its answer changes as
    // the loop raises the level.
    void grow(PetInfo& pet, int gain) const {
        const auto needed = [&] {
            return pet::neededExperience(server().tables().findRow<CDatasetPet_expData>(pet.level),
                                         rowOf(pet.typeId)->kind);
        };
        int experience = pet.experience + gain;
        // The body subtracts the cost of the old level before the loop header raises it. If two
        // levels need 100 and 250, a pet with 80 that gains 300 has 380, then 280, then 30 left
        // towards the third.
        for (; needed() > 0 && experience >= needed(); pet.level = pet.level + 1) {
            experience -= needed();
        }
        // A level that needs nothing more is the last one, and experience left over there is
        // dropped.
        pet.experience = needed() > 0 ? experience : 0;
    }

    // Called after the follower changes or grows. The attributes are refreshed wherever the role
    // is, but the broadcast goes out only in a town. With no follower, a default PetInfo supplies
    // the type and level that are sent.
    void announceFollower(Role& role) {
        server().feature<Hero>().refreshFightAttributes(role);
        const PetInfo pet = followerOf(role) ? *followerOf(role) : PetInfo{};
        if (const MapInstance* map = Maps::instanceOf(role); map && map->isTown()) {
            map->broadcast(MSG_BROADCAST_ROLE_CHANGE_PET{.roleId = role.id(),
                                                         .petTypeId = pet.typeId,
                                                         .petLevel = pet.level.get()},
                           &role);
        }
    }

    engine::Subscription m_describing;
};

const FeatureRegistration<Pets> registration(Phase::Belongings);

} // namespace
} // namespace devserver
