/*
 * Writes small CSV files into the fixture's package, queries the tables and checks the rows that
 * come out, from the splitting of lines up to lookups built on several tables. A table reads its
 * file at the first query and keeps the result until it is unloaded, so a test writes its files
 * before it asks, and unloads when it wants another reading. The last two tests do without the
 * fixture: one parses column texts directly, the other counts the rows of the sample content.
 */
#include "data/Tables.h"

#include "data/CPos.h"
#include "data/MonsterRules.h"
#include "data/TMapMulLine.h"
#include "data/records/ForgeRecords.h"
#include "data/records/GuideRecords.h"
#include "data/records/MonsterRecords.h"
#include "data/records/TextRecords.h"
#include "tests/data/DataTest.h"
#include "util/StringUtil.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using TablesTest = DataTest;

// The first column is the id and the caret is the quote. Of two rows with one id the first in the
// file wins, a row whose id does not scan is dropped, and a NUL ends the reading: "2,b\0c" still
// gives 2=b, but row 3 after it is lost. Of two carriage returns before a line feed, one stays in
// the text.
TEST_F(TablesTest, FilesBecomeRowsInIdOrder) {
    const std::string longText(5000, 'x');
    const struct {
        const char* what;
        // Holds its length, so the case with a NUL keeps the bytes behind it; the literal needs
        // its s suffix for the same reason.
        std::string file;
        std::string rows;
    } cases[] = {
        {"line endings", "1,a\r\n2,b\n3,c\r\r\n4,d", "1=a 2=b 3=c\r 4=d "},
        {"quotes and extra fields", "5,^a,b^,7\n", "5=a,b "},
        {"order and repeats", "7,first\n-2,low\n7,second\n3,mid\n", "-2=low 3=mid 7=first "},
        {"neighbouring repeats", "7,first\n7,second\n", "7=first "},
        {"blank, short and keyless rows", "\n4\nid,text\n,x\n9,kept\n", "9=kept "},
        {"a NUL", "1,a\n2,b\0c\n3,d\n"s, "1=a 2=b "},
        {"a long line", "1," + longText + "\n2,b\n", "1=" + longText + " 2=b "},
        {"a byte-order mark, which the content build takes off",
         "\xEF\xBB\xBF"
         "1,a\n2,b\n",
         "2=b "},
        {"a quote that opens the row or never closes", "^3,x\n4,^a,b\n", "4=a,b "},
    };
    for (const auto& c : cases) {
        m_package.write("csv/client_str.csv", c.file);
        // Without this every case after the first would see the first one's rows.
        m_data.UnloadData();
        std::string rows;
        for (const auto& row : allRows<CDatasetClient_strData>()) {
            rows += std::to_string(row.id) + '=' + row.text + ' ';
            EXPECT_EQ(findRow<CDatasetClient_strData>(row.id), &row) << c.what;
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// A number takes the digits that it can, so "12abc" gives 12 and a loop of "1.5" gives 1. The
// empty third column of row 2 gives none: the columns before it are kept, and those after it stay
// at their defaults although the line has values for them.
TEST_F(TablesTest, ConversionStopsAtTheFirstNumberThatDoesNotScan) {
    m_package.write("csv/res_sound.csv", "1,12abc,1,a.ogg,sfx,1.5\n2,3,,b.ogg,sfx,1\n");
    const auto& whole = *m_data.res_sound.Query(1);
    EXPECT_EQ(whole.unused2, 12);
    EXPECT_EQ(whole.replaySeconds, 1.0f);
    EXPECT_EQ(whole.path(), "sfx/a.ogg");
    EXPECT_EQ(whole.loop, 1);

    const auto& stopped = *m_data.res_sound.QueryByIndex(1);
    EXPECT_EQ(stopped.unused2, 3);
    EXPECT_EQ(stopped.file, "");
    EXPECT_EQ(stopped.loop, 0);

    EXPECT_EQ(m_data.res_sound.Query(1, true), &whole) << "the flag changes nothing";
    EXPECT_EQ(m_data.res_sound.Query(0), nullptr);
    EXPECT_EQ(m_data.res_sound.Query(3), nullptr);
    EXPECT_EQ(m_data.res_sound.QueryByIndex(-1), nullptr);
    EXPECT_EQ(m_data.res_sound.QueryByIndex(2), nullptr);
}

TEST_F(TablesTest, BasesArraysAndNestedStructsAreFilledInOrder) {
    // From the fifth column to the fourteenth each value is its own column number, so a field that
    // slips by one shows. The last value is one that a float could not hold exactly.
    m_package.write("csv/upgrade.csv", "1,+1,3,500,5,6,7,8,9,10,11,12,13,14,2000000015\n");
    const auto& row = *findRow<CDatasetUpgradeData>(1);
    EXPECT_EQ(row.gainOn(101), 53);
    EXPECT_EQ(row.materials[1].id, 12);
    EXPECT_EQ(row.materials[1].count, 13);
    EXPECT_EQ(row.unused14.back(), 2000000015);
}

TEST_F(TablesTest, AFileIsReadOnceOnItsFirstQueryWhicheverThreadsAsk) {
    const std::string path = m_package.write("csv/item.csv", "1\n");
    // Never queried, so its absence from the reads shows that a query opens just its own table's
    // file.
    m_package.write("csv/equip.csv", "1\n");
    std::vector<std::string> reads;
    engine::FileSystem::instance().setReadObserver([&](const std::string& file) { reads.push_back(file); });
    TableSet tables;
    EXPECT_THAT(reads, ElementsAre());

    const auto query = [&] { return tables.item.Query(1); };
    // The future has to be kept: a discarded one would wait for its thread at once, and the two
    // queries would run one after the other.
    auto other = std::async(std::launch::async, query);
    query();
    other.wait();
    EXPECT_THAT(reads, ElementsAre(path));
}

// A missing file is remembered as an empty table. The bottle.csv written after LoadData therefore
// counts 0 rows until UnloadData, and 1 after it.
TEST_F(TablesTest, AMissingOrChangedFileIsNotNoticedUntilUnloading) {
    m_package.write("csv/url.csv", "1,old\n");
    EXPECT_FALSE(m_data.LoadData());
    m_package.write("csv/url.csv", "1,new\n2,new\n");
    m_package.write("csv/bottle.csv", "1,5\n");
    EXPECT_EQ(m_data.url.getAmount(), 1);
    EXPECT_EQ(m_data.bottle.getAmount(), 0);

    EXPECT_TRUE(m_data.UnloadData());
    EXPECT_EQ(m_data.url.getAmount(), 2);
    EXPECT_EQ(m_data.bottle.getAmount(), 1);
}

// The second column is the group's key. Rows 12, 5 and 9 share key 3 and come out as 5, 9, 12, as
// pointers to the table's own rows.
TEST_F(TablesTest, GroupsListTheirRowsInIdOrder) {
    m_package.write("csv/theatre.csv", "12,3,0,0\n5,3,0,0\n7,4,0,0\n9,3,0,0\n");
    TMapMulLine<CDatasetTheatreData> byTask;
    const auto row = findRow<CDatasetTheatreData>;
    const auto group = byTask.Query(3);
    EXPECT_THAT(std::vector(group.begin(), group.end()), ElementsAre(row(5), row(9), row(12)));
    EXPECT_TRUE(byTask.Query(8).empty());
    EXPECT_TRUE(TMapMulLine<CDatasetPerformerData>().Query(3).empty());
}

TEST_F(TablesTest, AMonsterWithoutItsDisplayRowLooksLikeTheFirstOne) {
    const auto displayRow = [](int id, int actionBase) {
        std::string row = std::to_string(id) + ',' + std::to_string(actionBase);
        for (int column = 3; column <= 32; ++column) {
            row += ",0";
        }
        return row + '\n';
    };
    // The fifth column names the display row: 9 for the rat, and 77, which never exists, for the
    // bat.
    m_package.write("csv/enemy.csv", "1,Rat,1,1,9,0,0,0,0,0,0,0,0,0\n2,Bat,1,1,77,0,0,0,0,0,0,0,0,0\n");
    const auto& rat = *findRow<CDatasetEnemyData>(1);
    const auto& bat = *findRow<CDatasetEnemyData>(2);
    EXPECT_EQ(monster::displayOf(bat), nullptr);

    m_package.write("csv/res_enemy.csv", displayRow(9, 90) + displayRow(4, 40));
    // The lookup above has already read this table as empty. Only this one is unloaded, because
    // rat and bat point into the enemy table.
    m_data.res_enemy.UnloadData();
    EXPECT_EQ(monster::displayOf(rat)->actionBase, 90);
    // The first row is the one with the lowest id, 4, not the one that stands first in the file.
    EXPECT_EQ(monster::displayOf(bat)->actionBase, 40);
}

TEST_F(TablesTest, AMissingTextShowsItsNumber) {
    m_package.write("csv/client_str.csv", "1,Client\n");
    m_package.write("csv/sys_tips_text.csv", "1,Tip\n");
    EXPECT_STREQ(StringUtil::getClientStr(1), "Client");
    EXPECT_STREQ(StringUtil::getSysTips(1), "Tip");
    EXPECT_STREQ(StringUtil::getSysTips(-2147483647), "error str: [-2147483647]");
    EXPECT_STREQ(StringUtil::getClientStr(77), "error str: [77]");
}

// Only the text is lowered, not the words, so "Heck" with its capital matches nothing and comes
// back as "heck".
TEST_F(TablesTest, MaskingLowersTheTextAndSkipsEmptyWords) {
    m_package.write("csv/mask_word.csv", "1,darn\n2,Heck\n7,\n");
    EXPECT_TRUE(StringUtil::isContainsMaskWord("Oh DARN"));
    EXPECT_FALSE(StringUtil::isContainsMaskWord("Heck"));
    EXPECT_EQ(StringUtil::replaceMaskWord("Darn É darn Heck", "***"), "*** É *** heck");
}

TEST(ColumnTextTest, ListsAndPositions) {
    EXPECT_THAT(numbersOf("3|0|5", '|'), ElementsAre(3, 0, 5));
    EXPECT_THAT(numbersOf("0"), ElementsAre());
    EXPECT_TRUE(CPos("1, -2,3").IsValid());
    const CPos broken("4,5x,6");
    // The inner parentheses keep the macro from splitting its argument at the commas in the
    // braces.
    EXPECT_THAT((std::vector{broken.x, broken.y, broken.z}), ElementsAre(4, 5, 0));
    EXPECT_FALSE(broken.IsValid());
}

TEST(SampleTablesTest, EveryLineOfTheSampleContentBecomesARow) {
    TableSet tables("content");
    int rowCount = 0;
    const auto check = [&](const std::string& name, int rows) {
        std::ifstream file("content/csv/" + name + ".csv");
        // The empty braces become the end-of-stream iterator. Lines are counted by their line
        // feeds, so the last one needs its own, and a repeated or dropped id makes the counts
        // differ.
        EXPECT_EQ(rows, std::count(std::istreambuf_iterator<char>(file), {}, '\n')) << name;
        // A file that is not there has 0 lines and 0 rows, which agree, so the sum has to show
        // that something was read.
        rowCount += rows;
    };
#define CHECK_TABLE(Record, name, columnCount) check(#name, tables.name.getAmount());
    FOR_EACH_TABLE(CHECK_TABLE)
    EXPECT_GT(rowCount, 0);
}

} // namespace
