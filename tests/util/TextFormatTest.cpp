#include "util/TextFormat.h"

#include "net/Wire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TextFormatTest, FillsMatchingConversionsAsPrintfDoes) {
    EXPECT_EQ(formatText("%s x%d, 100%%", std::string("Ore"), -3), "Ore x-3, 100%");
    EXPECT_EQ(formatText("%02d:%.2d %+ld %x %.1f", 5, 7, 1, 255u, 2.26f), "05:07 +1 ff 2.3");
    EXPECT_EQ(formatText("%d %llu", UINT64_MAX, I32(12)), "18446744073709551615 12");
    EXPECT_EQ(formatText("[%4s|%-4s|%.2s]", "ab", "ab", "aé"), "[  ab|ab  |a]");
}

TEST(TextFormatTest, LeavesWhatDoesNotMatchAsWritten) {
    EXPECT_EQ(formatText("%s and %d", 1, 2), "%s and 2");
    EXPECT_EQ(formatText("%d %f", "one", 2), "%d %f");
    EXPECT_EQ(formatText("%d %s %d", 1), "1 %s %d");
    EXPECT_EQ(formatText("none", 1), "none");
    EXPECT_EQ(formatText("%n %hhn %1$s %*d %p %999999999d %d%", 7), "%n %hhn %1$s %*d %p %999999999d 7%");
    EXPECT_EQ(formatText("50% damage for %d s", 3), "50% damage for 3 s");
    EXPECT_EQ(formatText("%s %s", "%s", static_cast<const char*>(nullptr)), "%s ");
}

} // namespace
