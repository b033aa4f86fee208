// A content folder that the game cannot start from is refused at once, in one line that names the first file it lacks
// and where the built sample content is, with a failing exit and no window, by the game and the development server
// alike; the data folders that the game makes are the user's.
#include "hosts/desktop/Folders.h"

#include "app/RequiredContent.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Optional;

// The sample content's sources, as the build folder sees them.
const fs::path kSources = "../../content";

// A folder with every required file of the built content but `left`.
void linkContentBut(const TempFolder& folder, std::string_view left) {
    for (const std::string_view file : kRequiredContent) {
        if (file != left) {
            fs::create_directories(fs::path(folder.path(file)).parent_path());
            fs::create_symlink(fs::absolute(fs::path("content") / file), folder.path(file));
        }
    }
}

struct Played {
    int status;
    std::string output;
};

// A program that does start runs until the time-out ends it, with status 124.
Played run(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    Played ran{};
    char chunk[512];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe)) {
        ran.output.append(chunk, read);
    }
    ran.status = ::pclose(pipe);
    return ran;
}

Played play(const std::string& content, const TempFolder& data) {
    return run(fmt::format(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 20 ./quelmarch --content '{}' --data-dir '{}' 2>&1",
        content, data.path("data")));
}

Played serve(const std::string& content) {
    return run(fmt::format(
        "timeout 20 ./quelmarch-devserver --content '{}' --login-port 0 --game-port 0 --web-port 0 2>&1", content));
}

TEST(FoldersTest, AFolderThatIsNotBuiltContentNamesTheFirstFileItLacks) {
    const TempFolder empty;
    EXPECT_THAT(describeContentFault(empty.path()),
                Optional(fmt::format("{} is not a built content folder: it has no version.xml", empty.path())));
    ASSERT_TRUE(fs::exists(kSources / "build.py"));
    EXPECT_THAT(describeContentFault(kSources), Optional(HasSubstr("it has no version.xml")));
    EXPECT_THAT(describeContentFault("/nonexistent"), Optional(std::string("there is no folder /nonexistent")));
    for (const std::string_view file : kRequiredContent) {
        const TempFolder partial;
        linkContentBut(partial, file);
        EXPECT_THAT(describeContentFault(partial.path()), Optional(HasSubstr(fmt::format("it has no {}", file))));
    }
    const TempFolder whole;
    linkContentBut(whole, "");
    EXPECT_EQ(describeContentFault(whole.path()), std::nullopt);
    EXPECT_EQ(describeContentFault("content"), std::nullopt);
}

TEST(FoldersTest, TheGameRefusesSuchAFolderInOneLineAndFails) {
    const TempFolder empty;
    const TempFolder missingToasts;
    linkContentBut(missingToasts, "layout/common/toast.xml");
    for (const std::string& content :
         {empty.path(), kSources.string(), missingToasts.path(), std::string("/nonexistent")}) {
        const TempFolder data;
        const Played run = play(content, data);
        ASSERT_TRUE(WIFEXITED(run.status)) << content << ": " << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), EXIT_FAILURE) << content;
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr("the built sample content is in ")) << content;
        EXPECT_FALSE(fs::exists(data.path("data"))) << "nothing is written for a game that does not start";
    }
}

TEST(FoldersTest, TheDevelopmentServerRefusesWhatTheGameRefusesInTheSameLine) {
    const TempFolder empty;
    const TempFolder data;
    std::vector<std::string> folders{empty.path(), kSources.string(), "/nonexistent"};
    std::vector<TempFolder> partial(3);
    for (std::size_t i = 0; const char* left : {"version.xml", "csv/career.csv", "csv/item.csv"}) {
        linkContentBut(partial[i], left);
        folders.push_back(partial[i++].path());
    }
    for (const std::string& content : folders) {
        const Played served = serve(content);
        ASSERT_TRUE(WIFEXITED(served.status)) << content << ": " << served.output;
        EXPECT_EQ(WEXITSTATUS(served.status), EXIT_FAILURE) << content;
        EXPECT_EQ(std::ranges::count(served.output, '\n'), 1) << served.output;
        EXPECT_THAT(served.output, HasSubstr("the built sample content is in ")) << content;
        EXPECT_EQ(served.output, play(content, data).output) << content;
    }
}

// It holds the world and the sign-in: what the game makes of it is for the user alone, and what was there stays.
TEST(FoldersTest, TheDataFoldersThatTheGameMakesAreTheUsersAlone) {
    const TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(useFolders("content", folder.path("made/for/the/game")));
    for (const char* made : {"made", "made/for", "made/for/the", "made/for/the/game"})
        EXPECT_EQ(fs::status(folder.path(made)).permissions(), fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(folder.path()).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

} // namespace
} // namespace desktop
