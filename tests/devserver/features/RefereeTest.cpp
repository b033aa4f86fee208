/*
 * Plays fights on one battle screen and checks how the server judges the blows, casts and buffs
 * that clients report. The fixture joins a first hero with fixed attributes, and its client sends
 * the reports, also those for monsters. The server works out the result, which the tests read from
 * the fight's state or from the messages sent to the heroes. Reports are handled only when the
 * server runs, so sync or pass must come between a report and its check.
 */
#include "devserver/features/Referee.h"

#include "devserver/features/Maps.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/ServerTest.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace devserver;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kField = 21;
constexpr int kBrute = 1;
constexpr int kBarrel = 2;
constexpr int kShade = 3; // of no level of its own
// Must equal the health in Brute's row of the enemy table.
constexpr int kBruteHp = 1000;

constexpr int kStrike = 1011; // 100 percent, free
// Costs 10 mana, as the mana test relies on.
constexpr int kUpswing = 1041;
constexpr int kOtherCareersSkill = 2011;
constexpr int kGoblinStrike = 111111;

constexpr int kWard = 102;  // takes off two fifths for 8 s
constexpr int kBleed = 105; // a hundredth a second for each stack
constexpr int kCurse = 111; // given by a blow; takes a fifth off the attack

class RefereeTest : public ServerTest {
protected:
    RefereeTest() {
        replaceTable("cfg_scrn", "11,0,0,1,0,0,900,200,0,0\n21,0,0,2,0,0,900,200,0,0\n");
        replaceTable("enemy", "1,Brute,1,1,0,1000,0,0,100,0,0,0,0,0\n2,Barrel,1,10,0,1,0,0,0,0,0,0,0,0\n"
                              "3,Shade,0,1,0,500,0,0,100,0,0,0,0,0\n");
        // The field is opened by this first join, so the tables have to be in place before it.
        // That is why m_player is an optional, filled here rather than at its declaration.
        m_player.emplace(join("Fighter"));
    }

    Referee& referee() { return server().feature<Referee>(); }
    Role& hero() { return m_player->role(); }

    ScriptedClient join(std::string_view name) {
        auto client = ScriptedClient::newPlayer(server(), name);
        // No defence and no dodge, so that a blow's damage depends on the attack and the roll
        // alone.
        client.role().set({{kAttrAttack, 100}, {kAttrDefence, 0}, {kAttrDodge, 0}});
        // The first to join opens the field and later heroes enter the same one.
        m_field = m_field ? m_field : server().feature<Maps>().open(kField);
        server().feature<Maps>().send(client.role(), *m_field);
        // Clears before the arrival is reported, so whatever the server shows to a hero who
        // arrives is still in the inbox for the test.
        client.clearInbox();
        client.send(MSG_LOAD_MAP_FINISH{.mapId = kField});
        client.sync();
        return client;
    }

    std::uint64_t spawn(int enemyId) { return referee().spawnMonsters(*m_field, std::array{MonsterSpawn{enemyId}})[0]; }
    // Reads the server's own figure, for heroes, monsters and dummies alike. The id must still be
    // in the fight.
    int hpOf(std::uint64_t id) { return m_field->state<Fight>().find(id)->attributes().hp; }
    // Returns -1 if the message doesn't have the attribute. The comparison is made on plain
    // integers because the ids asked for include both monster and common attributes.
    static std::int64_t valueOf(const MSG_MONSTER_ATTR_CHANGED& message, int attribute) {
        const auto entries = message.entries();
        const auto found =
            std::ranges::find(entries, attribute, [](const auto& entry) { return static_cast<int>(entry.type.get()); });
        return found == entries.end() ? -1 : found->value.get();
    }

    // With the table's first roll, so that 100 attack does 101.
    void sendHit(std::uint64_t attacker, int skillId, std::uint64_t target) {
        // The report always comes from the first hero's client, whoever the attacker is. Tests use
        // this to report blows by monsters, and by a hero whom this client doesn't control.
        MSG_HIT_BY_SKILL report{.attacker = {.objectId = attacker}, .skillId = skillId, .castSerial = target};
        report.add({.objectId = target});
        m_player->send(report);
    }

    // Returns 0 both for a blow that was refused and for one that did no harm; tests tell these
    // apart by whether the others were shown the blow.
    int damageOf(std::uint64_t attacker, int skillId, std::uint64_t target) {
        const int before = hpOf(target);
        sendHit(attacker, skillId, target);
        m_player->sync();
        return before - hpOf(target);
    }

    void sendBuff(std::uint64_t target, int buffId) {
        m_player->send(MSG_BUFFER_BROADCAST{.target = {.objectId = target}, .buffId = buffId});
    }

    // Syncs first, so that reports already sent are judged at the old time. The step after the
    // advance then applies what the time has brought. With 0 s it just gets the reports handled.
    void pass(std::chrono::milliseconds time) {
        m_player->sync();
        server().clock().advance(time);
        server().step();
    }

    MapInstance* m_field = nullptr;
    std::optional<ScriptedClient> m_player;
};

TEST_F(RefereeTest, RollsBlowsUntilTheLastFoeDies) {
    std::vector<std::string> heard;
    const auto died = referee().monsterDied.connect(
        [&](MapInstance&, const Fighter&, Role* killer) { heard.push_back("killed by " + killer->name); });
    const auto cleared = referee().foesDefeated.connect([&](MapInstance&) { heard.emplace_back("cleared"); });
    const std::uint64_t brute = spawn(kBrute);
    spawn(kBarrel);
    // Every client rolls the blows on and by a monster from the figures that it has here.
    const auto figures = m_player->takeAll<MSG_MONSTER_ATTR_CHANGED>();
    ASSERT_THAT(figures, SizeIs(2));
    EXPECT_EQ(valueOf(figures[0], kMonsterLevel), 1);
    EXPECT_EQ(valueOf(figures[0], kAttrMaxHp), kBruteHp);
    EXPECT_EQ(valueOf(figures[0], kOpponentAttack), 100);

    EXPECT_EQ(damageOf(hero().id(), kStrike, brute), 101);
    EXPECT_EQ(valueOf(m_player->await<MSG_MONSTER_ATTR_CHANGED>(), kAttrHp), kBruteHp - 101);
    // After the first blow 899 health is left. Eight more leave 91 and the ninth kills, so the
    // last three fall on a dead monster and must not report a second death.
    for (int blow = 0; blow < 12; ++blow) {
        sendHit(hero().id(), kStrike, brute);
    }
    EXPECT_THAT(m_player->takeAll<MSG_MONSTER_DIED>(), SizeIs(1));
    // The barrel is still standing, so it doesn't count as a foe to be defeated.
    EXPECT_THAT(heard, ElementsAre("killed by Fighter", "cleared"));
    // The client that reports a blow doesn't get it back.
    EXPECT_THAT(m_player->takeAll<MSG_HIT_BY_SKILL>(), IsEmpty());
}

// Every window rolls its blows from the figures sent here, so such a monster has one level for all: the lowest of the
// heroes who are there.
TEST_F(RefereeTest, AMonsterWithoutALevelTakesTheLowestOfTheHeroesThere) {
    hero().set(kAttrLevel, 30);
    ScriptedClient rookie = join("Rookie");
    // Set after the join but before the spawn, which is when the level is worked out.
    rookie.role().set(kAttrLevel, 4);
    const auto levelOfNext = [&] {
        spawn(kShade);
        // The newest message belongs to the monster just spawned; older ones may come before it.
        return valueOf(m_player->takeAll<MSG_MONSTER_ATTR_CHANGED>().back(), kMonsterLevel);
    };
    EXPECT_EQ(levelOfNext(), 4);
    // Her role is still on the field without a connection, but it no longer counts, so the level
    // goes from 4 to 30.
    rookie.loseLine();
    EXPECT_EQ(levelOfNext(), 30) << "she is away";
}

TEST_F(RefereeTest, ShowsALatecomerTheFightAndRefusesWhatAClientCannotDo) {
    const std::uint64_t brute = spawn(kBrute);
    // Struck before the friend arrives, so she must be shown 899 health and not the full 1000.
    damageOf(hero().id(), kStrike, brute);
    ScriptedClient friendly = join("Friend");
    EXPECT_THAT(friendly.takeAll<MSG_MONSTER_GENERATED_IN_SCENE>(), SizeIs(1));
    EXPECT_EQ(valueOf(friendly.await<MSG_MONSTER_ATTR_CHANGED>(), kAttrHp), kBruteHp - 101);

    // The first hero's client reports a blow in the friend's name, then a skill of another career.
    // Both are dropped, and the friend isn't shown them either.
    EXPECT_EQ(damageOf(friendly.role().id(), kStrike, brute), 0);
    EXPECT_EQ(damageOf(hero().id(), kOtherCareersSkill, brute), 0);
    EXPECT_THAT(friendly.takeAll<MSG_HIT_BY_SKILL>(), IsEmpty());
    EXPECT_EQ(damageOf(hero().id(), kStrike, friendly.role().id()), 0);
    EXPECT_EQ(damageOf(brute, kGoblinStrike, friendly.role().id()), 101);
    // Both the blow on a fellow hero, which did no damage, and the brute's blow were passed on.
    // Harmless blows are shown, refused ones are not.
    EXPECT_THAT(friendly.takeAll<MSG_HIT_BY_SKILL>(), SizeIs(2));

    // The monster can still be looked up after the end, but blows no longer count.
    Referee::endFight(*m_field);
    EXPECT_EQ(damageOf(hero().id(), kStrike, brute), 0);
}

TEST_F(RefereeTest, AHeroWhoseLineIsLostTakesNoBlowsUntilSheIsBack) {
    const std::uint64_t brute = spawn(kBrute);
    ScriptedClient away = join("Away");
    const std::uint64_t awayId = away.role().id();
    away.loseLine();
    // The hero is still found in the fight while she is away, but the blow is dropped.
    EXPECT_EQ(damageOf(brute, kGoblinStrike, awayId), 0) << "a report from before the others saw her go";

    auto back = ScriptedClient::reentering(server(), away.role());
    EXPECT_EQ(damageOf(brute, kGoblinStrike, awayId), 101);
}

TEST_F(RefereeTest, AHeroMayBeSentAwayAsItDies) {
    // The handler takes the hero off the field while the server is still dealing with the blow
    // that killed it, so the referee can't count on the fighter being there afterwards.
    const auto died =
        referee().heroDied.connect([&](MapInstance&, Role& role) { server().feature<Maps>().sendToTown(role); });
    hero().set(kAttrHp, 50);
    // Uses sendHit because damageOf would look the hero up after it has left the fight.
    sendHit(spawn(kBrute), kGoblinStrike, hero().id());
    m_player->sync();
    EXPECT_EQ(Referee::fighterOf(hero()), nullptr);
}

TEST_F(RefereeTest, ADummyHasItsOwnIdAndDeath) {
    DummyInfo info = server().feature<Referee>().dummyOf(veteran());
    // Replaces all the attributes, so those not named here get their defaults. The two blows of
    // 101 then leave 49 of 150 and kill.
    info.attributes = {.hp = 150, .maxHp = 150};
    const std::uint64_t dummy = referee().spawnDummy(*m_field, info);
    EXPECT_THAT(m_player->await<MSG_DUMMY_GENERATE_IN_SCENE>().entries()[0].skills, SizeIs(4));

    damageOf(hero().id(), kStrike, dummy);
    EXPECT_EQ(m_player->await<MSG_DUMMY_ATTRIBUTE_CHANGE>().entries()[0].value, 49);
    damageOf(hero().id(), kStrike, dummy);
    EXPECT_THAT(m_player->await<MSG_DUMMY_DIED>().entries(), ElementsAre(dummy));
}

TEST_F(RefereeTest, CastsCostManaThatComesBack) {
    m_player->send(MSG_USE_SKILL{.caster = {.objectId = hero().id()}, .skillId = kUpswing});
    // No time passes, so the cost shows before any mana has come back.
    pass(0s);
    EXPECT_EQ(hero().get(kAttrMp), hero().get(kAttrMaxMp) - 10);
    pass(10s);
    EXPECT_EQ(hero().get(kAttrMp), hero().get(kAttrMaxMp));
}

TEST_F(RefereeTest, ABuffLastsThroughAPause) {
    const std::uint64_t brute = spawn(kBrute);
    sendBuff(hero().id(), kWard);
    m_player->send(MSG_FIGHT_STATE_OPERATION{.operation = FightOperation::Pause});
    // The ward lasts 8 s, but the minute of the pause doesn't use any of it up.
    pass(60s);
    m_player->send(MSG_FIGHT_STATE_OPERATION{.operation = FightOperation::Resume});
    // Three fifths of 101 are 60.6, of which 60 are dealt. Nine seconds later the ward has run out
    // and the full 101 are back.
    EXPECT_EQ(damageOf(brute, kGoblinStrike, hero().id()), 60);
    pass(9s);
    EXPECT_EQ(damageOf(brute, kGoblinStrike, hero().id()), 101);
}

TEST_F(RefereeTest, ATimedBuffWorksOncePerIntervalForAllItsStacks) {
    const std::uint64_t brute = spawn(kBrute);
    const MSG_BUFFER_CD_PASSED worked{.owner = {.objectId = brute}, .buffId = kBleed};
    sendBuff(brute, kBleed);
    sendBuff(brute, kBleed);
    pass(0s);
    // Each stack takes a hundredth of 1000. The first buff works at once with one stack for 10,
    // the second with two for 20.
    EXPECT_EQ(hpOf(brute), kBruteHp - 10 - 20);
    pass(1s);
    // The client reports that the interval has passed. The second report falls within the same
    // interval and is ignored, so both stacks together take 20 once, not twice.
    m_player->send(worked);
    m_player->send(worked);
    pass(0s);
    EXPECT_EQ(hpOf(brute), kBruteHp - 10 - 20 - 20);
}

TEST_F(RefereeTest, ABlowDoesNotFeelTheBuffThatItGives) {
    const std::uint64_t brute = spawn(kBrute);
    // The curse is reported ahead of the blow that gives it, yet that blow keeps its full
    // strength. The next one loses a fifth: 101 becomes 80.8, and 80 are dealt.
    sendBuff(hero().id(), kCurse);
    EXPECT_EQ(damageOf(hero().id(), kStrike, brute), 101);
    EXPECT_EQ(damageOf(hero().id(), kStrike, brute), 80);
}

} // namespace
