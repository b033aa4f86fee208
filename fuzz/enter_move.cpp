// Players that enter a fight and move in it as a peer describes them, floats and all, through the real handlers of a
// game in the middle of a stage. Each one that entered then strikes, and so do two monsters that stand at the corners
// of the ground, so that the players' places and depths are weighed against the blows. An input is a run of records,
// each a byte whose lowest bit tells an enter (0) from a move (1), followed by the bytes of an ObjectEnter or an
// ObjectVelocityPostion. Object ids are taken modulo a few, so that moves meet the players that entered; an enter is of
// a player unless its next bit is set.
//
// With QUELMARCH_FUZZ_SEEDS naming a folder, the records that the server sent as a second player entered the town and
// walked about are written there first, one file to each, as seeds.
#include "data/records/MonsterRecords.h"
#include "engine/core/Log.h"
#include "fuzz/support/FuzzGame.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "net/NetDispatcher.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/ScriptedClient.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Time for a strike to reach the frames that carry its attack boxes.
constexpr int kFramesAfterInput = 30;
constexpr std::uint64_t kFirstId = 90'000;
constexpr std::uint64_t kPlayers = 4;
constexpr int kStrike = 1011;
enum Selector : std::uint8_t { kEnter = 0, kMove = 1, kNotAPlayer = 2 };

template <class Record>
void writeSeed(const char* folder, const std::string& name, std::uint8_t selector, const Record& record) {
    std::ofstream file(fmt::format("{}/{}", folder, name), std::ios::binary);
    file.put(static_cast<char>(selector));
    file.write(reinterpret_cast<const char*>(&record), sizeof(record));
}

void writeSeeds(OnlineGame& game) {
    const char* folder = std::getenv("QUELMARCH_FUZZ_SEEDS");
    if (!folder)
        return;
    devserver::Role& walker = game.newHero("Walker", kCareerSecond);
    walker.position = game.veteran().position;
    ScriptedClient client = ScriptedClient::playing(game.server(), walker);
    game.stepSeconds(1);
    for (const std::int16_t x : {1500, 1700}) {
        client.send(MSG_OBJECT_MOVE{}.assign(
            std::array{ObjectVelocityPostion{.objectId = walker.id(), .velocityX = 1, .x = x, .y = 120}}));
        game.stepSeconds(0.5f);
    }
    client.send(MSG_OBJECT_MOVE{}.assign(std::array{ObjectVelocityPostion{.objectId = walker.id(), .x = 1800}}));
    game.stepSeconds(0.5f);
    int seed = 0;
    for (const MSG_OBJECT_ENTER& message : game.server().log().sent<MSG_OBJECT_ENTER>(game.veteran().id())) {
        for (const ObjectEnter& record : message.entries())
            writeSeed(folder, fmt::format("enter-{}", ++seed), kEnter, record);
    }
    for (const MSG_OBJECT_MOVE& message : game.server().log().sent<MSG_OBJECT_MOVE>(game.veteran().id())) {
        for (const ObjectVelocityPostion& record : message.entries())
            writeSeed(folder, fmt::format("move-{}", ++seed), kMove, record);
    }
    client.disconnect();
    game.stepSeconds(0.5f);
}

void deliver(const _SMNET& message) {
    NetDispatcher::getInstance()->dispatchMessage(message);
}

// Monsters that stand where the edges of the ground would hold a mover that ran off to no number, and strike after
// each input.
constexpr std::array<std::uint64_t, 2> guards() {
    return {kFirstId + kPlayers, kFirstId + kPlayers + 1};
}

int guardStrike() {
    static const int strike = LogicEntityMgr::getSingleton()->getMonster(guards()[0])->getDisplayRow().skillIds[0];
    return strike;
}

void guardTheCorners() {
    const engine::Rect& ground = LogicMask::getSingleton()->getWalkRect();
    const int monster = LogicEntityMgr::getSingleton()->getMonsterByIndex(0)->getEnemyId();
    const engine::Point corners[] = {ground.origin(), {ground.maxX(), ground.maxY()}};
    std::vector<MonsterInfo> standing;
    for (std::size_t i = 0; i < guards().size(); ++i) {
        standing.push_back({.typeId = monster,
                            .objectId = guards()[i],
                            .x = static_cast<std::int16_t>(corners[i].x),
                            .y = static_cast<std::int16_t>(corners[i].y)});
    }
    MSG_MONSTER_GENERATED_IN_SCENE{}.forEachPage(standing, deliver);
}

OnlineGame& stage() {
    static OnlineGame& game = []() -> OnlineGame& {
        OnlineGame& started = gameInStage(writeSeeds);
        guardTheCorners();
        engine::setLogLevel(engine::LogLevel::Error);
        started.server().log().setRecording(false);
        started.server().log().clear();
        return started;
    }();
    return game;
}

template <class Record>
Record take(FuzzInput& input) {
    Record record;
    const std::string_view bytes = input.take(sizeof(Record));
    std::memcpy(&record, bytes.data(), bytes.size());
    std::memset(reinterpret_cast<char*>(&record) + bytes.size(), 0, sizeof(Record) - bytes.size());
    return record;
}

std::uint64_t playerId(std::uint64_t wire) {
    return kFirstId + wire % kPlayers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OnlineGame& game = stage();
    std::vector<ObjectEnter> enters;
    std::vector<ObjectVelocityPostion> moves;

    FuzzInput input(data, size);
    while (!input.empty()) {
        const std::uint8_t selector = input.byte();
        if (selector & kMove) {
            auto& record = moves.emplace_back(take<ObjectVelocityPostion>(input));
            record.objectId = playerId(record.objectId);
        } else {
            auto& record = enters.emplace_back(take<ObjectEnter>(input));
            record.motion.objectId = playerId(record.motion.objectId);
            if (!(selector & kNotAPlayer))
                record.kind = kObjectPlayer;
        }
    }
    MSG_OBJECT_ENTER{.mapId = LogicMap::getSingleton()->getScreenId()}.forEachPage(enters, deliver);
    MSG_OBJECT_MOVE{}.forEachPage(moves, deliver);
    for (const ObjectEnter& record : enters)
        deliver(MSG_USE_SKILL{.caster = {kObjectPlayer, record.motion.objectId}, .skillId = kStrike});
    for (const std::uint64_t guard : guards())
        deliver(MSG_USE_SKILL{.caster = {kObjectMonster, guard}, .skillId = guardStrike()});
    game.step(kFramesAfterInput);
    return 0;
}
