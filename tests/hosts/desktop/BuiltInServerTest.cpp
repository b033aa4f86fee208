/*
 * Starts the game on its built-in server with world files that are locked, broken, linked or
 * partly invalid, and checks what the player is told and whether play goes on. A test first
 * prepares the damage and announces the expected errors, then calls startGame, which opens the
 * world and signs in. From then on beforeFrame lets the server show its notices, which notice()
 * and expectNoticeWhole() read from the dialog.
 */
#include "hosts/desktop/BuiltInServer.h"

#include "app/ui/widget/ColorTextView.h"
#include "devserver/core/Sqlite.h"
#include "engine/io/FileSystem.h"
#include "engine/text/Label.h"
#include "game/common/DialogCommon.h"
#include "game/login/RoleChose.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Not;

class BuiltInServerTest : public GameTest {
protected:
    // The world file is opened here, so its damage has to be in place before the call. A world
    // that cannot be played still gives a server object, which the tests ask through isClosed().
    void startGame() {
        builtIn = desktop::BuiltInServer::start({.contentFolder = "content", .worldFile = file});
        ASSERT_TRUE(builtIn);
        playAgainst(builtIn->server());
        startAs("veteran");
    }

    void beforeFrame() override {
        GameTest::beforeFrame();
        // Frames can run before startGame has made the server.
        if (builtIn)
            builtIn->showNotices();
    }

    // Every text of the notice with that title, once it is up.
    std::string notice(std::string_view title) {
        // On a time-out the text is empty, so the caller's matcher fails instead of a missing
        // dialog being read.
        if (!waitUntil([&] { return hasDialog() && findText(title); }))
            return {};
        std::string all;
        for (const std::string& text : texts(dialog()))
            all += text + '\n';
        return all;
    }

    // The notice's message lies whole between its title and its button, and its lines break between words, or
    // after a path's separators.
    void expectNoticeWhole() {
        const Views notice = dialog();
        const auto* message = notice.get<ColorTextView>(DialogCommon::kMessage);
        ASSERT_TRUE(message);
        const engine::Rect text = message->getNode()->getWorldBoundingBox();
        const engine::Rect title = notice.get(DialogCommon::kTitle)->getNode()->getWorldBoundingBox();
        const engine::Rect button = notice.get(DialogCommon::kMiddleButton)->getNode()->getWorldBoundingBox();
        // The y axis points up, so the title has the larger values. With a title starting at 300
        // and a button ending at 100, the message must lie between 100 and 300.
        EXPECT_LE(text.maxY(), title.minY()) << "the message runs into the title";
        EXPECT_GE(text.minY(), button.maxY()) << "the message runs into the button";
        std::vector<std::string> lines;
        for (const auto& line : message->getLines()) {
            // A line can consist of several labels, so their texts are joined before its end is
            // examined.
            std::string shown;
            for (const engine::Label* label : line.labels)
                shown += label->getText();
            lines.push_back(shown);
        }
        // With a single line there would be no break for the loop below to check.
        ASSERT_GT(lines.size(), 1U);
        // The last line is left out, as no break follows it. A break after "/home/bea/" passes,
        // one after "/home/be" is a cut word.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(!lines[i].empty() && std::string_view(" /-_.").find(lines[i].back()) != std::string_view::npos)
                << "a word cut between \"" << lines[i] << "\" and \"" << lines[i + 1] << "\"";
        }
    }

    TempFolder folder;
    std::string file = folder.path("world.sqlite");
    // Declared last, so the server is destroyed before the folder that holds its world file.
    std::unique_ptr<desktop::BuiltInServer> builtIn;
};

TEST_F(BuiltInServerTest, AWorldInUseByAnotherGameIsToldInAWindowAndTheGameQuitsOnIt) {
    // Stays alive to the end of the test and so keeps the world in use.
    const auto otherGame = devserver::Server::start({.worldFile = file});
    ASSERT_TRUE(otherGame);
    expectError("is in use by another server");
    startGame();
    EXPECT_TRUE(builtIn->isClosed());
    EXPECT_THAT(notice("Your world cannot be played"),
                AllOf(HasSubstr("is in use by another server"), HasSubstr("--data-dir")));
    expectNoticeWhole();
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
    // Only the start of the new name is compared; what follows the hyphen is left open.
    EXPECT_THAT(notice("Your world was set aside"), HasSubstr(folder.path("world.sqlite.refused-")));
    expectNoticeWhole();
    screenshot("world_set_aside");
    tapText("OK");
    EXPECT_TRUE(waitUntil([this] { return !hasDialog() && isOpen(MODULE_ROLE_CHOSE); }));
}

// The longest of the notices: three paths, and what to do.
TEST_F(BuiltInServerTest, AWorldWhoseJournalIsALinkIsToldWholeOnTheStartScreen) {
    {
        // Creates a proper world, then closes it at the end of the block, so that its journal can
        // be replaced.
        auto server = devserver::Server::start({.contentFolder = "content", .worldFile = file});
        ASSERT_TRUE(server);
    }
    std::error_code error;
    // A journal left behind would make the creation of the link fail. The error code keeps
    // remove() from throwing.
    std::filesystem::remove(file + "-wal", error);
    // The target does not exist, so the link has to be recognised as such without following it.
    // Its long path also lengthens the notice that must fit.
    std::filesystem::create_symlink(folder.path("somewhere/else/entirely/another-world.sqlite-wal"), file + "-wal");
    expectError("is a symbolic link");
    startGame();
    EXPECT_TRUE(builtIn->isClosed());
    EXPECT_THAT(notice("Your world cannot be played"), HasSubstr("Remove the link"));
    expectNoticeWhole();
    screenshot("world_journal_link");
}

// A hero whose row another program changed to a career that no hero has.
TEST_F(BuiltInServerTest, ARefusedHeroIsToldInAWindowAndTheRestOfTheWorldPlays) {
    {
        // The block ends the server before the database is opened directly below, and that
        // connection is closed in turn before the game starts.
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
    // The table and the career are for the log.
    const std::string told = notice("Part of your world was set aside");
    // The player is told the hero's name, while the checks below keep the stored value and the
    // table and column names out of the window.
    EXPECT_THAT(told, HasSubstr("The hero \"Bea\" could not be brought back."));
    for (const char* detail : {"99", "refused_roles", "career"})
        EXPECT_THAT(told, Not(HasSubstr(detail)));
    screenshot("world_part_set_aside");
    tapText("OK");
    EXPECT_TRUE(waitUntil([this] { return !hasDialog() && isOpen(MODULE_ROLE_CHOSE); }));
}

} // namespace
