// Loading a table of 100,000 items, against only reading the file and splitting it into fields.
#include "data/TableSet.h"
#include "engine/io/FileSystem.h"
#include "tests/support/TempFolder.h"
#include "util/StringUtil.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The same generated file is handled in two ways in each round: readAndSplit() does the least that
// any loader must, and LoadData() does the real work. The ratio of their best times is what the
// budget applies to, so the figure depends less on the speed of the machine.
constexpr int kRowCount = 100'000;
constexpr int kRounds = 25;
constexpr double kBudget = 3.0;

using Milliseconds = std::chrono::duration<double, std::milli>;

// Row 1234 gets the values 234, 1234 and 34 from the three remainders, and its description has a
// comma between the carets. Every row ends in a newline, which readAndSplit() needs in order to
// see the last one.
std::string makeItems() {
    std::string file;
    for (int id = 1; id <= kRowCount; ++id) {
        file += fmt::format("{0},Potion {0},{1},^Restores {2} HP, then a little more over time.^,1,{3},2,0,99,0,{2},0,"
                            "0,0,0,0,0,0,0,{1},0,0,0,0,0,0,0,0,0,0\n",
                            id, id % 500, id % 4000, id % 60);
    }
    return file;
}

void readAndSplit(const std::string& path) {
    std::string data = engine::readFile(path).value_or("");
    std::vector<char*> fields;
    // Each newline is overwritten with a terminator, so a line is split in place within the
    // buffer. An unreadable file becomes an empty string and the loop ends at once.
    for (char* line = data.data(); char* end = std::strchr(line, '\n'); line = end + 1) {
        *end = '\0';
        fields.clear();
        StringUtil::splitCsvLine(line, ',', fields);
        // Keeps the compiler from dropping the split, whose result nothing else uses.
        benchmark::DoNotOptimize(fields.data());
    }
}

template <class Work>
Milliseconds timeOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

} // namespace

int main() {
    const TempFolder content;
    const std::string path = content.write("csv/item.csv", makeItems());

    // The two take turns and each keeps its best round, so that other work on the machine counts against neither.
    auto split = Milliseconds::max();
    auto load = Milliseconds::max();
    for (int round = 0; round < kRounds; ++round) {
        // A new set each round, built outside the timing, so that every load starts from a fresh
        // table.
        TableSet tables(content.path());
        split = std::min(split, timeOf([&] { readAndSplit(path); }));
        load = std::min(load, timeOf([&] { tables.item.LoadData(); }));
        // A load that stopped early would look fast, so its time counts only if all the rows
        // arrived.
        if (tables.item.getAmount() != kRowCount) {
            fmt::print(stderr, "only {} rows were loaded\n", tables.item.getAmount());
            return EXIT_FAILURE;
        }
    }
    fmt::print("loading {} rows: {:.1f} ms, {:.2f} x reading and splitting them ({:.1f} ms); budget {:.0f} x\n",
               kRowCount, load.count(), load / split, split.count(), kBudget);
}
