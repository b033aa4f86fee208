#include "hosts/desktop/BuiltInServer.h"

#include "devserver/core/Sqlite.h"
#include "engine/io/FileSystem.h"
#include "game/login/RoleChose.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

namespace {

using testing::HasSubstr;

class BuiltInServerTest : public GameTest {
protected:
    void startGame() {
        builtIn = desktop::BuiltInServer::start({.contentFolder = "content", .worldFile = file});
        ASSERT_TRUE(builtIn);
        playAgainst(builtIn->server());
        startAs("veteran");
    }

    void beforeFrame() override {
        GameTest::beforeFrame();
        if (builtIn)
            builtIn->showNotices();
    }

    // Every text of the notice with that title, once it is up.
    std::string notice(std::string_view title) {
        if (!waitUntil([&] { return hasDialog() && findText(title); }))
            return {};
        std::string all;
        for (const std::string& text : texts(dialog()))
            all += text + '\n';
        return all;
    }

    TempFolder folder;
    std::string file = folder.path("world.sqlite");
    std::unique_ptr<desktop::BuiltInServer> builtIn;
};

TEST_F(BuiltInServerTest, AWorldInUseByAnotherGameIsToldInAWindowAndTheGameQuitsOnIt) {
    const auto otherGame = devserver::Server::start({.worldFile = file});
    ASSERT_TRUE(otherGame);
    expectError("is in use by another server");
    startGame();
    EXPECT_TRUE(builtIn->isClosed());
    EXPECT_THAT(notice("Your world cannot be played"),
                AllOf(HasSubstr("is in use by another server"), HasSubstr("--data-dir")));
    screenshot("world_in_use");
    tapText("OK");
    EXPECT_TRUE(waitUntil([this] { return !isRunning(); }));
}

TEST_F(BuiltInServerTest, ARefusedWorldIsToldInAWindowWithWhereItIsKeptAndPlayGoesOn) {
    ASSERT_TRUE(engine::replaceFile(file, "Bea's world, as notes"));
    expectError("file is not a database");
    expectError("could not be used");
    startGame();
    EXPECT_FALSE(builtIn->isClosed());
    EXPECT_THAT(notice("Your world was set aside"), HasSubstr(folder.path("world.sqlite.refused-")));
    screenshot("world_set_aside");
    tapText("OK");
    EXPECT_TRUE(waitUntil([this] { return !hasDialog() && isOpen(MODULE_ROLE_CHOSE); }));
}

// A hero whose row another program changed to a career that no hero has.
TEST_F(BuiltInServerTest, ARefusedHeroIsToldInAWindowAndTheRestOfTheWorldPlays) {
    {
        auto server = devserver::Server::start({.contentFolder = "content", .worldFile = file});
        ASSERT_TRUE(server);
        server->accounts().createRole(server->accounts().named("Bea"), "Bea", kCareerFirst);
    }
    {
        std::string error;
        auto database = devserver::sqlite::Database::open(file, error);
        ASSERT_TRUE(database) << error;
        ASSERT_TRUE(database->execute("UPDATE roles SET career = 99 WHERE name = 'Bea'"));
    }
    expectError("which is refused");
    startGame();
    EXPECT_FALSE(builtIn->isClosed());
    EXPECT_THAT(notice("Part of your world was set aside"),
                AllOf(HasSubstr("\"Bea\""), HasSubstr("career \"99\""), HasSubstr("refused_roles")));
    screenshot("world_part_set_aside");
    tapText("OK");
    EXPECT_TRUE(waitUntil([this] { return !hasDialog() && isOpen(MODULE_ROLE_CHOSE); }));
}

} // namespace
