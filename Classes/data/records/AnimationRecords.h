// Rows that tie an animation of the frame data to the atlas that holds its pictures.
#pragma once

#include "data/Row.h"

#include <string>

enum class EffectBinding { None = 0, Bound, BreaksOff };

struct CDatasetActionData : Row {
    int animId = 0;
    std::string resource;
    RowId<CDatasetRes_soundData> soundId = 0;
    OptionalText subAnimIds; // Separated by ";".
};

struct CDatasetEffectData : Row {
    int animId = 0;
    int followsCaster = 0;
    EffectBinding binding{}; // What becomes of it when the cast ends.
    std::string resource;
    RowId<CDatasetRes_soundData> soundId = 0;
};

/// Laid over an action.
struct CDatasetWeaponData : Row {
    int animId = 0;
    std::string resource;
    int hueShift = 0;        // Degrees.
    int saturationShift = 0; // Percent, as is the value.
    int valueShift = 0;
};
