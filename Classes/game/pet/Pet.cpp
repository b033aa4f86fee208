/*
 * Derives a pet's figures on demand from its info and the data tables, and keeps no result. Level
 * needs and fight number both start from getPetData and come to 0 when the type has no row, while
 * capFood then returns the pieces unchanged.
 */
#include "game/pet/Pet.h"

#include "data/PetRules.h"
#include "data/Tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// In thousandths, by PetAttributeType.
constexpr std::array kFightWeights{0, 400, 250, 25, 1000, 500, 500};
constexpr double kWholeWeight = 1000;

} // namespace

const CDatasetPet_dataData* Pet::getPetData() const {
    return findRow<CDatasetPet_dataData>(info.typeId);
}

const CDatasetRes_petData* Pet::getPetResData() const {
    const auto* data = getPetData();
    return data ? findRow<CDatasetRes_petData>(data->displayId) : nullptr;
}

int Pet::getLevelNeedExp(int level) const {
    const auto* data = getPetData();
    return data ? pet::neededExperience(findRow<CDatasetPet_expData>(level), data->kind) : 0;
}

int Pet::getFightNumber() const {
    const auto* data = getPetData();
    if (!data) {
        return 0;
    }
    double total = 0;
    for (const PetAttribute& attribute : data->attributes) {
        // A type past the end of the weights adds nothing, and a negative one becomes a huge index
        // and is skipped too.
        if (const auto type = static_cast<std::size_t>(attribute.type); type < kFightWeights.size()) {
            total += static_cast<double>(pet::valueAt(*data, attribute, info.level)) * kFightWeights[type];
        }
    }
    // Fractions round up: 10 points of type 1 and 3 of type 3 make 4000 + 75, so 4.075 becomes 5.
    return static_cast<int>(std::ceil(total / kWholeWeight));
}

int Pet::capFood(int pieces, int experiencePerPiece) const {
    if (!getPetData() || experiencePerPiece <= 0) {
        return pieces;
    }
    std::int64_t room = std::int64_t{getLevelNeedExp()} - info.experience;
    for (int level = info.level + 1; getLevelNeedExp(level) != 0; ++level) {
        room += getLevelNeedExp(level);
    }
    // Rounded up, so the last piece may overshoot: room for 250 at 100 a piece gives 349 / 100,
    // which is 3.
    return static_cast<int>(std::min<std::int64_t>(pieces, (room + experiencePerPiece - 1) / experiencePerPiece));
}
