// For a feature's addFightBonus: what a table row gives, added to a role's attributes.
#pragma once

#include "data/records/CommonRecords.h"
#include "net/records/AttributeRecords.h"

namespace devserver {

inline void addTo(RoleFightAttribute& total, const BaseAttributes& bonus) {
    total.maxHp += bonus.hp;
    total.maxMp += bonus.mp;
    total.critical += bonus.critical;
    total.attack += bonus.attack;
    total.defence += bonus.defence;
    total.hit += bonus.hit;
    total.dodge += bonus.dodge;
    total.mpRecovery += bonus.mpRecovery;
}

} // namespace devserver
