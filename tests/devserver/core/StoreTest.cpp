#include "devserver/core/Store.h"
#include "devserver/core/Server.h"
#include "devserver/core/Sqlite.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Friends.h"
#include "devserver/features/Guilds.h"
#include "devserver/features/Mail.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace devserver;
using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kPotion = 1;
constexpr int kFineHelm = 20000012;

class StoreTest : public testing::Test {
protected:
    // The arena's ladder, best first, as a client is shown it.
    static std::vector<std::uint64_t> ladder(ScriptedClient& client) {
        std::vector<std::uint64_t> ids;
        for (const RoleArenaInfo& entry : client.ask<MSG_GET_ARENA_RANK_R>(MSG_GET_ARENA_RANK{}).entries())
            ids.push_back(entry.summary.roleId);
        return ids;
    }

    std::unique_ptr<Server> start() {
        auto server = Server::start({.contentFolder = "content", .worldFile = file});
        EXPECT_TRUE(server) << "the server did not start on " << file;
        return server;
    }

    // Below the number of roles at which a change is cut into transactions of its own.
    static constexpr int kBusyCrowd = 200;

    // As many new veterans, once they are all in the file.
    static std::vector<Role*> settledCrowd(Server& server, int size) {
        std::vector<Role*> crowd;
        for (int i = 0; i < size; ++i) {
            const std::string name = "Vet" + std::to_string(i);
            crowd.push_back(&server.accounts().createVeteran(server.accounts().named(name), name, kCareerFirst));
        }
        do
            server.step();
        while (server.store()->isBehind());
        return crowd;
    }

    // What the store writes of each role, and of the features.
    static std::map<RoleId, std::vector<std::byte>> keptRoles(Server& server) {
        std::map<RoleId, std::vector<std::byte>> kept;
        for (Role* role : server.accounts().allRoles()) {
            Archive archive(server, Archive::Mode::Writing);
            server.notify(&Feature::keep, *role, archive);
            kept[role->id()] = archive.bytes();
        }
        return kept;
    }
    static std::vector<std::byte> keptWorld(Server& server) {
        Archive archive(server, Archive::Mode::Writing);
        server.notify(&Feature::keepWorld, archive);
        for (const Server::NamedFeature& named : server.features()) {
            for (std::size_t piece = 0; piece < named.feature.worldPieces(); ++piece)
                named.feature.keepWorldPiece(piece, archive);
        }
        return archive.bytes();
    }
    // The rows of the world's parts in the file, by name.
    std::map<std::string, std::vector<std::byte>> worldRows() {
        std::map<std::string, std::vector<std::byte>> rows;
        std::string error;
        auto database = sqlite::Database::open(file, error);
        auto select = database ? database->prepare("SELECT part, state FROM world_parts") : std::nullopt;
        while (select && select->step()) {
            const auto state = select->blob(1);
            rows[select->text(0)].assign(state.begin(), state.end());
        }
        return rows;
    }

    // Changes the file behind the server's back, as another program or a disk might.
    void alter(const char* sql) {
        std::string error;
        auto database = sqlite::Database::open(file, error);
        ASSERT_TRUE(database) << error;
        ASSERT_TRUE(database->execute(sql));
    }

    // Makes the file hold a part whole, as a build that kept it in one piece wrote it: its pieces go, and its first
    // row holds the whole state.
    void keepWhole(const std::string& part, const std::vector<std::byte>& state) {
        std::string error;
        auto database = sqlite::Database::open(file, error);
        ASSERT_TRUE(database) << error;
        ASSERT_TRUE(database->execute(
            fmt::format("DELETE FROM world_parts WHERE part LIKE '{0}/%'; UPDATE world SET value = replace(value, "
                        "'world {0} in pieces:', 'world {0}:') WHERE key = 'shape'",
                        part)
                .c_str()));
        auto put = database->prepare("UPDATE world_parts SET state = ?1 WHERE part = ?2");
        ASSERT_TRUE(put && put->bind(1, state).bind(2, part).run());
    }

    std::vector<std::filesystem::path> refusedFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("world.sqlite.refused-") &&
                !entry.path().filename().string().ends_with("-wal") &&
                !entry.path().filename().string().ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    // Runs `work` on a server of the world in a child, and kills the child once `work` has told where it stands, in
    // one letter; that letter, or 0 where the child told nothing.
    char killAfter(const std::function<char(Server&)>& work) {
        int fromChild[2];
        if (pipe(fromChild) != 0)
            return 0;
        const pid_t child = fork();
        if (child < 0)
            return 0;
        if (child == 0) {
            auto server = Server::start({.contentFolder = "content", .worldFile = file});
            if (!server)
                std::_Exit(EXIT_FAILURE);
            const char told = work(*server);
            if (write(fromChild[1], &told, 1) != 1)
                std::_Exit(EXIT_FAILURE);
            pause();
            std::_Exit(EXIT_FAILURE);
        }
        close(fromChild[1]);
        char told = 0;
        if (read(fromChild[0], &told, 1) != 1)
            told = 0;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fromChild[0]);
        return told;
    }

    TempFolder folder;
    std::string file = folder.path("world.sqlite");
};

TEST_F(StoreTest, AWorldComesBackAsItWasLeft) {
    std::map<RoleId, std::vector<std::byte>> roles;
    std::vector<std::byte> world;
    RoleId beaId = 0;
    std::uint64_t lastId = 0;
    std::vector<std::uint64_t> ladderLeft;
    {
        auto server = start();
        for (const char* name : {"Cai", "Dee"})
            server->accounts().createRole(server->accounts().named(name), name, kCareerFirst);
        ScriptedClient client = ScriptedClient::newPlayer(*server, "Bea");
        Role& bea = client.role();
        bea.set({{kAttrLevel, 3}, {kAttrGold, 11'383}});
        Bag& bag = server->feature<Bag>();
        ASSERT_TRUE(bag.give(bea, {kPropsEquip, kFineHelm, 1}));
        ASSERT_TRUE(bag.give(bea, {kPropsItem, kPotion, 7}));
        Friends::relate(bea, server->accounts().veteran(), kRelationFriend);
        server->feature<Mail>().post(bea, Letter::withGold(250, "the harbour master"));
        server->accounts().veteran().add(kAttrGold, -1);
        client.sync();
        ladderLeft = ladder(client);

        roles = keptRoles(*server);
        world = keptWorld(*server);
        beaId = bea.id();
        lastId = server->lastId();
    }

    auto server = start();
    EXPECT_FALSE(server->store()->refusedFile());
    EXPECT_EQ(keptRoles(*server), roles) << "every feature's state of every role reads back as it was written";
    EXPECT_EQ(keptWorld(*server), world);
    Role* bea = server->accounts().findRole("Bea");
    ASSERT_TRUE(bea);
    EXPECT_EQ(bea->id(), beaId);
    EXPECT_EQ(bea->level(), 3);
    EXPECT_EQ(bea->get(kAttrGold), 11'383);
    EXPECT_EQ(Bag::count(*bea, kPropsItem, kPotion), 7);
    EXPECT_EQ(Friends::relation(*bea, server->accounts().veteran()), kRelationFriend);
    EXPECT_THAT(Mail::of(*bea), SizeIs(2)) << "the welcome and the gold";
    EXPECT_GT(server->newId(), lastId);

    ScriptedClient again = ScriptedClient::playing(*server, *bea);
    EXPECT_EQ(again.role().get(kAttrGold), 11'383);
    ASSERT_THAT(ladderLeft, SizeIs(server->accounts().allRoles().size()))
        << "everyone is on the arena's ladder once anyone has entered the game";
    EXPECT_EQ(ladder(again), ladderLeft);
}

// Each of these requests changes what no attribute holds: a role's own fields, or a feature's world-wide state. None
// of them tells the store more than the handler that makes the change does.
TEST_F(StoreTest, WhatRequestsChangeComesBackAfterARestart) {
    Position moved;
    {
        auto server = start();
        ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
        bea.role().add(kAttrGold, 10'000'000);
        // One at a time, so that none is written for being beside another.
        bea.send(MSG_OBJECT_MOVE{}.assign(std::array{ObjectVelocityPostion{.objectId = bea.role().id(), .x = 612}}));
        bea.sync();
        EXPECT_EQ(bea.ask<MSG_ROLE_RENAME_R>(MSG_ROLE_RENAME{.name = "Beatrix"}).result, kResultOk);
        EXPECT_EQ(bea.ask<MSG_CREATE_GUILD_R>(MSG_CREATE_GUILD{.name = "Anglers"}).result, kResultOk);
        bea.ask<MSG_UPDATE_SAYING_R>(MSG_UPDATE_SAYING{.signature = "Gone fishing"});

        Account& cai = server->accounts().named("Cai");
        server->accounts().createRole(cai, "Cai", kCareerFirst);
        const RoleId cato = server->accounts().createRole(cai, "Cato", kCareerFirst).id();
        ScriptedClient chooser(*server);
        chooser.logIn(cai);
        EXPECT_EQ(chooser.ask<MSG_USER_DELETE_ROLE_R>(MSG_USER_DELETE_ROLE{.roleId = cato}).result, kResultOk);
        bea.sync();
        moved = bea.role().position;
        ASSERT_EQ(moved.x, 612) << "the move was not taken";
    }

    auto server = start();
    const Role* beatrix = server->accounts().findRole("Beatrix");
    ASSERT_TRUE(beatrix) << "the rename";
    EXPECT_EQ(beatrix->signature, "Gone fishing");
    EXPECT_EQ(beatrix->position.mapId, moved.mapId);
    EXPECT_EQ(beatrix->position.x, moved.x) << "the move";
    const Guild* anglers = server->feature<Guilds>().named("Anglers");
    ASSERT_TRUE(anglers) << "the guild";
    EXPECT_EQ(server->feature<Guilds>().of(*beatrix), anglers);
    const Role* cato = server->accounts().findRole("Cato");
    ASSERT_TRUE(cato);
    EXPECT_NE(cato->deleteTime, 0) << "the deletion";
}

// Steps that only look, and a request that only asks, reach the file with nothing; a change does, once.
TEST_F(StoreTest, AStepInWhichNothingChangedWritesNothing) {
    auto server = start();
    ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
    bea.sync();
    const std::size_t commits = server->store()->commits();
    for (int i = 0; i < 5; ++i)
        server->step();
    bea.ask<MSG_GUILD_LIST_R>(MSG_GUILD_LIST{.heroId = bea.role().id(), .page = 1});
    EXPECT_EQ(server->store()->commits(), commits);

    bea.role().add(kAttrGold, 1);
    bea.sync();
    EXPECT_EQ(server->store()->commits(), commits + 1);
}

// A step hands what changed to the writer's thread and goes on; what it confirmed waits for the commit, and so does
// every later answer to the same client, which goes out after it.
TEST_F(StoreTest, AConfirmationWaitsForItsCommitWhileTheStepsGoOn) {
    {
        auto server = start();
        ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
        bea.clearInbox();
        server->store()->holdCommits(true);
        const std::uint64_t kept = server->store()->keptSteps();
        bea.send(MSG_UPDATE_SAYING{.signature = "Gone fishing"});
        bea.send(MSG_PULSE{});
        bea.stepAWhile();
        EXPECT_THAT(bea.inbox(), IsEmpty()) << "told before the change was in the file";
        EXPECT_EQ(bea.role().signature, "Gone fishing") << "the request was not handled";
        EXPECT_EQ(server->store()->keptSteps(), kept);

        server->store()->holdCommits(false);
        for (int i = 0; i < 500 && bea.inbox().size() < 2; ++i)
            bea.stepAWhile();
        EXPECT_THAT(bea.inbox(), ElementsAre(MSG_UPDATE_SAYING_R::kId, MSG_PULSE::kId));
    }
    auto server = start();
    EXPECT_EQ(server->accounts().findRole("Bea")->signature, "Gone fishing");
}

// A role made after the ladder was filled joins it at the bottom as anyone next enters; after a restart, so does one
// that the kept ladder lacks.
TEST_F(StoreTest, RolesThatTheLadderLacksJoinItAtTheBottomAsSomeoneEnters) {
    std::vector<std::uint64_t> expected;
    {
        auto server = start();
        ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
        expected = ladder(bea);
        expected.push_back(server->accounts().createRole(server->accounts().named("Cai"), "Cai", kCareerFirst).id());
        const ScriptedClient dee = ScriptedClient::newPlayer(*server, "Dee");
        expected.push_back(dee.role().id());
        EXPECT_EQ(ladder(bea), expected);
        expected.push_back(server->accounts().createRole(server->accounts().named("Eve"), "Eve", kCareerFirst).id());
    }
    auto server = start();
    const ScriptedClient fay = ScriptedClient::newPlayer(*server, "Fay");
    expected.push_back(fay.role().id());
    ScriptedClient bea = ScriptedClient::playing(*server, *server->accounts().findRole("Bea"));
    EXPECT_EQ(ladder(bea), expected);
}

// The arena's ladder of a large world is kept in pieces, of which a change writes those that it reached. A world of an
// earlier build held the whole ladder in one part: it comes back as it was, and is written in pieces from then on.
TEST_F(StoreTest, TheLadderIsKeptInPiecesAndAWorldThatHeldItWholeComesBack) {
    constexpr int kCrowd = 2'100;
    const auto writeAll = [](Server& server) {
        do
            server.step();
        while (server.store()->isBehind());
    };
    // The arena's part, by the name that the server gives the feature, and its pieces.
    const auto arena = [](const std::map<std::string, std::vector<std::byte>>& rows) {
        std::vector<std::string> names;
        for (const auto& [name, state] : rows)
            if (name.starts_with("Arena"))
                names.push_back(name);
        return names;
    };
    std::vector<std::byte> world;
    {
        auto server = start();
        for (int i = 0; i < kCrowd; ++i) {
            const std::string name = "Crowd" + std::to_string(i);
            server->accounts().createRole(server->accounts().named(name), name, kCareerFirst);
        }
        // Before anyone signs in, whose answers would wait for it.
        writeAll(*server);
        ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
        bea.sync();
        writeAll(*server);
        world = keptWorld(*server);
    }
    std::map<std::string, std::vector<std::byte>> rows = worldRows();
    const std::vector<std::string> pieces = arena(rows);
    ASSERT_THAT(pieces, SizeIs(3));
    const std::string& part = pieces[0];
    ASSERT_THAT(pieces, ElementsAre(part, part + "/1", part + "/2"));

    // As an earlier build wrote it: every id in one part, under a shape without pieces.
    {
        auto server = Server::start({.contentFolder = "content"});
        std::vector<RoleId> ids;
        for (const std::string& name : pieces) {
            std::vector<RoleId> piece;
            Archive reading(*server, Archive::Mode::Reading, rows[name]);
            reading(piece);
            ids.insert(ids.end(), piece.begin(), piece.end());
        }
        ASSERT_THAT(ids, SizeIs(kCrowd + server->accounts().allRoles().size() + 1));
        Archive whole(*server, Archive::Mode::Writing);
        whole(ids);
        keepWhole(part, whole.bytes());
    }
    ASSERT_THAT(arena(worldRows()), ElementsAre(part));
    {
        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile());
        EXPECT_EQ(keptWorld(*server), world);
        writeAll(*server);
    }
    EXPECT_EQ(worldRows(), rows) << "the earlier world is written in pieces as it comes back";

    // A newcomer to the ladder reaches its last piece alone.
    {
        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile());
        ScriptedClient cai = ScriptedClient::newPlayer(*server, "Cai");
        cai.sync();
        writeAll(*server);
        world = keptWorld(*server);
    }
    const std::map<std::string, std::vector<std::byte>> grown = worldRows();
    ASSERT_THAT(arena(grown), ElementsAreArray(pieces));
    EXPECT_EQ(grown.at(pieces[0]), rows.at(pieces[0]));
    EXPECT_EQ(grown.at(pieces[1]), rows.at(pieces[1]));
    EXPECT_NE(grown.at(pieces[2]), rows.at(pieces[2]));

    // A win swaps two places: here the first, in the first piece, and the winner's, in the last.
    {
        auto server = start();
        EXPECT_EQ(keptWorld(*server), world);
        Role& cai = *server->accounts().findRole("Cai");
        ScriptedClient client = ScriptedClient::playing(*server, cai);
        const std::uint64_t first = ladder(client).front();
        ASSERT_EQ(client.ask<MSG_START_ARENA_CHALLENGE_R>(MSG_START_ARENA_CHALLENGE{.opponentId = first}).result,
                  kResultOk);
        client.send(MSG_LOAD_MAP_FINISH{.mapId = cai.position.mapId});
        client.sync();
        server->feature<Referee>().dummyDied.emit(*Maps::instanceOf(cai), Fighter{});
        client.sync();
        ASSERT_EQ(ladder(client).front(), cai.id());
        writeAll(*server);
        world = keptWorld(*server);
    }
    const std::map<std::string, std::vector<std::byte>> swapped = worldRows();
    EXPECT_NE(swapped.at(pieces[0]), grown.at(pieces[0]));
    EXPECT_EQ(swapped.at(pieces[1]), grown.at(pieces[1]));
    EXPECT_NE(swapped.at(pieces[2]), grown.at(pieces[2]));
    {
        auto server = start();
        EXPECT_FALSE(server->store()->refusedFile());
        EXPECT_EQ(keptWorld(*server), world);
    }

    // A ladder with a piece missing is damaged.
    alter(fmt::format("DELETE FROM world_parts WHERE part = '{}/1'", part).c_str());
    auto server = start();
    EXPECT_TRUE(server->store()->refusedFile());
}

// Each guild is kept in a piece of its own, so that a request to one writes that one alone. A world of an earlier
// build, which kept every guild in one part, comes back and is written in pieces.
TEST_F(StoreTest, AGuildIsKeptApartAndAWorldThatHeldThemAllInOneComesBack) {
    const auto writeAll = [](Server& server) {
        do
            server.step();
        while (server.store()->isBehind());
    };
    // The guilds' part, by the name that the server gives the feature, and its pieces in order.
    const auto guilds = [](const std::map<std::string, std::vector<std::byte>>& rows) {
        std::vector<std::string> names;
        for (const auto& [name, state] : rows)
            if (name.starts_with("Guilds"))
                names.push_back(name);
        std::ranges::stable_sort(names, {}, &std::string::size);
        return names;
    };
    {
        auto server = start();
        ScriptedClient bea = ScriptedClient::newPlayer(*server, "Bea");
        writeAll(*server);
    }
    const std::map<std::string, std::vector<std::byte>> rows = worldRows();
    const std::vector<std::string> pieces = guilds(rows);
    ASSERT_THAT(pieces, SizeIs(testing::Gt(2u)));
    const std::string& part = pieces[0];

    std::vector<std::byte> world;
    {
        auto server = start();
        ScriptedClient bea = ScriptedClient::playing(*server, *server->accounts().findRole("Bea"));
        const auto list = bea.ask<MSG_GUILD_LIST_R>(MSG_GUILD_LIST{.heroId = bea.role().id(), .page = 1});
        const auto listed = list.entries();
        ASSERT_THAT(listed, SizeIs(testing::Gt(2u)));
        EXPECT_EQ(bea.ask<MSG_APPLY_JOIN_GUILD_R>(MSG_APPLY_JOIN_GUILD{.guildId = listed[1].guildId}).result,
                  kResultOk);
        writeAll(*server);
        world = keptWorld(*server);
    }
    const std::map<std::string, std::vector<std::byte>> applied = worldRows();
    ASSERT_THAT(guilds(applied), ElementsAreArray(pieces));
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        EXPECT_EQ(applied.at(pieces[piece]) == rows.at(pieces[piece]), piece != 1) << pieces[piece];
    }

    // As an earlier build wrote it: every guild in one part, under a shape without pieces, beside the arena's ladder
    // in pieces.
    {
        auto server = Server::start({.contentFolder = "content"});
        std::list<Guild> all;
        for (const std::string& name : pieces) {
            std::list<Guild> piece;
            Archive reading(*server, Archive::Mode::Reading, applied.at(name));
            reading(piece);
            all.splice(all.end(), piece);
        }
        ASSERT_THAT(all, SizeIs(pieces.size()));
        Archive whole(*server, Archive::Mode::Writing);
        whole(all);
        keepWhole(part, whole.bytes());
    }
    ASSERT_THAT(guilds(worldRows()), ElementsAre(part));
    {
        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile());
        EXPECT_TRUE(keptWorld(*server) == world);
        writeAll(*server);
    }
    EXPECT_TRUE(worldRows() == applied) << "the earlier world is written in pieces as it comes back";

    // A guild dismissed at the end of the pieces drops its piece, and what another guild changed in the same step is
    // written still.
    std::string other;
    {
        auto server = start();
        ScriptedClient cai = ScriptedClient::newPlayer(*server, "Cai");
        const auto list = cai.ask<MSG_GUILD_LIST_R>(MSG_GUILD_LIST{.heroId = cai.role().id(), .page = 1});
        const auto listed = list.entries();
        other = listed[2].name.view();
        cai.role().add(kAttrGold, 10'000'000);
        ASSERT_EQ(cai.ask<MSG_CREATE_GUILD_R>(MSG_CREATE_GUILD{.name = "Tinkers Nine"}).result, kResultOk);
        writeAll(*server);
        ASSERT_THAT(guilds(worldRows()), SizeIs(pieces.size() + 1));
        cai.send(MSG_DISMISS_GUILD{});
        cai.send(MSG_APPLY_JOIN_GUILD{.guildId = listed[2].guildId});
        cai.sync();
        ASSERT_FALSE(server->feature<Guilds>().named("Tinkers Nine"));
        writeAll(*server);
        // Before she leaves the game, which would reach her guild again.
        const std::map<std::string, std::vector<std::byte>> dismissed = worldRows();
        EXPECT_THAT(guilds(dismissed), ElementsAreArray(pieces));
        EXPECT_NE(dismissed.at(pieces[2]), applied.at(pieces[2])) << "the request to the other guild";
    }
    auto server = start();
    const Guild* asked = server->feature<Guilds>().named(other);
    ASSERT_TRUE(asked);
    const Role& cai = *server->accounts().findRole("Cai");
    EXPECT_TRUE(
        server->feature<Guilds>().of(cai) == asked ||
        std::ranges::any_of(asked->applications, [&cai](const auto& entry) { return entry.saved.roleId == cai.id(); }))
        << "the request to the other guild";
}

TEST_F(StoreTest, AFreshWorldGivesOutNoIdThatAnEarlierOneGave) {
    RoleId earlier = 0;
    std::uint64_t earlierAccount = 0;
    {
        auto server = start();
        Account& account = server->accounts().named("Bea");
        earlier = server->accounts().createRole(account, "Bea", kCareerFirst).id();
        earlierAccount = account.id;
    }
    std::filesystem::remove(file);
    auto server = start();
    Account& account = server->accounts().named("Bea");
    const RoleId later = server->accounts().createRole(account, "Bea", kCareerFirst).id();
    EXPECT_GT(later, earlier);
    EXPECT_GT(account.id, earlierAccount);
    EXPECT_GT(server->accounts().veteran().id(), earlier);
}

struct Damage {
    const char* what;
    const char* sql; // null for a file that is no database at all
};

class RefusedStoreTest : public StoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(RefusedStoreTest, IsKeptAsideUntouchedAndANewWorldStarts) {
    std::uint64_t lastId = 0;
    {
        auto server = start();
        server->accounts().createRole(server->accounts().named("Bea"), "Bea", kCareerFirst);
        server->step();
        lastId = server->lastId();
    }
    if (GetParam().sql)
        alter(GetParam().sql);
    else
        ASSERT_TRUE(engine::replaceFile(file, "Bea's world, as notes"));
    const std::string damaged = engine::readFile(file).value_or("");

    {
        auto server = start();
        ASSERT_TRUE(server->store()->refusedFile());
        EXPECT_EQ(engine::readFile(server->store()->refusedFile()->string()), damaged);
        EXPECT_FALSE(server->accounts().findRole("Bea"));
        if (GetParam().sql) {
            EXPECT_GT(server->newId(), lastId) << "the refused world's ids stay taken";
        }
        server->accounts().createRole(server->accounts().named("Cai"), "Cai", kCareerFirst);
        server->step();
    }
    auto server = start();
    EXPECT_FALSE(server->store()->refusedFile());
    EXPECT_TRUE(server->accounts().findRole("Cai"));
    EXPECT_THAT(refusedFiles(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, RefusedStoreTest,
    testing::Values(Damage{"NotADatabase", nullptr}, Damage{"AnotherFormat", "PRAGMA user_version = 7"},
                    Damage{"AnotherApplication", "PRAGMA application_id = 1"},
                    Damage{"AnotherBuild", "UPDATE world SET value = 'role i4' WHERE key = 'shape'"},
                    Damage{"ARoleCutShort", "UPDATE role_parts SET state = substr(state, 1, length(state) - 1) "
                                            "WHERE role = (SELECT max(id) FROM roles) AND part = 'role'"},
                    Damage{"APartOfNoFeature",
                           "INSERT INTO role_parts VALUES ((SELECT max(id) FROM roles), 'Nothing', x'00')"},
                    Damage{"ABuiltRoleRefused", "UPDATE roles SET career = 99 WHERE id = (SELECT min(id) FROM roles)"}),
    [](const auto& info) { return std::string(info.param.what); });

struct OddRow {
    const char* what;
    const char* sql;
    const char* reason;                  // as the log gives it
    const char* table = "refused_roles"; // where it is set aside
};

// Cai is made first and Bea second, and Bea's row is changed to hold what no build of the server writes.
class RefusedRowTest : public StoreTest, public testing::WithParamInterface<OddRow> {
protected:
    std::vector<std::string> refusals() const {
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.find("which is refused") != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> log;
    engine::Subscription logged =
        engine::observeLog([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
};

TEST_P(RefusedRowTest, IsSetAsideAndTheRestOfTheWorldLoads) {
    RoleId caiId = 0;
    RoleId beaId = 0;
    {
        auto server = start();
        caiId = server->accounts().createRole(server->accounts().named("Cai"), "Cai", kCareerFirst).id();
        Role& bea = server->accounts().createRole(server->accounts().named("Bea"), "Bea", kCareerSecond);
        bea.add(kAttrGold, 10);
        beaId = bea.id();
        server->step();
    }
    alter(GetParam().sql);

    {
        std::vector<WorldNotice> notices;
        auto server = Server::start({.contentFolder = "content",
                                     .worldFile = file,
                                     .onWorldNotice = [&](const WorldNotice& notice) { notices.push_back(notice); }});
        ASSERT_TRUE(server);
        EXPECT_FALSE(server->store()->refusedFile()) << "the world as a whole is kept";
        ASSERT_THAT(notices, SizeIs(1)) << "the player hears of it too";
        EXPECT_EQ(notices[0].kind, WorldNotice::Kind::PartRefused);
        EXPECT_THAT(notices[0].happened, HasSubstr("could not be brought back"));
        EXPECT_THAT(notices[0].happened, Not(HasSubstr(GetParam().reason))) << "the why is for the log";
        EXPECT_FALSE(server->accounts().findRole("Bea"));
        ASSERT_TRUE(server->accounts().findRole("Cai"));
        EXPECT_EQ(server->accounts().findRole("Cai")->id(), caiId);
        std::vector<testing::Matcher<const std::string&>> refused{
            AllOf(HasSubstr(GetParam().reason), HasSubstr(GetParam().table))};
        // An account that is set aside takes its roles with it.
        if (std::string_view(GetParam().table) == "refused_accounts")
            refused.push_back(AllOf(HasSubstr("\"Bea\""), HasSubstr("no account"), HasSubstr("refused_roles")));
        EXPECT_THAT(refusals(), ElementsAreArray(refused));
        EXPECT_GT(server->newId(), beaId);
        // A name that only the refused row held is free again, and what takes it is kept.
        server->accounts().createRole(server->accounts().named("Dee"), "Bea", kCareerThird).set(kAttrGold, 3);
        server->step();
    }
    log.clear();
    auto server = start();
    EXPECT_THAT(refusals(), IsEmpty()) << "the refused row was set aside";
    ASSERT_TRUE(server->accounts().findRole("Bea"));
    EXPECT_EQ(server->accounts().findRole("Bea")->get(kAttrGold), 3);
    EXPECT_TRUE(server->accounts().findRole("Cai"));

    std::string error;
    auto database = sqlite::Database::open(file, error);
    ASSERT_TRUE(database) << error;
    auto aside = database->prepare("SELECT count(*) FROM refused_roles");
    ASSERT_TRUE(aside && aside->step());
    EXPECT_EQ(aside->integer(0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRowTest,
    testing::Values(OddRow{"ACareerOfNoHero", "UPDATE roles SET career = 99 WHERE name = 'Bea'", "career \"99\""},
                    OddRow{"ACareerInWords", "UPDATE roles SET career = 'mage' WHERE name = 'Bea'", "career \"mage\""},
                    OddRow{"ANegativeId",
                           "UPDATE role_parts SET role = -5 WHERE role = (SELECT id FROM roles WHERE name = 'Bea');"
                           "UPDATE roles SET id = -5 WHERE name = 'Bea'",
                           "role -5 \"Bea\""},
                    OddRow{"ARoleOfNoAccount", "UPDATE roles SET account = 5 WHERE name = 'Bea'", "no account"},
                    OddRow{"ALevelInWords", "UPDATE roles SET level = 'high' WHERE name = 'Bea'", "level \"high\""},
                    OddRow{"ANameTakenTwice",
                           "UPDATE role_parts SET state = (SELECT state FROM role_parts WHERE part = 'role' AND role = "
                           "(SELECT id FROM roles WHERE name = 'Cai')) WHERE part = 'role' AND role = "
                           "(SELECT id FROM roles WHERE name = 'Bea')",
                           "its name is another role's"},
                    OddRow{"AGameMasterInWords", "UPDATE accounts SET game_master = 'yes' WHERE name = 'Bea'",
                           "whether it is a game master is neither yes nor no", "refused_accounts"},
                    OddRow{"AGameMasterOfNoYesOrNo", "UPDATE accounts SET game_master = 2 WHERE name = 'Bea'",
                           "whether it is a game master is neither yes nor no", "refused_accounts"}),
    [](const auto& info) { return std::string(info.param.what); });

class OddLastIdTest : public StoreTest, public testing::WithParamInterface<const char*> {};

// The ids go on past every one that the world holds, so that none is given out twice.
TEST_P(OddLastIdTest, GivesWayToTheHighestIdKept) {
    RoleId beaId = 0;
    {
        auto server = start();
        beaId = server->accounts().createRole(server->accounts().named("Bea"), "Bea", kCareerFirst).id();
        server->step();
    }
    alter(fmt::format("UPDATE world SET value = {} WHERE key = 'last id'", GetParam()).c_str());
    {
        auto server = start();
        EXPECT_FALSE(server->store()->refusedFile());
        ASSERT_TRUE(server->accounts().findRole("Bea"));
        EXPECT_GT(server->newId(), beaId);
    }
    std::string error;
    auto database = sqlite::Database::open(file, error);
    ASSERT_TRUE(database) << error;
    auto lastId = database->prepare("SELECT value FROM world WHERE key = 'last id' AND typeof(value) = 'integer'");
    ASSERT_TRUE(lastId && lastId->step()) << "a sound last id is written in its place";
    EXPECT_GT(static_cast<RoleId>(lastId->integer(0)), beaId);
}

INSTANTIATE_TEST_SUITE_P(Values, OddLastIdTest, testing::Values("'abc'", "-5", "3"));

// A child makes far more roles at once than a step has time to write, and is killed while they are written: the file
// holds none of them. Made again and written to the end, all of them come back. Meanwhile the clients hear nothing
// of a step until what it changed is kept.
TEST_F(StoreTest, AWriteLongerThanAStepIsSpreadOverStepsAndAKillInItLeavesTheFileAsItWas) {
    constexpr int kCrowd = 300;
    const auto makeCrowd = [](Server& server) {
        for (int i = 0; i < kCrowd; ++i) {
            const std::string name = "Vet" + std::to_string(i);
            server.accounts().createVeteran(server.accounts().named(name), name, kCareerFirst);
        }
    };
    std::size_t roles = 0;
    {
        auto server = start();
        server->step();
        roles = server->accounts().allRoles().size();
    }
    const char behind = killAfter([&](Server& server) {
        makeCrowd(server);
        server.step();
        return server.store()->isBehind() ? 'b' : 'w';
    });
    ASSERT_EQ(behind, 'b') << "the crowd was written in one step";
    {
        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile());
        EXPECT_EQ(server->accounts().allRoles().size(), roles);
        EXPECT_FALSE(server->accounts().findRole("Vet0"));

        ScriptedClient client = ScriptedClient::newPlayer(*server, "Bea");
        makeCrowd(*server);
        server->step();
        ASSERT_TRUE(server->store()->isBehind());
        client.sync();
        EXPECT_FALSE(server->store()->isBehind()) << "the client was answered before the step's changes were kept";
    }
    auto server = start();
    EXPECT_EQ(server->accounts().allRoles().size(), roles + kCrowd + 1);
    for (int i = 0; i < kCrowd; ++i)
        ASSERT_TRUE(server->accounts().findRole("Vet" + std::to_string(i))) << "Vet" << i;
}

// A change too large for the journal is committed in several transactions; a kill between two of them leaves a file
// that the next start takes back to before the whole change, since no player was answered for any of it.
TEST_F(StoreTest, AChangeTooLargeForTheJournalIsCutAndAKillBetweenItsPartsTakesBackAllOfIt) {
    constexpr int kCrowd = 3'000;
    std::size_t roles = 0;
    std::size_t accounts = 0;
    std::int64_t gold = 0;
    {
        auto server = start();
        server->step();
        roles = server->accounts().allRoles().size();
        accounts = server->accounts().accountCount();
        gold = server->accounts().veteran().get(kAttrGold);
    }
    const char cut = killAfter([&](Server& server) {
        const std::size_t commits = server.store()->commits();
        for (int i = 0; i < kCrowd; ++i) {
            const std::string name = "Vet" + std::to_string(i);
            server.accounts().createVeteran(server.accounts().named(name), name, kCareerFirst);
        }
        server.accounts().veteran().add(kAttrGold, 1);
        // Until a part of it is in the file, and more is still to come.
        do
            server.step();
        while (server.store()->isBehind() && server.store()->commits() == commits);
        return server.store()->isBehind() ? 'c' : 'w';
    });
    ASSERT_EQ(cut, 'c') << "the change was written in one transaction";
    {
        std::string error;
        auto database = sqlite::Database::open(file, error);
        auto kept = database->prepare("SELECT count(*) FROM roles");
        ASSERT_TRUE(kept && kept->step());
        ASSERT_GT(kept->integer(0), static_cast<std::int64_t>(roles)) << "no part of the change is in the file";
    }
    {
        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile());
        EXPECT_EQ(server->accounts().allRoles().size(), roles);
        EXPECT_EQ(server->accounts().accountCount(), accounts);
        EXPECT_FALSE(server->accounts().findRole("Vet0"));
        EXPECT_EQ(server->accounts().veteran().get(kAttrGold), gold);

        // Written to the end, it is all there.
        for (int i = 0; i < kCrowd; ++i) {
            const std::string name = "Vet" + std::to_string(i);
            server->accounts().createVeteran(server->accounts().named(name), name, kCareerFirst);
        }
        server->accounts().veteran().add(kAttrGold, 1);
        const std::size_t commits = server->store()->commits();
        do
            server->step();
        while (server->store()->isBehind());
        EXPECT_GT(server->store()->commits(), commits + 1) << "the change was not cut";
    }
    auto server = start();
    EXPECT_EQ(server->accounts().allRoles().size(), roles + kCrowd);
    EXPECT_TRUE(server->accounts().findRole("Vet0"));
    EXPECT_TRUE(server->accounts().findRole("Vet" + std::to_string(kCrowd - 1)));
    EXPECT_EQ(server->accounts().veteran().get(kAttrGold), gold + 1);
    std::string error;
    auto database = sqlite::Database::open(file, error);
    auto left = database->prepare("SELECT (SELECT count(*) FROM unfinished_parts) + (SELECT count(*) FROM "
                                  "unfinished_roles) + (SELECT count(*) FROM world WHERE key LIKE 'unfinished%')");
    ASSERT_TRUE(left && left->step());
    EXPECT_EQ(left->integer(0), 0) << "what the change replaced is kept on after it is in";
}

// More roles change in every step than one step's share of writing lists, as in a crowded fight: each step's changes
// still reach the file, a few steps later, and what the clients were told goes out.
TEST_F(StoreTest, RolesThatChangeInEveryStepStillReachTheFile) {
    auto server = start();
    const std::vector<Role*> crowd = settledCrowd(*server, kBusyCrowd);
    const std::size_t commits = server->store()->commits();
    const std::uint64_t kept = server->store()->keptSteps();
    for (int i = 0; i < 1'000 && server->store()->commits() < commits + 3; ++i) {
        for (Role* role : crowd)
            role->add(kAttrGold, 1);
        server->step();
    }
    EXPECT_GE(server->store()->commits(), commits + 3) << "the writes never caught up with the changes";
    EXPECT_GT(server->store()->keptSteps(), kept);
}

// Writes come faster than the journal is copied beside them, each into pages of its own, as a crowd of veterans'
// do; still it is begun again once it is past its limit. Each round changes every veteran once and lasts until it is
// in the file, as a server's steps do when all of its players play at once.
TEST_F(StoreTest, TheJournalDoesNotGrowPastItsLimit) {
    auto server = start();
    const std::vector<Role*> crowd = settledCrowd(*server, kBusyCrowd);
    const std::string journal = file + "-wal";
    const auto round = [&] {
        for (Role* role : crowd)
            role->add(kAttrGold, 1);
        do
            server->step();
        while (server->store()->isBehind());
        return std::filesystem::file_size(journal);
    };
    // Past half its limit the journal is copied after every write; the rounds that took it there, six times over,
    // write three times its limit.
    int toHalf = 0;
    while (round() <= Store::kJournalLimit / 2) {
        // Where the copies keep up with the writes, the journal is copied whole between them and begins again by
        // itself, and the limit is never reached.
        if (++toHalf == 500)
            GTEST_SKIP() << "the copies kept up with the writes";
    }
    std::uintmax_t largest = 0;
    for (int i = 0; i < 6 * std::max(toHalf, 1); ++i)
        largest = std::max(largest, round());
    EXPECT_LE(largest, Store::kJournalLimit);
}

// A child keeps a crowd of roles busy, each step giving every one of them a coin, and takes a step whenever it is
// told to. The last one is cut short by a kill, a little later each time. Wherever the kill hits, the store holds a
// whole number of steps: every role has the same gold, and either the steps that were reported or one more.
TEST_F(StoreTest, AKillAtAnyMomentLeavesTheFileWholeAndLosesAtMostTheStepInFlight) {
    constexpr int kCrowd = 150;
    constexpr int kReportedSteps = 3;
    {
        auto server = start();
        for (int i = 0; i < kCrowd; ++i) {
            const std::string name = "Kit" + std::to_string(i);
            server->accounts().createRole(server->accounts().named(name), name, kCareerFirst);
        }
        server->step();
    }
    std::int64_t reported = 0;
    for (const useconds_t killDelay : {0, 100, 400, 1'000, 3'000, 10'000}) {
        int toChild[2];
        int fromChild[2];
        ASSERT_EQ(pipe(toChild), 0);
        ASSERT_EQ(pipe(fromChild), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto server = Server::start({.contentFolder = "content", .worldFile = file});
            if (!server || server->store()->refusedFile())
                std::_Exit(EXIT_FAILURE);
            std::vector<Role*> crowd;
            crowd.reserve(kCrowd);
            for (int i = 0; i < kCrowd; ++i)
                crowd.push_back(server->accounts().findRole("Kit" + std::to_string(i)));
            char go = 0;
            while (read(toChild[0], &go, 1) == 1) {
                for (Role* role : crowd)
                    role->add(kAttrGold, 1);
                // Until a client would be told.
                do
                    server->step();
                while (server->store()->isBehind());
                const std::int64_t given = crowd.front()->get(kAttrGold);
                if (write(fromChild[1], &given, sizeof given) != sizeof given)
                    std::_Exit(EXIT_FAILURE);
            }
            std::_Exit(EXIT_FAILURE);
        }
        close(toChild[0]);
        close(fromChild[1]);
        for (int i = 0; i < kReportedSteps; ++i) {
            ASSERT_EQ(write(toChild[1], "s", 1), 1);
            ASSERT_EQ(read(fromChild[0], &reported, sizeof reported), sizeof reported);
        }
        ASSERT_EQ(write(toChild[1], "s", 1), 1);
        usleep(killDelay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(toChild[1]);
        close(fromChild[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        auto server = start();
        ASSERT_FALSE(server->store()->refusedFile()) << "killed " << killDelay << " µs into a step";
        const std::int64_t kept = server->accounts().findRole("Kit0")->get(kAttrGold);
        EXPECT_GE(kept, reported);
        EXPECT_LE(kept, reported + 1);
        for (int i = 0; i < kCrowd; ++i)
            ASSERT_EQ(server->accounts().findRole("Kit" + std::to_string(i))->get(kAttrGold), kept) << "Kit" << i;
        reported = kept;
    }
}

} // namespace
