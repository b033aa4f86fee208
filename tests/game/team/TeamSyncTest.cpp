// Two heroes in one team stage: each window must tell the same story of where the heroes stand and what each blow did.
#include "app/ui/custom/BossProgress.h"
#include "battle/BattleUpdater.h"
#include "data/TableSet.h"
#include "data/records/HeroRecords.h"
#include "data/records/MonsterRecords.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Skills.h"
#include "devserver/features/Teams.h"
#include "engine/action/ActionManager.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/DialogCommon.h"
#include "game/team/MyTeam.h"
#include "landbattle/LandBattle.h"
#include "landbattle/buffer/BufferEffect.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "net/messages/TeamMessages.h"
#include "scene/BattleScene.h"
#include "tests/support/FramePixels.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/StageTest.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace testing;
using engine::Point;

namespace {

constexpr int kWarren = 20201;
constexpr int kWarrenScreen = 202011;
constexpr int kUpswing = 1041; // of the first career, which both heroes have
constexpr int kCharge = 1051;  // a rush
constexpr int kGoblin = 2001;
constexpr int kBoss = 2002;
// What the captain's War Cry and Second Wind give his side: a red glow, and green sparkles.
constexpr int kRally = 101;
constexpr int kRegrowth = 103;
// Where the heroes of both windows must agree, in points.
constexpr float kSamePlace = 40;

class TeamSyncTest : public StageTest {
protected:
    static LogicTeam& team() { return *LogicTeam::getSingleton(); }
    devserver::Referee& referee() { return server().feature<devserver::Referee>(); }

    // The hero joins the scripted player's team, and takes over the lead when `heroLeads`.
    void teamUp(ScriptedClient& other, bool heroLeads) { teamUp(other, heroLeads, veteran()); }
    void teamUp(ScriptedClient& other, bool heroLeads, devserver::Role& heroRole) {
        standAtPortal(heroRole);
        const auto created = other.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Owls"});
        team().onApplyJoinTeam({.teamId = created.teamId});
        waitUntil([] { return team().haveTeam(); });
        if (heroLeads) {
            server().feature<devserver::Teams>().promote(heroRole);
            step(3);
        }
        other.sync();
        other.clearInbox();
    }

    // The captain leads the team in, and the scripted player's map loads before the hero's.
    void enterWarren(ScriptedClient& other, bool heroLeads) {
        if (heroLeads) {
            open(MODULE_MY_TEAM);
            tap(MyTeam::kStart);
        } else {
            ASSERT_EQ(other.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
        }
        followToMap(other);
        waitForFight();
    }

    // The hero leads the scripted teammate in and clears the first wave; she then stands 300 short of the portal
    // that opens. Where the portal stands.
    Point clearTheWaveAndWalkToThePortal(ScriptedClient& mate) {
        teamUp(mate, true);
        enterWarren(mate, true);
        killWave();
        stepSeconds(2);
        EXPECT_FALSE(entities().portals.empty());
        if (entities().portals.empty())
            return {};
        const Point portal = entities().portals.getEntityByIndex(0)->getPosition();
        hero().setPosition(portal - Point(300, 0));
        stepSeconds(1);
        return portal;
    }

    // A scripted teammate in the warren, into which the hero led him when `heroLeads`, else he led her.
    ScriptedClient teammateInTheWarren(bool heroLeads) {
        auto mate = ScriptedClient::newPlayer(server(), "Brina");
        teamUp(mate, heroLeads);
        enterWarren(mate, heroLeads);
        return mate;
    }

    // A scripted captain who has led the hero into the warren, half a second in.
    ScriptedClient captainWhoLedHerIn() {
        auto captain = teammateInTheWarren(false);
        stepSeconds(0.5f);
        return captain;
    }

    // The same, whose monsters are then sent away.
    ScriptedClient captainInAnEmptyWarren() {
        auto captain = teammateInTheWarren(false);
        referee().dismissMonsters(battlefield());
        return captain;
    }

    // The scripted player's client tells him standing there, and this window shows him standing within that of it.
    bool toldToStandAt(ScriptedClient& client, Point place, float within) {
        const devserver::Role& role = client.role();
        client.send(legOf(role, place));
        client.sync();
        return waitUntil(
            [&] {
                const LandPlayer* figure = figureOf(role);
                return figure && gapTo(role) < within && figure->isInState(EntityStateType::Idle);
            },
            8);
    }

    // A scripted teammate whom the hero leads into the warren, whose monsters are then sent away.
    ScriptedClient mateInAnEmptyWarren() {
        auto mate = teammateInTheWarren(true);
        referee().dismissMonsters(battlefield());
        return mate;
    }

    static void followToMap(ScriptedClient& client) {
        client.send(MSG_LOAD_MAP_FINISH{.mapId = client.await<MSG_LOAD_MAP>().position.mapId});
        client.sync();
    }

    // What the scripted player's client reports of its hero: a leg from that place, that way, or a stop there.
    static MSG_OBJECT_MOVE legOf(const devserver::Role& role, Point place, Point direction = {}) {
        const ObjectVelocityPostion leg{.objectId = role.id(),
                                        .velocityX = direction.x,
                                        .velocityY = direction.y,
                                        .x = static_cast<std::int16_t>(place.x),
                                        .y = static_cast<std::int16_t>(place.y)};
        return MSG_OBJECT_MOVE{}.assign(std::array{leg});
    }

    // A report that one client sent, and on which frame: to be sent again later by another.
    struct Told {
        int frame;
        std::variant<MSG_OBJECT_MOVE, MSG_USE_SKILL, MSG_HIT_BY_SKILL> message;
    };

    // What the scripted player's client was told of one figure since it last looked, in the order told: each move
    // and each cast.
    static std::vector<std::variant<ObjectVelocityPostion, MSG_USE_SKILL>> takeToldOf(ScriptedClient& client,
                                                                                      std::uint64_t objectId) {
        client.sync();
        const std::vector<MessageId> order = client.inbox();
        const auto moves = client.takeAll<MSG_OBJECT_MOVE>();
        const auto casts = client.takeAll<MSG_USE_SKILL>();
        client.clearInbox();
        std::vector<std::variant<ObjectVelocityPostion, MSG_USE_SKILL>> told;
        std::size_t move = 0;
        std::size_t cast = 0;
        for (const MessageId kind : order) {
            if (kind == MSG_OBJECT_MOVE::kId && move < moves.size()) {
                for (const ObjectVelocityPostion& record : moves[move++].entries()) {
                    if (record.objectId == objectId) {
                        told.emplace_back(record);
                    }
                }
            } else if (kind == MSG_USE_SKILL::kId && cast < casts.size()) {
                if (casts[cast].caster.objectId == objectId) {
                    told.emplace_back(casts[cast]);
                }
                ++cast;
            }
        }
        return told;
    }

    // What the scripted player's client was told since it last looked, as told on `frame`, in the order told: each move
    // of one figure, and every cast and every blow.
    static void takeToldOnFrame(ScriptedClient& client, int frame, std::uint64_t objectId, std::vector<Told>& told) {
        takeToldOnFrame(client, frame, std::array{objectId}, told);
    }
    // The same, with the moves of each of those figures.
    template <std::size_t N>
    static void takeToldOnFrame(ScriptedClient& client, int frame, const std::array<std::uint64_t, N>& objectIds,
                                std::vector<Told>& told) {
        client.sync();
        const std::vector<MessageId> order = client.inbox();
        auto moves = client.takeAll<MSG_OBJECT_MOVE>();
        auto casts = client.takeAll<MSG_USE_SKILL>();
        auto hits = client.takeAll<MSG_HIT_BY_SKILL>();
        client.clearInbox();
        std::size_t move = 0;
        std::size_t cast = 0;
        std::size_t hit = 0;
        for (const MessageId kind : order) {
            if (kind == MSG_OBJECT_MOVE::kId && move < moves.size()) {
                for (const ObjectVelocityPostion& record : moves[move++].entries()) {
                    if (std::ranges::find(objectIds, std::uint64_t{record.objectId}) != objectIds.end()) {
                        told.push_back({frame, MSG_OBJECT_MOVE{}.assign(std::array{record})});
                    }
                }
            } else if (kind == MSG_USE_SKILL::kId && cast < casts.size()) {
                told.push_back({frame, casts[cast++]});
            } else if (kind == MSG_HIT_BY_SKILL::kId && hit < hits.size()) {
                told.push_back({frame, hits[hit++]});
            }
        }
    }

    // A report that the scripted player's client sends again, as it was told.
    static void sendAgain(ScriptedClient& client, const Told& each) {
        std::visit([&](const auto& message) { client.send(message); }, each.message);
        client.sync();
    }

    // This window's hero and a scripted teammate at level 50, knowing every skill, in a team in the warren, with no
    // monster there and the monsters' minds at rest.
    ScriptedClient teamUpAtFifty(devserver::Role& her, devserver::Role& his) {
        for (devserver::Role* role : {&her, &his}) {
            role->set(kAttrLevel, 50);
            server().feature<devserver::Skills>().teachAll(*role);
        }
        auto mate = ScriptedClient::playing(server(), his);
        teamUp(mate, true, her);
        enterWarren(mate, true);
        referee().dismissMonsters(battlefield());
        LogicBattleAI::getSingleton()->aiPaused = true;
        return mate;
    }

    // This window's hero leads a new teammate into the warren, where the monsters' minds rest and one of `enemyId`
    // stands alone in the middle of the heroes' lane: its id, once this window has it.
    std::uint64_t aloneInTheWarrenWith(ScriptedClient& mate, int enemyId) {
        teamUp(mate, true);
        enterWarren(mate, true);
        referee().dismissMonsters(battlefield());
        LogicBattleAI::getSingleton()->aiPaused = true;
        const engine::Rect& lane = LogicMask::getSingleton()->getLaneRect();
        const devserver::MonsterSpawn spawns[] = {
            {enemyId, static_cast<int>(lane.midX()), static_cast<int>(lane.midY())}};
        const std::uint64_t id = referee().spawnMonsters(battlefield(), spawns).at(0);
        EXPECT_TRUE(waitUntil([&] { return entities().getMonster(id) != nullptr; }));
        return id;
    }

    // Her hero stands at `start` facing right, and the teammate's figure out of her way at `aside`; true once she does.
    bool standHerAt(ScriptedClient& mate, Point start, Point aside) {
        hero().setPosition(start);
        mate.send(legOf(mate.role(), aside, {0.f, 0}));
        const bool standing = waitUntil([&] {
            if (hero().isInFixState(EntityStateType::Idle)) {
                hero().setPosition(start);
                hero().setDir(false);
            }
            return (hero().getPosition() - start).length() < 1 && hero().isInFixState(EntityStateType::Idle);
        });
        stepSeconds(0.5f);
        mate.clearInbox();
        return standing;
    }

    // Her own window over `frames` frames, while `play` presses her keys before each and `look` looks after it, and
    // what her client told of her on each: each move and each cast, as the teammate's client would tell them of him.
    std::vector<Told> playHerAsHim(ScriptedClient& mate, int frames,
                                   const std::function<void(KeyboardHero&, int)>& play,
                                   const std::function<void()>& look) {
        const devserver::Role& his = mate.role();
        std::vector<Told> told;
        KeyboardHero keys;
        for (int frame = 0; frame < frames; ++frame) {
            play(keys, frame);
            step();
            look();
            for (auto& each : takeToldOf(mate, hero().getObjectId())) {
                if (const auto* record = std::get_if<ObjectVelocityPostion>(&each)) {
                    told.push_back(
                        {frame, legOf(his, Point(record->x, record->y), {record->velocityX, record->velocityY})});
                } else {
                    MSG_USE_SKILL replayed = std::get<MSG_USE_SKILL>(each);
                    replayed.caster = {.kind = kObjectPlayer, .objectId = his.id()};
                    told.push_back({frame, replayed});
                }
            }
        }
        return told;
    }

    // Her line slowed by `delay` milliseconds each way (none for 0), and her window's time checks, every 30 seconds,
    // once it has been slow for a while: it goes by the least of the last few. The lateness that it then takes.
    float slowHerLine(const devserver::Role& her, int delay) {
        if (delay != 0) {
            server().router().slowLine(her.id(), std::chrono::milliseconds(delay));
        }
        for (int check = 0; check < 3; ++check) {
            LogicLogin::getSingleton()->requestTimeSync();
            stepSeconds(1);
        }
        return LogicLogin::getSingleton()->getLineDelay().oneWaySeconds();
    }

    // Her hero out of the way at `aside`, and the teammate's figure told to stand at `start`; true once it stands
    // there.
    bool standHimAt(ScriptedClient& mate, Point start, Point aside) {
        LandPlayer& figure = *figureOf(mate.role());
        hero().setPosition(aside);
        mate.send(legOf(mate.role(), start, {0.f, 0}));
        const bool standing = waitUntil(
            [&] { return (figure.getPosition() - start).length() < 10 && figure.isInFixState(EntityStateType::Idle); });
        figure.setPosition(start);
        stepSeconds(0.5f);
        return standing;
    }

    // The scripted client tells it all again two frames after it was first told, as in live play: the frame that a
    // message waits to go out, which a replay's first frame makes up, and a frame at most for the relay and for this
    // window's next frame. `look` looks after each frame.
    void tellAgainLater(ScriptedClient& mate, const std::vector<Told>& told, int frames,
                        const std::function<void(int)>& look) {
        constexpr int kDelay = 2;
        auto next = told.begin();
        for (int frame = 0; frame < frames; ++frame) {
            for (; next != told.end() && next->frame + kDelay == frame; ++next) {
                std::visit([&](const auto& message) { mate.send(message); }, next->message);
            }
            mate.sync();
            step();
            look(frame);
        }
    }

    // In the window that drives a monster, before it rushes: this window's hero aside at `aside`, the teammate at
    // `stand` as his client tells, the monster at `start` facing right; true once all three stand there.
    bool standForTheRush(ScriptedClient& mate, LandEntity& monster, Point start, Point stand, Point aside) {
        hero().setPosition(aside);
        mate.send(legOf(mate.role(), stand, {0.f, 0}));
        monster.setPosition(start);
        monster.setDir(true);
        const bool standing = waitUntil(
            [&] {
                return gapTo(mate.role()) < 2 && figureOf(mate.role())->isInFixState(EntityStateType::Idle) &&
                       monster.isInFixState(EntityStateType::Idle);
            },
            8);
        mate.sync();
        mate.clearInbox();
        return standing;
    }

    // In the window that replays a monster, before it rushes: it is told standing at `start`, facing left, and this
    // window's hero stands at `stand` facing it; true once both stand there, her health and mana whole.
    bool standToStrike(ScriptedClient& mate, std::uint64_t monsterId, Point start, Point stand) {
        const ObjectVelocityPostion stands{.objectId = monsterId,
                                           .velocityX = -0.f,
                                           .x = static_cast<std::int16_t>(start.x),
                                           .y = static_cast<std::int16_t>(start.y)};
        mate.send(MSG_OBJECT_MOVE{}.assign(std::array{stands}));
        hero().setPosition(stand);
        hero().setDir(false);
        const bool standing = waitUntil(
            [&] {
                const LandMonster* monster = entities().getMonster(monsterId);
                return monster && (monster->getPosition() - start).length() < 2 &&
                       monster->isInFixState(EntityStateType::Idle) && hero().isInFixState(EntityStateType::Idle);
            },
            8);
        devserver::Hero::restoreHealthAndMana(veteran());
        mate.clearInbox();
        return standing;
    }

    // How far one path is from another, frame by frame from `from` (0.02 s each): the longest stretch beyond
    // kSamePlace, in seconds, and the farthest.
    struct Apart {
        float longest = 0;
        float farthest = 0;
    };
    static Apart apartAlong(const std::vector<Point>& path, const std::vector<Point>& own, std::size_t from = 0) {
        Apart apart;
        float off = 0;
        for (std::size_t frame = from; frame < std::min(path.size(), own.size()); ++frame) {
            const float gap = (path[frame] - own[frame]).length();
            apart.farthest = std::max(apart.farthest, gap);
            off = gap > kSamePlace ? off + 0.02f : 0;
            apart.longest = std::max(apart.longest, off);
        }
        return apart;
    }

    static LandPlayer* figureOf(const devserver::Role& role) { return entities().getPlayer(role.id()); }

    // From the role's figure in this window to where the server has the role.
    static float gapTo(const devserver::Role& role) {
        const LandPlayer* figure = figureOf(role);
        return figure ? (figure->getPosition() - Point(role.position.x, role.position.y)).length() : 1e9f;
    }

    // The server's enemy rows, which here differ from the client's, as another server's figures may.
    TableSet& serverTables() { return server().tables(); }
    CDatasetEnemyData& serverEnemy(int id) {
        return const_cast<CDatasetEnemyData&>(*serverTables().findRow<CDatasetEnemyData>(id));
    }

    // The blows that this window showed, and those that the server took, by cast serial and target.
    void recordBlows() {
        for (const int event : {LogicSkillMgr::kBlowLanded, LogicSkillMgr::kCriticalLanded}) {
            m_shown.add(LogicSkillMgr::getSingleton(), event, [this](const EventSkillAtk& blow) {
                m_shownBlows.push_back({blow.source->getObjectId(), blow.target->getObjectId(), blow.amount});
            });
        }
        m_taken = referee().blowLanded.connect(
            [this](auto&, const devserver::Fighter& attacker, const devserver::Fighter& target, int damage) {
                m_takenBlows.push_back({attacker.id, target.id, damage});
            });
    }

    struct Blow {
        std::uint64_t attackerId;
        std::uint64_t targetId;
        int damage;
        bool operator==(const Blow&) const = default;
    };
    std::vector<Blow> m_shownBlows;
    std::vector<Blow> m_takenBlows;

private:
    Subscriptions m_shown;
    engine::Subscription m_taken;
};

TEST_F(TeamSyncTest, ATeammateEntersTheNextScreenWhereTheServerHasHerAndStaysThere) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const devserver::Role& her = mate.role();
    const Point portal = clearTheWaveAndWalkToThePortal(mate);
    ASSERT_FALSE(HasFailure());
    // Her client reports no stop on the way to the portal: here she was last seen in it, walking on to the right.
    mate.send(legOf(her, portal + Point(15, 0), {0.1f, 0}));
    step(2);
    hero().setPosition(portal);
    ASSERT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }));
    followToMap(mate);
    waitForFight();
    ASSERT_TRUE(waitUntil([&] { return figureOf(her) && figureOf(her)->getParent(); }));
    for (int second = 0; second < 3; ++second) {
        EXPECT_LT(gapTo(her), kSamePlace) << "after " << second << " s: she stands at the entrance";
        stepSeconds(1);
    }
    screenshot("team_sync_next_screen");
}

// Both fight the last foes where the exit then comes, and stand on it: neither came to the screen through it, so it
// takes the team on at once, with no step off it and back.
TEST_F(TeamSyncTest, ATeamThatStandsWhereTheExitComesGoesThroughIt) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const devserver::Role& her = mate.role();
    teamUp(mate, true);
    enterWarren(mate, true);
    const auto exits = LogicData::getSingleton()->portals.Query(kWarrenScreen);
    ASSERT_FALSE(exits.empty());
    const Point foot = LandTransmit::placeInFight(*exits.front());
    hero().setPosition(foot + Point(-10, 20));
    mate.send(legOf(her, foot + Point(20, 20)));
    step(2);
    killWave();
    EXPECT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }, 3)) << "the exit holds them";
    EXPECT_EQ(veteran().position.mapId, kWarrenScreen + 1);
}

// The server keeps where each leg began. A teammate who comes to the screen while the others walk is told where they
// are by now, not where they set off a second ago.
TEST_F(TeamSyncTest, ATeammateWhoArrivesLateIsToldWhereTheWalkersAreNow) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    teamUp(mate, true);
    open(MODULE_MY_TEAM);
    tap(MyTeam::kStart);
    const int screen = mate.await<MSG_LOAD_MAP>().position.mapId;
    waitForFight();
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    stepSeconds(0.8f);
    mate.clearInbox();
    mate.send(MSG_LOAD_MAP_FINISH{.mapId = screen});
    mate.sync();
    step(3);

    std::map<std::uint64_t, Point> told; // the latest place that her client has of each
    for (const auto& entry : mate.takeAll<MSG_OBJECT_ENTER>()) {
        for (const ObjectEnter& record : entry.entries()) {
            told[record.motion.objectId] = Point(record.motion.x, record.motion.y);
        }
    }
    for (const auto& monsters : mate.takeAll<MSG_MONSTER_GENERATED_IN_SCENE>()) {
        for (const MonsterInfo& record : monsters.entries()) {
            told[record.objectId] = Point(record.x, record.y);
        }
    }
    for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
        for (const ObjectVelocityPostion& record : move.entries()) {
            told[record.objectId] = Point(record.x, record.y);
        }
    }
    ASSERT_TRUE(told.contains(hero().getObjectId()));
    EXPECT_LT((told[hero().getObjectId()] - hero().getPosition()).length(), kSamePlace);
    for (const LandMonster* monster : entities().monsters) {
        if (monster->getParent()) {
            ASSERT_TRUE(told.contains(monster->getObjectId()));
            EXPECT_LT((told[monster->getObjectId()] - monster->getPosition()).length(), kSamePlace);
        }
    }
    keys.releaseAll();
}

// On the next screen he walks back against the lane's end where the portal set him down: the others see him go that
// way and stand there facing it, as his window has him.
TEST_F(TeamSyncTest, AHeroWhoWalksIntoTheLanesEndOnTheNextScreenFacesItForHisTeammate) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const devserver::Role& her = mate.role();
    const Point portal = clearTheWaveAndWalkToThePortal(mate);
    ASSERT_FALSE(HasFailure());
    mate.send(legOf(her, portal));
    step(2);
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitUntil([&] { return hero().getWaitingPortal() != 0; }, 5));
    keys.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }, 10));
    followToMap(mate);
    waitForFight();
    referee().dismissMonsters(battlefield());
    stepSeconds(1);
    mate.clearInbox();

    keys.hold(SDL_SCANCODE_A, true);
    stepSeconds(2);
    std::optional<ObjectVelocityPostion> told;
    for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
        for (const ObjectVelocityPostion& record : move.entries()) {
            if (record.objectId == hero().getObjectId()) {
                told = record;
            }
        }
    }
    ASSERT_TRUE(hero().isFlippedX()) << "his window has him facing the end";
    ASSERT_TRUE(told) << "he told nothing of his walk";
    EXPECT_TRUE(std::signbit(told->velocityX.get())) << "told facing right, at " << told->x.get();
    EXPECT_LT(std::abs(told->x.get() - hero().getPositionX()), kSamePlace);
    keys.releaseAll();
}

// Her window shows each teammate where the server last had him, until his client's fresh report puts him right.
TEST_F(TeamSyncTest, ATeammateSeenOnArrivalTakesHisPlaceFromTheFirstReport) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    const devserver::Role& his = captain.role();
    teamUp(captain, false);
    ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
    followToMap(captain);
    referee().dismissMonsters(battlefield());
    captain.send(legOf(his, {400, 125}, {1, 0}));
    captain.sync();
    waitForFight();
    ASSERT_TRUE(waitUntil([&] { return figureOf(his) && figureOf(his)->getParent(); }));
    // His client tells where he is now, as the captain's does when she comes.
    const float reported = 720;
    captain.send(legOf(his, {reported, 125}, {1, 0}));
    captain.sync();
    step(2);
    const float since = 2 * 0.02f;
    EXPECT_NEAR(figureOf(his)->getPositionX(), reported + 400 * since, kSamePlace);
}

// Her figure here runs on along her last report until the next, so it is a little past where she stops.
TEST_F(TeamSyncTest, ATeammateWhoStopsFacesTheWayThatSheWalked) {
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& her = mate.role();
    const LandPlayer& figure = *figureOf(her);
    for (const float way : {1.f, -1.f}) {
        SCOPED_TRACE(way > 0 ? "walking right" : "walking left");
        mate.send(legOf(her, {900, 125}));
        mate.sync();
        ASSERT_TRUE(waitUntil([&] { return gapTo(her) < 5; }, 8));
        mate.send(legOf(her, {900, 125}, {way, 0}));
        stepSeconds(0.5f);
        // A stop tells which way she faces by the sign of its zero, as her client sends it.
        mate.send(legOf(her, {900 + way * 180, 125}, {std::copysign(0.f, way), 0}));
        stepSeconds(0.1f);
        EXPECT_EQ(figure.isFlippedX(), way < 0);
        stepSeconds(1);
        EXPECT_LT(gapTo(her), kSamePlace);
        EXPECT_EQ(figure.isFlippedX(), way < 0) << "she faces the way that she walked";
    }
}

// Her window shows her striking on the spot: here too her figure stands facing her blow, and makes up the blow's step
// standing, not by walking back to where she stopped before it.
TEST_F(TeamSyncTest, ATeammateWhoStrikesFacesHerBlowAfterIt) {
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& her = mate.role();
    const LandPlayer& figure = *figureOf(her);
    mate.send(legOf(her, {1000, 125}));
    mate.sync();
    ASSERT_TRUE(waitUntil([&] { return gapTo(her) < 5; }, 8));
    mate.send(legOf(her, {1000, 125}, {-1, 0}));
    stepSeconds(0.4f);
    mate.send(legOf(her, {840, 125}, {-0.f, 0}));
    ASSERT_TRUE(waitUntil([&] { return gapTo(her) < kSamePlace / 4 && figure.isInState(EntityStateType::Idle); }, 8));
    ASSERT_TRUE(figure.isFlippedX()) << "she walked left";

    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = her.id()};
    // Her client tells where the cast sets off, as it does with each.
    mate.send(legOf(her, {840, 125}, {-0.f, 0}));
    mate.send(MSG_USE_SKILL{.caster = caster, .skillId = kUpswing, .castSerial = 9, .facing = WireFacing::Right});
    bool walked = false;
    for (int frame = 0; frame < 100; ++frame) {
        step();
        walked = walked || figure.isInState(EntityStateType::Run);
    }
    EXPECT_FALSE(figure.isFlippedX()) << "she struck to the right";
    EXPECT_FALSE(walked);
    EXPECT_LT(gapTo(her), kSamePlace);
}

TEST_F(TeamSyncTest, AMonsterHitsATeammatesFigureOnlyWhereItStandsForHer) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const devserver::Role& her = mate.role();
    teamUp(mate, true);
    enterWarren(mate, true);
    LandPlayer& figure = *figureOf(her);
    // A monster swings at her figure from just in front of it, in this window, which drives the monsters.
    const auto touchesHer = [&] {
        LandMonster* foe = nullptr;
        for (LandMonster* monster : entities().monsters) {
            if (!foe && (monster->isInState(EntityStateType::Idle) || monster->isInState(EntityStateType::Run))) {
                foe = monster;
            }
        }
        if (!foe) {
            ADD_FAILURE() << "every monster is busy";
            return false;
        }
        foe->setPosition(figure.getPosition() - Point(50, 0));
        foe->setDirection(true);
        server().log().clear();
        EXPECT_TRUE(LogicSkillMgr::getSingleton()->castSkill(foe, foe->getDisplayRow().skillIds.at(0), true));
        stepSeconds(1.5f);
        return std::ranges::any_of(server().log().received<MSG_HIT_BY_SKILL>(veteran().id()), [&](const auto& hit) {
            return std::ranges::any_of(hit.entries(), [&](const auto& target) { return target.objectId == her.id(); });
        });
    };

    mate.send(legOf(her, {1500, 125}));
    mate.sync();
    ASSERT_TRUE(waitUntil([&] { return gapTo(her) < kSamePlace; }, 8));
    // Now her client has her back towards the left, inside every lane, while her figure here is held up by a stagger.
    mate.send(legOf(her, {600, 125}));
    mate.sync();
    figure.toStiff(3);
    step(2);
    EXPECT_FALSE(touchesHer()) << "the blow would be taken from a hero who stands elsewhere";
    ASSERT_TRUE(waitUntil([&] { return gapTo(her) < kSamePlace; }, 8));
    stepSeconds(0.5f);
    EXPECT_TRUE(touchesHer());
}

// The captain's client rolls his blows from the figures he has now; the hero's window replays them on its copy of him.
TEST_F(TeamSyncTest, ATeammatesBlowShowsTheServersNumberAndIsTakenOnce) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = captain.role();
    teamUp(captain, false);
    // He grows after the hero joined him.
    his.set(kAttrLevel, 9);
    his.set(kAttrAttack, 400);
    enterWarren(captain, false);
    stepSeconds(0.5f);
    const LandPlayer& figure = *figureOf(his);
    EXPECT_EQ(figure.getLevel(), 9);
    EXPECT_EQ(figure.getAttr(kSlotAttack), 400);
    his.set(kAttrDefence, 77);
    step(3);
    EXPECT_EQ(figure.getAttr(kSlotDefence), 77) << "told in the stage too";

    const devserver::MonsterSpawn spawns[] = {{kBoss, his.position.x + 90, his.position.y}};
    const std::uint64_t bossId = referee().spawnMonsters(battlefield(), spawns).at(0);
    stepSeconds(0.6f);
    ASSERT_TRUE(entities().getMonster(bossId));
    recordBlows();
    // His client reports the cast and its touch at once, so the server's figure of the boss comes before the replay
    // here touches it.
    const FightObjectInfoSSB touched[] = {{.kind = kObjectMonster, .objectId = bossId}};
    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};
    captain.send(MSG_USE_SKILL{.caster = caster, .skillId = kUpswing, .castSerial = 77});
    captain.send(MSG_HIT_BY_SKILL{.attacker = caster, .skillId = kUpswing, .castSerial = 77}.assign(touched));
    stepSeconds(1.5f);

    ASSERT_THAT(m_takenBlows, SizeIs(1));
    EXPECT_THAT(m_shownBlows, ElementsAre(m_takenBlows[0])) << "the same number in both windows";
    const devserver::Fighter& counted = *battlefield().state<devserver::Fight>().find(bossId);
    EXPECT_EQ(entities().getMonster(bossId)->getHp(), counted.attributes().hp) << "the blow was taken once";
}

// Each window's copies of the fighters stand a little apart, so a replayed cast may reach what the caster's did not,
// and the other way round. Every window shows the touches that the caster's client reported, and only those.
TEST_F(TeamSyncTest, AReplayedCastStrikesWhatItsCasterReportedAndNothingElse) {
    auto captain = captainWhoLedHerIn();
    devserver::Role& his = captain.role();
    ASSERT_GE(entities().monsters.size(), 2U);
    LandMonster& nearHim = *entities().getMonsterByIndex(0);
    LandMonster& farOff = *entities().getMonsterByIndex(1);
    LandPlayer& figure = *figureOf(his);
    figure.setDir(true);
    nearHim.setPosition(figure.getPosition() + Point(60, 0));
    farOff.setPosition(figure.getPosition() + Point(700, 0));
    // A goblin swings at the hero from beside her, and its driver, his client, saw it miss her.
    nearHim.setDirection(false);
    hero().setPosition(nearHim.getPosition() + Point(-40, 0));
    recordBlows();

    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};
    const FightObjectInfoSSB reported[] = {{.kind = kObjectMonster, .objectId = farOff.getObjectId()}};
    captain.send(MSG_USE_SKILL{.caster = caster, .skillId = kUpswing, .castSerial = 501, .facing = WireFacing::Right});
    const FightObjectInfoSSB goblin{.kind = kObjectMonster, .objectId = nearHim.getObjectId()};
    captain.send(MSG_USE_SKILL{.caster = goblin,
                               .skillId = nearHim.getDisplayRow().skillIds.at(0),
                               .castSerial = 502,
                               .facing = WireFacing::Left});
    stepSeconds(0.3f);
    EXPECT_THAT(m_shownBlows, IsEmpty()) << "no blow before its report";
    captain.send(MSG_HIT_BY_SKILL{.attacker = caster, .skillId = kUpswing, .castSerial = 501}.assign(reported));
    stepSeconds(1.5f);

    ASSERT_THAT(m_takenBlows, SizeIs(1));
    EXPECT_THAT(m_shownBlows, ElementsAre(m_takenBlows[0]));
    EXPECT_EQ(m_takenBlows[0].targetId, farOff.getObjectId());
    EXPECT_FALSE(figure.isFlippedX()) << "he cast facing right";
}

// The warren advises a fifth of the veteran's power. Its monsters' blows barely scratch him, and so must their poison,
// which a share of his health would not.
TEST_F(TeamSyncTest, AVeteranWhoStandsIdleInTheWarrenIsNotKilled) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    teamUp(mate, true);
    enterWarren(mate, true);
    const devserver::Fighter& him = *devserver::Referee::fighterOf(veteran());
    for (int second = 0; second < 100 && him.isAlive(); ++second) {
        stepSeconds(1);
    }
    EXPECT_GT(him.attributes().hp, him.attributes().maxHp / 2);
}

TEST_F(TeamSyncTest, EveryWindowHasTheServersFiguresOfEachMonster) {
    for (const int id : {2000, 2001}) {
        serverEnemy(id).attributes.attack += 7;
        serverEnemy(id).attributes.defence += 3;
    }
    serverEnemy(kBoss).attributes.hp *= 2;
    auto captain = captainWhoLedHerIn();
    for (const auto& [id, fighter] : battlefield().state<devserver::Fight>().fighters) {
        if (const LandMonster* monster = entities().getMonster(id)) {
            EXPECT_EQ(monster->getLevel(), fighter.level());
            EXPECT_EQ(monster->getAttr(kSlotAttack), fighter.attributes().attack);
            EXPECT_EQ(monster->getAttr(kSlotDefence), fighter.attributes().defence);
            EXPECT_EQ(monster->getMaxHp(), fighter.attributes().maxHp);
        }
    }

    const auto near = captain.role().position;
    const devserver::MonsterSpawn spawns[] = {{kBoss, near.x + 300, near.y}};
    const std::uint64_t bossId = referee().spawnMonsters(battlefield(), spawns).at(0);
    stepSeconds(0.6f);
    devserver::Fighter& boss = *battlefield().state<devserver::Fight>().find(bossId);
    ASSERT_EQ(entities().getMonster(bossId)->getDisplayRow().hpBarCount, 3);
    hurt(boss, boss.attributes().maxHp / 2);
    stepSeconds(2.5f);
    EXPECT_EQ(view<BossProgress>(BattleHud::kBossBar)->getShownBar(), 1)
        << "half its health is the middle of three bars";
    screenshot("team_sync_boss_bar");
}

// The other windows replay each of the hero's casts, its step included, from where the server last had her: a cast
// that follows another at once must set off from where that one ended, and so must one after a push.
TEST_F(TeamSyncTest, EachCastOfAStrikingHeroSetsOffWhereTheServerHasHer) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    teamUp(mate, true);
    enterWarren(mate, true);
    KeyboardHero keys;
    ASSERT_TRUE(waitUntil([] { return KeyboardHero::nearestFoe() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return keys.walkTowards(KeyboardHero::nearestFoe()->getPosition(), 90); }));
    keys.releaseAll();
    stepSeconds(0.3f);

    const Point start = hero().getPosition();
    // Her client reports the casts of the monsters that it drives too.
    const auto castsOfHers = [&] {
        return std::ranges::count_if(server().log().received<MSG_USE_SKILL>(veteran().id()),
                                     [&](const MSG_USE_SKILL& cast) { return cast.caster.objectId == veteran().id(); });
    };
    auto casts = castsOfHers();
    int checked = 0;
    for (int frame = 0; frame < 500; ++frame) {
        keys.hold(SDL_SCANCODE_J, frame % 12 < 5);
        const Point before = hero().getPosition();
        step();
        const auto now = castsOfHers();
        if (now == std::exchange(casts, now)) {
            continue;
        }
        ++checked;
        // The cast set off somewhere on the way that the hero went in this frame.
        const Point told(veteran().position.x, veteran().position.y);
        const Point way = hero().getPosition() - before;
        const float span = way.x * way.x + way.y * way.y;
        const Point offset = told - before;
        const float along = span > 0 ? std::clamp((offset.x * way.x + offset.y * way.y) / span, 0.f, 1.f) : 0;
        EXPECT_LT((before + way * along - told).length(), kSamePlace / 4)
            << "cast " << checked << " at frame " << frame;
    }
    keys.releaseAll();
    EXPECT_GT(checked, 10);
    EXPECT_GT((hero().getPosition() - start).length(), 2 * kSamePlace) << "her strikes stepped her on";
}

// Her window shows the captain's buffs as his client reports them. Their glows end with the scene, as in his window,
// though his figure goes on with the team to the next.
TEST_F(TeamSyncTest, ATeammatesBuffsEndWithTheScene) {
    auto captain = captainWhoLedHerIn();
    const devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    const auto parts = figure.getChildren().size();
    const auto buffsOf = [&] {
        std::vector<BufferEffect*> buffs;
        figure.getBufferState().getEfxBuffers(buffs);
        return buffs.size();
    };
    const FightObjectInfoSSB him{.kind = kObjectPlayer, .objectId = his.id()};
    for (const int buffId : {kRally, kRegrowth}) {
        captain.send(MSG_BUFFER_BROADCAST{.target = him, .buffId = buffId, .seed = 5});
    }
    captain.sync();
    stepSeconds(1);
    ASSERT_EQ(buffsOf(), 2U);
    ASSERT_EQ(figure.getChildren().size(), parts + 2) << "a glow for each";

    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    LogicArea::getSingleton()->sendLeaveArea();
    waitForScene(kCityScene);
    EXPECT_EQ(buffsOf(), 0U);
    EXPECT_EQ(figure.getChildren().size(), parts) << "no glow follows him to town";
}

// A teammate who leaves the fight takes his buffs with him: his window goes on without this one hearing of them, and
// one back on a new connection has none. His figure must not come back with a glow that ended long before.
TEST_F(TeamSyncTest, ATeammateWhoLeavesTheFightComesBackWithoutItsGlows) {
    auto mate = mateInAnEmptyWarren();
    const std::uint64_t mateId = mate.role().id();
    ASSERT_TRUE(waitUntil([&] { return figureOf(mate.role()) && figureOf(mate.role())->getParent(); }));
    LandPlayer& figure = *figureOf(mate.role());
    const auto parts = figure.getChildren().size();
    const auto buffsOf = [&] {
        std::vector<BufferEffect*> buffs;
        figure.getBufferState().getEfxBuffers(buffs);
        return buffs.size();
    };
    mate.send(MSG_BUFFER_BROADCAST{.target = {.kind = kObjectPlayer, .objectId = mateId}, .buffId = kRally, .seed = 5});
    mate.sync();
    stepSeconds(1);
    ASSERT_EQ(buffsOf(), 1U);
    ASSERT_EQ(figure.getChildren().size(), parts + 1);

    mate.loseLine();
    stepSeconds(12);
    ASSERT_EQ(entities().getPlayer(mateId), nullptr);
    auto back = ScriptedClient::reentering(server(), mate.role());
    ASSERT_TRUE(waitUntil([&] { return entities().getPlayer(mateId) && figure.getParent(); }));
    EXPECT_EQ(entities().getPlayer(mateId), &figure);
    EXPECT_EQ(buffsOf(), 0U);
    EXPECT_EQ(figure.getChildren().size(), parts) << "no glow comes back with him";
}

// The hero's line is lost while her teammate fights on beside her, and she comes back on a new connection.
class TeamBuffCutTest : public TeamSyncTest {
protected:
    enum { kReconnectText = 60078 };

    static std::size_t buffsOf(LandEntity& entity) {
        std::vector<BufferEffect*> buffs;
        entity.getBufferState().getEfxBuffers(buffs);
        return buffs.size();
    }

    void lineLostAndBack(const std::function<void()>& meanwhile) {
        server().dropConnection(veteran());
        ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
        meanwhile();
        tap(DialogCommon::kRightButton);
        ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
        stepSeconds(1);
    }

    const FightObjectInfoSSB m_her{.kind = kObjectPlayer, .objectId = veteran().id()};
};

// A hero whose line is lost leaves her teammates' windows, and her buffs with her: back on a new connection, her
// window and the server hold none of them either, or her blows would be rolled stronger here and at the server than
// in the windows that show her.
TEST_F(TeamBuffCutTest, SheKeepsNoBuffThatHerTeammatesNoLongerShow) {
    auto mate = mateInAnEmptyWarren();
    const auto parts = hero().getChildren().size();
    mate.send(MSG_BUFFER_BROADCAST{.target = m_her, .buffId = kRally, .seed = 5});
    mate.sync();
    stepSeconds(1);
    ASSERT_EQ(buffsOf(hero()), 1U);
    ASSERT_GT(hero().getBufferState().getAttackBonus(), 0);
    ASSERT_EQ(devserver::Referee::fighterOf(veteran())->buffs.size(), 1U);
    mate.clearInbox();

    lineLostAndBack([] {});
    mate.sync();
    const auto left = mate.takeAll<MSG_OBJECT_LEAVE>();
    ASSERT_TRUE(std::ranges::any_of(left, [&](const auto& leave) {
        return std::ranges::any_of(leave.entries(), [&](const auto& gone) { return gone.objectId == m_her.objectId; });
    })) << "his window saw her go, and her glow with her";

    EXPECT_EQ(buffsOf(hero()), 0U);
    EXPECT_EQ(hero().getChildren().size(), parts) << "no glow on her";
    EXPECT_EQ(hero().getBufferState().getAttackBonus(), 0);
    const devserver::Fighter* fighter = devserver::Referee::fighterOf(veteran());
    ASSERT_NE(fighter, nullptr);
    EXPECT_THAT(fighter->buffs, IsEmpty()) << "at the server";
}

// A buff that her teammate's client reported while her line was down began then, and the report carries no time: told
// on her return, it would glow for its whole length from then on, after it had ended in his window. A buff given to
// her meanwhile reached neither window, since she had left his.
TEST_F(TeamBuffCutTest, ABuffReportedWhileHerLineWasDownIsNotShownLateOnHerReturn) {
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& his = mate.role();
    ASSERT_TRUE(waitUntil([&] { return figureOf(his) && figureOf(his)->getParent(); }));
    LandPlayer& figure = *figureOf(his);
    const auto parts = figure.getChildren().size();

    lineLostAndBack([&] {
        for (const FightObjectInfoSSB& receiver : {FightObjectInfoSSB{kObjectPlayer, his.id()}, m_her}) {
            mate.send(MSG_BUFFER_BROADCAST{.target = receiver, .buffId = kRally, .seed = 5});
        }
        mate.sync();
        stepSeconds(8);
    });
    ASSERT_EQ(devserver::Referee::fighterOf(his)->buffs.size(), 1U) << "his own runs on, 2 s more in his window";
    EXPECT_EQ(buffsOf(figure), 0U);
    EXPECT_EQ(figure.getChildren().size(), parts) << "no glow on him";
    EXPECT_EQ(buffsOf(hero()), 0U);
    EXPECT_THAT(devserver::Referee::fighterOf(veteran())->buffs, IsEmpty()) << "none on her at the server";
}

// A teammate's buff skill replayed here plays its looks and ends: what lasts is the buff, which his client reports.
TEST_F(TeamSyncTest, ATeammatesBuffSkillLeavesNothingBehindOnceItsCastEnds) {
    constexpr int kWarCry = 1071;
    constexpr int kSecondWind = 1111;
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& hers = mate.role();
    ASSERT_TRUE(waitUntil([&] { return figureOf(hers) && figureOf(hers)->getParent(); }));
    LandPlayer& figure = *figureOf(hers);
    stepSeconds(1);
    const LandBattle& land = *static_cast<BattleScene&>(scene()).getLandBattle();
    const auto scene = [&] {
        std::vector<std::size_t> counts{figure.getChildren().size(), figure.getEffectNode()->getChildren().size()};
        for (const ELandLayer layer : {kLandLayerBack, kLandLayerMain, kLandLayerEffect, kLandLayerFront}) {
            counts.push_back(land.getLayer(layer)->getChildren().size());
        }
        return counts;
    };
    const auto before = scene();
    std::uint32_t serial = 40;
    for (const int skillId : {kWarCry, kSecondWind}) {
        mate.send(MSG_USE_SKILL{.caster = {.kind = kObjectPlayer, .objectId = hers.id()},
                                .skillId = skillId,
                                .castSerial = ++serial,
                                .facing = WireFacing::Right});
        mate.sync();
        stepSeconds(0.3f);
        EXPECT_NE(scene(), before) << "skill " << skillId << " shows";
        stepSeconds(4);
        EXPECT_EQ(scene(), before) << "skill " << skillId;
        std::vector<BufferEffect*> buffs;
        figure.getBufferState().getEfxBuffers(buffs);
        EXPECT_THAT(buffs, IsEmpty()) << "her client, not the replay, gives the buff";
    }
}

// A buff's burst plays once on its holder: one still playing as the scene ends must not stay on him, frozen, in the
// next one. Both figures outlive the scene, the hero's own and her teammate's.
TEST_F(TeamSyncTest, ABuffsBurstThatPlaysAsTheSceneEndsDoesNotFollowTheHeroesToTown) {
    auto captain = captainWhoLedHerIn();
    const devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    captain.send(
        MSG_BUFFER_BROADCAST{.target = {.kind = kObjectPlayer, .objectId = his.id()}, .buffId = kRally, .seed = 5});
    captain.sync();
    ASSERT_TRUE(waitUntil([&] { return !figure.getEffectNode()->getChildren().empty(); }));

    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    BufferHelper::addBufferEffect(&hero(), kRally, 0, false, 5);
    ASSERT_FALSE(hero().getEffectNode()->getChildren().empty());
    LogicArea::getSingleton()->sendLeaveArea();
    waitForScene(kCityScene);
    stepSeconds(3);
    EXPECT_THAT(figure.getEffectNode()->getChildren(), IsEmpty()) << "on the teammate";
    EXPECT_THAT(hero().getEffectNode()->getChildren(), IsEmpty()) << "on the hero";
}

// The captain's client drives the monsters from the first frame of the first fight, and her window shows each of their
// blows as the server took it. A member's client that drove them too, until it learnt where he was, would roll their
// blows a second time, and its window would tell another story.
TEST_F(TeamSyncTest, AMembersClientNeverDrivesTheMonstersOfHerCaptainsFirstFight) {
    // A new hero joins a veteran's team by his invitation, as a new player's friend would have her.
    devserver::Role& her = newHero("Mira");
    her.set(kAttrLevel, 2);
    auto captain = ScriptedClient::newPlayer(server(), "Aldric");
    devserver::Role& his = captain.role();
    his.set(kAttrLevel, 50);
    his.set(kAttrDefence, 900);
    {
        standAtPortal(her);
        ASSERT_EQ(captain.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Owls"}).result,
                  kResultOk);
        ASSERT_EQ(captain.ask<MSG_INVITE_JOIN_TEAM_R>(MSG_INVITE_JOIN_TEAM{.roleId = her.id()}).result, kResultOk);
        ASSERT_TRUE(waitUntil([] { return !team().invitations.empty(); }));
        team().onBeInviteJoinTeamR(true, his.id());
        ASSERT_TRUE(waitUntil([] { return team().haveTeam(); }));
        captain.sync();
        captain.clearInbox();
    }
    recordBlows();
    ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
    followToMap(captain);

    // His client reports the swings of two goblins at both heroes, a few times a second, as soon as her window has
    // them.
    const FightObjectInfoSSB heroes[] = {{.kind = kObjectPlayer, .objectId = her.id()},
                                         {.kind = kObjectPlayer, .objectId = his.id()}};
    std::uint32_t serial = 100;
    const auto swing = [&](const LandMonster& goblin) {
        const FightObjectInfoSSB caster{.kind = kObjectMonster, .objectId = goblin.getObjectId()};
        const int skillId = goblin.getDisplayRow().skillIds.at(0);
        captain.send(MSG_USE_SKILL{.caster = caster, .skillId = skillId, .castSerial = ++serial});
        captain.send(MSG_HIT_BY_SKILL{.attacker = caster, .skillId = skillId, .castSerial = serial}.assign(heroes));
    };
    std::vector<int> drivenAt;
    for (int frame = 0; frame < 240; ++frame) {
        step(1);
        if (team().aiAuthority) {
            drivenAt.push_back(frame);
        }
        for (int index = 0; frame % 30 == 0 && index < std::min(2, entities().monsters.size()); ++index) {
            swing(*entities().getMonsterByIndex(index));
        }
    }
    stepSeconds(1);
    EXPECT_THAT(drivenAt, IsEmpty()) << "frames in which her client drove the monsters";
    ASSERT_THAT(m_takenBlows, SizeIs(Gt(10)));
    // A poison's later work is the buff's, which the server counts by itself.
    std::erase_if(m_shownBlows, [](const Blow& blow) { return blow.attackerId == blow.targetId; });
    EXPECT_EQ(m_shownBlows, m_takenBlows) << "each blow as the server took it, from the first";
}

// The captain's client is in the warren's first screen and asks for the first wave while the new hero's window, at
// a far lower level, still loads it. She is on her way there, so the wave is of her level, as every later one is, and
// her window shows each monster with the figures that the server has for it, which his client was sent too.
TEST_F(TeamSyncTest, AFirstWaveCalledBeforeTheMembersWindowIsInHasHerLevelInBothWindows) {
    // Rows without a level of their own, as another server's may be: the sample stages give each its stage's.
    for (const int id : {kGoblin - 1, kGoblin, kBoss}) {
        serverEnemy(id).level = 0;
    }
    devserver::Role& her = newHero("Mira");
    her.set(kAttrLevel, 2);
    auto captain = ScriptedClient::newPlayer(server(), "Aldric");
    captain.role().set(kAttrLevel, 50);
    teamUp(captain, false, her);
    ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
    followToMap(captain);
    captain.send(MSG_AREA_CHALLENGE_READY{});
    captain.sync();
    const auto& fighters = battlefield().state<devserver::Fight>().fighters;
    ASSERT_THAT(fighters, SizeIs(Gt(1))) << "the wave came before her window was in";
    ASSERT_EQ(her.position.mapId, kWarrenScreen);

    waitForFight();
    stepSeconds(0.5f);
    int monsters = 0;
    for (const auto& [id, fighter] : fighters) {
        if (fighter.role) {
            continue;
        }
        ++monsters;
        EXPECT_EQ(fighter.level(), 2) << "monster " << fighter.enemy->id;
        const LandMonster* monster = entities().getMonster(id);
        ASSERT_TRUE(monster) << "monster " << fighter.enemy->id << " is not in her window";
        EXPECT_EQ(monster->getLevel(), fighter.level());
        EXPECT_EQ(monster->getMaxHp(), fighter.attributes().maxHp);
        EXPECT_EQ(monster->getHp(), fighter.attributes().hp);
        EXPECT_EQ(monster->getAttr(kSlotAttack), fighter.attributes().attack);
    }
    EXPECT_EQ(entities().monsters.size(), monsters) << "her window shows the server's monsters, and no other";
}

// The captain stands among the monsters that his client drives: their blows stagger him, push him and turn him. What
// the server passes on of him must put his figure in the other windows where he stands, facing his way, within moments.
TEST_F(TeamSyncTest, AHeroWhoStandsAmongFoesIsToldWhereAndWhichWayHeStands) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    teamUp(mate, true);
    enterWarren(mate, true);
    mate.clearInbox();
    std::optional<ObjectVelocityPostion> told;
    float since = 0; // seconds in which the others had him elsewhere or facing away
    float longest = 0;
    int turns = 0;
    const auto watch = [&](float seconds) {
        for (int frame = 0; frame < seconds / 0.02f; ++frame) {
            const bool facedLeft = hero().isFlippedX();
            step();
            turns += hero().isFlippedX() != facedLeft;
            for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
                for (const ObjectVelocityPostion& record : move.entries()) {
                    if (record.objectId == hero().getObjectId()) {
                        told = record;
                    }
                }
            }
            const bool agrees = told && Point(told->velocityX, told->velocityY) == Point() &&
                                (Point(told->x, told->y) - hero().getPosition()).length() < kSamePlace &&
                                std::signbit(told->velocityX.get()) == hero().isFlippedX();
            since = hero().isInState(EntityStateType::Idle) && !agrees ? since + 0.02f : 0;
            longest = std::max(longest, since);
        }
    };
    watch(1);
    // A goblin strikes him from one side and then the other, and a blow that lands turns him towards it.
    for (const float side : {-1.f, 1.f, -1.f, 1.f, -1.f, 1.f}) {
        // One free to strike: a monster whose own mind has just chosen its next act refuses the cast.
        LandMonster* foe = nullptr;
        for (LandMonster* monster : entities().monsters) {
            if (!foe && (monster->isInFixState(EntityStateType::Idle) || monster->isInFixState(EntityStateType::Run))) {
                foe = monster;
            }
        }
        ASSERT_NE(foe, nullptr) << "every monster is busy";
        foe->setPosition(hero().getPosition() + Point(side * 50, 0));
        foe->setDirection(side < 0);
        ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(foe, foe->getDisplayRow().skillIds.at(0), true));
        watch(1.5f);
    }
    EXPECT_GT(turns, 1) << "the blows turned him";
    EXPECT_LE(longest, 0.3f) << "seconds in which he stood elsewhere, or faced away, for the others";
}

// Her window has the captain stand where his client last stopped him, facing as it says: after a blow that pushed
// and turned him there too, and after one whose push only her window made.
TEST_F(TeamSyncTest, ATeammateWhoStandsStaysWhereAndAsHisWindowHasHim) {
    auto captain = captainWhoLedHerIn();
    devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    const Point place(800, 125);
    captain.send(legOf(his, place, {-0.f, 0}));
    captain.sync();
    stepSeconds(1.5f);
    EXPECT_LT(gapTo(his), kSamePlace);
    EXPECT_TRUE(figure.isFlippedX()) << "he stands facing left";

    ASSERT_GE(entities().monsters.size(), 1U);
    LandMonster& goblin = *entities().getMonsterByIndex(0);
    goblin.setPosition(place + Point(60, 0));
    const FightObjectInfoSSB caster{.kind = kObjectMonster, .objectId = goblin.getObjectId()};
    const FightObjectInfoSSB him[] = {{.kind = kObjectPlayer, .objectId = his.id()}};
    const int skillId = goblin.getDisplayRow().skillIds.at(0);
    const auto strike = [&](std::uint32_t serial) {
        captain.send(
            MSG_USE_SKILL{.caster = caster, .skillId = skillId, .castSerial = serial, .facing = WireFacing::Left});
        stepSeconds(0.3f);
        captain.send(MSG_HIT_BY_SKILL{.attacker = caster, .skillId = skillId, .castSerial = serial}.assign(him));
        stepSeconds(0.3f);
    };
    // The goblin's blow turned him towards it and left him a little back, as his client reports once he stands.
    strike(1);
    const Point pushed = place - Point(45, 0);
    captain.send(legOf(his, pushed, {0.f, 0}));
    stepSeconds(1);
    EXPECT_LT(gapTo(his), kSamePlace);
    EXPECT_FALSE(figure.isFlippedX()) << "he faces the goblin, as in his window";
    stepSeconds(2);
    // His window took the next blow where he stood, as nothing pushes a hero under armour; hers pushed him.
    strike(2);
    stepSeconds(1.5f);
    EXPECT_LT(gapTo(his), kSamePlace / 4) << "back where he stands";
    EXPECT_FALSE(figure.isFlippedX());
}

// His window holds him at its lane's end while he strikes on and on, and his client tells where each cast sets off. Her
// window replays each cast's step, and must set the next one off where he stands, or the steps add up.
TEST_F(TeamSyncTest, ATeammateWhoStrikesOnTheSpotStaysThereCastAfterCast) {
    auto captain = captainInAnEmptyWarren();
    const devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    const Point place(900, 125);
    ASSERT_TRUE(toldToStandAt(captain, place, 5));

    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};
    const auto& combo = figure.getCareerRow()->normalAttackIds;
    float farthest = 0;
    for (std::uint32_t serial = 1; serial <= 24; ++serial) {
        captain.send(legOf(his, place, {0.f, 0}));
        captain.send(MSG_USE_SKILL{.caster = caster,
                                   .skillId = combo[(serial - 1) % combo.size()],
                                   .castSerial = serial,
                                   .facing = WireFacing::Right});
        // His next blow follows as this one ends, as a held key chains them.
        step(2);
        for (int frame = 0; frame < 60 && figure.isInState(EntityStateType::Skill); ++frame) {
            step();
            farthest = std::max(farthest, gapTo(his));
        }
    }
    stepSeconds(1.5f);
    EXPECT_LT(farthest, kSamePlace) << "points from where he stands, through 24 casts";
    EXPECT_LT(gapTo(his), kSamePlace / 4);
    EXPECT_FALSE(figure.isFlippedX());
}

// The lane's end holds a hero in his own window through a cast's rush or a blow's push too. Her window, which keeps a
// teammate only to the ground while he walks, holds him there as well while it replays what moves him.
TEST_F(TeamSyncTest, ATeammateWhoRushesAtTheLanesEndStopsThereInHerWindowToo) {
    auto captain = captainInAnEmptyWarren();
    const devserver::Role& his = captain.role();
    stepSeconds(0.5f);
    LandPlayer& figure = *figureOf(his);
    const float laneStart = LogicMask::getSingleton()->getLaneRect().minX();
    ASSERT_GT(laneStart - LogicMask::getSingleton()->getWalkRect().minX(), 2 * kSamePlace)
        << "the ground reaches past the lane";
    const Point place(laneStart, 125);
    captain.send(legOf(his, place, {-0.f, 0}));
    captain.sync();
    ASSERT_TRUE(waitUntil([&] { return gapTo(his) < 5 && figure.isInState(EntityStateType::Idle); }, 8));

    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};
    captain.send(legOf(his, place, {-0.f, 0}));
    captain.send(MSG_USE_SKILL{.caster = caster, .skillId = kCharge, .castSerial = 1, .facing = WireFacing::Left});
    float farthest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        step();
        farthest = std::max(farthest, gapTo(his));
    }
    EXPECT_LT(farthest, kSamePlace) << "points past the lane's end";
    EXPECT_TRUE(figure.isFlippedX());
}

// The lane's end holds him in his window, while the others keep a teammate only to the ground, which goes further: the
// stick held on against the end must not send a walk that the teammate's window would play out past it.
TEST_F(TeamSyncTest, AHeroHeldAtTheLanesEndStandsThereForHisTeammateToo) {
    auto mate = mateInAnEmptyWarren();
    hero().setPosition({1300, 125});
    stepSeconds(0.5f);
    mate.clearInbox();
    const auto lastTold = [&] {
        std::optional<ObjectVelocityPostion> told;
        for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
            for (const ObjectVelocityPostion& record : move.entries()) {
                if (record.objectId == hero().getObjectId()) {
                    told = record;
                }
            }
        }
        return told;
    };

    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    float was = 0;
    ASSERT_TRUE(waitUntil([&] { return std::exchange(was, hero().getPositionX()) == hero().getPositionX(); }));
    stepSeconds(1);
    const Point end = hero().getPosition();
    const auto held = lastTold();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->velocityX.get(), 0) << "a walk on past the end";
    EXPECT_FALSE(std::signbit(held->velocityX.get())) << "he faces the end";
    EXPECT_LT((Point(held->x, held->y) - end).length(), kSamePlace);
    EXPECT_LT(gapTo(veteran()), kSamePlace) << "the server has him at the end";

    // Turned away from the end he walks again for the others.
    keys.hold(SDL_SCANCODE_D, false);
    keys.hold(SDL_SCANCODE_A, true);
    stepSeconds(0.5f);
    const auto back = lastTold();
    ASSERT_TRUE(back);
    EXPECT_LT(back->velocityX.get(), 0);
    EXPECT_LT(hero().getPositionX(), end.x - 50);
}

// The win slows each window's world where it stands, a few frames into his rush in his own window and fewer in hers,
// which has each report of his a little late. His client tells where he stands as its show starts: her window brings
// his figure there, and it plays the rest of the show in step with his.
TEST_F(TeamSyncTest, ATeammateWhoRushesAsTheStageIsWonStaysWhereHisWindowHasHimThroughTheShow) {
    auto captain = captainInAnEmptyWarren();
    const devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};
    const auto rush = [&](std::uint32_t serial) {
        ASSERT_TRUE(toldToStandAt(captain, start, 1));
        captain.send(legOf(his, start, {0.f, 0}));
        captain.send(
            MSG_USE_SKILL{.caster = caster, .skillId = kCharge, .castSerial = serial, .facing = WireFacing::Right});
        ASSERT_TRUE(waitUntil([&] { return figure.isInState(EntityStateType::Skill); }));
    };
    // The rush frame by frame, as a window plays it at full speed.
    std::vector<float> path;
    rush(1);
    for (; figure.isInState(EntityStateType::Skill) && path.size() < 200; step()) {
        path.push_back(figure.getPositionX() - start.x);
    }
    ASSERT_GT(path.size(), 8U);
    const auto along = [&](float frames) {
        const auto index = std::min(static_cast<std::size_t>(frames), path.size() - 1);
        const float rest = std::min(frames - static_cast<float>(index), 1.f);
        return start.x + path[index] + (path[std::min(index + 1, path.size() - 1)] - path[index]) * rest;
    };

    // The win comes four frames after the rush sets off in his window, which is three frames further into it than hers.
    const auto setsOff = static_cast<int>(std::ranges::find_if(path, [](float x) { return x > 0; }) - path.begin());
    constexpr int kAhead = 3;
    rush(2);
    step(setsOff + 4 - kAhead);
    float hisFrames = static_cast<float>(setsOff + 4); // of the rush, in his window
    stages().win(battlefield());
    captain.send(legOf(his, {along(hisFrames), start.y}, {0.f, 0}));
    ASSERT_GT(along(hisFrames) - along(1), 1.5f * kSamePlace) << "the lag that the show would hold";
    bool told = false;
    float off = 0; // seconds in a row in which her window had him elsewhere
    float longest = 0;
    float farthest = 0;
    // The show's two grey pictures of the field, each once its flash has gone, around where he rushes.
    std::vector<FramePixels> pictures;
    for (int frame = 0; frame < 250; ++frame) {
        if (frame == 30 || frame == 70) {
            pictures.push_back(FramePixels::draw());
        }
        // His window runs the rush at the rate that both windows' shows run it.
        hisFrames += figure.getActionManager().getRate();
        step();
        if (!told && hisFrames >= static_cast<float>(path.size())) {
            // His client reports the stop at the rush's end.
            told = true;
            captain.send(legOf(his, {along(hisFrames), start.y}, {0.f, 0}));
        }
        const float gap = std::abs(figure.getPositionX() - along(hisFrames));
        farthest = std::max(farthest, gap);
        off = gap > kSamePlace ? off + 0.02f : 0;
        longest = std::max(longest, off);
    }
    EXPECT_TRUE(told) << "the rush ended in the show";
    // Both have him where he stood in his window, as nothing else moves in them but a few sparkles.
    int changed = 0;
    pictures[0].forEachIn(engine::Rect(0, 0, 4096, 4096), [&](int x, int y) {
        changed += FramePixels::difference(pictures[0].at(x, y), pictures[1].at(x, y)) > 40;
    });
    EXPECT_LT(changed, 10000) << "pixels that changed between the pictures: the first has him where he lagged";
    EXPECT_LE(longest, 0.3f) << "seconds in which she saw him away from where he stood; at most " << farthest;
    EXPECT_LT(gapTo(his), kSamePlace);
}

// As the show starts, the hero's client tells the others where she stands, in the middle of her rush.
TEST_F(TeamSyncTest, AHeroTellsHerTeammatesWhereSheStandsAsTheShowStarts) {
    auto mate = mateInAnEmptyWarren();
    hero().setPosition({700, 125});
    stepSeconds(0.5f);
    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), kCharge, true));
    // Four frames after the rush sets off.
    step(12);
    const float setOff = 700;
    mate.clearInbox();
    stages().win(battlefield());
    std::optional<ObjectVelocityPostion> told;
    for (int frame = 0; frame < 10; ++frame) {
        step();
        for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
            for (const ObjectVelocityPostion& record : move.entries()) {
                if (record.objectId == hero().getObjectId()) {
                    told = record;
                }
            }
        }
    }
    ASSERT_TRUE(told) << "nothing told as the show started";
    EXPECT_GT(hero().getPositionX() - setOff, kSamePlace) << "well into the rush";
    EXPECT_LT(std::abs(told->x - hero().getPositionX()), 5);
    EXPECT_EQ(Point(told->velocityX, told->velocityY), Point());
}

// A hero of each career and a teammate of hers. What her own window plays of her strikes and skills, her client tells
// the others: replayed a little later for a teammate of the same career, every move of his figure there ends where her
// own window had her, within moments of the end.
class TeamCastsTest : public TeamSyncTest, public testing::WithParamInterface<EDT_CAREER> {};

TEST_P(TeamCastsTest, AReplayedCastEndsWhereTheCastersOwnWindowHadHer) {
    devserver::Role& her = newHero("Champion", GetParam());
    devserver::Role& his = newHero("Mate", GetParam());
    auto mate = teamUpAtFifty(her, his);
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    const Point aside(1500, 125);

    // What her client tells the others, frame by frame, for his client to tell of him.
    const auto takeTold = [&](int frame, std::vector<Told>& told) {
        for (auto& each : takeToldOf(mate, hero().getObjectId())) {
            if (const auto* record = std::get_if<ObjectVelocityPostion>(&each)) {
                told.push_back(
                    {frame, legOf(his, Point(record->x, record->y), {record->velocityX, record->velocityY})});
            } else {
                MSG_USE_SKILL replayed = std::get<MSG_USE_SKILL>(each);
                replayed.caster = {.kind = kObjectPlayer, .objectId = his.id()};
                told.push_back({frame, replayed});
            }
        }
    };

    // Each sets off standing at the start, facing that way.
    bool left = false;
    const auto stand = [&](LandPlayer& who, bool mine) {
        hero().setPosition(mine ? start : aside);
        if (!mine) {
            mate.send(legOf(his, start, {left ? -0.f : 0.f, 0}));
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                if (mine && hero().isInFixState(EntityStateType::Idle)) {
                    hero().setPosition(start);
                    hero().setDir(left);
                }
                return (who.getPosition() - start).length() < 5 && who.isInFixState(EntityStateType::Idle) &&
                       who.isFlippedX() == left;
            },
            8));
        stepSeconds(0.5f);
        ASSERT_LT((who.getPosition() - start).length(), 5) << who.getPositionX();
    };

    constexpr int kFrames = 150;
    // What her messages take to reach his window, and his to reach hers.
    constexpr int kDelay = 3;
    for (const bool way : {false, true}) {
        left = way;
        SCOPED_TRACE(left ? "to the left" : "to the right");
        for (const auto& [key, name] : {std::pair{SDL_SCANCODE_J, "J"},
                                        {SDL_SCANCODE_K, "K"},
                                        {SDL_SCANCODE_L, "L"},
                                        {SDL_SCANCODE_U, "U"},
                                        {SDL_SCANCODE_I, "I"}}) {
            SCOPED_TRACE(name);
            // In her own window.
            devserver::Hero::restoreHealthAndMana(her);
            devserver::Hero::restoreHealthAndMana(his);
            stand(hero(), true);
            mate.clearInbox();
            std::vector<std::pair<Point, bool>> path; // and whether she faced left
            std::vector<Told> told;
            {
                KeyboardHero keys;
                for (int frame = 0; frame < kFrames; ++frame) {
                    keys.hold(key, frame < (key == SDL_SCANCODE_J ? 60 : 10));
                    step();
                    path.emplace_back(hero().getPosition(), hero().isFlippedX());
                    takeTold(frame, told);
                }
            }
            ASSERT_TRUE(std::ranges::any_of(told, [](const Told& each) {
                return std::holds_alternative<MSG_USE_SKILL>(each.message);
            })) << "she cast nothing";
            // His figure in hers, as his client tells the same.
            stand(figure, false);
            float off = 0;
            float longest = 0;
            float farthest = 0;
            auto next = told.begin();
            for (int frame = 0; frame < kFrames; ++frame) {
                for (; next != told.end() && next->frame + kDelay == frame; ++next) {
                    std::visit([&](const auto& message) { mate.send(message); }, next->message);
                }
                step();
                const float gap = (figure.getPosition() - path[frame].first).length();
                farthest = std::max(farthest, gap);
                off = gap > kSamePlace || figure.isFlippedX() != path[frame].second ? off + 0.02f : 0;
                longest = std::max(longest, off);
            }
            EXPECT_LE(longest, 0.3f) << "seconds in a row away from where she stood or facing away, at most "
                                     << farthest << " points";
            EXPECT_LT((figure.getPosition() - path.back().first).length(), kSamePlace) << "where the casts left them";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Careers, TeamCastsTest, testing::ValuesIn(kPlayableCareers));

// A window on a slow line hears of a teammate's rush that much later than his own window began it. It knows how late
// from the round trips of its time checks, and its replay makes that up in its first frames: it stays by the path that
// his own window had him take, and never runs ahead of it.
class TeamSlowLineTest : public TeamSyncTest, public testing::WithParamInterface<int> {};

TEST_P(TeamSlowLineTest, AReplayedRushMakesUpWhatTheLineTakes) {
    devserver::Role& her = newHero("Champion", kPlayableCareers[0]);
    devserver::Role& his = newHero("Mate", kPlayableCareers[0]);
    auto mate = teamUpAtFifty(her, his);
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    const Point aside(1500, 125);

    // Her L rush in her own window, and what her client tells of it, for his client to tell the same of him.
    ASSERT_TRUE(standHerAt(mate, start, aside));
    constexpr int kFrames = 60;
    std::vector<float> own;
    const std::vector<Told> told = playHerAsHim(
        mate, kFrames, [](KeyboardHero& keys, int frame) { keys.hold(SDL_SCANCODE_L, frame < 10); },
        [&] { own.push_back(hero().getPositionX()); });
    ASSERT_GT(own.back() - start.x, 4 * kSamePlace) << "the rush went nowhere";

    const int delay = GetParam(); // milliseconds each way
    EXPECT_NEAR(slowHerLine(her, delay), std::min(delay / 1000.f, LineDelay::kMostSeconds), 0.01f);
    ASSERT_TRUE(standHimAt(mate, start, aside)) << figure.getPositionX();
    std::vector<float> replay;
    tellAgainLater(mate, told, kFrames, [&](int) { replay.push_back(figure.getPositionX()); });

    float off = 0;
    float longest = 0;
    float farthest = 0;
    float ahead = 0;
    for (std::size_t frame = 0; frame < own.size(); ++frame) {
        const float gap = own[frame] - replay[frame];
        farthest = std::max(farthest, std::abs(gap));
        ahead = std::max(ahead, -gap);
        off = std::abs(gap) > kSamePlace ? off + 0.02f : 0;
        longest = std::max(longest, off);
    }
    EXPECT_LE(longest, 0.3f) << "seconds in a row away from where her own window had her, at most " << farthest
                             << " points";
    // Where the rush has all but ended, on which frame: a replay that lags by what it did not make up gets there as
    // many frames late.
    const auto reachesTheEnd = [&](const std::vector<float>& path) {
        return std::ranges::find_if(path, [&](float x) { return x > own.back() - 2 * kSamePlace; }) - path.begin();
    };
    // A line slower than the replay makes up leaves it that much behind.
    if (delay / 1000.f <= LineDelay::kMostSeconds) {
        EXPECT_LE(std::abs(reachesTheEnd(replay) - reachesTheEnd(own)), 1) << "frames apart";
    }
    std::vector<float> steps;
    for (std::size_t frame = 1; frame < own.size(); ++frame) {
        if (const float moved = std::abs(own[frame] - own[frame - 1]); moved > 1)
            steps.push_back(moved);
    }
    std::ranges::sort(steps);
    ASSERT_FALSE(steps.empty());
    // Where the made-up frames end, the last may play a little beyond the lag: no more than a frame of the rush.
    EXPECT_LE(ahead, steps[steps.size() / 2] + 1) << "points ahead of her own window";
    EXPECT_LT(std::abs(replay.back() - own.back()), 10) << "where the rush left her";
}

INSTANTIATE_TEST_SUITE_P(Delays, TeamSlowLineTest, testing::Values(100, 200, 300),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

// A window on a slow line hears of each leg of a teammate's walk that much later than his own window set off on it:
// it plays the leg from where he is by now, and lands his stop where his window stopped him, facing as he faced.
struct SlowWalk {
    const char* name;
    int delay; // milliseconds each way, of this window's line
    // Frames on which her keys walk her right, and then left, before she stands for the rest.
    int right;
    int left = 0;
    friend void PrintTo(const SlowWalk& walk, std::ostream* out) { *out << walk.name; }
};

class TeamSlowWalkTest : public TeamSyncTest, public testing::WithParamInterface<SlowWalk> {};

TEST_P(TeamSlowWalkTest, AWalkReplayedOnASlowLineKeepsToTheWalkersOwnPath) {
    const SlowWalk& walk = GetParam();
    devserver::Role& her = newHero("Champion", kPlayableCareers[0]);
    devserver::Role& his = newHero("Mate", kPlayableCareers[0]);
    auto mate = teamUpAtFifty(her, his);
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    const Point aside(1500, 125);

    // Her walk in her own window, and what her client tells of it, for his client to tell the same of him.
    ASSERT_TRUE(standHerAt(mate, start, aside));
    const int frames = walk.right + walk.left + 40;
    std::vector<Point> own;
    std::vector<bool> ownFacesRight;
    const std::vector<Told> told = playHerAsHim(
        mate, frames,
        [&](KeyboardHero& keys, int frame) {
            keys.hold(SDL_SCANCODE_D, frame < walk.right);
            keys.hold(SDL_SCANCODE_A, frame >= walk.right && frame < walk.right + walk.left);
        },
        [&] {
            own.push_back(hero().getPosition());
            ownFacesRight.push_back(!hero().isFlippedX());
        });
    ASSERT_GT(told.size(), 1U) << "she went nowhere";

    ASSERT_NEAR(slowHerLine(her, walk.delay), std::min(walk.delay / 1000.f, LineDelay::kMostSeconds), 0.01f);
    ASSERT_TRUE(standHimAt(mate, start, aside)) << figure.getPositionX();
    std::vector<Point> replay;
    float facingApart = 0;
    float longestFacingApart = 0;
    tellAgainLater(mate, told, frames, [&](int frame) {
        replay.push_back(figure.getPosition());
        facingApart = figure.isFlippedX() == ownFacesRight[frame] ? facingApart + 0.02f : 0;
        longestFacingApart = std::max(longestFacingApart, facingApart);
    });

    // From half a second after she sets off until she turns or stops: a line slower than the replay makes up leaves it
    // behind by no more than the rest.
    const int steadyFrom = 25;
    if (walk.right > steadyFrom) {
        const std::vector<Point> steadyOwn(own.begin() + steadyFrom, own.begin() + walk.right);
        const std::vector<Point> steadyReplay(replay.begin() + steadyFrom, replay.begin() + walk.right);
        EXPECT_LT(apartAlong(steadyReplay, steadyOwn).farthest, kSamePlace) << "points behind along the walk";
    }
    const Apart apart = apartAlong(replay, own);
    if (walk.delay / 1000.f <= LineDelay::kMostSeconds) {
        EXPECT_LE(apart.longest, 0.3f) << "seconds in a row away from where her own window had her, at most "
                                       << apart.farthest << " points";
        EXPECT_LE(longestFacingApart, 0.3f) << "seconds in a row facing the other way";
    }
    if (walk.delay == 0) {
        // Nothing is made up on a fast line: the replay follows a frame or two behind, and never runs ahead.
        float ahead = 0;
        for (std::size_t frame = 0; frame < own.size(); ++frame) {
            ahead = std::max(ahead, (replay[frame].x - own[frame].x) * (ownFacesRight[frame] ? 1.f : -1.f));
        }
        EXPECT_LT(ahead, 1) << "points ahead of her own window";
    }
    EXPECT_LT((replay.back() - own.back()).length(), 10) << "where her walk left her";
}

INSTANTIATE_TEST_SUITE_P(Delays, TeamSlowWalkTest,
                         testing::Values(SlowWalk{"Walk0ms", 0, 40}, SlowWalk{"Walk100ms", 100, 40},
                                         SlowWalk{"Walk200ms", 200, 40}, SlowWalk{"Walk300ms", 300, 40},
                                         SlowWalk{"Turn0ms", 0, 30, 30}, SlowWalk{"Turn100ms", 100, 30, 30},
                                         SlowWalk{"Turn200ms", 200, 30, 30}, SlowWalk{"Turn300ms", 300, 30, 30},
                                         SlowWalk{"Step200ms", 200, 3}),
                         [](const testing::TestParamInfo<SlowWalk>& info) { return std::string(info.param.name); });

// Her rush strikes a goblin as it sets off, and another that steps into it while the first blow still holds her. His
// window may hear of both blows in one frame, as a window whose frames run slower than hers does: it holds her figure
// as long as her own window held her, or the rest of the rush runs ahead of her there.
TEST_F(TeamSyncTest, ARushThatStrikesOnTwoFramesIsHeldAsLongWhereBothBlowsAreHeardInOne) {
    serverEnemy(kGoblin).attributes.hp *= 1000;
    devserver::Role& her = newHero("Champion", kCareerSecond);
    devserver::Role& his = newHero("Mate", kCareerSecond);
    auto mate = teamUpAtFifty(her, his);
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    const Point aside(1500, 125);
    const Point inReach = start + Point(120, 0);
    const devserver::MonsterSpawn spawns[] = {{kGoblin, static_cast<int>(inReach.x), static_cast<int>(inReach.y)},
                                              {kGoblin, 1800, static_cast<int>(start.y)}};
    const std::vector<std::uint64_t> ids = referee().spawnMonsters(battlefield(), spawns);
    ASSERT_THAT(ids, SizeIs(2));
    stepSeconds(0.6f);
    LandMonster* second = entities().getMonster(ids[1]);
    ASSERT_TRUE(entities().getMonster(ids[0]) && second);

    // Her L rush in her own window, and what her client tells of it.
    hero().setPosition(start);
    mate.send(legOf(his, aside, {0.f, 0}));
    ASSERT_TRUE(waitUntil([&] {
        if (hero().isInFixState(EntityStateType::Idle)) {
            hero().setPosition(start);
            hero().setDir(false);
        }
        return (hero().getPosition() - start).length() < 1 && hero().isInFixState(EntityStateType::Idle);
    }));
    stepSeconds(0.5f);
    mate.clearInbox();
    constexpr int kFrames = 60;
    std::vector<Point> own;
    std::vector<Told> told;
    std::map<std::uint64_t, int> struckOn; // the frame of each goblin's first blow
    {
        KeyboardHero keys;
        for (int frame = 0; frame < kFrames; ++frame) {
            keys.hold(SDL_SCANCODE_L, frame < 10);
            step();
            own.push_back(hero().getPosition());
            const std::size_t before = told.size();
            takeToldOnFrame(mate, frame, hero().getObjectId(), told);
            for (std::size_t each = before; each < told.size(); ++each) {
                const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&told[each].message);
                for (const FightObjectInfoSSB& target : hit ? hit->entries() : std::span<const FightObjectInfoSSB>())
                    struckOn.try_emplace(target.objectId, frame);
            }
            // The other goblin steps in where the first stood as soon as that one is struck.
            if (struckOn.contains(ids[0]) && !struckOn.contains(ids[1]))
                second->setPosition(inReach);
        }
    }
    ASSERT_GT(own.back().x - start.x, 4 * kSamePlace) << "the rush went nowhere";
    ASSERT_TRUE(struckOn.contains(ids[0]) && struckOn.contains(ids[1]));
    const int lastBlow = struckOn[ids[1]];
    ASSERT_GT(lastBlow, struckOn[ids[0]]) << "the second goblin struck on a later frame";

    // As his client tells the same of him, two frames later; the first blow waits for the frame of the second.
    std::vector<Told> toldOfHim;
    for (const Told& each : told) {
        if (const auto* move = std::get_if<MSG_OBJECT_MOVE>(&each.message)) {
            const ObjectVelocityPostion& record = move->entries()[0];
            toldOfHim.push_back(
                {each.frame, legOf(his, Point(record.x, record.y), {record.velocityX, record.velocityY})});
        } else if (const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            MSG_USE_SKILL replayed = *cast;
            replayed.caster = {.kind = kObjectPlayer, .objectId = his.id()};
            toldOfHim.push_back({each.frame, replayed});
        } else {
            MSG_HIT_BY_SKILL replayed = std::get<MSG_HIT_BY_SKILL>(each.message);
            replayed.attacker = {.kind = kObjectPlayer, .objectId = his.id()};
            toldOfHim.push_back({std::max(each.frame, lastBlow), replayed});
        }
    }
    std::ranges::stable_sort(toldOfHim, {}, &Told::frame);

    hero().setPosition(aside);
    mate.send(legOf(his, start, {0.f, 0}));
    ASSERT_TRUE(waitUntil([&] {
        return (figure.getPosition() - start).length() < 10 && figure.isInFixState(EntityStateType::Idle);
    })) << figure.getPositionX();
    stepSeconds(0.5f);
    constexpr int kDelay = 2;
    std::vector<Point> replay;
    auto next = toldOfHim.begin();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (; next != toldOfHim.end() && next->frame + kDelay == frame; ++next)
            sendAgain(mate, *next);
        step();
        replay.push_back(figure.getPosition());
    }
    const Apart apart = apartAlong(replay, own);
    EXPECT_LE(apart.longest, 0.1f) << "seconds in a row away from where her own window had her, at most "
                                   << apart.farthest << " points";
    EXPECT_LT((figure.getPosition() - own.back()).length(), 10) << "where the rush left her";
}

// The team's portal holds a hero who waits on it for the others. A walk that he starts there does not move him in his
// own window, so it is told to nobody: in his teammate's it carried his figure on past the portal and back.
TEST_F(TeamSyncTest, AHeroWhomThePortalHoldsForHisTeammateTellsNoWalk) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    teamUp(mate, true);
    enterWarren(mate, true);
    killWave();
    stepSeconds(2);
    ASSERT_FALSE(entities().portals.empty());
    const Point foot = entities().portals.getEntityByIndex(0)->getPosition();
    hero().setPosition({foot.x - 150, foot.y});
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitUntil([&] { return hero().getWaitingPortal() != 0; }, 5));
    keys.releaseAll();
    stepSeconds(0.3f);
    const Point held = hero().getPosition();
    mate.clearInbox();

    for (const SDL_Scancode key : {SDL_SCANCODE_D, SDL_SCANCODE_A}) {
        keys.hold(key, true);
        stepSeconds(0.5f);
        keys.releaseAll();
        stepSeconds(0.1f);
    }
    EXPECT_LT((hero().getPosition() - held).length(), 1.f) << "the portal let him go";
    for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
        for (const ObjectVelocityPostion& record : move.entries()) {
            if (record.objectId == hero().getObjectId()) {
                EXPECT_EQ(record.velocityX.get(), 0) << "a walk told from " << record.x.get();
                EXPECT_EQ(record.velocityY.get(), 0);
            }
        }
    }
    EXPECT_LT(gapTo(veteran()), kSamePlace) << "the server has him elsewhere";
}

// The team's portal holds whoever walks into it, the captain as the member, while the teammate stands or strikes beyond
// it at the lane's end, where it does not take her. He waits there for its time with the walk still held, and then goes
// on and takes her with him; if she stands in it too, the team has gathered and both go at once.
struct PortalWaitCase {
    const char* name;
    bool heroLeads;
    bool mateInIt; // else at the lane's end beyond it
    bool mateStrikes;
};

class TeamPortalWaitTest : public TeamSyncTest, public WithParamInterface<PortalWaitCase> {};

TEST_P(TeamPortalWaitTest, WhoeverWalksInIsHeldUntilTheTeamGathersOrTheWaitEnds) {
    const PortalWaitCase& wait = GetParam();
    auto mate = teammateInTheWarren(wait.heroLeads);
    const devserver::Role& her = mate.role();
    killWave();
    stepSeconds(2);
    ASSERT_FALSE(entities().portals.empty());
    const Point foot = entities().portals.getEntityByIndex(0)->getPosition();
    // The portal goes with the screen.
    const auto inThePortal = [&](Point place, bool orNear) {
        return !entities().portals.empty() && entities().portals.getEntityByIndex(0)->checkPos(place, orNear);
    };
    const Point hers = wait.mateInIt ? foot : Point(LogicMask::getSingleton()->getLaneRect().maxX(), foot.y);
    ASSERT_TRUE(wait.mateInIt || !inThePortal(hers, true)) << "the lane's end lies in the portal";
    ASSERT_TRUE(toldToStandAt(mate, hers, 10));
    std::uint32_t serial = 0;
    const auto sheStrikes = [&] {
        if (wait.mateStrikes) {
            mate.send(MSG_USE_SKILL{.caster = {.kind = kObjectPlayer, .objectId = her.id()},
                                    .skillId = kUpswing,
                                    .castSerial = ++serial,
                                    .facing = WireFacing::Right});
        }
    };
    sheStrikes();

    hero().setPosition({foot.x - 300, foot.y});
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    ASSERT_TRUE(waitUntil([&] { return hero().getWaitingPortal() != 0; }, 5))
        << "he walked on to " << hero().getPositionX() << " past the portal at " << foot.x;
    if (wait.mateInIt) {
        EXPECT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }, 2)) << "the team has gathered";
        return;
    }
    for (int second = 0; second < 4; ++second) {
        sheStrikes();
        stepSeconds(1);
        EXPECT_TRUE(inThePortal(hero().getPosition(), false))
            << "after " << second << " s he stands at " << hero().getPositionX() << ", out of the portal";
    }
    EXPECT_EQ(her.position.mapId, kWarrenScreen) << "the team went on before the wait ran out";
    EXPECT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }, 3)) << "the wait ran out, he stayed";
    keys.releaseAll();
}

const PortalWaitCase kPortalWaits[] = {
    {"CaptainWhileSheStandsBeyond", true, false, false}, {"CaptainWhileSheStrikesBeyond", true, false, true},
    {"MemberWhileHeStandsBeyond", false, false, false},  {"MemberWhileHeStrikesBeyond", false, false, true},
    {"CaptainWhileSheStandsInIt", true, true, false},    {"MemberWhileHeStandsInIt", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Roles, TeamPortalWaitTest, ValuesIn(kPortalWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// His window's show starts a few frames after hers, so that hers has his figure slowed while he walks on at full speed
// in his: it lags that far behind his place when his client tells it, as his show starts, and must make it up then.
TEST_F(TeamSyncTest, ATeammateWhoWalksAsTheStageIsWonCatchesUpWithHisPlaceThroughTheShow) {
    auto captain = captainInAnEmptyWarren();
    const devserver::Role& his = captain.role();
    LandPlayer& figure = *figureOf(his);
    const Point start(500, 125);
    ASSERT_TRUE(toldToStandAt(captain, start, 1));

    constexpr int kLater = 8; // frames by which his show follows hers
    constexpr int kBefore = 10;
    // His window stops him for its victory two seconds into its show, and his client then tells the stop.
    constexpr int kVictory = kBefore + kLater + 100;
    const float speed = figure.getSpeedX();
    ASSERT_GT(speed * (kLater - 1) * 0.02f, 1.25f * kSamePlace) << "the lag that the show would hold";
    float hisX = start.x;
    std::vector<float> rates; // of her window's world, frame by frame
    captain.send(legOf(his, start, {1, 0}));
    float off = 0;
    float longest = 0;
    float farthest = 0;
    for (int frame = 0; frame < kVictory + 100; ++frame) {
        if (frame == kBefore) {
            stages().win(battlefield());
        }
        if (frame == kBefore + kLater) {
            captain.send(legOf(his, {hisX, start.y}, {1, 0}));
        }
        if (frame == kVictory) {
            captain.send(legOf(his, {hisX, start.y}, {0.f, 0}));
        }
        step();
        rates.push_back(BattleUpdater::getInstance()->getTimeScale());
        // His window slows as hers did, those frames later.
        const int hisFrame = frame - kLater;
        if (frame < kVictory) {
            hisX += speed * 0.02f * (hisFrame >= 0 ? rates[static_cast<std::size_t>(hisFrame)] : 1.f);
        }
        const float gap = std::abs(figure.getPositionX() - hisX);
        farthest = std::max(farthest, gap);
        off = gap > kSamePlace ? off + 0.02f : 0;
        longest = std::max(longest, off);
    }
    EXPECT_LE(longest, 0.3f) << "seconds in a row in which her window had him elsewhere; at most " << farthest;
    EXPECT_LT(std::abs(figure.getPositionX() - hisX), kSamePlace);
}

// The hero walks, or stops or turns, as the stage is won. Her window is his own here: the scripted teammate passes on
// each report of hers as his own, a few frames late, so that his figure in this window walks as hers does in his, and
// the show slows both alike. Through the show and her victory his figure keeps to where she stands.
struct WalkAtTheWin {
    const char* name;
    // From these seconds after the win the stick is held that way, if any, until the next.
    std::vector<std::pair<float, SDL_Scancode>> keys;
};

class TeamWinWalkTest : public TeamSyncTest, public testing::WithParamInterface<WalkAtTheWin> {};

TEST_P(TeamWinWalkTest, AHeroWhoWalksAsTheStageIsWonStaysWhereHerWindowHasHerThroughTheShow) {
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& his = mate.role();
    LandPlayer& figure = *figureOf(his);
    const Point start(700, 125);
    hero().setPosition(start);
    mate.send(legOf(his, start));
    mate.sync();
    ASSERT_TRUE(waitUntil([&] { return gapTo(his) < 1 && figure.isInState(EntityStateType::Idle); }, 8));
    mate.clearInbox();

    constexpr int kDelay = 3; // frames for a report to reach the other window
    constexpr int kBefore = 25;
    constexpr int kFrames = kBefore + 300;
    std::vector<std::pair<int, ObjectVelocityPostion>> told;
    std::size_t relayed = 0;
    KeyboardHero keys;
    float off = 0;
    float longest = 0;
    float farthest = 0;
    bool victory = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float since = static_cast<float>(frame - kBefore) * 0.02f;
        std::optional<SDL_Scancode> held;
        for (const auto& [from, key] : GetParam().keys) {
            if (since >= from) {
                held = key;
            }
        }
        for (const SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D}) {
            keys.hold(key, held == key);
        }
        if (frame == kBefore) {
            stages().win(battlefield());
        }
        for (; relayed < told.size() && told[relayed].first + kDelay <= frame; ++relayed) {
            const ObjectVelocityPostion& leg = told[relayed].second;
            mate.send(legOf(his, Point(leg.x, leg.y), {leg.velocityX, leg.velocityY}));
        }
        step();
        for (const auto& move : mate.takeAll<MSG_OBJECT_MOVE>()) {
            for (const ObjectVelocityPostion& record : move.entries()) {
                if (record.objectId == hero().getObjectId()) {
                    told.emplace_back(frame, record);
                }
            }
        }
        victory = victory || hero().isInState(EntityStateType::Victory);
        const float gap = (figure.getPosition() - hero().getPosition()).length();
        farthest = std::max(farthest, gap);
        off = gap > kSamePlace ? off + 0.02f : 0;
        longest = std::max(longest, off);
    }
    keys.releaseAll();
    EXPECT_TRUE(victory) << "her window showed her victory";
    EXPECT_LE(longest, 0.3f) << "seconds in a row in which his window had her elsewhere; at most " << farthest;
    EXPECT_LT((figure.getPosition() - hero().getPosition()).length(), kSamePlace);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, TeamWinWalkTest,
    testing::Values(WalkAtTheWin{"WalksOn", {{-0.1f, SDL_SCANCODE_D}}},
                    WalkAtTheWin{"StopsAsTheShowStarts", {{-0.1f, SDL_SCANCODE_D}, {0.1f, SDL_SCANCODE_UNKNOWN}}},
                    WalkAtTheWin{"SetsOffInTheShow", {{0.1f, SDL_SCANCODE_D}}},
                    WalkAtTheWin{"TurnsAsTheWorldSpeedsUp",
                                 {{-0.1f, SDL_SCANCODE_D}, {1.5f, SDL_SCANCODE_A}, {1.8f, SDL_SCANCODE_D}}}),
    [](const testing::TestParamInfo<WalkAtTheWin>& info) { return std::string(info.param.name); });

// Her window does not drive the goblin chief, and her blow lands on it as it rushes at her: there it reels where her
// window has it, a few frames behind its own, which has it farther on when her report comes and reels it there. While
// it reels her window must bring it to that place, pushed as it is pushed there.
TEST_F(TeamSyncTest, AMonsterStruckMidRushByAHeroWhoseWindowDoesNotDriveItReelsWhereItsOwnWindowHasIt) {
    constexpr int kGoblinRush = 111121;
    constexpr int kFrames = 90;
    constexpr int kDelay = 3; // frames that a message takes from one window to the other
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    teamUp(mate, false);
    enterWarren(mate, false);
    referee().dismissMonsters(battlefield());
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point start(lane.midX() + 120, lane.midY());
    const Point stand(lane.midX() - 120, lane.midY()); // the striker's, facing the chief
    const devserver::MonsterSpawn spawns[] = {{kBoss, static_cast<int>(start.x), static_cast<int>(start.y)}};
    const std::uint64_t id = referee().spawnMonsters(battlefield(), spawns).at(0);
    ASSERT_TRUE(waitUntil([&] { return entities().getMonster(id) != nullptr; }));
    const auto chief = [&] { return entities().getMonster(id); };
    ASSERT_THAT(chief()->getDisplayRow().skillIds, Contains(kGoblinRush));
    // Her blows must not fell it.
    devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
    itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;

    // Told by this window's hero, as told by his.
    const auto asHis = [&](Told each) {
        const FightObjectInfoSSB him{.kind = kObjectPlayer, .objectId = his.id()};
        if (auto* cast = std::get_if<MSG_USE_SKILL>(&each.message);
            cast && cast->caster.objectId == hero().getObjectId()) {
            cast->caster = him;
        }
        if (auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message);
            hit && hit->attacker.objectId == hero().getObjectId()) {
            hit->attacker = him;
        }
        return each;
    };

    // In her window, which replays what his client tells of the chief: she strikes as it comes at her.
    const auto strikeAsItComes = [&](const std::vector<Told>& fromHim, std::vector<Told>& toHim,
                                     std::vector<Point>& path) {
        ASSERT_TRUE(standToStrike(mate, id, start, stand));
        KeyboardHero keys;
        auto next = fromHim.begin();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (; next != fromHim.end() && next->frame + kDelay <= frame; ++next) {
                sendAgain(mate, *next);
            }
            keys.hold(SDL_SCANCODE_J, frame < 40);
            step();
            path.push_back(chief()->getPosition());
            takeToldOnFrame(mate, frame, id, toHim);
        }
    };
    // The cast as his client first tells it, kDelay frames before her window plays it.
    const std::vector<Told> rushAlone{{-kDelay, MSG_USE_SKILL{.caster = {.kind = kObjectMonster, .objectId = id},
                                                              .skillId = kGoblinRush,
                                                              .castSerial = 1,
                                                              .facing = WireFacing::Left}}};
    std::vector<Told> hers;
    std::vector<Point> herPath;
    strikeAsItComes(rushAlone, hers, herPath);
    ASSERT_TRUE(std::ranges::any_of(hers, [&](const Told& each) {
        const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message);
        return hit && hit->attacker.objectId == hero().getObjectId() &&
               std::ranges::any_of(hit->entries(), [&](const auto& target) { return target.objectId == id; });
    })) << "her blow missed the chief";

    // In his, which drives the chief: it rushes at his figure of her, and her blows come as her client told them.
    server().feature<devserver::Teams>().promote(veteran());
    ASSERT_TRUE(waitUntil([] { return team().aiAuthority; }));
    LogicBattleAI::getSingleton()->aiPaused = true;
    ASSERT_TRUE(standForTheRush(mate, *chief(), start, stand, {lane.maxX() - 20, lane.midY()}));
    std::vector<Told> ownTold;
    std::vector<Point> ownPath;
    {
        auto next = hers.begin();
        for (int frame = -kDelay; frame < kFrames; ++frame) {
            if (frame == -kDelay) {
                ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(chief(), kGoblinRush, true));
            }
            for (; next != hers.end() && next->frame + kDelay <= frame; ++next) {
                sendAgain(mate, asHis(*next));
            }
            step();
            if (frame >= 0) {
                ownPath.push_back(chief()->getPosition());
            }
            takeToldOnFrame(mate, frame, id, ownTold);
        }
    }
    std::erase_if(ownTold, [](const Told& each) {
        return !std::holds_alternative<MSG_OBJECT_MOVE>(each.message) &&
               !std::holds_alternative<MSG_USE_SKILL>(each.message);
    });
    std::erase_if(ownTold, [&](const Told& each) {
        const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message);
        return cast && cast->caster.objectId != id;
    });

    // Her window again, now with all that his told of the chief.
    server().feature<devserver::Teams>().promote(his);
    ASSERT_TRUE(waitUntil([] { return !team().aiAuthority; }));
    std::vector<Told> again;
    std::vector<Point> path;
    strikeAsItComes(ownTold, again, path);
    const Apart apart = apartAlong(path, ownPath);
    EXPECT_LE(apart.longest, 0.3f) << "seconds in a row away from where its own window had it, at most "
                                   << apart.farthest << " points";
    EXPECT_LT((path.back() - ownPath.back()).length(), kSamePlace) << "where it stood after";
}

// The same rush, and her blow throws the chief, or fells it (the server's word of its death reaches both windows as
// her blow's report reaches his). His window tells where the blow found it, and where it died, after her window has it
// in the air or dying: there too it must be brought to where its own window has it, and come down there. A chief of
// its own for each window.
struct BlowMidRush {
    const char* name;
    std::optional<int> upswingFrame; // of the rush, else she only strikes
    bool dies;
};

class TeamBlowMidRushTest : public TeamSyncTest, public testing::WithParamInterface<BlowMidRush> {};

TEST_P(TeamBlowMidRushTest, AMonsterThrownOrFelledMidRushComesDownWhereItsOwnWindowHasIt) {
    constexpr int kGoblinRush = 111121;
    constexpr int kFrames = 100;
    constexpr int kDelay = 3; // frames that a message takes from one window to the other
    const BlowMidRush& blow = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    teamUp(mate, false);
    enterWarren(mate, false);
    referee().dismissMonsters(battlefield());
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point start(lane.midX() + 120, lane.midY());
    const Point stand(lane.midX() - 120, lane.midY()); // the striker's, facing the chief
    std::uint64_t id = 0;
    const auto chief = [&]() -> LandMonster* {
        LandMonster* living = entities().getMonster(id);
        return living ? living : entities().deadMonsters.getEntity(id);
    };
    // A chief of this window's own, which her blows do not fell at the server.
    const auto spawnChief = [&] {
        referee().dismissMonsters(battlefield());
        const devserver::MonsterSpawn spawns[] = {{kBoss, static_cast<int>(start.x), static_cast<int>(start.y)}};
        id = referee().spawnMonsters(battlefield(), spawns).at(0);
        devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
        itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;
        return waitUntil([&] { return entities().getMonster(id) != nullptr; });
    };

    // Told of the chief `from` as of the chief that this window has now, and by this window's hero as by his.
    const auto retold = [&](Told each, std::uint64_t from) {
        const FightObjectInfoSSB him{.kind = kObjectPlayer, .objectId = his.id()};
        if (auto* move = std::get_if<MSG_OBJECT_MOVE>(&each.message)) {
            ObjectVelocityPostion record = move->entries()[0];
            record.objectId = id;
            *move = MSG_OBJECT_MOVE{}.assign(std::array{record});
        }
        if (auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            if (cast->caster.objectId == from) {
                cast->caster.objectId = id;
            } else if (cast->caster.objectId == hero().getObjectId()) {
                cast->caster = him;
            }
        }
        if (auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
            std::vector<FightObjectInfoSSB> targets(hit->entries().begin(), hit->entries().end());
            for (FightObjectInfoSSB& target : targets) {
                if (target.objectId == from) {
                    target.objectId = id;
                }
            }
            if (hit->attacker.objectId == from) {
                hit->attacker.objectId = id;
            } else if (hit->attacker.objectId == hero().getObjectId()) {
                hit->attacker = him;
            }
            hit->assign(targets);
        }
        return each;
    };
    const auto hitsTheChief = [&](const Told& each) {
        const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message);
        return hit && hit->attacker.objectId == hero().getObjectId() &&
               std::ranges::any_of(hit->entries(), [&](const auto& target) { return target.objectId == id; });
    };
    // The server's word that her blow felled it, on this frame in each window.
    std::optional<int> deathFrame;
    const auto dieIfDue = [&](int frame) {
        if (blow.dies && deathFrame == frame) {
            veteran().send(MSG_MONSTER_DIED{.killed = true}.assign(std::array{id}));
        }
    };

    // In her window, which replays what his client tells of the chief: she strikes as it comes at her.
    const auto strikeAsItComes = [&](const std::vector<Told>& fromHim, std::uint64_t fromChief,
                                     std::vector<Told>& toHim, std::vector<Point>& path) {
        ASSERT_TRUE(standToStrike(mate, id, start, stand));
        KeyboardHero keys;
        auto next = fromHim.begin();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (; next != fromHim.end() && next->frame + kDelay <= frame; ++next) {
                sendAgain(mate, retold(*next, fromChief));
            }
            dieIfDue(frame);
            if (blow.upswingFrame) {
                if (frame == *blow.upswingFrame) {
                    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), kUpswing, true));
                }
            } else {
                keys.hold(SDL_SCANCODE_J, frame < 40);
            }
            step();
            path.push_back(chief()->getPosition());
            const std::size_t before = toHim.size();
            takeToldOnFrame(mate, frame, id, toHim);
            if (!deathFrame &&
                std::any_of(toHim.begin() + static_cast<std::ptrdiff_t>(before), toHim.end(), hitsTheChief)) {
                deathFrame = frame + kDelay;
            }
        }
        keys.releaseAll();
    };
    const std::vector<Told> rushAlone{{-kDelay, MSG_USE_SKILL{.caster = {.kind = kObjectMonster, .objectId = 0},
                                                              .skillId = kGoblinRush,
                                                              .castSerial = 1,
                                                              .facing = WireFacing::Left}}};
    std::vector<Told> hers;
    std::vector<Point> herPath;
    ASSERT_TRUE(spawnChief());
    strikeAsItComes(rushAlone, 0, hers, herPath);
    ASSERT_TRUE(deathFrame) << "her blow missed the chief";
    const std::uint64_t hersOf = id;

    // In his, which drives the chief: it rushes at his figure of her, and her blows come as her client told them.
    server().feature<devserver::Teams>().promote(veteran());
    ASSERT_TRUE(waitUntil([] { return team().aiAuthority; }));
    LogicBattleAI::getSingleton()->aiPaused = true;
    ASSERT_TRUE(spawnChief());
    ASSERT_TRUE(standForTheRush(mate, *chief(), start, stand, {lane.maxX() - 20, lane.midY()}));
    std::vector<Told> ownTold;
    std::vector<Point> ownPath;
    auto next = hers.begin();
    for (int frame = -kDelay; frame < kFrames; ++frame) {
        if (frame == -kDelay) {
            ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(chief(), kGoblinRush, true));
        }
        for (; next != hers.end() && next->frame + kDelay <= frame; ++next) {
            sendAgain(mate, retold(*next, hersOf));
        }
        dieIfDue(frame);
        step();
        if (frame >= 0) {
            ownPath.push_back(chief()->getPosition());
        }
        takeToldOnFrame(mate, frame, id, ownTold);
    }
    const std::uint64_t hisOf = id;
    std::erase_if(ownTold, [&](const Told& each) {
        const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message);
        return std::holds_alternative<MSG_HIT_BY_SKILL>(each.message) || (cast && cast->caster.objectId != hisOf);
    });
    EXPECT_EQ(chief()->getController()->isDead(), blow.dies) << "his window";

    // Her window again, now with all that his told of the chief.
    server().feature<devserver::Teams>().promote(his);
    ASSERT_TRUE(waitUntil([] { return !team().aiAuthority; }));
    ASSERT_TRUE(spawnChief());
    std::vector<Told> again;
    std::vector<Point> path;
    strikeAsItComes(ownTold, hisOf, again, path);
    EXPECT_EQ(chief()->getController()->isDead(), blow.dies) << "her window";
    // From her blow on: before it, the rush replayed here a few frames late is as far off as in the test above.
    const Apart apart = apartAlong(path, ownPath, static_cast<std::size_t>(*deathFrame - kDelay));
    EXPECT_LE(apart.longest, 0.3f) << "seconds in a row away from where its own window had it, at most "
                                   << apart.farthest << " points";
    EXPECT_LT((path.back() - ownPath.back()).length(), kSamePlace) << "where it came down";
}

// Her upswing meets the chief as its rush reaches her.
INSTANTIATE_TEST_SUITE_P(Blows, TeamBlowMidRushTest,
                         testing::Values(BlowMidRush{"Felled", std::nullopt, true}, BlowMidRush{"Thrown", 20, false},
                                         BlowMidRush{"ThrownAndFelled", 20, true}),
                         [](const testing::TestParamInfo<BlowMidRush>& info) { return std::string(info.param.name); });

namespace {

// Her upswing throws a goblin, and her strike meets it again in the air. Each window, hers and her teammate's, one of
// which drives the goblin, is played in turn by this one, with what the other told a few frames late. The copy in the
// window that does not drive it has come another way by the time of the second blow (as a frame stop or a lost frame
// may take it): it must be brought to where that blow found the goblin in its own window, and come down there.
class TeamJuggleTest : public TeamSyncTest, public testing::WithParamInterface<bool> {};

TEST_P(TeamJuggleTest, AMonsterStruckAgainInTheAirComesDownWhereItsOwnWindowHasIt) {
    constexpr int kFrames = 90;
    constexpr int kDelay = 3;           // frames that a message takes from one window to the other
    constexpr int kAirStrikeFrame = 28; // once her upswing has ended, the goblin high in the air
    constexpr int kStrayFrame = 27;
    constexpr float kStray = -50;
    const bool herWindowDrives = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    teamUp(mate, herWindowDrives);
    enterWarren(mate, herWindowDrives);
    referee().dismissMonsters(battlefield());
    LogicBattleAI::getSingleton()->aiPaused = true;
    const int strike = hero().getCareerRow()->normalAttackIds.front();
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point stand(lane.midX() - 400, lane.midY()); // hers, facing right
    const Point goblinAt = stand + Point(70, 0);
    const devserver::MonsterSpawn spawns[] = {{kGoblin, static_cast<int>(goblinAt.x), static_cast<int>(goblinAt.y)}};
    const std::uint64_t id = referee().spawnMonsters(battlefield(), spawns).at(0);
    ASSERT_TRUE(waitUntil([&] { return entities().getMonster(id) != nullptr; }));
    const auto goblin = [&] { return entities().getMonster(id); };
    devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
    itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;
    const ObjectVelocityPostion goblinStands{.objectId = id,
                                             .velocityX = -0.f,
                                             .x = static_cast<std::int16_t>(goblinAt.x),
                                             .y = static_cast<std::int16_t>(goblinAt.y)};

    // Her casts and blows as her teammate's window has them, from his client; and what is told of the goblin.
    const auto asHis = [&](Told each) {
        const FightObjectInfoSSB him{.kind = kObjectPlayer, .objectId = his.id()};
        if (auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            cast->caster = him;
        } else if (auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
            hit->attacker = him;
        }
        return each;
    };
    const auto byHer = [&](const Told& each) {
        if (const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            return cast->caster.objectId == hero().getObjectId();
        }
        if (const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
            return hit->attacker.objectId == hero().getObjectId();
        }
        return false;
    };
    const auto drive = [&](bool here) {
        server().feature<devserver::Teams>().promote(here ? veteran() : his);
        ASSERT_TRUE(waitUntil([&] { return team().aiAuthority == here; }));
        LogicBattleAI::getSingleton()->aiPaused = true;
    };
    const auto placeGoblin = [&](bool here) {
        if (here) {
            goblin()->setPosition(goblinAt);
            goblin()->setDir(false);
        } else {
            mate.send(MSG_OBJECT_MOVE{}.assign(std::array{goblinStands}));
            mate.sync();
        }
    };
    const auto goblinStandsThere = [&] {
        return (goblin()->getPosition() - goblinAt).length() < 2 && goblin()->isInFixState(EntityStateType::Idle);
    };
    // Plays one window, with what the other told; her own window casts her two blows, and the copy of the window that
    // does not drive the goblin strays.
    const auto play = [&](bool own, bool drives, const std::vector<Told>& fromOther, std::vector<Told>& told,
                          std::vector<Point>& path) {
        mate.sync();
        mate.clearInbox();
        auto next = fromOther.begin();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (own && frame == 0) {
                ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), kUpswing, true));
            }
            if (own && frame == kAirStrikeFrame) {
                ASSERT_FALSE(goblin()->isOnGround()) << "her strike comes too late";
                ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), strike, true));
            }
            if (!drives && frame == kStrayFrame) {
                ASSERT_TRUE(goblin()->isInFixState(EntityStateType::Fly));
                goblin()->setPosition(goblin()->getPosition() + Point(kStray, 0));
            }
            for (; next != fromOther.end() && next->frame + kDelay <= frame; ++next) {
                sendAgain(mate, own ? *next : asHis(*next));
            }
            step();
            path.push_back(goblin()->getPosition());
            takeToldOnFrame(mate, frame, id, told);
        }
    };
    const auto herOwnWindow = [&](const std::vector<Told>& fromHim, std::vector<Told>& told, std::vector<Point>& path) {
        drive(herWindowDrives);
        placeGoblin(herWindowDrives);
        hero().setPosition(stand);
        hero().setDir(false);
        ASSERT_TRUE(waitUntil(
            [&] {
                return goblinStandsThere() && hero().isInFixState(EntityStateType::Idle) &&
                       (hero().getPosition() - stand).length() < 2;
            },
            8));
        devserver::Hero::restoreHealthAndMana(veteran());
        play(true, herWindowDrives, fromHim, told, path);
    };
    const auto hisWindow = [&](const std::vector<Told>& fromHer, std::vector<Told>& told, std::vector<Point>& path) {
        drive(!herWindowDrives);
        placeGoblin(!herWindowDrives);
        hero().setPosition({lane.maxX() - 20, lane.midY()});
        mate.send(legOf(his, stand, {0.f, 0}));
        mate.sync();
        ASSERT_TRUE(waitUntil(
            [&] {
                return gapTo(his) < 10 && !figureOf(his)->isFlippedX() &&
                       figureOf(his)->isInFixState(EntityStateType::Idle) && goblinStandsThere();
            },
            8));
        play(false, !herWindowDrives, fromHer, told, path);
    };
    const auto herBlowsOnTheGoblin = [&](const std::vector<Told>& told) {
        return std::ranges::count_if(told, [&](const Told& each) {
            const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message);
            return hit && byHer(each) &&
                   std::ranges::any_of(hit->entries(), [&](const auto& target) { return target.objectId == id; });
        });
    };

    std::vector<Point> own;   // of the window that drives the goblin
    std::vector<Point> other; // of the other
    std::vector<Told> hers;
    if (herWindowDrives) {
        herOwnWindow({}, hers, own);
        std::erase_if(hers, [&](const Told& each) {
            return !byHer(each) && !std::holds_alternative<MSG_OBJECT_MOVE>(each.message);
        });
        std::vector<Told> unused;
        hisWindow(hers, unused, other);
    } else {
        // Her window strikes first, with nothing from his; then his takes her blows; then hers again, with what his
        // told of the goblin.
        std::vector<Point> unused;
        herOwnWindow({}, hers, unused);
        std::erase_if(hers, [&](const Told& each) { return !byHer(each); });
        std::vector<Told> his1;
        hisWindow(hers, his1, own);
        std::erase_if(his1, [](const Told& each) { return !std::holds_alternative<MSG_OBJECT_MOVE>(each.message); });
        std::vector<Told> again;
        herOwnWindow(his1, again, other);
    }
    ASSERT_EQ(herBlowsOnTheGoblin(hers), 2) << "her upswing and her strike in the air";
    ASSERT_EQ(own.size(), other.size());
    const Apart apart = apartAlong(other, own);
    EXPECT_LE(apart.longest, 0.3f) << "seconds in a row away from where its own window had it, at most "
                                   << apart.farthest << " points";
    EXPECT_LT((other.back() - own.back()).length(), kSamePlace) << "where it came down";
}

INSTANTIATE_TEST_SUITE_P(Juggles, TeamJuggleTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "DrivenByHerWindow" : "DrivenByHisWindow"; });

} // namespace

// A monster's rush towards a lane's end, in the window that drives it and then in another, to which that one's client
// tells the same: replayed a few frames later, the monster must go where the driving window had it, and end there.
// The driving window stops each monster at the end of its own lane, which its reach sets: a goblin's is wider than the
// heroes'.
struct RushToTheEnd {
    const char* name;
    int enemyId; // both have the rush
    bool left;
    int lineDelay = 0; // milliseconds each way, of this window's line
};

class TeamMonsterRushTest : public TeamSyncTest, public testing::WithParamInterface<RushToTheEnd> {};

TEST_P(TeamMonsterRushTest, AReplayedRushEndsWhereTheDrivingWindowHadTheMonster) {
    constexpr int kGoblinRush = 111121;
    const RushToTheEnd& rush = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    const std::uint64_t id = aloneInTheWarrenWith(mate, rush.enemyId);
    ASSERT_TRUE(entities().getMonster(id));
    const auto monster = [&] { return entities().getMonster(id); };
    // Its own lane, by its reach: a goblin's is wider than a hero's.
    const engine::Rect lane = LogicMask::getSingleton()->getLaneOf(*monster());
    if (rush.enemyId != kBoss) {
        ASSERT_LT(lane.minX(), LogicMask::getSingleton()->getLaneRect().minX()) << "a goblin's lane is the wider";
    }
    const Point start(rush.left ? lane.minX() + 120 : lane.maxX() - 120, lane.midY());
    hero().setPosition({rush.left ? lane.maxX() - 100 : lane.minX() + 100, lane.midY()});
    stepSeconds(0.5f);
    ASSERT_THAT(monster()->getDisplayRow().skillIds, Contains(kGoblinRush));

    // In this window, which drives it: what it plays, and what its client tells the others of it.
    monster()->setPosition(start);
    monster()->setDir(rush.left);
    mate.sync();
    mate.clearInbox();
    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(monster(), kGoblinRush, true));
    constexpr int kFrames = 100;
    std::vector<Point> path;
    std::vector<Told> told;
    for (int frame = 0; frame < kFrames; ++frame) {
        step();
        path.push_back(monster()->getPosition());
        for (auto& each : takeToldOf(mate, id)) {
            if (const auto* record = std::get_if<ObjectVelocityPostion>(&each)) {
                told.push_back({frame, MSG_OBJECT_MOVE{}.assign(std::array{*record})});
            } else {
                told.push_back({frame, std::get<MSG_USE_SKILL>(each)});
            }
        }
    }
    ASSERT_EQ(std::ranges::count_if(
                  told, [](const Told& each) { return std::holds_alternative<MSG_USE_SKILL>(each.message); }),
              1);
    ASSERT_GT(std::abs(path.back().x - start.x), 2 * kSamePlace) << "the rush went nowhere";

    // His client drives it now; this window replays what he tells of it.
    server().feature<devserver::Teams>().promote(his);
    ASSERT_TRUE(waitUntil([] { return !team().aiAuthority; }));
    const ObjectVelocityPostion stop{.objectId = id,
                                     .velocityX = rush.left ? -0.f : 0.f,
                                     .x = static_cast<std::int16_t>(start.x),
                                     .y = static_cast<std::int16_t>(start.y)};
    mate.send(MSG_OBJECT_MOVE{}.assign(std::array{stop}));
    ASSERT_TRUE(waitUntil(
        [&] {
            return (monster()->getPosition() - start).length() < 2 && monster()->isInFixState(EntityStateType::Idle);
        },
        8));
    if (rush.lineDelay != 0) {
        // Its time checks over a minute and a half of the slow line.
        server().router().slowLine(veteran().id(), std::chrono::milliseconds(rush.lineDelay));
        for (int check = 0; check < 3; ++check) {
            LogicLogin::getSingleton()->requestTimeSync();
            stepSeconds(1);
        }
    }
    constexpr int kDelay = 3; // frames that his messages take to reach this window, besides its line
    float off = 0;
    float longest = 0;
    float farthest = 0;
    auto next = told.begin();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (; next != told.end() && next->frame + kDelay == frame; ++next) {
            std::visit([&](const auto& message) { mate.send(message); }, next->message);
            mate.sync();
        }
        step();
        const float gap = (monster()->getPosition() - path[frame]).length();
        farthest = std::max(farthest, gap);
        off = gap > kSamePlace ? off + 0.02f : 0;
        longest = std::max(longest, off);
    }
    EXPECT_LE(longest, 0.3f) << "seconds in a row away from where the driving window had it, at most " << farthest
                             << " points";
    EXPECT_LT((monster()->getPosition() - path.back()).length(), kSamePlace) << "where the rush left it";
}

INSTANTIATE_TEST_SUITE_P(Rushes, TeamMonsterRushTest,
                         testing::Values(RushToTheEnd{"GoblinLeft", kGoblin, true},
                                         RushToTheEnd{"GoblinRight", kGoblin, false},
                                         RushToTheEnd{"ChiefLeft", kBoss, true},
                                         RushToTheEnd{"ChiefRight", kBoss, false},
                                         RushToTheEnd{"GoblinLeftOnASlowLine", 2001, true, 300},
                                         RushToTheEnd{"ChiefRightOnASlowLine", kBoss, false, 300}),
                         [](const testing::TestParamInfo<RushToTheEnd>& info) { return std::string(info.param.name); });

// A monster's rush that its driving window cuts short, or holds, as it comes at the heroes there: replayed a few
// frames later in the other window, from all that its client told, the monster must be where the driving window had
// it, and stay there once the rush is over.
struct CutShort {
    const char* name;
    int enemyId;
    bool left;           // the way it rushes
    float fromEnd;       // from the end of its lane towards which it rushes, where it sets off
    float heroAt;        // from there along the rush, where the driving window's hero stands facing it
    float mateAt;        // the same, of its figure of the teammate; 0 for aside
    int strikeFrom = -1; // the frame on which the driving window's hero starts striking, else she stands
    int lineDelay = 0;   // milliseconds each way, of this window's line
    // Which of its blows on a hero, from 1, is reported later than the rest, with all told on its frame, and by how
    // many frames.
    std::pair<int, int> lateBlow{0, 0};
    bool heroStepsIn = false; // the driving window's hero, into its way as its first blow freezes it
};

class TeamRushCutShortTest : public TeamSyncTest, public testing::WithParamInterface<CutShort> {};

TEST_P(TeamRushCutShortTest, AReplayedRushEndsWhereTheDrivingWindowHadTheMonster) {
    constexpr int kGoblinRush = 111121;
    constexpr int kFrames = 110;
    constexpr int kDelay = 3; // frames that his messages take to reach this window
    const CutShort& rush = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    const std::uint64_t id = aloneInTheWarrenWith(mate, rush.enemyId);
    ASSERT_TRUE(entities().getMonster(id));
    const auto monster = [&] { return entities().getMonster(id); };
    devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
    itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;
    const engine::Rect lane = LogicMask::getSingleton()->getLaneOf(*monster());
    const float ahead = rush.left ? -1.f : 1.f;
    const Point start(std::round(rush.left ? lane.minX() + rush.fromEnd : lane.maxX() - rush.fromEnd),
                      std::round(lane.midY()));
    const Point stand = start + Point(std::round(ahead * rush.heroAt), 0);
    const Point aside(std::round(start.x - ahead * 300), start.y);
    const Point mateStand = rush.mateAt != 0 ? start + Point(std::round(ahead * rush.mateAt), 0) : aside;
    const float facingIt = rush.left ? 0.f : -0.f;
    stepSeconds(0.5f);
    // Both heroes whole, and neither dodges its blows.
    const auto wholeAndSureToBeHit = [&] {
        devserver::Hero::restoreHealthAndMana(veteran());
        devserver::Hero::restoreHealthAndMana(his);
        hero().setAttr(kSlotDodge, 0);
        figureOf(his)->setAttr(kSlotDodge, 0);
    };

    // In this window, which drives it: its hero stands in its way, and so may his figure.
    monster()->setPosition(start);
    monster()->setDir(rush.left);
    hero().setPosition(stand);
    hero().setDir(!rush.left);
    mate.send(legOf(his, mateStand, {facingIt, 0}));
    mate.sync();
    ASSERT_TRUE(waitUntil([&] { return monster()->isInFixState(EntityStateType::Idle) && gapTo(his) < 5; }, 8));
    wholeAndSureToBeHit();
    mate.sync();
    mate.clearInbox();
    const std::uint64_t heroId = hero().getObjectId();
    const auto ofTheRush = [&](const Told& each) {
        if (const auto* move = std::get_if<MSG_OBJECT_MOVE>(&each.message)) {
            const std::uint64_t of = move->entries()[0].objectId;
            return of == id || of == heroId;
        }
        if (const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            return cast->caster.objectId == id || cast->caster.objectId == heroId;
        }
        const auto& hit = std::get<MSG_HIT_BY_SKILL>(each.message);
        return hit.attacker.objectId == id || hit.attacker.objectId == heroId;
    };
    std::vector<Point> path;
    std::vector<Told> told;
    {
        KeyboardHero keys;
        bool struck = false;
        bool steppedIn = false;
        Subscriptions blows;
        for (const int event : {LogicSkillMgr::kBlowLanded, LogicSkillMgr::kCriticalLanded}) {
            blows.add(LogicSkillMgr::getSingleton(), event,
                      [&](const EventSkillAtk& blow) { struck = struck || blow.source->getObjectId() == id; });
        }
        ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(monster(), kGoblinRush, true));
        for (int frame = 0; frame < kFrames; ++frame) {
            keys.hold(SDL_SCANCODE_J, rush.strikeFrom >= 0 && frame >= rush.strikeFrom && frame < rush.strikeFrom + 30);
            step();
            path.push_back(monster()->getPosition());
            std::vector<Told> now;
            takeToldOnFrame(mate, frame, std::array{id, heroId}, now);
            std::ranges::copy_if(now, std::back_inserter(told), ofTheRush);
            if (rush.heroStepsIn && struck && !std::exchange(steppedIn, true)) {
                hero().setPosition(monster()->getPosition() + Point(ahead * 30, 0));
            }
        }
        keys.releaseAll();
    }
    ASSERT_EQ(std::ranges::count_if(told,
                                    [&](const Told& each) {
                                        const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message);
                                        return cast && cast->caster.objectId == id;
                                    }),
              1);

    // His client drives it now: his hero is the one that stood in its way there, and this window's hero stands where
    // its figure of him stood. This window replays what his client tells of the monster and of him.
    server().feature<devserver::Teams>().promote(his);
    ASSERT_TRUE(waitUntil([] { return !team().aiAuthority; }));
    const ObjectVelocityPostion stands{.objectId = id,
                                       .velocityX = rush.left ? -0.f : 0.f,
                                       .x = static_cast<std::int16_t>(start.x),
                                       .y = static_cast<std::int16_t>(start.y)};
    mate.send(MSG_OBJECT_MOVE{}.assign(std::array{stands}));
    mate.send(legOf(his, stand, {facingIt, 0}));
    hero().setPosition(mateStand);
    hero().setDir(!rush.left);
    mate.sync();
    ASSERT_TRUE(waitUntil(
        [&] {
            return (monster()->getPosition() - start).length() < 5 && monster()->isInFixState(EntityStateType::Idle) &&
                   gapTo(his) < 10 && figureOf(his)->isInFixState(EntityStateType::Idle);
        },
        8));
    wholeAndSureToBeHit();
    if (rush.lineDelay != 0) {
        slowHerLine(veteran(), rush.lineDelay);
    }
    mate.sync();
    mate.clearInbox();
    const FightObjectInfoSSB him{.kind = kObjectPlayer, .objectId = his.id()};
    const FightObjectInfoSSB her{.kind = kObjectPlayer, .objectId = heroId};
    const auto swapped = [&](const FightObjectInfoSSB& each) {
        return each.objectId == heroId ? him : each.objectId == his.id() ? her : each;
    };
    const auto asHis = [&](Told each) {
        if (auto* move = std::get_if<MSG_OBJECT_MOVE>(&each.message)) {
            ObjectVelocityPostion record = move->entries()[0];
            if (record.objectId == heroId) {
                record.objectId = his.id();
            }
            *move = MSG_OBJECT_MOVE{}.assign(std::array{record});
        } else if (auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
            cast->caster = swapped(cast->caster);
        } else if (auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
            std::vector<FightObjectInfoSSB> targets(hit->entries().begin(), hit->entries().end());
            for (FightObjectInfoSSB& target : targets) {
                target = swapped(target);
            }
            hit->attacker = swapped(hit->attacker);
            hit->assign(targets);
        }
        return each;
    };
    // What was told as one of its blows landed comes later, as it may.
    if (const auto [which, by] = rush.lateBlow; which > 0) {
        int blows = 0;
        const auto blow = std::ranges::find_if(told, [&](const Told& each) {
            const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message);
            return hit && hit->attacker.objectId == id && ++blows == which;
        });
        ASSERT_NE(blow, told.end());
        const int frame = blow->frame;
        for (Told& each : told) {
            each.frame += each.frame == frame ? by : 0;
        }
        std::ranges::stable_sort(told, {}, &Told::frame);
    }
    std::vector<Point> replayed;
    auto next = told.begin();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (; next != told.end() && next->frame + kDelay == frame; ++next) {
            sendAgain(mate, asHis(*next));
        }
        step();
        replayed.push_back(monster()->getPosition());
    }
    const Apart apart = apartAlong(replayed, path);
    EXPECT_LE(apart.longest, 0.3f) << "seconds in a row away from where the driving window had it, at most "
                                   << apart.farthest << " points";
    EXPECT_LT((replayed.back() - path.back()).length(), kSamePlace) << "where the rush left it";
}

// Blows on the heroes in its way, the driving window's hero striking it, on a slow line; the reports of two blows
// that come closer together than the blows landed; and a second blow that lands while the first one's stop still holds
// it, reported with it or apart.
INSTANTIATE_TEST_SUITE_P(
    Rushes, TeamRushCutShortTest,
    testing::Values(CutShort{"GoblinStruck", kGoblin, true, 400, 200, 0, 14},
                    CutShort{"GoblinHitsBoth", kGoblin, true, 400, 200, 220},
                    CutShort{"ChiefHitsBothOnASlowLine", kBoss, true, 400, 200, 220, -1, 200},
                    CutShort{"GoblinReportedCloserThanItsBlows", kGoblin, true, 400, 150, 200, -1, 0, {1, 3}},
                    CutShort{"ChiefReportedCloserThanItsBlows", kBoss, true, 400, 150, 260, -1, 0, {1, 2}},
                    CutShort{"ChiefFrozenByASecondBlow", kBoss, false, 400, 400, 150, -1, 0, {}, true},
                    CutShort{
                        "GoblinFrozenByASecondBlowReportedApart", kGoblin, true, 400, 400, 150, -1, 0, {2, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The captain's window is in the screen a moment before hers, and his monsters strike from its first frame. What they
// strike before she is in is his window's alone; from her arrival on, each touch that his client reports reaches hers,
// and his window shows every blow as the server took it.
class TeamLateWindowTest : public TeamSyncTest, public testing::WithParamInterface<bool> {};

TEST_P(TeamLateWindowTest, AMembersLateWindowIsToldEachBlowThatHisShowsFromHerArrival) {
    const bool bossScreen = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Mira");
    devserver::Role& her = mate.role();
    int screen = 0;
    if (bossScreen) {
        const Point portal = clearTheWaveAndWalkToThePortal(mate);
        ASSERT_FALSE(HasFailure());
        mate.send(legOf(her, portal + Point(15, 0), {0.1f, 0}));
        step(2);
        mate.clearInbox();
        hero().setPosition(portal);
        ASSERT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }));
        screen = mate.await<MSG_LOAD_MAP>().position.mapId;
        ASSERT_EQ(screen, kWarrenScreen + 1);
    } else {
        teamUp(mate, true);
        open(MODULE_MY_TEAM);
        tap(MyTeam::kStart);
        screen = mate.await<MSG_LOAD_MAP>().position.mapId;
    }
    waitForFight();
    recordBlows();
    // Every monster that is free swings at the heroes from beside them.
    const auto swing = [&] {
        for (LandMonster* monster : entities().monsters) {
            if (monster->isInState(EntityStateType::Idle) || monster->isInState(EntityStateType::Run)) {
                monster->setPosition(hero().getPosition() + Point(50, 0));
                monster->setDirection(false);
                LogicSkillMgr::getSingleton()->castSkill(monster, monster->getDisplayRow().skillIds.at(0), true);
            }
        }
    };
    for (int frame = 0; frame < 18; ++frame) {
        if (frame % 6 == 0)
            swing();
        step(1);
    }
    mate.clearInbox();
    mate.send(MSG_LOAD_MAP_FINISH{.mapId = screen});
    mate.send(legOf(her, hero().getPosition() + Point(30, 0)));
    mate.sync();
    server().log().clear();
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % 15 == 0)
            swing();
        step(1);
    }
    stepSeconds(1);
    mate.sync();

    std::vector<std::pair<std::uint32_t, std::uint64_t>> reported;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> toldHer;
    for (const auto& hit : server().log().received<MSG_HIT_BY_SKILL>(veteran().id())) {
        for (const FightObjectInfoSSB& target : hit.entries()) {
            reported.emplace_back(hit.castSerial, target.objectId);
        }
    }
    for (const auto& hit : mate.takeAll<MSG_HIT_BY_SKILL>()) {
        for (const FightObjectInfoSSB& target : hit.entries()) {
            toldHer.emplace_back(hit.castSerial, target.objectId);
        }
    }
    ASSERT_TRUE(std::ranges::any_of(reported, [&](const auto& touch) { return touch.second == her.id(); }));
    EXPECT_EQ(toldHer, reported) << "each touch that his window reported reached hers";
    // A poison's later work is the buff's, which the server counts by itself.
    std::erase_if(m_shownBlows, [](const Blow& blow) { return blow.attackerId == blow.targetId; });
    ASSERT_THAT(m_takenBlows, SizeIs(Gt(10)));
    EXPECT_EQ(m_shownBlows, m_takenBlows) << "each blow as the server took it";
}

INSTANTIATE_TEST_SUITE_P(Screens, TeamLateWindowTest, testing::Values(false, true),
                         [](const auto& screen) { return screen.param ? "Boss" : "First"; });

// This window drives the chief, and the server fells it mid-rush: the teammate's window, whose figure of it may have
// come there by another way, is told where it died here, where it falls there too.
TEST_F(TeamSyncTest, AWindowThatDrivesAMonsterTellsWhereItDies) {
    constexpr int kGoblinRush = 111121;
    auto mate = mateInAnEmptyWarren();
    ASSERT_TRUE(team().aiAuthority);
    LogicBattleAI::getSingleton()->aiPaused = true;
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point start(lane.midX() + 150, lane.midY());
    hero().setPosition({lane.minX() + 20, lane.midY()});
    const devserver::MonsterSpawn spawns[] = {{kBoss, static_cast<int>(start.x), static_cast<int>(start.y)}};
    const std::uint64_t id = referee().spawnMonsters(battlefield(), spawns).at(0);
    ASSERT_TRUE(waitUntil([&] { return entities().getMonster(id) != nullptr; }));
    const engine::RefPtr<LandMonster> chief = entities().getMonster(id);
    ASSERT_TRUE(waitUntil([&] { return chief->isInFixState(EntityStateType::Idle); }));
    chief->setDir(true);
    mate.sync();
    mate.clearInbox();

    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(chief.get(), kGoblinRush, true));
    ASSERT_TRUE(waitUntil([&] { return (chief->getPosition() - start).length() > 2 * kSamePlace; }, 2))
        << "on its rush";
    ASSERT_TRUE(chief->isInFixState(EntityStateType::Skill));
    devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
    server().feature<devserver::Referee>().hurt(battlefield(), itsFigures, itsFigures.attributes().hp);
    std::optional<Point> diedAt;
    for (int frame = 0; frame < 20 && !diedAt; ++frame) {
        step();
        if (chief->getController()->isDead()) {
            diedAt = chief->getPosition();
        }
    }
    ASSERT_TRUE(diedAt) << "the server's word of its death";
    step(3);
    std::optional<ObjectVelocityPostion> last;
    for (const auto& told : takeToldOf(mate, id)) {
        if (const auto* move = std::get_if<ObjectVelocityPostion>(&told)) {
            last = *move;
        }
    }
    ASSERT_TRUE(last) << "nothing told of it";
    EXPECT_EQ(last->velocityX, 0);
    EXPECT_EQ(last->velocityY, 0);
    EXPECT_LT((Point(last->x, last->y) - *diedAt).length(), 2)
        << "told standing at " << last->x << ", " << last->y << "; it died at " << diedAt->x << ", " << diedAt->y;
}

namespace {

// Goblins strike a hero from behind or from in front, driven by her own window or by her teammate's, and one window's
// copy of each goblin may be busy reeling as its cast comes, so that only the blow's report reaches there. Each window
// is played in turn by this one, with what the other told, a few frames late: the struck hero must turn and be pushed
// alike in both, also under blows from both sides a few frames apart.
struct Striker {
    // From where she stands, along the lane, in her window and in her teammate's: one that stands on top of her may
    // be on her one side here and on the other there.
    float hers;
    float his;
    int frame; // on which its window casts, from the first
};

struct StruckHero {
    const char* name;
    std::vector<Striker> strikers;
    bool herWindowDrives; // the goblins, else her teammate's window drives them
    bool busyElsewhere;   // a goblin reels in the window that does not drive it as its cast comes
};

class TeamStruckHeroTest : public TeamSyncTest, public testing::WithParamInterface<StruckHero> {};

TEST_P(TeamStruckHeroTest, TheStruckHeroTurnsAndIsPushedAlikeInBothWindows) {
    constexpr int kFrames = 75;
    constexpr int kDelay = 3; // frames that a message takes from one window to the other
    const StruckHero& blow = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    devserver::Role& his = mate.role();
    teamUp(mate, blow.herWindowDrives);
    enterWarren(mate, blow.herWindowDrives);
    referee().dismissMonsters(battlefield());
    LogicBattleAI::getSingleton()->aiPaused = true;
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point stand(lane.midX(), lane.midY()); // hers, facing right
    struct Goblin {
        std::uint64_t id;
        Point hers; // where it stands in her window
        Point his;
        int frame;
        bool behind; // in her window
    };
    std::vector<Goblin> goblins;
    for (const Striker& striker : blow.strikers) {
        const Point hers = stand + Point(striker.hers, 0);
        const devserver::MonsterSpawn spawns[] = {{kGoblin, static_cast<int>(hers.x), static_cast<int>(hers.y)}};
        goblins.push_back({referee().spawnMonsters(battlefield(), spawns).at(0), hers, stand + Point(striker.his, 0),
                           striker.frame, striker.hers < 0});
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::all_of(goblins, [&](const Goblin& each) { return entities().getMonster(each.id); });
    }));
    const auto goblin = [&](const Goblin& each) { return entities().getMonster(each.id); };
    const auto isGoblin = [&](std::uint64_t id) {
        return std::ranges::any_of(goblins, [&](const Goblin& each) { return each.id == id; });
    };
    const int skillId = goblin(goblins.front())->getDisplayRow().skillIds.at(0);
    for (const Goblin& each : goblins) {
        devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(each.id);
        itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;
    }
    // Each window's copy of her is another hero here, whom the blow must not miss: one that cannot dodge.
    const std::uint64_t herOwnId = hero().getObjectId(); // as her own window, she is this one's hero
    const std::uint64_t herFigureId = his.id();          // as her teammate's, she is the scripted player

    // What one window told of her, as the other names her.
    const auto renamed = [](Told each, std::uint64_t from, std::uint64_t to) {
        if (auto* move = std::get_if<MSG_OBJECT_MOVE>(&each.message)) {
            std::vector<ObjectVelocityPostion> records(move->entries().begin(), move->entries().end());
            for (ObjectVelocityPostion& record : records) {
                if (record.objectId == from) {
                    record.objectId = to;
                }
            }
            each.message = MSG_OBJECT_MOVE{}.assign(records);
        } else if (auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
            std::vector<FightObjectInfoSSB> targets(hit->entries().begin(), hit->entries().end());
            for (FightObjectInfoSSB& target : targets) {
                if (target.objectId == from) {
                    target.objectId = to;
                }
            }
            each.message = MSG_HIT_BY_SKILL{.attacker = hit->attacker,
                                            .skillId = hit->skillId,
                                            .castSerial = hit->castSerial,
                                            .collisionPass = hit->collisionPass}
                               .assign(targets);
        }
        return each;
    };
    // Only the goblins' casts and blows, and what is told of her.
    const auto ofTheBlow = [&](std::vector<Told> told) {
        std::erase_if(told, [&](const Told& each) {
            if (const auto* cast = std::get_if<MSG_USE_SKILL>(&each.message)) {
                return !isGoblin(cast->caster.objectId);
            }
            if (const auto* hit = std::get_if<MSG_HIT_BY_SKILL>(&each.message)) {
                return !isGoblin(hit->attacker.objectId);
            }
            return false;
        });
        return told;
    };
    struct Seen {
        Point place;
        bool facesLeft;
    };
    const auto drive = [&](bool here) {
        server().feature<devserver::Teams>().promote(here ? veteran() : his);
        ASSERT_TRUE(waitUntil([&] { return team().aiAuthority == here; }));
        LogicBattleAI::getSingleton()->aiPaused = true;
    };
    // In her window or in his.
    const auto at = [&](const Goblin& each, bool hers) { return hers ? each.hers : each.his; };
    const auto placeGoblins = [&](bool here, bool hers) {
        for (const Goblin& each : goblins) {
            const Point place = at(each, hers);
            const bool behind = place.x < stand.x;
            if (here) {
                goblin(each)->setPosition(place);
                goblin(each)->setDir(!behind);
            } else {
                const ObjectVelocityPostion stands{.objectId = each.id,
                                                   .velocityX = behind ? 0.f : -0.f,
                                                   .x = static_cast<std::int16_t>(place.x),
                                                   .y = static_cast<std::int16_t>(place.y)};
                mate.send(MSG_OBJECT_MOVE{}.assign(std::array{stands}));
            }
        }
    };
    const auto goblinsStand = [&](bool hers) {
        return std::ranges::all_of(goblins, [&](const Goblin& each) {
            return (goblin(each)->getPosition() - at(each, hers)).length() < 2 &&
                   goblin(each)->isInFixState(EntityStateType::Idle);
        });
    };
    // Plays one window from frame -kDelay on, with what the other told; each goblin casts `castFrame` frames after
    // its own frame when this window drives it.
    const auto play = [&](bool drives, int castFrame, const std::vector<Told>& fromOther, std::uint64_t fromId,
                          std::uint64_t toId, const std::function<LandEntity*()>& her, std::vector<Told>& told,
                          std::vector<Seen>& seen) {
        mate.sync();
        mate.clearInbox();
        auto next = fromOther.begin();
        for (int frame = -kDelay; frame < kFrames; ++frame) {
            for (const Goblin& each : goblins) {
                if (drives && frame == castFrame + each.frame) {
                    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(goblin(each), skillId, true));
                }
            }
            for (; next != fromOther.end() && next->frame + kDelay <= frame; ++next) {
                if (const auto* cast = std::get_if<MSG_USE_SKILL>(&next->message);
                    cast && !drives && blow.busyElsewhere) {
                    entities().getMonster(cast->caster.objectId)->toStiff(0.5f);
                }
                sendAgain(mate, renamed(*next, fromId, toId));
            }
            step();
            if (frame >= 0) {
                seen.push_back({her()->getPosition(), her()->isFlippedX()});
            }
            takeToldOnFrame(mate, frame, toId == herOwnId ? herOwnId : herFigureId, told);
        }
    };
    const auto herOwnWindow = [&](const std::vector<Told>& fromOther, std::vector<Told>& told,
                                  std::vector<Seen>& seen) {
        drive(blow.herWindowDrives);
        placeGoblins(blow.herWindowDrives, true);
        hero().setPosition(stand);
        hero().setDir(false);
        ASSERT_TRUE(waitUntil(
            [&] {
                return goblinsStand(true) && hero().isInFixState(EntityStateType::Idle) &&
                       (hero().getPosition() - stand).length() < 2;
            },
            8));
        devserver::Hero::restoreHealthAndMana(veteran());
        hero().setAttr(kSlotDodge, 0);
        play(
            blow.herWindowDrives, 0, fromOther, herFigureId, herOwnId, [&] { return &hero(); }, told, seen);
    };
    const auto hersAsSeen = [&](const std::vector<Told>& fromHer, std::vector<Told>& told, std::vector<Seen>& seen) {
        drive(!blow.herWindowDrives);
        placeGoblins(!blow.herWindowDrives, false);
        hero().setPosition({lane.maxX() - 20, lane.midY()});
        mate.send(legOf(his, stand, {0.f, 0}));
        mate.sync();
        ASSERT_TRUE(waitUntil(
            [&] {
                return gapTo(his) < 10 && !figureOf(his)->isFlippedX() &&
                       figureOf(his)->isInFixState(EntityStateType::Idle) && goblinsStand(false);
            },
            8));
        figureOf(his)->setAttr(kSlotDodge, 0);
        play(
            !blow.herWindowDrives, -kDelay, fromHer, herOwnId, herFigureId, [&] { return figureOf(his); }, told, seen);
    };

    std::vector<Seen> own;
    std::vector<Seen> asSeen;
    if (blow.herWindowDrives) {
        std::vector<Told> hers;
        herOwnWindow({}, hers, own);
        std::vector<Told> unused;
        hersAsSeen(ofTheBlow(hers), unused, asSeen);
    } else {
        // His window strikes her figure first, with nothing from hers; then hers takes his blows; then his again, with
        // what hers told of her.
        std::vector<Told> his1;
        std::vector<Seen> unused;
        hersAsSeen({}, his1, unused);
        std::vector<Told> hers;
        herOwnWindow(ofTheBlow(his1), hers, own);
        std::vector<Told> his2;
        hersAsSeen(ofTheBlow(hers), his2, asSeen);
    }
    ASSERT_EQ(own.size(), asSeen.size());
    ASSERT_FALSE(own.empty());
    int turns = 0;
    float pushed = 0;
    for (std::size_t frame = 0; frame < own.size(); ++frame) {
        turns += frame > 0 && own[frame].facesLeft != own[frame - 1].facesLeft;
        pushed = std::max(pushed, (own[frame].place - stand).length());
    }
    // Each push carries her on, so that a goblin on top of her may come to stand on her other side.
    if (goblins.size() == 1) {
        EXPECT_EQ(own.back().facesLeft, goblins.back().behind) << "the blow turns her to face the goblin";
    } else {
        EXPECT_GE(turns, 2) << "the blows turn her both ways";
    }
    EXPECT_GT(pushed, 10) << "and pushes her";
    float farthest = 0;
    float longestFacingAway = 0;
    float facingAway = 0;
    for (std::size_t frame = 0; frame < own.size(); ++frame) {
        farthest = std::max(farthest, (own[frame].place - asSeen[frame].place).length());
        facingAway = own[frame].facesLeft != asSeen[frame].facesLeft ? facingAway + 0.02f : 0;
        longestFacingAway = std::max(longestFacingAway, facingAway);
    }
    EXPECT_LT(farthest, kSamePlace) << "points between her places in the two windows, at most";
    // Either window may turn her first, by as long as a message takes: the other follows within its way there and back.
    EXPECT_LE(longestFacingAway, 2 * kDelay * 0.02f + 0.001f)
        << "seconds in a row in which the windows had her face two ways";
    EXPECT_LT((own.back().place - asSeen.back().place).length(), kSamePlace / 4) << "where she stands after";
    EXPECT_EQ(own.back().facesLeft, asSeen.back().facesLeft);
}

// One goblin 50 points away; or four, 0.1 s apart, from behind, in front, behind and in front again, two of which
// stand on top of her and on another side of her in each window.
const std::vector<Striker> kBehind{{-50, -50, 0}};
const std::vector<Striker> kInFront{{50, 50, 0}};
const std::vector<Striker> kBothSides{{-40, -40, 0}, {35, 35, 5}, {-30, -30, 10}, {40, 40, 15}};
const std::vector<Striker> kOnTopOfHer{{-40, -40, 0}, {-3, 3, 5}, {30, 30, 10}, {3, -3, 15}};

INSTANTIATE_TEST_SUITE_P(Blows, TeamStruckHeroTest,
                         testing::Values(StruckHero{"FromBehindByHerWindow", kBehind, true, false},
                                         StruckHero{"FromInFrontByHerWindow", kInFront, true, false},
                                         StruckHero{"FromBehindByHerWindowReportedOnly", kBehind, true, true},
                                         StruckHero{"FromBehindByHisWindow", kBehind, false, false},
                                         StruckHero{"FromInFrontByHisWindow", kInFront, false, false},
                                         StruckHero{"FromBehindByHisWindowReportedOnly", kBehind, false, true},
                                         StruckHero{"FromBothSidesByHerWindow", kBothSides, true, false},
                                         StruckHero{"FromBothSidesByHisWindow", kBothSides, false, false},
                                         StruckHero{"FromBothSidesByHerWindowReportedOnly", kBothSides, true, true},
                                         StruckHero{"FromBothSidesByHisWindowReportedOnly", kBothSides, false, true},
                                         StruckHero{"OnTopOfHerByHerWindow", kOnTopOfHer, true, false},
                                         StruckHero{"OnTopOfHerByHisWindow", kOnTopOfHer, false, false},
                                         StruckHero{"OnTopOfHerByHerWindowReportedOnly", kOnTopOfHer, true, true},
                                         StruckHero{"OnTopOfHerByHisWindowReportedOnly", kOnTopOfHer, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A teammate's blow on a monster that this window drives comes as her client's report. Her cast may come after it,
// or find her figure still busy: the blow pushes the monster all the same, as far as her window pushed it, and does
// not leave it standing where it was struck.
TEST_F(TeamSyncTest, ATeammatesBlowPushesAWalkingMonsterHereWhetherOrNotHerCastPlaysHere) {
    auto mate = mateInAnEmptyWarren();
    const devserver::Role& his = mate.role();
    // The last strike of his combo, which throws foes back.
    const int kCrush = figureOf(his)->getCareerRow()->normalAttackIds.back();
    LogicBattleAI::getSingleton()->aiPaused = true;
    const engine::Rect lane = LogicMask::getSingleton()->getMonsterLaneRect();
    const Point stand(lane.midX() - 120, lane.midY());
    hero().setPosition({lane.maxX() - 20, lane.midY()});
    ASSERT_TRUE(toldToStandAt(mate, stand, 2));
    const FightObjectInfoSSB caster{.kind = kObjectPlayer, .objectId = his.id()};

    // How far her blow pushes a goblin that walks at her, told her cast first or last.
    std::uint32_t serial = 40;
    const auto pushed = [&](bool castFirst, float& far) {
        const devserver::MonsterSpawn spawns[] = {
            {kGoblin, static_cast<int>(stand.x) + 100, static_cast<int>(stand.y)}};
        const std::uint64_t id = referee().spawnMonsters(battlefield(), spawns).at(0);
        ASSERT_TRUE(waitUntil([&] { return entities().getMonster(id) != nullptr; }));
        devserver::Fighter& itsFigures = battlefield().state<devserver::Fight>().fighters.at(id);
        itsFigures.ownAttributes.maxHp = itsFigures.ownAttributes.hp = 1'000'000;
        LandMonster& goblin = *entities().getMonster(id);
        stepSeconds(0.5f);
        goblin.setDir(true);
        ASSERT_TRUE(goblin.toRun(-1, 0));
        step(5);
        const float struck = goblin.getPositionX();
        const FightObjectInfoSSB touched[] = {{.kind = kObjectMonster, .objectId = id}};
        const MSG_USE_SKILL cast{
            .caster = caster, .skillId = kCrush, .castSerial = ++serial, .facing = WireFacing::Right};
        const auto hit = MSG_HIT_BY_SKILL{.attacker = caster, .skillId = kCrush, .castSerial = serial}.assign(touched);
        // A cast plays here from the frame after it comes.
        if (castFirst) {
            mate.send(cast);
            mate.sync();
            step(2);
            ASSERT_TRUE(figureOf(his)->isInFixState(EntityStateType::Skill)) << "her cast does not play here";
            mate.send(hit);
        } else {
            mate.send(hit);
            mate.sync();
            step(3);
            mate.send(cast);
        }
        mate.sync();
        float farthest = struck;
        for (int frame = 0; frame < 40; ++frame) {
            step();
            farthest = std::max(farthest, goblin.getPositionX());
        }
        referee().dismissMonsters(battlefield());
        stepSeconds(0.5f);
        far = farthest - struck;
    };
    float whenPlayed = 0;
    float reportFirst = 0;
    pushed(true, whenPlayed);
    ASSERT_GT(whenPlayed, kSamePlace) << "the blow of a cast that plays here";
    pushed(false, reportFirst);
    EXPECT_NEAR(reportFirst, whenPlayed, 15) << "the blow of a cast that came after it";
}
