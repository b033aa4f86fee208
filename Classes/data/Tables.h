// The way for game code to read a data table: `findRow<CDatasetItemData>(id)`. A table loads on its first use, and
// its rows then stay where they are until the game ends.
#pragma once

#include "data/TableList.h"

#include <span>

/// Null when no row has that id.
template <class Record>
const Record* findRow(int id);

/// In ascending order of id.
template <class Record>
std::span<const Record> allRows();

/// The first row in id order that `matches`, or null.
template <class Record, class Predicate>
const Record* findRowIf(Predicate matches) {
    for (const Record& row : allRows<Record>()) {
        if (matches(row)) {
            return &row;
        }
    }
    return nullptr;
}
