/*
 * Checks PlatformConfig::isBigger() on pairs of versions: 2.10.0 beats 2.9.9, equal versions give
 * true, and so does a version of two or four parts on either side.
 */
#include "platform/PlatformConfig.h"

#include <gtest/gtest.h>

TEST(PlatformConfigTest, VersionsCompareByNumberAndOddOnesNeverBlock) {
    const struct {
        const char* a;
        const char* b;
        bool notLower;
    } cases[] = {
        {"2.3.6", "2.3.6", true}, {"2.3.5", "2.3.6", false},  {"2.4.0", "2.3.9", true},  {"2.10.0", "2.9.9", true},
        {"2.3", "9.9.9", true},   {"1.0.0", "2.3.6.1", true}, {"a.b.c", "0.0.1", false},
    };
    for (const auto& [a, b, notLower] : cases)
        EXPECT_EQ(PlatformConfig::isBigger(a, b), notLower) << a << " against " << b;
}
