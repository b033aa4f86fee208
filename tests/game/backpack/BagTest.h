// The fixture of the bag's windows: the veteran (career 1, level 50) in superb equipment, and short ways to its props.
#pragma once

#include "devserver/features/Bag.h"
#include "game/backpack/Backpack.h"
#include "game/backpack/PropOperateView.h"
#include "tests/support/GameTest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class BagTest : public GameTest {
protected:
    // Of the sample catalogue.
    enum TypeId {
        kWornHammer = 11000503,
        kLegendaryHammer = 11000504,
        kWeakHammer = 11000402,
        kSword = 12000403,
        kLegendaryHelm = 20000504,
        kPlainHelm = 20000301,
        kPlainRing = 60000101,
        kPotion = 1, // sells for 20
        kElixir = 3,
        kPurse = 11, // holds 1000 gold, and cannot be sold
        kArmouryChest = 41,
        kRoyalChest = 42,
        kOre = 1, // sells for 5
        kToken = 101,
        kHorn = 103,
        kBone = 201,
        kRuby = 1001,
    };

    devserver::Bag& bag() { return server().feature<devserver::Bag>(); }
    devserver::Belongings& owned() { return devserver::Bag::of(veteran()); }

    // Before the login: the bag holds these and nothing else.
    void pack(const std::vector<PropStack>& props) {
        std::erase_if(owned().equips, [](const EquipSaveInfo& piece) { return piece.location != PropLocation::Worn; });
        owned().items.clear();
        owned().sundries.clear();
        for (const PropStack& prop : props) {
            ASSERT_TRUE(bag().give(veteran(), prop));
        }
    }

    // The server's record. The veteran has to own one.
    template <class Record>
    static Record& ofType(std::vector<Record>& records, int typeId) {
        const auto found = std::ranges::find_if(records, [&](const Record& each) { return each.typeId == typeId; });
        return records.at(static_cast<std::size_t>(found - records.begin()));
    }
    EquipSaveInfo& piece(int typeId) { return ofType(owned().equips, typeId); }

    // The requests that have reached the server, once all that are on their way have been answered.
    template <class Msg>
    std::vector<Msg> requests() {
        stepSeconds(0.2f);
        return server().log().received<Msg>();
    }

    void openDialog(E_PROPS_TYPE kind, int typeId) {
        const std::uint64_t uid = kind == kPropsEquip  ? piece(typeId).uid
                                  : kind == kPropsItem ? ofType(owned().items, typeId).uid
                                                       : ofType(owned().sundries, typeId).uid;
        PropOperateView::show(kind, uid);
        step(2);
    }

    void chooseTab(Backpack::XmlId tab) {
        tap(Backpack::kCurrentTab);
        tap(tab);
    }

    void waitUntilClosed(ModuleID id) {
        waitUntil([&] { return !isOpen(id); });
        settle();
    }
};
