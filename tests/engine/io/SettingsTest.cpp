/*
 * Writes settings to a temporary file and reads them back through a second Settings object, also
 * when the file is damaged or cannot be replaced.
 */
#include "engine/io/Settings.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(SettingsTest, FlushedValuesComeBack) {
    const TempFolder folder;
    Settings before(folder.path("settings"));
    before.setBool("flag", false);
    before.setInt("line", -3);
    before.setDouble("time", 1798290411.125);
    // The quotes, the line break and the accented letter all need correct escaping or encoding in
    // the file.
    before.setString("config", "{\"é\":\n1}");
    ASSERT_TRUE(before.flush());
    // Set after the flush, so the file keeps -3.
    before.setInt("line", 4);

    const Settings after(folder.path("settings"));
    EXPECT_FALSE(after.getBool("flag", true));
    EXPECT_EQ(after.getInt("line"), -3);
    EXPECT_EQ(after.getDouble("time"), 1798290411.125);
    EXPECT_EQ(after.getString("config"), "{\"é\":\n1}");
    // The value is there but is no number, so the default is returned.
    EXPECT_EQ(after.getInt("config", 7), 7);
}

TEST(SettingsTest, ADamagedFileGivesTheDefaults) {
    const TempFolder folder;
    // A file cut short, an array where an object belongs, and a null value.
    for (const char* text : {"{\"line\": \"3", "[\"line\"]", "{\"line\": null}"})
        EXPECT_EQ(Settings(folder.write("settings", text)).getInt("line", -1), -1) << text;
}

TEST(SettingsTest, AFailedFlushLeavesTheOldFile) {
    const TempFolder folder;
    Settings settings(folder.write("settings", R"({"line": "1"})"));
    // A folder that holds the name of the temporary file makes the flush fail before it touches
    // the old settings.
    std::filesystem::create_directory(folder.path("settings.new"));
    settings.setInt("line", 2);
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(Settings(folder.path("settings")).getInt("line"), 1);
}

} // namespace
} // namespace engine
