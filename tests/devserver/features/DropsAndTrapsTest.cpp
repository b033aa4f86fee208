/*
 * Runs fights on a battle screen built from small replaced tables and checks who may pick up what
 * a boss leaves and what traps cost. A test first calls join, which opens the screen, moves the
 * client there and keeps the instance for killBoss. The drops that killBoss returns are then
 * handed to pickUp, which asks for one of them by its kind. The trap test needs only join, since
 * the traps are announced on arrival.
 */
#include "devserver/features/Bag.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "tests/support/ServerTest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace devserver;

class DropsAndTrapsTest : public ServerTest {
protected:
    static constexpr int kScreen = 99'901;
    static constexpr int kBoss = 1;
    static constexpr int kWhetstone = 2;

    void SetUp() override {
        replaceTable("cfg_scrn", "10011,1,0,1,60,30,2240,190,0,0\n"
                                 "99901,11,0,2,60,30,1880,190,0,0\n");
        replaceTable("enemy", "1,Boss,12,3,0,100,0,0,1,0,0,0,0,0\n");
        // Two rows name kScreen and the third names 10011. The trap test expects exactly two
        // entries, so the row of the other screen must stay out.
        replaceTable("cfg_refresh_list", "1,99901,2,1,600,120,0,0,0,0\n"
                                         "2,99901,2,2,900,120,0,0,0,0\n"
                                         "3,10011,1,1,900,120,0,0,0,0\n");
    }

    // Reports the map where the role stands as loaded before it sends the role on, then reports
    // the battle screen too. Each sync makes sure that the server has handled the report before
    // the next step relies on it.
    void join(ScriptedClient& client) {
        client.send(MSG_LOAD_MAP_FINISH{.mapId = client.role().position.mapId});
        client.sync();
        m_instance = server().feature<Maps>().open(kScreen);
        server().feature<Maps>().send(client.role(), *m_instance);
        client.send(MSG_LOAD_MAP_FINISH{.mapId = kScreen});
        client.sync();
    }

    std::vector<ObjectEnter> killBoss(ScriptedClient& client) {
        Referee& referee = server().feature<Referee>();
        const MonsterSpawn spawn{.enemyId = kBoss, .x = 500, .y = 100};
        const std::uint64_t id = referee.spawnMonsters(*m_instance, {&spawn, 1}).at(0);
        client.sync();
        client.clearInbox();
        // The Boss has 100 health in the enemy table, so this one blow kills it. The inbox was
        // emptied after the spawn, so the next MSG_OBJECT_ENTER is the one with the drops, and its
        // entries name the dead monster as their source.
        referee.hurt(*m_instance, *m_instance->state<Fight>().find(id), 100);
        const auto message = client.await<MSG_OBJECT_ENTER>();
        EXPECT_EQ(message.mapId, kScreen);
        EXPECT_EQ(message.entries().front().sourceId, id);
        return {message.entries().begin(), message.entries().end()};
    }

    // Takes the first drop of the kind, so the list must hold one. A drop that has already been
    // taken stays in the list, which lets a test ask for it twice.
    static int pickUp(ScriptedClient& client, const std::vector<ObjectEnter>& drops, MAP_OBJECT_TYPE_ENUM kind) {
        const auto drop = std::ranges::find_if(drops, [kind](const ObjectEnter& each) { return each.kind == kind; });
        return client.ask<MSG_PICKUP_DROP_R>(MSG_PICKUP_DROP{.objectId = drop->motion.objectId}).result;
    }

private:
    // Null until join has run; killBoss dereferences it.
    MapInstance* m_instance = nullptr;
};

TEST_F(DropsAndTrapsTest, ADropIsGivenOnceToItsOwnerIfHisBagHasRoom) {
    auto stranger = ScriptedClient::newPlayer(server(), "Stranger");
    auto client = ScriptedClient::newPlayer(server(), "Looter");
    Role& role = client.role();
    join(client);
    const std::vector<ObjectEnter> drops = killBoss(client);
    const std::int64_t gold = role.get(kAttrGold);
    const int whetstones = Bag::count(role, kPropsSundry, kWhetstone);

    // The stranger asks while the gold is still lying there, so his refusal can't come from its
    // being gone. The owner's second request then finds it spent.
    EXPECT_NE(pickUp(stranger, drops, kObjectGoldDrop), kResultOk);
    EXPECT_EQ(pickUp(client, drops, kObjectGoldDrop), kResultOk);
    EXPECT_NE(pickUp(client, drops, kObjectGoldDrop), kResultOk);
    // The typeId of a gold drop is the amount of gold, and gold has to be the first entry for this
    // sum to hold.
    EXPECT_EQ(role.get(kAttrGold), gold + drops.front().typeId);

    EXPECT_EQ(pickUp(client, drops, kObjectSundryDrop), kResultOk);
    EXPECT_EQ(Bag::count(role, kPropsSundry, kWhetstone), whetstones + 2);
    // Done last, because a bag of size 0 has no room whatever it holds.
    role.set(kAttrEquipBagSize, 0);
    EXPECT_NE(pickUp(client, drops, kObjectEquipDrop), kResultOk);
}

TEST_F(DropsAndTrapsTest, SpikesAreSpentByTheirFirstVictimAndABurnerIsNot) {
    auto client = ScriptedClient::playing(server(), veteran());
    join(client);
    const auto laid = client.await<MSG_TRAP_GENERATED_IN_SCENE>();
    ASSERT_EQ(laid.entries().size(), 2u);
    const MSG_TRAP_TRIGGER spikes{.objectId = laid.entries()[0].objectId};
    const MSG_TRAP_TRIGGER burner{.objectId = laid.entries()[1].objectId};
    // Round figures make the losses exact: the spikes take 100 of 1000 health, then the burner
    // takes 72 of the remaining 900 and 5 of 100 mana.
    veteran().set({{kAttrHp, 1000}, {kAttrMp, 100}});

    EXPECT_EQ(client.ask<MSG_TRAP_TRIGGER_R>(spikes).disappears, 1);
    // Spent spikes give no answer at all, rather than a refusal, and the health below shows that
    // they hurt only once.
    client.send(spikes);
    EXPECT_THAT(client.takeAll<MSG_TRAP_TRIGGER_R>(), testing::IsEmpty());
    EXPECT_EQ(veteran().get(kAttrHp), 900);

    EXPECT_EQ(client.ask<MSG_TRAP_TRIGGER_R>(burner).disappears, 0);
    EXPECT_EQ(veteran().get(kAttrHp), 828);
    EXPECT_EQ(veteran().get(kAttrMp), 95);
}

} // namespace
