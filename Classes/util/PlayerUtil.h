// A hero's pictures and animation ids, by career, weapon and costume.
#pragma once

#include <string>

class PlayerUtil {
public:
    // The head in one of three sizes, 0 to 2. Both are empty for an unknown career.
    static std::string getFacePicByCareer(int career, int variant);
    static std::string getPortraitByCareer(int career);

    // The weapon animation of a piece of equipment, or of the career's default for id 0; 0 without a row.
    static int getEquipWeapon(int career, int equipId);
    // `fashion` is 0 when none is worn.
    static int getRoleBaseAction(int career, int action, int fashion);
    static int getRoleWeaponAction(int career, int action, int equipId, int fashion);
};
