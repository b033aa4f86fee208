// Groups of columns that several tables share.
#pragma once

#include "data/Row.h"
#include "net/Codes.h"
#include "net/records/AttributeRecords.h"

#include <array>
#include <cstddef>
#include <string>

/// A row that names a picture.
struct ImageRow : Row {
    std::string file;
    std::string folder; // With its closing "/".

    std::string path() const { return folder + file; }
};

/// The eight combat attributes of a piece of equipment, a title or a monster.
struct BaseAttributes {
    int hp = 0;
    int mp = 0;
    int critical = 0;
    int attack = 0;
    int defence = 0;
    int hit = 0;
    int dodge = 0;
    int mpRecovery = 0;

    static constexpr std::size_t kCount = 8;
    /// In the order above, which is also that of their names among the client texts.
    std::array<int, kCount> values() const { return {hp, mp, critical, attack, defence, hit, dodge, mpRecovery}; }

    /// As a fighter's block, at full health and mana.
    RoleFightAttribute fightAttributes() const {
        return {.hp = hp,
                .maxHp = hp,
                .mp = mp,
                .maxMp = mp,
                .critical = critical,
                .attack = attack,
                .defence = defence,
                .hit = hit,
                .dodge = dodge,
                .mpRecovery = mpRecovery};
    }
};

/// Both ends are included.
struct IntRange {
    int min = 0;
    int max = 0;

    bool contains(int value) const { return min <= value && value <= max; }
};

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ItemStack {
    RowId<CDatasetItemData> id = 0;
    int count = 0;
};

struct SundryStack {
    RowId<CDatasetSundriesData> id = 0;
    int count = 0;
};

/// So many of a piece of equipment, an item or a sundry. An empty one is all zeros.
struct PropStack {
    E_PROPS_TYPE kind{};
    int typeId = 0;
    int count = 0;
};
