#include "util/StringUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtilTest, TheThreeSplitsDifferInEmptyPiecesAndSingleValues) {
    const struct {
        const char* text;
        Pieces split, split2, splitstr;
    } cases[] = {
        {"abc", {}, {"abc"}, {"abc"}},
        {"", {}, {""}, {""}},
        {";a", {"", "a"}, {"a"}, {"", "a"}},
        {"a;;b;", {"a", "", "b", ""}, {"a", "b", ""}, {"a", "", "b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Pieces split, split2, splitstr;
        StringUtil::split(c.text, ";", split);
        StringUtil::split2(c.text, ";", split2);
        StringUtil::splitstr(c.text, ';', splitstr);
        EXPECT_EQ(split, c.split);
        EXPECT_EQ(split2, c.split2);
        EXPECT_EQ(splitstr, c.splitstr);
    }
    Pieces pages{"kept"};
    StringUtil::split2("a{next}b", "{next}", pages);
    EXPECT_EQ(pages, (Pieces{"kept", "a", "b"}));
}

TEST(StringUtilTest, NumbersAreReadUpToTheFirstOtherByte) {
    std::vector<int> numbers;
    StringUtil::splitstrToInt("3;x; +5px;-1.5;+-2;99999999999;-99999999999;", ';', numbers);
    EXPECT_THAT(numbers, testing::ElementsAre(3, 0, 5, -1, 0, 2147483647, -2147483648, 0));
    EXPECT_EQ(StringUtil::toFloat(" +.5e1s"), 5.0f);
}

TEST(StringUtilTest, CsvFieldsAfterTheFirstMayBeQuoted) {
    const std::pair<std::string, Pieces> cases[] = {
        {"1;^a;b^;;x", {"1", "a;b", "", "x"}},
        {"7;^x;y^;^z", {"7", "x;y", "z"}},
        {"^a;b", {"^a", "b"}},
        {"1;^a^b^^;c^", {"1", "a^b^", "c^"}},
        {"1;^^;^a;b^", {"1", "", "a;b"}},
        {"1;^", {"1", ""}},
        {"", {""}},
    };
    for (auto [line, expected] : cases) {
        SCOPED_TRACE(line);
        std::vector<char*> fields;
        StringUtil::splitCsvLine(line.data(), ';', fields);
        EXPECT_EQ(Pieces(fields.begin(), fields.end()), expected);
    }
}

TEST(StringUtilTest, CutsKeepWholeCharacters) {
    const std::string text = "aé€";
    EXPECT_EQ(StringUtil::getSizeByUTF8(text), 3);
    EXPECT_EQ(StringUtil::subUTF8String(text, 2), "a");
    EXPECT_EQ(StringUtil::subUTF8String(text, 3), "aé");
    EXPECT_EQ(StringUtil::subUTF8String(text, 6), text);
    EXPECT_EQ(StringUtil::subUTF8String(text, -1), text);
    EXPECT_EQ(StringUtil::subUTF8ByUTF8Size(text, 0), "");
    EXPECT_EQ(StringUtil::subUTF8ByUTF8Size(text, 2), "aé");
    EXPECT_EQ(StringUtil::subUTF8ByUTF8Size(text, 9), text);

    std::string broken = "\x80\xFF\xE2";
    EXPECT_EQ(StringUtil::getSizeByUTF8(broken), 3);
    StringUtil::decodeUtf8String(broken, 2);
    EXPECT_EQ(broken, "\x80\xFF");
}

TEST(StringUtilTest, ReplacingResumesAfterTheInsertedText) {
    std::string text = "a{br}ba{br}";
    StringUtil::clearBrStr(text);
    StringUtil::replaceStr(text, "a", "aa");
    EXPECT_EQ(text, "aabaa");
}

TEST(StringUtilTest, ClockTextsAndTheDigitCheck) {
    EXPECT_EQ(StringUtil::formatTime(3725, true), "01:02:05");
    EXPECT_EQ(StringUtil::formatTime(3725, false), "02:05");
    EXPECT_EQ(StringUtil::formatTime(360000, true), "100:00:00");
    EXPECT_TRUE(StringUtil::bCharacterIllegal(""));
    EXPECT_TRUE(StringUtil::bCharacterIllegal("09"));
    EXPECT_FALSE(StringUtil::bCharacterIllegal("12a"));
}

} // namespace

namespace {

TEST(StringUtilTest, BlankNamesAreLeftOutOfAList) {
    for (const std::string_view blank : {"", " ", "\t", " \r\n "}) {
        EXPECT_TRUE(StringUtil::isBlank(blank)) << '"' << blank << '"';
    }
    EXPECT_FALSE(StringUtil::isBlank(" Ash "));
    EXPECT_EQ(StringUtil::listNames({"Ash", "", " ", "Brina"}), "Ash Brina ");
    EXPECT_EQ(StringUtil::listNames({"", "  "}), "");
}

} // namespace
