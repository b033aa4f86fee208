#include "util/md5.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, DigestsOfTextsAroundThePaddingLimits) {
    EXPECT_EQ(MD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5String(std::string(55, 'x')), "04364420e25c512fd958a70738aa8f72");
    EXPECT_EQ(MD5String(std::string(56, 'x')), "668a72d5ba17f08e62dabcafad6db14b");
    EXPECT_EQ(MD5String(std::string(64, 'x')), "c1bb4f81d892b2d57947682aeb252456");
}

TEST(Md5Test, DigestsOfFiles) {
    const TempFolder folder;
    EXPECT_EQ(MD5File(folder.write("long", std::string(2500, 'x'))), "7f330c6e9113507ff1306f4f1687e32a");
    EXPECT_EQ(MD5File(folder.write("empty", "")), MD5String(""));
    EXPECT_EQ(MD5File(folder.path("missing")), std::nullopt);
    EXPECT_EQ(MD5File(folder.path()), std::nullopt);
}

} // namespace
