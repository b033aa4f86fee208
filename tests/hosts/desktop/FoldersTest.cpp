#include "hosts/desktop/Folders.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace desktop {
namespace {

namespace fs = std::filesystem;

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
