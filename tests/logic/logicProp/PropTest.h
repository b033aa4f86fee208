// The fixture of the item logic's tests: the veteran with an empty bag, and a record of LogicProp's events.
#pragma once

#include "devserver/features/Bag.h"
#include "logic/logicProp/LogicProp.h"
#include "tests/support/GameTest.h"

#include <vector>

inline constexpr int kPlainHammer = 11000101; // level 10: attack 40, hit 8, so fight power 20
inline constexpr int kFineHammer = 11000102;  // attack 50, hit 10, so 25; binds when worn
inline constexpr int kPlainHelm = 20000101;
inline constexpr int kPotion = 1;
inline constexpr int kWhetstone = 2;
inline constexpr int kRuby = 1001;

class PropTest : public GameTest {
protected:
    void SetUp() override { owned() = {}; }

    static LogicProp& props() { return *LogicProp::getSingleton(); }
    devserver::Bag& bag() { return server().feature<devserver::Bag>(); }
    devserver::Belongings& owned() { return devserver::Bag::of(veteran()); }

    // Without the extra attributes that the server would roll.
    std::uint64_t givePiece(int typeId, PropLocation location = PropLocation::Bag) {
        const int code = typeId % 10 * 100'000 + typeId % 1000 / 10 * 100;
        bag().giveEquip(veteran(), typeId, {.intensifyCode = code, .starCode = code});
        owned().equips.back().location = location;
        return owned().equips.back().uid;
    }

    std::uint64_t giveStack(E_PROPS_TYPE kind, int typeId, int count) {
        bag().give(veteran(), {kind, typeId, count});
        return kind == kPropsItem ? owned().items.back().uid : owned().sundries.back().uid;
    }

    void play() {
        ASSERT_TRUE(enterTown(veteran()));
        for (int event = LogicProp::kItemsChanged; event <= LogicProp::kEquipTakenOff; ++event) {
            m_listening.add(&props(), event, [this, event] { events.push_back(event); });
        }
    }

    // Lets the messages in flight arrive, both ways.
    void exchange() { step(5); }

    void forget() {
        events.clear();
        forgetToastsAndSounds();
    }

    void push(const _SMNET& message) {
        forget();
        veteran().send(message);
        exchange();
    }

    std::vector<int> events;

private:
    Subscriptions m_listening;
};
