/*
 * Checks where FileSystem finds a name: in the search paths in their order, then in the package
 * root.
 */
#include "engine/io/FileSystem.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FileSystemTest, SearchPathsComeInOrderAndThePackageRootLast) {
    const TempFolder package;
    const TempFolder downloads;
    package.write("a.txt", "root");
    package.write("b.txt", "root");
    package.write("c.txt", "root");
    package.write("en/a.txt", "language");
    downloads.write("a.txt", "download");
    downloads.write("b.txt", "download");

    FileSystem files;
    files.setPackageRoot(package.path());
    // The relative path "en" lies inside the package root, while the downloads folder is given by
    // its full path.
    files.setSearchPaths({"en", downloads.path()});

    EXPECT_EQ(files.read("a.txt"), "language");
    EXPECT_EQ(files.read("b.txt"), "download");
    EXPECT_EQ(files.read("c.txt"), "root");
    // A full path bypasses the search, so the language version does not hide this file.
    EXPECT_EQ(files.read(package.path("a.txt")), "root");
    // A folder is not a file, so reading it gives nothing.
    EXPECT_EQ(files.read("en"), std::nullopt);
    EXPECT_FALSE(files.exists(package.path("missing.txt")));
}

TEST(FileSystemTest, FindsFilesThatArriveLater) {
    const TempFolder package;
    FileSystem files;
    files.setPackageRoot(package.path());
    files.addSearchPath("update");
    // This miss must not be remembered, because the file is read below without a purge.
    EXPECT_FALSE(files.exists("a.txt"));

    package.write("a.txt", "old");
    EXPECT_EQ(files.read("a.txt"), "old");

    package.write("update/a.txt", "new");
    // The place found for a.txt may be cached, so a file that arrives in an earlier search path
    // needs a purge to be seen.
    files.purgeCache();
    EXPECT_EQ(files.read("a.txt"), "new");
}

} // namespace
} // namespace engine
