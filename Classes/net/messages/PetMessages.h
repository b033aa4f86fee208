// Module 33: pets.
#pragma once

#include "net/Message.h"
#include "net/records/PetRecords.h"

// Each page appends.
struct MSG_PET_INFO : ListMessage<MSG_PET_INFO, 33002> {
    Unused<8> unused;
    I16 count;
    Tail<PetInfo, 10> tail;
};
static_assert(hasLayout<MSG_PET_INFO>(18, 20, 10));

struct MSG_CHANGE_PET : Message<MSG_CHANGE_PET, 33003> {
    U64 currentPetId; // 0 for none
    U64 newPetId;     // 0 calls the pet back
};
static_assert(sizeof(MSG_CHANGE_PET) == 24);

struct MSG_CHANGE_PET_R : Message<MSG_CHANGE_PET_R, 33004> {
    U64 petId; // the pet that follows from now on, or 0
};
static_assert(sizeof(MSG_CHANGE_PET_R) == 16);

struct MSG_ADD_PET_EXP : Message<MSG_ADD_PET_EXP, 33005> {
    U64 petId;
    U64 foodId; // the uid of a stack in the bag
    I32 count;
};
static_assert(sizeof(MSG_ADD_PET_EXP) == 28);

struct MSG_ADD_PET_EXP_R : Message<MSG_ADD_PET_EXP_R, 33006> {
    U64 petId;
    I32 experience;
    I16 level;
};
static_assert(sizeof(MSG_ADD_PET_EXP_R) == 22);

struct MSG_BROADCAST_ROLE_CHANGE_PET : Message<MSG_BROADCAST_ROLE_CHANGE_PET, 33008> {
    U64 roleId;
    I32 petTypeId; // 0 for none
    I32 petLevel;
};
static_assert(sizeof(MSG_BROADCAST_ROLE_CHANGE_PET) == 24);

struct MSG_GAIN_ROLE_PET : Message<MSG_GAIN_ROLE_PET, 33010> {
    Unused<8> unused;
    PetInfo pet;
};
static_assert(sizeof(MSG_GAIN_ROLE_PET) == 36);
