// A data table: the input is a table's name, a NUL and the file. A name that is no table's picks one by its bytes.
// Every row is read back by its position, and ids near the table's size are looked up.
#include "data/TableSet.h"
#include "fuzz/support/FuzzGame.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <functional>
#include <numeric>

namespace {

struct Table {
    std::string_view name;
    void (*read)(TableSet& tables);
};

template <class Record>
void readAll(TableSet& tables) {
    auto& reader = tables.readerOf(DummyIdentity<Record>());
    const int amount = reader.getAmount();
    for (int index = -1; index <= amount; ++index) {
        if ((reader.QueryByIndex(index) == nullptr) == (index >= 0 && index < amount))
            std::abort();
        reader.Query(index);
    }
}

#define TABLE_ENTRY(Record, name, columnCount) Table{#name, readAll<Record>},
constexpr Table kTables[] = {FOR_EACH_TABLE(TABLE_ENTRY)};
#undef TABLE_ENTRY

const Table& tableNamed(std::string_view name) {
    for (const Table& table : kTables) {
        if (table.name == name)
            return table;
    }
    return kTables[std::accumulate(name.begin(), name.end(), 0u) % std::size(kTables)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder folder;
    FuzzInput input(data, size);
    const Table& table = tableNamed(input.piece());
    folder.write("csv/" + std::string(table.name) + ".csv", input.rest());
    TableSet tables(folder.path());
    table.read(tables);
    return 0;
}
