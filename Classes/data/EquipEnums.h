// The slots and grades of equipment. They convert to int, because ids and text numbers are computed from them.
#pragma once

enum E_EQUIP_TYPE : int {
    kEquipNone,
    kEquipWeapon,
    kEquipHelmet,
    kEquipArmour,
    kEquipBoots,
    kEquipNecklace,
    kEquipRing
};

/// The grade that picks the colour of the name and the frame, of items and sundries too.
enum E_EQUIP_COLOR : int { kGradeNone, kGradeWhite, kGradeGreen, kGradePurple, kGradeOrange };

enum E_EQUIP_QUALITY : int { kQualityNone, kQualityWhite, kQualityGreen, kQualityPurple, kQualityOrange };
