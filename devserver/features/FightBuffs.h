// The referee's copy of the buff rules, as far as they change health, mana and damage. Armour, invincibility and speed
// show in what the clients report, and so does a buff that another one adds.
#pragma once

#include "devserver/features/Fight.h"

#include <cstdint>
#include <vector>

enum class BuffMoment;

namespace devserver {

class MapInstance;
class Referee;

class FightBuffs {
public:
    FightBuffs(Referee& referee, MapInstance& instance) : m_referee(referee), m_instance(instance) {}

    // `damage` is that of the blow that gave it, or 0.
    void gain(Fighter& owner, const CDatasetBuff_effectData& row, std::uint32_t seed, int damage);
    // A client says that a timed buff has worked again. Each client in the fight says so, and one is believed.
    void workAgain(Fighter& owner, const CDatasetBuff_effectData& row);
    void afterBlow(Fighter& attacker, Fighter& target, int damage, std::uint32_t serial);
    // Also ends its buffs.
    void afterDeath(Fighter& owner);
    static void age(Fighter& owner, double seconds);

private:
    BuffRule::Occasion occasionOf(const Fighter& owner) const;
    void workAll(Fighter& owner, BuffMoment moment, const BuffRule::Occasion& occasion, int damage);
    void work(Fighter& owner, int type, BuffMoment moment, const BuffRule::Occasion& occasion, int damage);
    std::vector<Fighter*> targetsOf(Fighter& owner, const CDatasetBuff_effectData& row) const;
    void affect(Fighter& owner, Fighter& target, const HeldBuff& buff, int damage);

    Referee& m_referee;
    MapInstance& m_instance;
};

} // namespace devserver
