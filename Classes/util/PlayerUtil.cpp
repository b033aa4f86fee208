/*
 * Builds picture paths from a small table of careers, and animation ids by adding up decimal
 * places. Weapon and costume numbers come from table rows, and a missing row adds 0 to the id
 * instead of failing. The weapon id is the base id plus one more place, so both must use the same
 * place values.
 */
#include "util/PlayerUtil.h"

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/PropRecords.h"
#include "net/Codes.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace {

struct CareerPictures {
    int career;
    std::string_view face;
    std::string_view portrait;
};

constexpr auto kPictures = std::to_array<CareerPictures>({
    {kCareerFirst, "guard", "nf"},
    {kCareerSecond, "figter", "nq"},
    {kCareerThird, "gungirl", "vq"},
});
// Indexed by variant, so variant 2 gives the file number "04".
constexpr std::array kFaceNumbers{1, 2, 4};

// An animation id is the sum of these places and the action.
constexpr int kCareerPlace = 100;
constexpr int kWeaponPlace = 10'000;
constexpr int kCostumePlace = 10'000'000;

const CareerPictures* picturesOf(int career) {
    const auto found = std::ranges::find(kPictures, career, &CareerPictures::career);
    return found != kPictures.end() ? &*found : nullptr;
}

// A costume id of 0 or less is not looked up at all.
int fashionColumn(int fashion, int CDatasetFashionData::*column) {
    const auto* row = fashion > 0 ? findRow<CDatasetFashionData>(fashion) : nullptr;
    return row ? row->*column : 0;
}

} // namespace

std::string PlayerUtil::getFacePicByCareer(int career, int variant) {
    const CareerPictures* pictures = picturesOf(career);
    if (!pictures || variant < 0 || std::cmp_greater_equal(variant, kFaceNumbers.size())) {
        return {};
    }
    return fmt::format("qmgui/player/icon_{}_{:02}.png", pictures->face, kFaceNumbers[variant]);
}

std::string PlayerUtil::getPortraitByCareer(int career) {
    const CareerPictures* pictures = picturesOf(career);
    return pictures ? fmt::format("icon/res_face/{}.png", pictures->portrait) : "";
}

int PlayerUtil::getEquipWeapon(int career, int equipId) {
    if (equipId == 0) {
        const auto* row = findRow<CDatasetCareerData>(career);
        // Id 0 is swapped for the career's default weapon, which then goes through the same
        // equipment lookup as a worn one.
        equipId = row ? row->defaultWeaponId : 0;
    }
    const auto* equip = findRow<CDatasetEquipData>(equipId);
    return equip ? equip->weaponAnim : 0;
}

int PlayerUtil::getRoleBaseAction(int career, int action, int fashion) {
    // Career 2, action 5 and look 3 give 200 + 5 + 30,000,000 = 30,000,205. An action of 100 or
    // more would run into the career's place.
    return career * kCareerPlace + action + fashionColumn(fashion, &CDatasetFashionData::look) * kCostumePlace;
}

int PlayerUtil::getRoleWeaponAction(int career, int action, int equipId, int fashion) {
    // Any costume other than 0 decides the weapon alone: `equipId` is then ignored, even when the
    // costume has no row and the weapon becomes 0.
    const int weapon =
        fashion != 0 ? fashionColumn(fashion, &CDatasetFashionData::weaponAnim) : getEquipWeapon(career, equipId);
    return getRoleBaseAction(career, action, fashion) + weapon * kWeaponPlace;
}
