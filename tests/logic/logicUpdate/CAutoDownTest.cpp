/*
 * Edits a download list in memory, writes it out with flush() and reads it back through a second
 * list on the same file.
 */
#include "logic/logicUpdate/CAutoDown.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CAutoDownTest, AnEntryIsReplacedAndRemovedByItsName) {
    const TempFolder folder;
    CAutoDown list;
    ASSERT_TRUE(list.initXml(folder.path("down.xml"), "<root/>"));
    list.pushInfo({.name = "map/forest", .url = "forest_1.zip", .md5 = "a", .size = 10});
    list.pushInfo({.name = "map/cave", .url = "cave_1.zip", .md5 = "b", .size = 20});
    list.pushInfo({.name = "map/forest", .url = "forest_2.zip", .md5 = "c", .size = 30});
    ASSERT_NE(list.getInfoByKey("map/forest"), nullptr);
    EXPECT_EQ(list.getInfoByKey("map/forest")->url, "forest_2.zip");

    // The name alone is the key: another url still removes the cave, and an unknown name is passed
    // over.
    list.removeInfo({.name = "map/cave", .url = "another.zip"});
    list.removeInfo({.name = "map/unknown"});
    EXPECT_EQ(list.getInfoByKey("map/cave"), nullptr);
    ASSERT_TRUE(list.flush());

    CAutoDown kept;
    // Without a starting text, the entries can come from the flushed file alone.
    ASSERT_TRUE(kept.initXml(folder.path("down.xml")));
    EXPECT_EQ(kept.getInfoByKey("map/cave"), nullptr);
    ASSERT_NE(kept.getInfoByKey("map/forest"), nullptr);
    EXPECT_EQ(kept.getInfoByKey("map/forest")->size, 30);
}

} // namespace
